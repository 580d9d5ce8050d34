/*
 * Runs a salute of fireworks. Its settings give a target rectangle, how far off-screen rockets
 * start, how many fly at once, their delays, and the firework descriptions (its own or the
 * defaults), optionally narrowed to one alias. Start launches a batch, twice the count unless
 * single. Each Update advances every running firework, drops the spent ones and, until Finish,
 * tops the batch up once fewer than a third remain. Each running firework waits out its delay,
 * plays its flight emitter, then hands over to its explosion emitter if it has one. The widget
 * hides itself when none are left.
 */
#include "Scenes/City/fireworks_widget.h"

#include "wait_ms.h"

#include "core/accessors.h"
#include "core/random.h"
#include "engine/particles.h"
#include "kernel/graphics.h"
#include "objects/emitter.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <utility>

namespace {

// Size of each update in the explosion's head start. Example: 1.5 s of expl_forward_time is 15
// updates of 0.1 s.
constexpr float forward_step = 0.1f;
// Bounds the explosion's head start (600 s, as the particle effects bound their own warm-up),
// so that a huge "expl_forward_time" cannot hold the game in its loop.
constexpr int max_forward_steps = 6000;

// Checks every effect slot; a flight emitter counts as flying while any slot reports a running
// effect.
bool has_running_effect(const ovra::AGfxObject& object)
{
    for (int slot = 0; slot < ovra::AGfxObject::kEffectSlots; ++slot)
        if (object.IsEffectRunning(slot))
            return true;
    return false;
}

void play_ahead(ovra::AEmitter& emitter, float seconds)
{
    // Stops when the time is used up or after max_forward_steps, and the last step may overshoot.
    // Example: 0.25 s runs three steps, which is 0.3 s of updates.
    for (int step = 0; seconds > 0.0f && step < max_forward_steps; ++step) {
        emitter.Update(forward_step);
        seconds -= forward_step;
    }
}

} // namespace

CFireworksWidget::CFireworksWidget(const ovra::CXmlNode& node, const FireworkList& defaults,
                                   int32_t order, int32_t keyboard_mode, int32_t mouse_mode,
                                   int32_t initial_state)
    : AWidget(keyboard_mode, mouse_mode, initial_state)
{
    ReadSettings(node);
    SetOrder(order);
    // The defaults are used only when the node lists no "Firework" of its own; the filter then
    // applies to whichever list is kept.
    if (_fireworks.empty())
        _fireworks = defaults;
    FilterFireworks();
}

// Passes an empty default list, so this widget has only the fireworks its own node lists.
CFireworksWidget::CFireworksWidget(const ovra::CXmlNode& node, int32_t order,
                                   int32_t keyboard_mode, int32_t mouse_mode,
                                   int32_t initial_state)
    : CFireworksWidget(node, {}, order, keyboard_mode, mouse_mode, initial_state)
{
}

CFireworksWidget::~CFireworksWidget() = default;

void CFireworksWidget::ReadSettings(const ovra::CXmlNode& node)
{
    _fireworks.clear();
    _dest_rect = node.GetIntRect("dest_rect", ovra::core::irect());
    _start_offset = node.GetIntPoint("start_offset", ovra::core::ipoint(10, 10));
    // A count is never negative, nor a delay: such data launches nothing, or waits not at all.
    _fireworks_count = std::max(0, node.GetInt("fireworks_count", 2));
    _max_delay = std::max(0.0f, node.GetFloat("max_delay", 0.0f));
    _start_delay = std::max(0.0f, node.GetFloat("start_delay", 0.0f));
    _filter = node.GetString("firework");
    ReadFireworks(node.SelectNodes("Firework"), _fireworks);
}

void CFireworksWidget::ReadFireworks(const ovra::CXmlNodeList& nodes, FireworkList& list)
{
    // An invalid node list counts as empty, so the list ends up empty after the resize.
    const unsigned count = nodes.IsValid() ? nodes.GetCount() : 0u;
    list.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        const ovra::CXmlNode node = nodes.GetItem(i);
        Firework& firework = list[i];
        firework.alias = node.GetString("alias");
        firework.emitter = node.GetString("emitter");
        firework.expl_alias = node.GetString("expl_alias");
        firework.flight_sound = node.GetString("flight_sound");
        firework.explosion_sound = node.GetString("explosion_sound");
        firework.flight_time = node.GetFloat("flight_time", 0.0f);
        firework.expl_forward_time = node.GetFloat("expl_forward_time", 0.0f);
    }
}

void CFireworksWidget::FilterFireworks()
{
    if (_filter.empty())
        return;
    std::erase_if(_fireworks, [this](const Firework& firework) { return firework.alias != _filter; });
}

void CFireworksWidget::Start(bool single)
{
    Show();
    // A call while fireworks still run only shows the widget. It launches no second batch, and a
    // pending Finish stays in force.
    if (!_running.empty())
        return;
    // Example: a fireworks_count of 4 launches 8, or 4 when single.
    Launch(single ? _fireworks_count : 2 * _fireworks_count);
    _finishing = false;
}

void CFireworksWidget::Finish()
{
    // Only refills stop; fireworks already launched, including those still waiting, fly to their
    // end.
    if (!_running.empty())
        _finishing = true;
}

