/*
 * Wraps a particle emitter as a GUI control that takes the mouse but not the keyboard. The
 * constructor asks the particle engine for the emitter named by the node's "emitter" attribute,
 * placed at the control's position. Every later call first checks that an emitter exists, so a
 * control whose emitter could not be made does nothing. A move shifts the whole effect, live
 * particles included.
 */
#include "gui/controls/emitter_control.h"

#include "core/accessors.h"
#include "engine/particles.h"
#include "gui/controls/control_parts.h"
#include "kernel/log.h"
#include "objects/emitter.h"
#include "xml/xml_node.h"

namespace ovra {

CGuiEmitter::CGuiEmitter(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_NONE, MOUSE_TAKES)
{
    if (engine::particles.IsValid())
        _emitter = engine::particles->CreateEmitter(node.GetString("emitter"), _position.x,
                                                    _position.y, true);
    // Without a particle engine, or when the engine returns no emitter, the control keeps a null
    // emitter and skips the loop setup.
    if (!_emitter)
        return;
    const bool loop = node.GetBool("loop", false);
    // Only a CMagicEmitter takes a loop mode; for any other emitter type a requested loop is
    // dropped with a warning.
    if (dynamic_cast<CMagicEmitter*>(_emitter.get()))
        _emitter->SetLoopMode(loop);
    else if (loop && kernel::log.IsValid())
        kernel::log->Warning(__LINE__, __FILE__,
                             "emitter \"%s\". loops skipped. you can loop only MP emitter. ",
                             _emitter->GetName().c_str());
}

CGuiEmitter::~CGuiEmitter() = default;

void CGuiEmitter::Start(bool restart)
{
    if (_emitter)
        _emitter->Start(restart);
}

void CGuiEmitter::Stop()
{
    if (_emitter)
        _emitter->Stop();
}

bool CGuiEmitter::IsActive() const { return _emitter && _emitter->IsActive(); }

bool CGuiEmitter::OnMove(float* x, float* y)
{
    // As a whole, so that the live particles go along.
    if (_emitter)
        _emitter->SetPositionAsWhole(*x, *y);
    // Reports success even when there is no emitter to move.
    return true;
}

bool CGuiEmitter::Update(float dt)
{
    if (_emitter)
        _emitter->Update(dt);
    return true;
}

void CGuiEmitter::Render() { gui_impl::render_visible(_emitter); }

std::string CGuiEmitter::GetDebugInfo(const CXmlNode& node) const
{
    return Describe("emitter", node, "emitter");
}

core::rect CGuiEmitter::GetBounds() const
{
    // The bounds are a fixed 20 by 20 box from the control's position; e.g. a position of (100,
    // 50) gives (100, 50) to (120, 70).
    return core::rect(_position.x, _position.y, _position.x + 20, _position.y + 20);
}

} // namespace ovra
