/*
 * Drives a beam's appearance. Show starts a fade and an emitter at the way's start, Update moves
 * the emitter along the way until the run time is over and then lets it die out, and Render draws
 * the image and then the emitter. Reset drops both.
 */
#include "gui_beam.h"

#include "linear_effects.h"

#include "core/accessors.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <algorithm>

CGuiBeam::CGuiBeam(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver)
    : CGuiImage(node, receiver)
{
    // A missing Appear child or attribute gives zero points and a zero time.
    const ovra::CXmlNode appear = node.SelectNode("Appear");
    _emitter_name = appear.GetString("emitter");
    _offset = appear.GetPoint("offset", {});
    _time = appear.GetFloat("time", 0.0f);
    _start = appear.GetPoint("start_pos", {});
    _end = appear.GetPoint("end_pos", {});
}

CGuiBeam::~CGuiBeam() = default;

void CGuiBeam::Show(bool visible, bool animate)
{
    if (!visible) {
        Hide();
        return;
    }
    if (animate) {
        if (_sprite)
            _sprite->RemoveAllEffects();
        // The fade takes twice the run time. With a time of 1.5, the image is still half clear
        // when the effect reaches the way's end.
        AddEffect(boost::make_shared<CTransparencyEffect>(2.0f * _time, 1.0f, 0.0f, true, true));
        const ovra::core::point start = _offset + _start;
        // Without a particle system no emitter is made, and Update then updates only the image.
        _emitter = ovra::engine::particles.IsValid()
                       ? ovra::engine::particles->CreateEmitter(_emitter_name, start.x, start.y,
                                                                true)
                       : nullptr;
        _elapsed = 0.0f;
    }
    AWidget::Show();
}

void CGuiBeam::Reset()
{
    if (_sprite)
        _sprite->RemoveAllEffects();
    _emitter.reset();
}

ovra::core::point CGuiBeam::WayPoint() const
{
    return _offset + _start + (_end - _start) * (_elapsed / _time);
}

bool CGuiBeam::Update(float dt)
{
    if (!CGuiImage::Update(dt))
        return false;
    if (!_emitter)
        return true;
    if (_elapsed < _time) {
        // The time is clamped so the last step lands exactly on end_pos.
        _elapsed = std::min(_elapsed + dt, _time);
        const ovra::core::point at = WayPoint();
        _emitter->SetPosition(at.x, at.y);
        _emitter->Update(dt);
        // The effect stops emitting at the way's end and lets its particles finish.
        if (_elapsed >= _time)
            _emitter->Interrupt();
        return true;
    }
    _emitter->Update(dt);
    if (!_emitter->IsActive())
        _emitter.reset();
    return true;
}

void CGuiBeam::Render()
{
    CGuiImage::Render();
    if (_emitter && _emitter->IsVisible())
        _emitter->Render();
}
