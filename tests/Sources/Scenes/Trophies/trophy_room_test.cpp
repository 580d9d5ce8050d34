/*
 * Tests the trophy room dialog built from RoomFile's layout. The layout has three trophy places,
 * each with a beam, a SUN beam, one status image and a button page for submission. The TrophyRoom
 * fixture registers the game's controls, loads the test particle effects and creates a user before
 * any room is made. Make then sets send_trophies and builds the room. The tests cover how won and
 * saved trophies light beams and the sun, how the room follows an adventure reset, and how the
 * saved state round-trips with unknown trophies kept. They also cover result names, URL encoding,
 * and submission to a LocalHttpServer, including that neither the password nor its digest reaches
 * the log or the saved data.
 */
#include "Scenes/Trophies/gui_trophy.h"
#include "Scenes/Trophies/trophy_payload.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "Scenes/Trophies/trophy_room_state_archive.h"

#include "game/menu_dialog_fixture.h"
#include "game/test_particle_effects.h"
#include "local_http_server.h"
#include "scoped_temp_folder.h"
#include "silent_session_bus.h"

#include "User/user.h"
#include "User/user_archive.h"
#include "game_controls.h"
#include "gui_beam.h"

#include "core/accessors.h"
#include "engine/values.h"
#include "gui/controls/check_box.h"
#include "gui/controls/text_edit.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace {

// Three trophies; a beam for each and the sun; one status; the submit buttons.
std::string RoomFile(const std::string& urls)
{
    // The urls text is spliced into Settings, so a test can point the room at a local server.
    // max_send_login_count of 1 drives the login limit test. Beams BEAM_00..02 follow the trophy
    // order alpha, beta, gamma. The tests click ID_SUBMIT at (15, 515), page top 500 plus button
    // 10, the submit dialog's login at (310, 210), and the success dialog's ID_BACK at (605, 15).
    return R"(<Dialogs>
<TrophyRoomDialog>
  <Settings max_send_login_count="1" glare_submit_button_period="1">
    )" + urls + R"(
    <ErrorStrings><Code id="WRONGPASSWORD" string="name" description_string="name"/></ErrorStrings>
  </Settings>
  <Control type="TROPHY" id="alpha" left="100" top="100"><Sprites enabled="gold" disabled="grey" hover_enabled="grey" hover_disabled="grey"/>
    <Appear emitter="spark" enabled_delay="0.2"/></Control>
  <Control type="TROPHY" id="beta" left="140" top="100"><Sprites enabled="gold" disabled="grey" hover_enabled="grey" hover_disabled="grey"/>
    <Appear emitter="spark" enabled_delay="0.2"/></Control>
  <Control type="TROPHY" id="gamma" left="180" top="100"><Sprites enabled="gold" disabled="grey" hover_enabled="grey" hover_disabled="grey"/></Control>
  <Control type="BEAM" id="BEAM_00" sprite="green" left="100" top="300"><Appear emitter="spark" time="0.2"/></Control>
  <Control type="BEAM" id="BEAM_01" sprite="green" left="140" top="300"><Appear emitter="spark" time="0.2"/></Control>
  <Control type="BEAM" id="BEAM_02" sprite="green" left="180" top="300"><Appear emitter="spark" time="0.2"/></Control>
  <Control type="BEAM" id="SUN" sprite="red" left="300" top="300"><Appear emitter="spark" time="0.2"/></Control>
  <Control type="IMAGE" id="STATUS_I_00" sprite="red" left="400" top="100"/>
  <Control type="EMITTER" id="STATUS_EMITTER" emitter="dot" left="400" top="100"/>
  <Control type="PAGECONTROL" id="ID_BUTTONS" left="0" top="500">
    <Page id="SEND_TROPHIES">
      <Control type="BUTTON" id="ID_SUBMIT" kind="plain" left="10" top="10"/>
      <Control type="BUTTON" id="ID_VIEW_PROFILE" kind="plain" left="50" top="10"/>
      <Control type="EMITTER" id="ID_GLARE_SUBMIT" emitter="dot" left="10" top="10"/>
    </Page>
    <Page id="NOT_SEND_TROPHIES"/>
  </Control>
  <Control type="BUTTON" id="ID_BACK" kind="plain" left="700" top="500"/>
</TrophyRoomDialog>
<TrophyHintDialog/>
<TrophySubmitDialog modal="true" order="10">
  <Control type="EDIT" id="ID_LOGIN" left="300" top="200" width="200" height="24"/>
  <Control type="EDIT" id="ID_PASSWORD" left="300" top="240" width="200" height="24"/>
  <Control type="CHECKBOX" id="ID_REMEMBER" kind="box" left="300" top="280"/>
  <Control type="BUTTON" id="ID_SEND" kind="plain" left="300" top="320"/>
  <Control type="BUTTON" id="ID_BACK" kind="plain" left="340" top="320"/>
  <Control type="PAGECONTROL" id="ID_SEND_STATE" left="300" top="360">
    <Page id="NONE"/><Page id="SENDING"><Control type="IMAGE" id="ID_SENDING_ANI" sprite="gold"/></Page>
    <Page id="ERROR"><Control type="LABEL" id="ID_ERROR" string="name"/><Control type="LABEL" id="ID_ERROR_DESC" string="name"/></Page>
  </Control>
</TrophySubmitDialog>
<TrophySubmitNoRegisterDialog modal="true" order="10">
  <Control type="EDIT" id="ID_LOGIN" left="300" top="200" width="200" height="24"/>
  <Control type="EDIT" id="ID_PASSWORD" left="300" top="240" width="200" height="24"/>
  <Control type="CHECKBOX" id="ID_REMEMBER" kind="box" left="300" top="280"/>
  <Control type="BUTTON" id="ID_SEND" kind="plain" left="300" top="320"/>
  <Control type="BUTTON" id="ID_BACK" kind="plain" left="340" top="320"/>
</TrophySubmitNoRegisterDialog>
<SubmitSucceededDialog modal="true" order="20"><Control type="BUTTON" id="ID_BACK" kind="plain" left="600" top="10"/></SubmitSucceededDialog>
<SubmitErrorDialog modal="true" order="20"><Control type="LABEL" id="ID_ERROR" string="name"/><Control type="LABEL" id="ID_ERROR_DESC" string="name"/>
  <Control type="BUTTON" id="ID_BACK" kind="plain" left="600" top="10"/></SubmitErrorDialog>
</Dialogs>)";
}

