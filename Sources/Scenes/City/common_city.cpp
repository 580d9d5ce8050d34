/*
 * The one city view is built here and moved between scenes. LoadView builds four widgets from two
 * XML files: the background, the constructions, the foreground and the info box. SetScene and
 * Replace keep those widgets parented to whichever scene is attached. LoadUserCity applies the
 * player's saved city on top of a fresh view. The constructions report mouse events back to this
 * class. A press is passed on to the scene as a notification, a hover opens the info box with its
 * ball row, and leaving a construction closes the box. The constructor and destructor register the
 * city in city_depot and remove it again through the shared alive flag.
 */
#include "Scenes/City/common_city.h"

#include "Scenes/City/construction.h"
#include "Scenes/City/constructions.h"
#include "Scenes/Common/ball_row.h"
#include "Scenes/Common/info_dialog.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/ref_ptr.h"
#include "gui/controls/image.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "gui/controls/panel.h"
#include "gui/widget/picture.h"
#include "gui/widget/scene.h"
#include "resources/sprite_cache.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

const char* const view_file = "Settings/Scenes/City/city_view.xml";
const char* const info_file = "Settings/Scenes/City/city_info_dialog.xml";
// The leading "//" finds the dialog element anywhere in the info file.
const char* const info_dialog_path = "//ConstructionsInfo/ConstructionInfoDialog";

// The control of that id on the current page of the dialog's page control `pages`.
template <class Control>
boost::shared_ptr<Control> find_on_page(const CInfoDialog& dialog, const char* pages,
                                        const char* id)
{
    // Gives null when the dialog has no page control of that id, or when that control has no
    // current page.
    const auto page_control = dialog.FindChild<ovra::CGuiPageControl>(pages);
    if (!page_control || !page_control->GetCurrentPage())
        return {};
    return page_control->GetCurrentPage()->FindChild<Control>(id);
}

} // namespace

CCommonCity::CCommonCity()
{
    // The flag is set before the city cell is filled, so the cell is never seen with a cleared
    // flag.
    _alive = true;
    city_depot = {this, &_alive};
}

CCommonCity::~CCommonCity()
{
    // The flag is cleared and the cell emptied first, so no one reaches the city through the depot
    // while it is being taken down.
    _alive = false;
    city_depot = {};
    // The constructions tell this city about the mouse: none may outlive it in a scene.
    SetScene(nullptr);
}

template <class Widget>
void CCommonCity::Replace(boost::shared_ptr<Widget>& slot, const boost::shared_ptr<Widget>& fresh)
{
    // The old widget is detached only when a scene is attached; with no scene, the new widget
    // stays unparented until SetScene.
    if (_scene && slot)
        slot->RemoveFromParent();
    slot = fresh;
    if (_scene)
        slot->SetParent(_scene);
}

void CCommonCity::LoadView()
{
    // Every call builds new widgets. The old ones are replaced, so any construction level set
    // before is lost.
    const ovra::core::ref_ptr<ovra::CXmlFile> view(new ovra::CXmlFile(view_file));
    const ovra::CXmlNode city = view->SelectNode("City");
    // Each picture and the constructions are shown as soon as they are made. The info box is not
    // shown; a hover shows it.
    auto background = boost::make_shared<ovra::CPicture>(city.SelectNode("Background"), nullptr);
    background->Show();
    Replace(_background, background);
    auto constructions = boost::make_shared<CConstructions>(city.SelectNode("Constructions"), this);
    constructions->Show();
    Replace(_constructions, constructions);
    auto foreground = boost::make_shared<ovra::CPicture>(city.SelectNode("Foreground"), nullptr);
    foreground->Show();
    Replace(_foreground, foreground);

    const ovra::core::ref_ptr<ovra::CXmlFile> info(new ovra::CXmlFile(info_file));
    Replace(_info_dialog, boost::make_shared<CInfoDialog>(info->SelectNode(info_dialog_path)));
    // The plate height is measured on the freshly loaded dialog, before any ball row has changed
    // it; a dialog without "ID_PLATE" gives 0.
    const auto plate = _info_dialog->FindChild<ovra::CGuiPanel>("ID_PLATE");
    _info_plate_height = plate ? plate->GetSize().y : 0.0f;
}

void CCommonCity::LoadUserCity(bool best)
{
    // The view is rebuilt even when there is no user, in which case every construction stays
    // unbuilt.
    LoadView();
    const CUser* user = user_holder.Get();
    if (!user)
        return;
    const CUser::CityState& city = best ? user->_best_city : user->_city;
    // Only bought constructions are built, each at its saved upgrade level. The true flag builds
    // them at once, without a build show.
    for (const auto& [id, state] : city.constructions)
        if (state.bought)
            SetConstructionLevel(id, static_cast<int>(state.upgrade), true);
}

std::array<boost::shared_ptr<ovra::AWidget>, 4> CCommonCity::Widgets() const
{
    return {_background, _constructions, _foreground, _info_dialog};
}

std::array<boost::shared_ptr<ovra::AWidget>, 3> CCommonCity::ThreeWidgets() const
{
    return {_background, _constructions, _foreground};
}

