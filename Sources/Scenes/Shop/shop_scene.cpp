// The shop scene: its construction, what it builds from the shop file, and what happens when the
// application enters and leaves it.

#include "Scenes/Shop/shop_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/City/fireworks_widget.h"
#include "Scenes/Common/cheat_notification.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Common/make_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/game_complete_dialog.h"
#include "Scenes/Shop/plan_build_dialog.h"
#include "Scenes/Shop/shop_result_dialogs.h"
#include "Scenes/UserEvents/hint_notification.h"
#include "User/game_mode.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/graphics.h"
#include "resources/sound_cache.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace {

const char* const epochs_file = "Settings/Scenes/Shop/epochs.xml";

// The city view's parent scene came back from the city scene.
constexpr int entry_from_city = 3;
// The menu reads where the adventure resumes: 1 the shop.
constexpr int adventure_resumes_in_shop = 1;

// A help dialog with no behaviour of its own, built hidden.
boost::shared_ptr<ovra::CGuiDialogEx> MakePlainDialog(const ovra::CXmlNode& node)
{
    return boost::make_shared<ovra::CGuiDialogEx>(node, nullptr, ovra::WIDGET_HIDDEN);
}

} // namespace

CShopScene::CShopScene(boost::shared_ptr<CCommonDialogs> common_dialogs,
                       boost::shared_ptr<CCommonCity> common_city)
    : AScene("Shop"),
      AObserver(cheat_keys_notification, hint_queued_notification,
                CCommonCity::construction_pressed),
      _common_dialogs(std::move(common_dialogs)),
      _common_city(std::move(common_city))
{
    // Both shared objects are used through their pointers without further tests.
    OVRA_ASSERT(_common_dialogs && _common_city);
    // The celebration timer stays stopped until a celebration starts it.
    _celebration_timer.Stop();
    // The scene takes the screen's size as it is at construction.
    SetSize(static_cast<float>(ovra::kernel::graphics->GetWidth()),
            static_cast<float>(ovra::kernel::graphics->GetHeight()));
}

CShopScene::~CShopScene()
{
    UnloadScene();
    // The top panel is released only if it still belongs to this scene, so a scene that has since
    // taken it keeps it.
    if (_common_dialogs->GetGameTopPanel() && _common_dialogs->GetGameTopPanel()->GetParent() == this)
        _common_dialogs->SetScene(nullptr);
}

boost::shared_ptr<CShopScene> CreateShopScene(boost::shared_ptr<CCommonDialogs> common_dialogs,
                                              boost::shared_ptr<CCommonCity> common_city)
{
    return boost::make_shared<CShopScene>(std::move(common_dialogs), std::move(common_city));
}

bool CShopScene::Load()
{
    // The shop is the one place that reads the epochs; a reload keeps the depot it has.
    if (!epochs_depot_holder.Get())
        CreateEpochsDepot(epochs_file);

    // The shop's node in `shop_file` is the one named by the scene id, "Shop".
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(shop_file));
    const ovra::CXmlNode shop = file->SelectNode(GetId());
    // -1 means no sound group; a group is loaded on the first entry and then cleared to -1.
    _sounds_group = shop.GetInt("sounds_group", -1);
    _sound_theme.Load(shop.SelectNode("SoundTheme"));

    const ovra::CXmlNode dialogs = shop.SelectNode("Dialogs");
    // The plan help dialog is optional; the construction help dialog is always built.
    if (const ovra::CXmlNode plan_help = dialogs.SelectNode("BuildPlanHelpDialog"); plan_help.IsValid())
        _plan_help_dialog = MakePlainDialog(plan_help);
    _construction_help_dialog = MakePlainDialog(dialogs.SelectNode("ConstructionHelpDialog"));
    // Without its own, the construction help serves both roles.
    if (!_plan_help_dialog)
        _plan_help_dialog = _construction_help_dialog;

    // The bottom panel shares both help dialogs, which may be one object, and the game's top
    // panel.
    _bottom_panel = boost::make_shared<CBottomShopPanel>(
        dialogs.SelectNode("BottomShopPanel"), _plan_help_dialog, _construction_help_dialog,
        _common_dialogs->GetGameTopPanel());
    _bottom_panel->SetParent(this);
    _plan_help_dialog->SetParent(this);
    _construction_help_dialog->SetParent(this);

    // The faders must exist before they are parented below.
    MakeFaders();
    _dim_fader->SetParent(this);

    _epoch_complete_dialog = MakeDialog<CEpochCompleteDialog>(dialogs, "EpochCompleteDialog");
    const ovra::CXmlNode celebration = shop.SelectNode("EpochComplete");
    _delay_before_dialog = celebration.GetFloat("delay_before_dialog", 0.0f);
    _celebration_sound = celebration.GetString("sound", "");
    // The fireworks take the epoch dialog's order, so that dialog has to be built first.
    _fireworks = boost::make_shared<CFireworksWidget>(celebration.SelectNode("Fireworks"),
                                                      _epoch_complete_dialog->GetOrder(), 0, 0,
                                                      ovra::WIDGET_HIDDEN);
    _fireworks->SetParent(this);

    _left_fanfare = MakeDialog<CFanfareDialog>(dialogs, "LeftFanfareDialog");
    _left_fanfare->SetParent(this);
    _right_fanfare = MakeDialog<CFanfareDialog>(dialogs, "RightFanfareDialog");
    _right_fanfare->SetParent(this);
    _epoch_complete_dialog->SetParent(this);

    _build_warning_dialog = MakeDialog<CBuildWarningDialog>(dialogs, "BuildWarningDialog");
    _build_warning_dialog->SetParent(this);
    _shop_complete_dialog = MakeDialog<CShopCompleteDialog>(dialogs, "ShopCompleteDialog");
    _shop_complete_dialog->SetParent(this);
    _game_fail_dialog = MakeDialog<CGameFailDialog>(dialogs, "GameFailDialog");
    _game_fail_dialog->SetParent(this);

    // The plan dialog pauses the shop's music while its solved sound plays.
    _plan_dialog =
        boost::make_shared<CPlanBuildDialog>(dialogs.SelectNode("PlanBuildDialog"), &_sound_theme);
    _plan_dialog->SetParent(this);

    _black_fader->SetParent(this);

    // The theme is marked active, and the scene starts in its shopping state.
    _theme_active = true;
    _runner.SetState(SHOP_STATE_SHOPPING);
    return true;
}