class TrophyRoom : public MenuDialogTest {
protected:
    void SetUp() override
    {
        MenuDialogTest::SetUp();
        // Registered before any Make, so the layout's TROPHY and BEAM controls can be created.
        RegisterGameControls(*ovra::engine::controls.get());
        // Loaded before Make, because the layout's emitters name effects from this set.
        LoadEffects(ovra::test::kTestParticleEffects);
        user = &MakeUser();
    }
    void TearDown() override
    {
        room.reset();
        MenuDialogTest::TearDown();
    }
    void Make(const std::string& urls = "", bool send = false)
    {
        // Created before the room is built, so the room sees the setting. The value 1 selects the
        // submission buttons page.
        ovra::engine::values->CreateValue("send_trophies", ovra::core::variant(send ? 1 : 0));
        const ovra::CXmlNode dialogs = Element(RoomFile(urls));
        room = boost::make_shared<CTrophyRoomDialog>(dialogs.SelectNode("TrophyRoomDialog"),
                                                     dialogs);
    }
    // Shows the room and runs frames until it has faded in.
    void Open()
    {
        room->Show();
        // At most 40 frames of 0.05 s, which gives up to 2 s for the fade.
        for (int frame = 0; frame < 40 && room->IsShowing(); ++frame)
            Frame(*room, 0.05f);
    }
    // A beam counts as lit when its control is visible.
    bool Lit(const char* beam) const { return room->GetChild(beam)->IsVisible(); }
    void Win(const char* trophy) { user->AddTrophy(trophy, TrophyData{10, 1000}); }

