#pragma once

#include "Scenes/City/firework_effect.h"

#include "core/geometry.h"
#include "core/timer.h"
#include "gui/widget/widget.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ovra {
class AEmitter;
class CXmlNode;
class CXmlNodeList;
} // namespace ovra

// A salvo of fireworks over the screen: each rises from below the bottom edge to a random
// point of the target rectangle and bursts there. The widget takes no input; it keeps the salvo
// going by relaunching until it is told to finish, and hides itself when the last firework has
// burnt out. Every look and number comes from its XML node:
//   <Fireworks dest_rect="x, y, w, h" start_offset="10, 10" fireworks_count="2" max_delay="0"
//              start_delay="0" firework="alias filter"> <Firework .../> ... </Fireworks>
class CFireworksWidget : public ovra::AWidget {
public:
    using Firework = FireworkDesc;
    using FireworkList = std::vector<Firework>;

    // The default list stands in when the node has no "Firework" children of its own.
    CFireworksWidget(const ovra::CXmlNode& node, const FireworkList& defaults, int32_t order,
                     int32_t keyboard_mode, int32_t mouse_mode, int32_t initial_state);
    CFireworksWidget(const ovra::CXmlNode& node, int32_t order, int32_t keyboard_mode,
                     int32_t mouse_mode, int32_t initial_state);
    ~CFireworksWidget() override;

    void ReadSettings(const ovra::CXmlNode& node);
    // One description per node, in order.
    static void ReadFireworks(const ovra::CXmlNodeList& nodes, FireworkList& list);
    // Keeps only the descriptions whose alias is the filter; an empty filter keeps all.
    void FilterFireworks();
    // For fireworks launched from now on.
    void SetDestRect(const ovra::core::irect& rect) { _dest_rect = rect; }

    // Shows the widget and, unless fireworks still run, launches the salvo (twice the count
    // unless single) and lets it relaunch.
    void Start(bool single);
    using AWidget::Start;
    // The running fireworks burn out without relaunching, then the widget hides.
    void Finish();
    // Drops the fireworks still waiting for their delay.
    void CancelPending();
    // Drops every firework at once and hides.
    void Stop() override;
    void Restart();
    // Waiting fireworks count too.
    bool HasRunningFireworks() const { return !_running.empty(); }
    int GetRunningCount() const { return static_cast<int>(_running.size()); }

    bool Update(float dt) override;
    void Render() override;

private:
    class RunningFirework {
    public:
        RunningFirework(boost::shared_ptr<ovra::AEmitter> flight,
                        boost::shared_ptr<ovra::AEmitter> explosion, uint32_t delay_ms);

        void Update(float dt);
        void Render() const;
        bool IsAlive() const;
        bool IsWaiting() const { return !_start_timer.IsExpired(); }

    private:
        boost::shared_ptr<ovra::AEmitter> _flight;    // released once its effect has arrived
        boost::shared_ptr<ovra::AEmitter> _explosion; // may be empty
        ovra::core::timer<ovra::core::loop_clock> _start_timer;
    };

    void Launch(int count);
    // False when the data leaves a range to pick from empty: nothing is launched then.
    bool CanLaunch() const;
    void LaunchOne(const Firework& firework, uint32_t delay_ms);

    FireworkList _fireworks; // fixed once built: running effects point into it
    ovra::core::irect _dest_rect;
    ovra::core::ipoint _start_offset{10, 10};
    int _fireworks_count = 2;
    float _max_delay = 0.0f;
    float _start_delay = 0.0f;
    std::string _filter;
    std::vector<RunningFirework> _running; // in launch order
    bool _finishing = true;
};
