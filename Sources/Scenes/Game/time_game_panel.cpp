/*
 * Builds the level clock panel from its XML node and keeps both layout pages, switching which one
 * is current on each showing. The time fill goes to the bars of both pages. The water effect and
 * the hint point are read from the current page only, so they follow the layout that the last
 * OnShow picked. Clicks on the help or menu button leave a result code.
 */
#include "Scenes/Game/time_game_panel.h"

#include "User/game_mode.h"

#include "core/report.h"
#include "core/strings.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/page_control.h"
#include "gui/controls/progress_bar.h"

namespace {

// A missing page is reported at the crash level, naming the page and the ID_PAGES container.
boost::shared_ptr<ovra::CGuiDialog> RequiredPage(const ovra::CGuiPageControl& pages,
                                                 const char* name)
{
    boost::shared_ptr<ovra::CGuiDialog> page = pages.GetPage(name);
    if (!page)
        ovra::core::report(ovra::core::report_crush, false, "Sources/Scenes/Game", __LINE__,
                           ovra::core::format("Widget '%s' not found in container '%s'!", name,
                                              "ID_PAGES"));
    return page;
}

} // namespace

CTimeGamePanel::CTimeGamePanel(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
    const auto pages = GetChild<ovra::CGuiPageControl>("ID_PAGES");
    _adv_page = RequiredPage(*pages, "ADV_AND_TRN");
    _blitz_page = RequiredPage(*pages, "BLITZ");
    // The adventure layout stays current until the first OnShow picks one by game mode.
    _page = _adv_page;
    // Both water emitters start stopped, whichever layout is shown later.
    for (const auto& page : {_adv_page, _blitz_page})
        page->GetChild<ovra::CGuiEmitter>("ID_BNS_TIME_WATER")->Stop();
    // This is the offset added to the time bar's position for the hint point; it is zero when the
    // setting is absent.
    _hint_offset = node.SelectNode("Settings").GetPoint("time_left_hint_offset", {0.0f, 0.0f});
}

void CTimeGamePanel::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    const bool blitz = CurrentGameMode() == GAME_MODE_BLITZ;
    _page = blitz ? _blitz_page : _adv_page;
    GetChild<ovra::CGuiPageControl>("ID_PAGES")->SetPageByName(blitz ? "BLITZ" : "ADV_AND_TRN");
}

void CTimeGamePanel::OnControlClick(ovra::CGuiControl* control)
{
    if (FindChild("ID_HELP").get() == control)
        _result = RESULT_HELP;
    else if (FindChild("ID_MENU").get() == control)
        _result = RESULT_MENU;
}

void CTimeGamePanel::SetTimeFill(float fraction, bool animate)
{
    for (const auto& page : {_adv_page, _blitz_page})
        for (const char* bar : {"ID_TIME_LEFT", "ID_TIME_LEFT_1"})
            page->GetChild<ovra::CGuiProgressBar>(bar)->SetValue(fraction * 100.0f, animate);
}

void CTimeGamePanel::StartTimeWater()
{
    _page->GetChild<ovra::CGuiEmitter>("ID_BNS_TIME_WATER")->Start(true);
}

void CTimeGamePanel::StopTimeWater()
{
    _page->GetChild<ovra::CGuiEmitter>("ID_BNS_TIME_WATER")->Stop();
}

bool CTimeGamePanel::IsTimeWaterActive() const
{
    return _page->GetChild<ovra::CGuiEmitter>("ID_BNS_TIME_WATER")->IsActive();
}

ovra::core::point CTimeGamePanel::GetTimeWaterPosition() const
{
    return _page->GetChild("ID_BNS_TIME_WATER")->GetPosition();
}

ovra::core::rect CTimeGamePanel::GetTimeLeftHintPoint() const
{
    const ovra::core::point bar = _page->GetChild("ID_TIME_LEFT")->GetPosition();
    const float x = bar.x + _hint_offset.x;
    const float y = bar.y + _hint_offset.y;
    // Both corners are the same point: a bar at (100, 40) with offset (10, -5) gives (110, 35,
    // 110, 35).
    return {x, y, x, y};
}