    CUser* user = nullptr;
    boost::shared_ptr<CTrophyRoomDialog> room;
};

TEST_F(TrophyRoom, NewTrophiesAppearWithTheirBeamsAndTheSunOnceAllAreWon)
{
    // alpha is already in the saved state, so refreshing lights BEAM_00 alone. The sun waits
    // because beta and gamma are not yet shown.
    Make();
    room->GetSavedState()._trophies_state["alpha"] = true;
    room->RefreshTrophies();
    EXPECT_TRUE(Lit("BEAM_00"));
    EXPECT_FALSE(Lit("BEAM_01"));
    EXPECT_FALSE(Lit("SUN"));
    Win("alpha");
    Win("beta");
    Win("gamma");
    // Opening compares the user's trophies with the saved state. beta and gamma are new, so they
    // play their appear effect and light their beams.
    Open();
    EXPECT_TRUE(room->GetChild<CGuiTrophy>("beta")->IsAppearing());
    EXPECT_TRUE(Lit("BEAM_01") && Lit("BEAM_02"));
    EXPECT_FALSE(Lit("SUN"));
    // 20 frames of 0.05 s give 1 s. This is past the trophies' 0.2 s appear delay, after which all
    // three count as won and the sun lights.
    for (int frame = 0; frame < 20; ++frame)
        Frame(*room, 0.05f);
    EXPECT_TRUE(Lit("SUN"));
    DrawFrame([&] { room->IRenderableRender(); });
    // (105, 105) falls inside alpha at (100, 100), and (185, 105) falls inside gamma at (180,
    // 100). Both draw the gold enabled sprite.
    EXPECT_EQ(FrameRgb(105, 105), kGold);
    EXPECT_EQ(FrameRgb(185, 105), kGold);
    // Opening also writes the newly shown trophies back into the saved state.
    EXPECT_EQ(room->GetSavedState()._trophies_state,
              (std::map<std::string, bool>{{"alpha", true}, {"beta", true}, {"gamma", true}}));

    // The adventure starts over: the room follows at once.
    user->_trophies.clear();
    // Clearing the user's trophies is not enough by itself. The notification makes the room
    // refresh at once, turning off beams and sun and drawing alpha grey again.
    ovra::engine::observers->Notify(NOTIFY_ADVENTURE_RESET);
    EXPECT_FALSE(Lit("BEAM_00") || Lit("SUN"));
    DrawFrame([&] { room->IRenderableRender(); });
    EXPECT_EQ(FrameRgb(105, 105), kGrey);
}

// A won trophy lights the beam under its own place, whichever trophies were won before it.
TEST_F(TrophyRoom, EachBeamStandsUnderItsWonTrophy)
{
    Make();
    room->RefreshTrophies();
    // Winning only gamma, the third place, must light only the third beam, not the first one in
    // order.
    Win("gamma");
    Open();
    EXPECT_TRUE(Lit("BEAM_02"));
    EXPECT_FALSE(Lit("BEAM_00") || Lit("BEAM_01"));
    // The same holds when the saved state alone names beta.
    room->GetSavedState()._trophies_state = {{"alpha", false}, {"beta", true}, {"gamma", false}};
    room->RefreshTrophies();
    EXPECT_TRUE(Lit("BEAM_01"));
    EXPECT_FALSE(Lit("BEAM_00") || Lit("BEAM_02"));
}

