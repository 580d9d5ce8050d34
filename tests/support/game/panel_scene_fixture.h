#pragma once

#include "game/game_systems.h"

#include "fake_input.h"
#include "gui_scene_fixture.h"
#include "stepped_loop.h"
#include "test_particles.h"

#include "engine/controls.h"
#include "gui/widget/scene.h"
#include "resources/caches/impl/gui_cache_impl.h"
#include "xml/xml_file.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CUser;

namespace ovra {
class CGuiDialog;
}

// A scene with nothing of its own, for the dialogs that join a scene.
class EmptyScene : public ovra::AScene {
public:
    EmptyScene() : AScene("Test") {}
    bool Load() override { return true; }
    void Unload() override {}
    void Render() override {}
};

// The game's panels on a real device: the engine's controls, GUI kinds and particle effects
// from the test's text, a scripted keyboard and mouse, a stepped game clock, and the player
// with the depots it needs. Solid sprites are made by name and colour.
class PanelSceneTest : public ovra::test::GuiSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The GUI kinds script: its sections ("ResourceScript" inside), or a whole script.
    void LoadKinds(const std::string& sections);
    void LoadKindsScript(const std::string& script);
    void LoadEffects(const std::string& effect_file);
    void AddSolidSprite(const std::string& name, int width, int height, uint32_t rgb);
    // The panels' usual solid sprites, side x side, named after their colours: "red" FF0000,
    // "green" 00FF00, "blue" 0000FF, "grey" 808080 and "gold" FFD700.
    void AddColourSprites(int side);
    CUser& MakeUser();

    // The first element of a few lines of XML, kept alive by the fixture.
    ovra::CXmlNode Element(const std::string& text);
    // The text of a file of the game's data folder; empty when it is missing.
    static std::string GameDataFile(const std::string& path);
    // What a completed left click on the dialog's control of the id tells the dialog.
    static void Click(ovra::CGuiDialog& dialog, const std::string& id);

    std::optional<ovra::test::FakeInput> input;
    SteppedLoop loop;

private:
    std::optional<GameSystems> _systems;
    ovra::core::singleton_ref<ovra::engine_impl::IControlsProvider> _controls;
    std::optional<ovra::resources_impl::CGuiCache> _kinds;
    std::unique_ptr<scoped_cell<ovra::IGuiCache>> _kinds_cell;
    std::optional<ovra::test::TestParticles> _particles;
    std::vector<ovra::core::ref_ptr<ovra::CXmlFile>> _documents;
};
