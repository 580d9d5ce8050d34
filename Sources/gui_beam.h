#pragma once

#include "core/geometry.h"
#include "engine/controls.h"
#include "gui/controls/image.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {
class AEmitter;
}

// "BEAM": an image that fades in while a particle effect runs across it. The child "Appear"
// gives the effect ("emitter"), the screen point its way is measured from ("offset"), the
// way's ends ("start_pos", "end_pos") and the time of the run in seconds ("time"); the image
// takes twice that time to become opaque. The trophy room shows its beams this way.
class CGuiBeam : public ovra::CGuiImage, public ovra::GuiControlCreator<CGuiBeam> {
public:
    CGuiBeam(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver);
    ~CGuiBeam() override;

    // Not visible: hidden, nothing else. With animate, the image fades in from clear and the
    // effect starts at the way's start; then the control is shown.
    void Show(bool visible, bool animate);
    using AWidget::Show;
    // The image loses its fade and the effect is dropped.
    void Reset();

    const boost::shared_ptr<ovra::AEmitter>& GetEmitter() const { return _emitter; }

    bool Update(float dt) override;
    void Render() override;

private:
    ovra::core::point WayPoint() const;

    std::string _emitter_name;
    ovra::core::point _offset;
    float _time = 0.0f;
    ovra::core::point _start;
    ovra::core::point _end;
    boost::shared_ptr<ovra::AEmitter> _emitter;
    float _elapsed = 0.0f;
};