// A saved trophy no control shows stays in the state and shows nothing.
TEST_F(TrophyRoom, TheStateRoundTripsAndUnknownTrophiesAreKept)
{
    TrophyRoomState saved;
    // retired names no control in the layout, so it tests that unknown entries survive loading.
    saved._trophies_state = {{"alpha", true}, {"retired", true}};
    saved._status = 7;
    saved._sent_logins = {"ann", "bob"};
    saved._glare_submit_button = true;
    std::stringstream xml;
    {
        // Each archive is scoped so its destructor finishes the stream before it is read.
        boost::archive::xml_oarchive out(xml);
        out << boost::serialization::make_nvp("TrophyRoom", saved);
    }
    std::stringstream binary;
    {
        boost::archive::binary_oarchive out(binary);
        out << saved;
    }
    Make();
    TrophyRoomState& state = room->GetSavedState();
    {
        // Loading goes into the room's own state, so RefreshTrophies below works on what was
        // loaded.
        boost::archive::xml_iarchive in(xml);
        in >> boost::serialization::make_nvp("TrophyRoom", state);
    }
    EXPECT_EQ(state._trophies_state, saved._trophies_state);
    EXPECT_EQ(state._sent_logins, saved._sent_logins);
    TrophyRoomState from_binary;
    {
        boost::archive::binary_iarchive in(binary);
        in >> from_binary;
    }
    // The binary archive keeps the fields the XML check does not compare.
    EXPECT_EQ(from_binary._status, 7u);
    EXPECT_TRUE(from_binary._glare_submit_button);
    room->RefreshTrophies();
    EXPECT_TRUE(Lit("BEAM_00"));
    EXPECT_FALSE(Lit("BEAM_01")) << "the retired trophy has no place, and no beam";
    // A saved status of 7 still leaves STATUS_I_00 hidden.
    EXPECT_FALSE(room->GetChild("STATUS_I_00")->IsVisible());
}

TEST(TrophyRoomTexts, ResultNamesAndUrlEncoding)
{
    // Codes outside the table, whether too large or negative, give an empty name.
    EXPECT_EQ(TrophyResultName(2), "WRONGPASSWORD");
    EXPECT_EQ(TrophyResultName(8), "TIMEOUT");
    EXPECT_EQ(TrophyResultName(9), "");
    EXPECT_EQ(TrophyResultName(-1), "");
    // A space becomes '+', reserved bytes become %XX, and unreserved characters stay as they are.
    // '%' itself is escaped as %25, and a byte above 0x7F is written in lower-case hex.
    EXPECT_EQ(UrlEncode("a b&c"), "a+b%26c");
    EXPECT_EQ(UrlEncode("x.y~z_-"), "x.y~z_-");
    EXPECT_EQ(UrlEncode("%s\xE9"), "%25s%e9");
}

