#pragma once

#include "engine/controls.h"
#include "gui/controls/control.h"

#include <boost/shared_ptr.hpp>

namespace ovra {

class AEmitter;

// "EMITTER": one particle effect ("emitter") placed in a dialog, started when made, moved with
// the control, updated and drawn with the dialog; never hit by the mouse. "loop" (default
// false) applies to particle-library emitters only. An unknown effect leaves a control that
// does nothing.
class CGuiEmitter : public CGuiControl, public GuiControlCreator<CGuiEmitter> {
public:
    CGuiEmitter(const CXmlNode& node, IGuiEventReceiver* receiver);
    ~CGuiEmitter() override;

    void Start(bool restart);
    // Stops at once and rewinds.
    void Stop();
    bool IsActive() const;
    const boost::shared_ptr<AEmitter>& GetEmitter() const { return _emitter; }

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float, float) override { return false; }
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const CXmlNode& node) const override;
    // A 20 by 20 square at the control's position; the effect's extent is not measured.
    core::rect GetBounds() const override;

private:
    boost::shared_ptr<AEmitter> _emitter;
};

} // namespace ovra
