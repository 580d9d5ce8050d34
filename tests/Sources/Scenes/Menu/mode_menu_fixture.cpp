/*
 * Sets up the mode menu fixture and drives its dialogs one scripted frame at a time. SetUp
 * registers six solid 16 by 16 sprites, two glyph kinds and the test particle effects, then
 * creates the profiles with Ann as the current player and opens the hiscores. Frame is the only
 * place where input reaches a dialog: it sets the pointer and button, lets the dialog process
 * input, moves input to its next frame and then updates the dialog. Click and Advance are built on
 * Frame, and Advance also moves the loop clock, which is kept in now_ms.
 */
#include "mode_menu_fixture.h"

#include "game/test_particle_effects.h"

#include "User/hiscores.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"

#include "kernel/input.h"

#include <utility>
#include <vector>

void ModeMenuTest::SetUp()
{
    PanelSceneTest::SetUp();
    for (const auto& [name, rgb] : std::vector<std::pair<std::string, uint32_t>>{
             {"red", kRed}, {"green", kGreen}, {"blue", kBlue}, {"grey", kGrey},
             {"gold", kGold}, {"white", kWhite}})
        AddSolidSprite(name, 16, 16, rgb);
    LoadKinds(R"(<Glyphs>
        <Glyph kind="plain" width="32" height="32"><Sprite normal="grey" hover="white" pressed="gold"/></Glyph>
        <Glyph kind="latch" mode="LOCK" width="32" height="32"><Sprite normal="grey" pressed="gold"/></Glyph>
      </Glyphs>)");
    LoadEffects(ovra::test::kTestParticleEffects);
    user = &MakeUser();
    user_profiles_holder.Create(0u, "profiles.xml", nullptr, nullptr);
    user_profiles_holder.Get()->AddUser("Ann", false);
    user_profiles_holder.Get()->SetCurUser("Ann");
    // Read again once Ann is the current player, so user points at the holder's user rather than
    // the one MakeUser returned.
    user = user_holder.Get();
    hiscores_holder.Create("hiscores.xml", nullptr, nullptr);
}

std::string ButtonRow(const std::vector<std::string>& ids, const char* kind, int top)
{
    std::string row;
    int left = 100;
    for (const std::string& id : ids) {
        row += "<Control type=\"GLYPH\" id=\"" + id + "\" kind=\"" + kind + "\" left=\"" +
               std::to_string(left) + "\" top=\"" + std::to_string(top) + "\"/>";
        // Each id sits 40 pixels right of the last: ids a, b and c get lefts 100, 140 and 180.
        left += 40;
    }
    return row;
}

void ModeMenuTest::Frame(ovra::CGuiDialog& dialog, float dt, int x, int y, bool left_down)
{
    loop.SetDeltaTime(dt);
    input->MoveTo(x, y);
    input->SetButton(ovra::MOUSE_LEFT, left_down);
    dialog.ProcessInput(dt);
    // The input frame is closed before the update, so the update runs after the next frame's input
    // state has been opened.
    input->NextFrame();
    dialog.IUpdatableUpdate(dt);
}

void ModeMenuTest::Click(ovra::CGuiDialog& dialog, const ovra::AWidget& widget)
{
    const int x = static_cast<int>(widget.GetLeft() + widget.GetSize().x / 2);
    const int y = static_cast<int>(widget.GetTop() + widget.GetSize().y / 2);
    // A first frame with no press puts the pointer over the widget, so the press in the second
    // frame lands on a hovered widget and the release in the third completes the click.
    Frame(dialog, 0.0f, x, y);
    Frame(dialog, 0.0f, x, y, true);
    Frame(dialog, 0.0f, x, y, false);
}

void ModeMenuTest::Advance(ovra::CGuiDialog& dialog, int ms)
{
    now_ms += ms;
    loop.SetTime(now_ms);
    // The time step is given in seconds: 250 ms runs a frame with dt 0.25.
    Frame(dialog, static_cast<float>(ms) / 1000.0f, input->mouse.x, input->mouse.y);
}