void CCommonCity::SetScene(ovra::AScene* scene)
{
    _scene = scene;
    // The widgets are attached in the order Widgets gives, so the info box comes after the
    // constructions and the foreground.
    for (const boost::shared_ptr<ovra::AWidget>& widget : Widgets()) {
        if (widget && scene)
            widget->SetParent(scene);
        else if (widget)
            widget->RemoveFromParent();
    }
    // The dynamic_cast gives null for a scene that is not an observer, and construction presses
    // then reach no one.
    _scene_observer = dynamic_cast<ovra::IObserver*>(scene);
}

void CCommonCity::ShowThreeWidgets()
{
    for (const boost::shared_ptr<ovra::AWidget>& widget : ThreeWidgets())
        if (widget)
            SetShownNow(*widget, true);
}

void CCommonCity::HideThreeWidgets()
{
    for (const boost::shared_ptr<ovra::AWidget>& widget : ThreeWidgets())
        if (widget)
            SetShownNow(*widget, false);
}

void CCommonCity::SetInfoEnabled(bool enabled)
{
    _info_enabled = enabled;
    // Enabling only sets the flag. Disabling also closes an open box.
    if (enabled || !_info_dialog)
        return;
    HideGuiDialog(*_info_dialog);
    ForgetCurrentConstruction();
}

void CCommonCity::HideInfoNow()
{
    // The box is hidden without its transition, unlike SetInfoEnabled(false) and
    // OnConstructionLeave.
    if (_info_dialog)
        _info_dialog->HideNow();
    ForgetCurrentConstruction();
}

void CCommonCity::ForgetCurrentConstruction()
{
    if (_constructions)
        _constructions->SetCurrentConstruction(nullptr);
}

bool CCommonCity::SetConstructionLevel(const std::string& id, int level, bool immediately)
{
    // Gives false before the first LoadView, when there are no constructions yet.
    return _constructions && _constructions->SetConstructionLevel(id, level, immediately);
}

bool CCommonCity::IsConstructionBusy(const std::string& id) const
{
    return _constructions && _constructions->IsConstructionBusy(id);
}

void CCommonCity::StopConstructionEffects(const std::string& id)
{
    if (_constructions)
        _constructions->StopConstructionEffects(id);
}

bool CCommonCity::UpgradeConstruction(const std::string& id, int level)
{
    // Passes immediately as false, so the construction decides whether a build show plays.
    return SetConstructionLevel(id, level, false);
}

void CCommonCity::OnConstructionPress(CConstruction&)
{
    // The press goes to the scene as construction_pressed with two zero values; CCityScene treats
    // it as a left click.
    if (_scene_observer)
        _scene_observer->OnNotify(construction_pressed, 0, 0);
}

void CCommonCity::OnConstructionHover(CConstruction& construction)
{
    // While the info box is disabled, hovers do nothing; the city scene enables it only once the
    // city is fully on screen.
    if (!_info_enabled || !_info_dialog)
        return;
    _info_dialog->Show(construction.GetId(), construction.GetLevel());
    // Marking the construction as current lets it keep its highlight while the right button is
    // held (see CConstruction::KeepsHighlightForInfo).
    _constructions->SetCurrentConstruction(&construction);
    ShowBall(construction.GetId());
}

void CCommonCity::ShowBall(const std::string& construction_id)
{
    std::string sprite_alias;
    std::string resource_text;
    std::uint32_t color = 0;
    // Without the epochs depot, the alias and the text stay empty, so no ball is shown.
    if (const CEpochsDepot* epochs = epochs_depot_holder.Get())
        epochs->GetBallInfo(construction_id, sprite_alias, resource_text, color);
    // The ball image is searched for in the whole dialog first, then on the current page of
    // "ID_BOX", then on the current page of "ID_PAGES". The resource label is searched for in the
    // first two places only.
    auto image = _info_dialog->FindChild<ovra::CGuiImage>("ID_BALL_IMG");
    if (!image)
        image = find_on_page<ovra::CGuiImage>(*_info_dialog, "ID_BOX", "ID_BALL_IMG");
    if (!image)
        image = find_on_page<ovra::CGuiImage>(*_info_dialog, "ID_PAGES", "ID_BALL_IMG");
    auto label = _info_dialog->FindChild<ovra::CGuiLabel>("ID_BALL_RESOURCE");
    if (!label)
        label = find_on_page<ovra::CGuiLabel>(*_info_dialog, "ID_BOX", "ID_BALL_RESOURCE");
    // A construction without a ball shows none, rather than the one shown before.
    const bool has_ball = FillBallRow(image.get(), label.get(), sprite_alias, resource_text);
    // The plate is resized from its height at load, so repeated hovers do not add up size changes.
    FitPlateToBallRow(_info_dialog->FindChild<ovra::CGuiPanel>("ID_PLATE").get(),
                      _info_plate_height, has_ball, {image.get(), label.get()});
}

void CCommonCity::OnConstructionLeave(CConstruction&)
{
    if (!_info_dialog)
        return;
    // Unlike HideInfoNow, the box closes with its transition.
    HideGuiDialog(*_info_dialog);
    ForgetCurrentConstruction();
}