class TrophySubmission : public TrophyRoom {
protected:
    std::string HttpReply(const std::string& body)
    {
        // A complete response with Content-Length and Connection: close, so the client knows where
        // the body ends.
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    void Start(LocalHttpServer& server)
    {
        // Points the room at the local server, with send set so the submit buttons page is shown.
        // One won trophy gives something to send.
        Make("<Urls trophy_server_url=\"" + server.Address() +
                 "\" trophy_server_path=\"/post\" profile_url=\"https://example.org/u/%s\"/>",
             true);
        Win("alpha");
        Open();
        Click(*room, 15, 515); // ID_SUBMIT
    }
    CTrophiesSubmitDialog& Dialog() { return *room->GetCurrentSubmitDialog(); }
    // Types the login and password into the open submission dialog and sends.
    void Send(const std::string& login, const std::string& password)
    {
        // Focuses the login edit. Per the dialog's Enter handling, the first \r moves to the
        // password and the second sends.
        Click(*room, 310, 210);
        Type(*room, login + "\r" + password + "\r");
        // The sender works on its own thread, so each frame sleeps 10 ms to give it time. 200
        // frames allow about 2 s before giving up.
        for (int frame = 0; frame < 200 && room->GetSender().GetState() != CTrophySender::IDLE;
             ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frame(*room, 0.01f);
        }
    }
};

TEST_F(TrophySubmission, ASuccessIsRememberedAndTheLoginLimitHoldsExactly)
{
    const std::string password = "open sesame";
    {
        LocalHttpServer server(HttpReply("ok\nCODE=0&URL=u"));
        Start(server);
        ASSERT_TRUE(room->GetCurrentSubmitDialog());
        EXPECT_TRUE(Dialog().IsVisible());
        Send("ann", password);
        // A success records the login against the limit and stops the submit button's glare.
        EXPECT_EQ(room->GetSavedState()._sent_logins, std::vector<std::string>{"ann"});
        EXPECT_FALSE(room->GetSavedState()._glare_submit_button);
        const std::string request = server.TakeRequest();
        // The plain password must never appear in the request. Only the encoded payload fragment
        // that carries its digest may.
        EXPECT_EQ(request.find(password), std::string::npos);
        std::string encoded;
        ASSERT_TRUE(EncodeTrophyPayload(" pass=\"" + ComputePasswordDigest(password), encoded));
        EXPECT_NE(request.find(encoded), std::string::npos);
    }
    Click(*room, 605, 15); // the success message's ID_BACK
    EXPECT_FALSE(Dialog().IsVisible());
    // Not remembered: the next submission asks for the login again, and the limit of one login
    // is taken, so another login is refused before any connection.
    EXPECT_TRUE(user->_trophies_send_login.empty());
    // 15 frames of 0.05 s, 0.75 s in all, let the room brighten after the modal closes, so the
    // next click reaches ID_SUBMIT.
    for (int frame = 0; frame < 15; ++frame)
        Frame(*room, 0.05f); // the room brightens again
    Click(*room, 15, 515);
    // Remember was left unchecked, so the login is not filled in again.
    EXPECT_TRUE(Dialog().GetLogin().empty());
    Send("bob", "pw");
    // The one-login limit is already taken by ann, so bob is refused with an error and the list is
    // left unchanged.
    EXPECT_EQ(Dialog().GetState(), SUBMIT_ERROR);
    EXPECT_EQ(room->GetSavedState()._sent_logins, std::vector<std::string>{"ann"});

    // Neither the password nor its digest reaches the log or the saved player.
    std::stringstream saved;
    {
        // Serializes the user and the room state together, so both are searched for the secrets.
        boost::archive::xml_oarchive out(saved);
        out << boost::serialization::make_nvp("UserData", *user)
            << boost::serialization::make_nvp("TrophyRoom", room->GetSavedState());
    }
    for (const std::string& secret : {password, ComputePasswordDigest(password)}) {
        EXPECT_EQ(saved.str().find(secret), std::string::npos);
        for (const auto& line : log.lines)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

// A secret service that never answers, as one waiting for its keyring to be unlocked: the
// submission dialog opens at once with the remembered login and the password still to come,
// the room goes on drawing frames, and the room goes away without waiting for the service.
TEST_F(TrophySubmission, ASilentSecretServiceHoldsUpNoFrame)
{
    SilentSessionBus bus;
    // Points the secret lookup at a bus that never answers, for this test's scope only.
    const scoped_env address("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
    user->_trophies_send_login = "ann";
    // The remembered password is a reference to the secret service, not the password itself.
    user->_trophies_send_password = "secret-service:0f1e2d3c";
    LocalHttpServer server(HttpReply("ok\nCODE=0&URL=u"));
    Start(server);
    ASSERT_TRUE(room->GetCurrentSubmitDialog());
    EXPECT_TRUE(Dialog().IsVisible());
    EXPECT_EQ(Dialog().GetLogin(), "ann");
    EXPECT_EQ(Dialog().GetPassword(), "");
    EXPECT_TRUE(Dialog().IsRememberChecked());
    // Waits until the lookup has reached the bus. This proves the lookup was started and is now
    // pending.
    ASSERT_TRUE(bus.WaitForClient()) << "the password is looked up";
    for (int frame = 0; frame < 10; ++frame)
        Frame(*room, 0.05f);
    // Frames keep running while the lookup hangs, and the password stays empty.
    EXPECT_EQ(Dialog().GetPassword(), "");
    // Destroying the room must not block on the pending lookup.
    room.reset();
}

} // namespace
