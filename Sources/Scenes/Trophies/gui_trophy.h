#pragma once

#include "core/geometry.h"
#include "core/timer.h"
#include "engine/controls.h"
#include "gui/controls/control.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {
class AEmitter;
class CSprite;
} // namespace ovra

// "TROPHY": one trophy of the trophy room, its id the trophy's. It shows a picture of the
// trophy won or not yet won, a highlight that fades in under the mouse, and an appear show when
// the room presents a newly won trophy: a particle effect and a sound while the old picture
// fades out and, after a delay, the new one fades in.
class CGuiTrophy : public ovra::CGuiControl, public ovra::GuiControlCreator<CGuiTrophy> {
public:
    CGuiTrophy(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver);
    ~CGuiTrophy() override;

    // Shown as won; at_once false plays the appear show (again, when it runs).
    void SetEnabled(bool at_once);
    void SetDisabled();
    void StopAppear();

    bool IsEnabled() const { return _enabled; }
    bool IsAppearing() const { return _appearing; }
    const ovra::core::point& GetHintOffset() const { return _hint_offset; }

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float x, float y) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnLeftDown() override;
    void OnRightDown() override;
    void OnRightUp() override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const ovra::CXmlNode& node) const override;
    ovra::core::rect GetBounds() const override;

    // The highlight's fade times, set by the trophy room from its settings.
    static inline float _hover_enter_time = 0.0f;
    static inline float _hover_leave_time = 0.0f;

private:
    void FadeHighlight(bool in, float duration);
    void ShowEnabledPicture();

    bool _enabled = false;
    bool _appearing = false;
    boost::shared_ptr<ovra::CSprite> _enabled_sprite;
    boost::shared_ptr<ovra::CSprite> _disabled_sprite;
    boost::shared_ptr<ovra::CSprite> _sprite;
    boost::shared_ptr<ovra::CSprite> _hover_enabled_sprite;
    boost::shared_ptr<ovra::CSprite> _hover_disabled_sprite;
    boost::shared_ptr<ovra::CSprite> _hover_sprite;
    ovra::core::point _hint_offset;
    boost::shared_ptr<ovra::AEmitter> _appear_emitter;
    ovra::core::timer<ovra::core::loop_clock> _enabled_timer;
    std::string _appear_emitter_name;
    ovra::core::point _appear_offset;
    std::string _appear_sound;
    float _disabled_disappear_time = 0.0f;
    float _enabled_delay = 0.0f;
    float _enabled_appear_time = 0.0f;
};
