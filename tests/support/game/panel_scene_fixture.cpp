/*
 * Adds to the GUI scene fixture the game systems, the controls system, a GUI kinds cache and a
 * fake input. SetUp makes them after the base, and TearDown releases them in reverse before the
 * base goes. Kinds are loaded by writing the script text to kinds.xml in the current folder and
 * loading that file. Sprites are a solid texture plus a one-line sprite script. Nodes returned by
 * Element stay valid until TearDown clears the documents.
 */
#include "game/panel_scene_fixture.h"

#include "game/dialog_click.h"

#include "xml_text.h"

#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/control.h"
#include "gui/widget/gui_dialog.h"
#include "systems/controls/impl/controls_system_impl.h"

#include <cstdio>
#include <fstream>
#include <iterator>

void PanelSceneTest::SetUp()
{
    GuiSceneTest::SetUp();
    _systems.emplace();
    _controls = ovra::engine_impl::CreateControlsSystem();
    ovra::engine::controls.Fill(_controls->GetControls());
    // A static flag, so the references to the XML cache and the textures report themselves alive
    // for the whole run.
    static const bool alive = true;
    _kinds.emplace("", ovra::core::singleton_ref<ovra::IXmlCache>{ovra::resources::xml_cache.get(), &alive},
                   ovra::core::singleton_ref<ovra::ITextureCache>{&sprites->textures(), &alive});
    // The cell is made after the cache it points at, and TearDown resets it before that cache.
    _kinds_cell = std::make_unique<scoped_cell<ovra::IGuiCache>>(&*_kinds);
    input.emplace();
}

void PanelSceneTest::TearDown()
{
    // Documents, input and particles go first. The kinds cell goes before its cache, and the
    // controls accessor is cleared before its system is destroyed.
    _documents.clear();
    input.reset();
    _particles.reset();
    _kinds_cell.reset();
    _kinds.reset();
    ovra::engine::controls.Clear();
    _controls->Destroy();
    _systems.reset();
    GuiSceneTest::TearDown();
}

void PanelSceneTest::LoadKinds(const std::string& sections)
{
    LoadKindsScript("<ResourceScript>" + sections + "</ResourceScript>");
}

void PanelSceneTest::LoadKindsScript(const std::string& script)
{
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the cache reads the file.
    std::ofstream("kinds.xml") << script;
    _kinds->LoadScript("kinds.xml");
}

void PanelSceneTest::LoadEffects(const std::string& effect_file) { _particles.emplace(effect_file); }

void PanelSceneTest::AddSolidSprite(const std::string& name, int width, int height, uint32_t rgb)
{
    // Alpha is forced to FF so the sprite is opaque: 0x808080 becomes 0xFF808080.
    sprites->AddSolidTexture(name, width, height, 0xFF000000u | rgb);
    char rect[64];
    // The rect covers the whole texture, for example "0, 0, 16, 16" for a 16 x 16 sprite.
    std::snprintf(rect, sizeof rect, "0, 0, %d, %d", width, height);
    sprites->LoadScript(name + ".xml", "<Sprite alias=\"" + name + "\" texture=\"" + name +
                                           "\" rect=\"" + rect + "\"/>");
}

void PanelSceneTest::AddColourSprites(int side)
{
    for (const auto& [name, rgb] : {std::pair{"red", 0xFF0000u}, {"green", 0x00FF00u},
                                    {"blue", 0x0000FFu}, {"grey", 0x808080u}, {"gold", 0xFFD700u}})
        AddSolidSprite(name, side, side, rgb);
}

CUser& PanelSceneTest::MakeUser()
{
    // The user is made after the depots it needs: 80 levels in all and an empty adventure.
    CreateCommonDepot(XmlElement("<Common n_total_levels='80'/>", "Common"));
    CreateAdventureDepot(XmlElement("<Adventure/>", "Adventure"));
    return *CreateUser();
}

ovra::CXmlNode PanelSceneTest::Element(const std::string& text)
{
    // Each document is kept so that the node returned stays valid until TearDown.
    _documents.emplace_back(new ovra::CXmlFile(text, true));
    return _documents.back()->SelectNode("*");
}

void PanelSceneTest::Click(ovra::CGuiDialog& dialog, const std::string& id)
{
    ClickDialogControl(dialog, id);
}

std::string PanelSceneTest::GameDataFile(const std::string& path)
{
    // The path is relative to the test data folder. A missing file leaves the stream failed, so
    // the string comes back empty.
    std::ifstream file(std::string(OVRA_TEST_DATA_DIR) + "/../../data/" + path);
    return {std::istreambuf_iterator<char>(file), {}};
}
