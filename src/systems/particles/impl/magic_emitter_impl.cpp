/*
 * Plays one library emitter through three states. Start moves it to PLAYING, and Interrupt moves
 * it to INTERRUPTED by setting the library's interrupt flag. Stop, or an effect that ends during
 * Update, rewinds it and returns it to STOPPED. Update feeds the library milliseconds, and Render
 * draws each particle by filling the system's per-frame quad with its corners and colour.
 */
#include "systems/particles/impl/magic_emitter_impl.h"

#include "core/accessors.h"
#include "core/color.h"
#include "kernel/graphics.h"
#include "systems/particles/impl/magic_system_impl.h"

#include <algorithm>
#include <cstdint>

namespace ovra::engine_impl {

namespace {

particles::TransformMode TransformModeOf(int mode)
{
    return mode == 1 ? particles::TransformMode::WholeEffect
                     : particles::TransformMode::NewParticles;
}

} // namespace

CMagicEmitterImpl::CMagicEmitterImpl(particles::Emitter emitter, const CMagicSystem* system)
    : _emitter(std::move(emitter)),
      _position_mode(_emitter.position_mode() == particles::TransformMode::WholeEffect),
      _direction_mode(_emitter.direction_mode() == particles::TransformMode::WholeEffect),
      _system(system)
{
    // The emitter starts rewound but STOPPED, so nothing updates or draws before Start.
    _emitter.restart();
}

// The state of an effect that starts at a later point is warmed up in memory: no file is kept.
void CMagicEmitterImpl::Rewind()
{
    if (_emitter.has_start_point())
        _emitter.rewind_to_start_point();
    else
        _emitter.restart();
}

void CMagicEmitterImpl::StopAndRewind()
{
    // Clears the interrupt flag, restarts and then stops the library emitter, and marks it
    // STOPPED; Stop and a finished Update both end here.
    _emitter.set_interrupt(false);
    _emitter.restart();
    _emitter.stop();
    _state = STOPPED;
}

void CMagicEmitterImpl::Start(bool restart)
{
    // On restart only a running or interrupted emitter is rewound; Start(true) while PLAYING
    // rewinds and then returns, still PLAYING.
    if (restart && _state != STOPPED)
        Rewind();
    if (_state == PLAYING)
        return;
    // An interrupted emitter resumes with its interrupt cleared.
    if (_emitter.is_interrupted())
        _emitter.set_interrupt(false);
    if (!_emitter.in_interval())
        Rewind();
    _state = PLAYING;
}

void CMagicEmitterImpl::Interrupt()
{
    // Only a playing emitter can be interrupted; an INTERRUPTED one still updates and draws.
    if (_state != PLAYING)
        return;
    _emitter.set_interrupt(true);
    _state = INTERRUPTED;
}

void CMagicEmitterImpl::Stop()
{
    if (_state != STOPPED)
        StopAndRewind();
}

void CMagicEmitterImpl::SetPosition(const core::point& position, int mode)
{
    // A change reaches the library only when the mode differs from the stored 0 or 1.
    if (mode != _position_mode) {
        _position_mode = mode;
        _emitter.set_position_mode(TransformModeOf(mode));
    }
    _emitter.set_position({position.x, position.y});
}

void CMagicEmitterImpl::SetDirection(float angle, int mode)
{
    if (mode != _direction_mode) {
        _direction_mode = mode;
        _emitter.set_direction_mode(TransformModeOf(mode));
    }
    _emitter.set_direction(angle);
}

void CMagicEmitterImpl::SetAlpha(float alpha)
{
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CMagicEmitterImpl::SetRandomMode(int mode)
{
    _emitter.set_random_mode(mode == 0 ? particles::RandomMode::Continue
                                       : particles::RandomMode::Repeat);
}

void CMagicEmitterImpl::Update(double dt)
{
    if (_state == STOPPED)
        return;
    // Seconds become the milliseconds advance takes; a false return from advance stops and rewinds
    // the emitter.
    const auto ms = static_cast<float>(dt * 1000.0);
    if (!_emitter.advance(ms, max_steps_per_update))
        StopAndRewind();
}

void CMagicEmitterImpl::Render()
{
    if (_state == STOPPED || !_system)
        return;
    IGraphics* graphics = kernel::graphics.get();
    // Sub-emitters and their types are walked from last to first, which sets the draw order.
    for (std::size_t s = _emitter.sub_emitter_count(); s-- > 0;) {
        const particles::SubEmitter& sub = _emitter.sub_emitter(s);
        if (!sub.in_interval())
            continue;
        for (std::size_t t = sub.type_count(); t-- > 0;) {
            const particles::ParticleType& type = sub.type(t);
            // BuildQuadLists rewrote the type's texture id into a quad-list index.
            SMagicQuadList* list = _system->GetQuadList(type.texture_id());
            if (!list)
                continue;
            const int state = _system->GetRenderState(type.blend() == particles::Blend::Additive);
            for (const particles::Particle& particle : type.particles()) {
                if (particle.frame < 0 || static_cast<std::size_t>(particle.frame) >= list->_quads.size())
                    continue;
                // This quad is shared by every particle drawn with the frame, so its state,
                // corners and colour are set again before each draw.
                SMagicQuad& quad = list->_quads[static_cast<std::size_t>(particle.frame)];
                if (!quad._placed)
                    continue;
                quad._quad._render_state = state;
                const auto corners = particle.corners();
                const uint32_t color = core::scale_alpha(particle.argb, _alpha);
                for (int i = 0; i < 4; ++i) {
                    SSpriteVertex& vertex = quad._quad._vertices[i];
                    vertex.x = corners[static_cast<std::size_t>(i)].x;
                    vertex.y = corners[static_cast<std::size_t>(i)].y;
                    vertex.color = color;
                }
                graphics->DrawQuad(quad._quad);
            }
        }
    }
}

} // namespace ovra::engine_impl
