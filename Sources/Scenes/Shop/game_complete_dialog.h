#pragma once

#include "Scenes/Shop/credits_scroller.h"

#include "core/geometry.h"
#include "core/timer.h"
#include "gui/widget/gui_dialog_ex.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {
class AEmitter;
class CGuiPageControl;
} // namespace ovra

// The end of the adventure: a greetings page, and after the first "ID_OK" a particle effect and
// a sound, a short wait and a cross-fade to the credits, which then scroll for ever. The second
// "ID_OK", once the credits are reached, answers 2.
class CGameCompleteDialog : public ovra::CGuiDialogEx {
public:
    explicit CGameCompleteDialog(const ovra::CXmlNode& node);
    ~CGameCompleteDialog() override;

    void OnShow() override;
    bool UpdateAfterChildren(float dt) override;
    void RenderAfterChildren() override;
    void OnControlClick(ovra::CGuiControl* control) override;

    int GetStage() const { return _stage; }
    bool IsCrossing() const { return _crossing; }
    const CreditsScroller& GetCredits() const { return _credits; }

private:
    void StepStages();
    void StartCrossing();
    ovra::AWidgetContainer& CreditsPage() const;
    static void UpdatePage(const ovra::CGuiPageControl& pages, float dt);
    static void RenderPage(const ovra::CGuiPageControl& pages, float opacity);

    uint32_t _stage_cross_time = 0;
    std::string _cross_sound;
    uint32_t _cross_delay = 0;
    float _credits_speed = 0.0f;
    float _credits_scroll_height = 0.0f;
    ovra::core::point _credits_start;
    ovra::core::rect _credits_top_alpha_rect{0, 0, 0, 0};
    ovra::core::rect _credits_bottom_alpha_rect{0, 0, 0, 0};
    float _cross_progress = 0.0f;
    ovra::core::timer<ovra::core::loop_clock> _stage_timer;
    boost::shared_ptr<ovra::CGuiPageControl> _greetings;
    boost::shared_ptr<ovra::CGuiPageControl> _over_credits;
    int _stage = 0;
    bool _crossing = false;
    CreditsScroller _credits;
    boost::shared_ptr<ovra::AEmitter> _cross_emitter;
};