void CShopScene::Unload()
{
    // Null members, such as a game complete dialog that was never built, are skipped.
    for (const boost::shared_ptr<ovra::AWidget>& widget : OwnWidgets())
        if (widget)
            widget->RemoveFromParent();
}

std::vector<boost::shared_ptr<ovra::AWidget>> CShopScene::OwnWidgets() const
{
    return {_bottom_panel,          _plan_help_dialog,     _construction_help_dialog,
            _dim_fader,             _fireworks,            _left_fanfare,
            _right_fanfare,         _epoch_complete_dialog, _build_warning_dialog,
            _shop_complete_dialog,  _game_fail_dialog,     _plan_dialog,
            _black_fader,           _game_complete_dialog};
}

void CShopScene::OnEnter()
{
    // In adventure mode the user records the shop as the place where the adventure resumes.
    if (CUser* user = user_holder.Get(); user && user->_game_mode == GAME_MODE_ADVENTURE)
        user->_adv_cur_scene = adventure_resumes_in_shop;

    _common_city->SetScene(this);
    _common_city->ShowThreeWidgets();
    _common_dialogs->SetScene(this);
    if (CGameTopPanel* top = TopPanel()) {
        top->HideNow();
        top->SetShopLayout();
    }
    // The pause dialog is optional; when it exists it is set to adventure mode with the shop's
    // title.
    if (_common_dialogs->GetPauseDialog()) {
        _common_dialogs->GetPauseDialog()->SetGameMode(GAME_MODE_ADVENTURE);
        // Nothing is paused in the shop: the dialog is the shop's menu.
        _common_dialogs->GetPauseDialog()->SetTitle("pause_title_shop");
    }
    _bottom_panel->HideNow();
    // Each entry starts with the dim fader clear.
    _dim_fader->SetAlpha(clear_alpha);

    const CUser* user = user_holder.Get();
    // Checked in order: a return from the city wins over extras mode, and any other entry walks
    // into the shop.
    if (_entry_param == entry_from_city)
        _runner.SetStep(&CShopScene::StepReturnFromCity);
    else if (user && user->_game_mode == GAME_MODE_EXTRAS)
        _runner.SetStep(&CShopScene::StepExtrasFinale);
    else
        _runner.SetStep(&CShopScene::StepEnterShop);

    // Back from the city the music never stopped.
    if (_theme_active)
        _sound_theme.Restart();
    // Marking the theme active makes the next `OnLeave` stop it.
    _theme_active = true;

    // The sound group is loaded only on the first entry after a load.
    if (_sounds_group != -1) {
        ovra::resources::sound_cache->LoadResources(_sounds_group);
        _sounds_group = -1;
    }
}

void CShopScene::OnLeave()
{
    // The hints queued for the shop stay queued: they show on the next visit.
    if (_theme_active)
        _sound_theme.Stop();
}

CGameTopPanel* CShopScene::TopPanel() const
{
    // Null when the common dialogs hold no top panel; callers test it.
    return _common_dialogs->GetGameTopPanel().get();
}