void CFireworksWidget::CancelPending()
{
    // Drops only the fireworks whose delay has not run out; those already flying finish.
    std::erase_if(_running, [](const RunningFirework& firework) { return firework.IsWaiting(); });
}

void CFireworksWidget::Stop()
{
    _running.clear();
    _finishing = false;
    Hide();
}

void CFireworksWidget::Restart()
{
    Stop();
    Start(false);
}

bool CFireworksWidget::Update(float dt)
{
    for (std::size_t i = 0; i < _running.size();) {
        _running[i].Update(dt);
        if (_running[i].IsAlive())
            ++i;
        else
            _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const int running = static_cast<int>(_running.size());
    // Uses integer division. Example: with a count of 6, a refill starts when fewer than 2 run,
    // and running 1 launches 5 to get back to 6. With a count of 1 or 2 the threshold is 0, so no
    // refill ever happens.
    if (!_finishing && running < _fireworks_count / 3)
        Launch(_fireworks_count - running);
    // Also reached right after a refill that launched nothing, for example when CanLaunch fails.
    if (_running.empty())
        Hide();
    return true;
}

void CFireworksWidget::Render()
{
    for (const RunningFirework& firework : _running)
        firework.Render();
}

bool CFireworksWidget::CanLaunch() const
{
    const int screen_width = ovra::kernel::graphics->GetWidth();
    // Requires descriptions, a target rectangle that is not inverted, and a start range whose low
    // end does not pass its high end. Example: a width of 800 and a start_offset.x of -500 give
    // 500 <= 300, which is false.
    return !_fireworks.empty() && _dest_rect.left <= _dest_rect.right &&
           _dest_rect.top <= _dest_rect.bottom && -_start_offset.x <= screen_width + _start_offset.x;
}

void CFireworksWidget::Launch(int count)
{
    if (!CanLaunch())
        return;
    const int screen_width = ovra::kernel::graphics->GetWidth();
    const int screen_height = ovra::kernel::graphics->GetHeight();
    for (int n = 0; n < count; ++n) {
        // Each rocket picks a description at random, so one batch can mix kinds.
        const Firework& firework =
            _fireworks[static_cast<std::size_t>(ovra::core::random(0, static_cast<int>(_fireworks.size()) - 1))];
        // Example: a max_delay of 2 and a start_delay of 0.5 give a wait between 0.5 and 2.5
        // seconds.
        const float delay = ovra::core::frandom(0.0f, _max_delay) + _start_delay;
        // Rockets start on a row start_offset.y below the screen's bottom edge, spread
        // start_offset.x beyond each side.
        ovra::core::point start(
            static_cast<float>(ovra::core::random(-_start_offset.x, screen_width + _start_offset.x)),
            static_cast<float>(screen_height + _start_offset.y));
        const ovra::core::point target(
            static_cast<float>(ovra::core::random(_dest_rect.left, _dest_rect.right)),
            static_cast<float>(ovra::core::random(_dest_rect.top, _dest_rect.bottom)));
        // A description without its rising effect ends the whole launch.
        if (firework.emitter.empty())
            return;
        // With no flight time the rocket appears at its target, and its effect arrives on the
        // first frame.
        if (firework.flight_time == 0.0f)
            start = target;
        const boost::shared_ptr<ovra::AEmitter> flight =
            ovra::engine::particles->CreateEmitter(firework.emitter, start.x, start.y, true);
        // A description whose emitter cannot be created is skipped, so fewer than count fireworks
        // may launch.
        if (!flight)
            continue;
        boost::shared_ptr<ovra::AEmitter> explosion;
        if (!firework.expl_alias.empty())
            explosion = ovra::engine::particles->CreateEmitter(firework.expl_alias, target.x,
                                                               target.y, true);
        flight->AddEffect(boost::make_shared<CFireworkEffect>(firework, start, target,
                                                              firework.expl_alias.empty()));
        // Played ahead before it is stored, so the explosion is already expl_forward_time into its
        // run when it first shows.
        if (explosion && firework.expl_forward_time > 0.0f)
            play_ahead(*explosion, firework.expl_forward_time);
        _running.emplace_back(flight, explosion, WaitMs(delay));
    }
}

CFireworksWidget::RunningFirework::RunningFirework(boost::shared_ptr<ovra::AEmitter> flight,
                                                   boost::shared_ptr<ovra::AEmitter> explosion,
                                                   uint32_t delay_ms)
    : _flight(std::move(flight)), _explosion(std::move(explosion))
{
    _start_timer.Start(delay_ms);
}

void CFireworksWidget::RunningFirework::Update(float dt)
{
    // A waiting firework neither updates nor renders, so its emitters stay untouched until the
    // delay ends.
    if (IsWaiting())
        return;
    if (_flight) {
        _flight->Update(dt);
        // Without an explosion the flight's emitter plays on until it is spent.
        if (!_explosion || has_running_effect(*_flight))
            return;
        _flight.reset();
    }
    if (_explosion)
        _explosion->Update(dt);
}

void CFireworksWidget::RunningFirework::Render() const
{
    if (IsWaiting())
        return;
    if (_flight)
        _flight->Render();
    else if (_explosion)
        _explosion->Render();
}

bool CFireworksWidget::RunningFirework::IsAlive() const
{
    // Alive while either remaining emitter reports itself active; after the hand-over only the
    // explosion counts.
    return (_flight && _flight->IsActive()) || (_explosion && _explosion->IsActive());
}
