#pragma once

#include "gui/widget/widget_container.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ovra::test {

// The hooks that widgets of a test tree called, in order, as "id:hook".
class EventLog {
public:
    void Add(const std::string& id, const char* hook) { _events.push_back(id + ":" + hook); }
    // Everything recorded since the last call, separated by blanks.
    std::string Take()
    {
        std::string joined;
        for (const std::string& event : _events)
            joined += (joined.empty() ? "" : " ") + event;
        _events.clear();
        return joined;
    }

private:
    std::vector<std::string> _events;
};

// A widget (Base = AWidget) or container (Base = AWidgetContainer) that records its hooks and
// runs an optional action in its update.
template <class Base>
class Recorder : public Base {
public:
    template <class... Args>
    Recorder(EventLog& log, const std::string& id, Args... base_args)
        : Base(base_args...), _log(log)
    {
        this->SetId(id);
        this->SetSize(10, 10);
    }

    // Runs once, in the next update.
    std::function<void()> on_next_update;

    void SetHoldDelay(float seconds) { this->_mouse_hold_delay = seconds; }

    bool Update(float) override
    {
        Log("update");
        if (on_next_update)
            std::exchange(on_next_update, nullptr)();
        return true;
    }
    void Render() override { Log("render"); }
    bool OnMove(float*, float*) override
    {
        Log("move");
        return true;
    }
    void OnShow() override { Log("show"); }
    void OnHide() override { Log("hide"); }
    void OnEnable() override { Log("enable"); }
    void OnDisable() override { Log("disable"); }
    void OnModalChanged() override { Log("modal"); }
    void OnFocus() override { Log("focus"); }
    void OnKillFocus() override { Log("blur"); }
    void OnMouseEnter() override { Log("enter"); }
    void OnMouseLeave() override { Log("leave"); }
    void OnMouseHold() override { Log("hold"); }
    void OnCaptureReleased() override { Log("released"); }
    void OnChar(uint32_t c) override { Log(("char " + std::to_string(c)).c_str()); }
    void OnLeftDown() override { Log("ldown"); }
    void OnLeftUp() override { Log("lup"); }
    void OnRightDown() override { Log("rdown"); }
    void OnRightUp() override { Log("rup"); }
    void OnWheel(int32_t steps) override { Log(("wheel " + std::to_string(steps)).c_str()); }
    void OnMouseMove(const core::point&, const core::point&) override { Log("mousemove"); }

private:
    void Log(const char* hook) { _log.Add(this->GetId(), hook); }
    EventLog& _log;
};

using Probe = Recorder<AWidget>;
using Panel = Recorder<AWidgetContainer>;

// A shown widget at (x, y), 10 x 10, with the given modes, in the parent when one is given.
inline boost::shared_ptr<Probe> make_probe(EventLog& log, const std::string& id, float x,
                                           float y, AWidgetContainer* parent = nullptr,
                                           int32_t keyboard_mode = KEYBOARD_FOCUSABLE,
                                           int32_t mouse_mode = MOUSE_TAKES)
{
    auto probe = boost::make_shared<Probe>(log, id, keyboard_mode, mouse_mode, WIDGET_SHOWN);
    probe->MoveTo(x, y);
    probe->SetParent(parent);
    return probe;
}

// A shown container covering (0, 0) to (100, 100).
inline boost::shared_ptr<Panel> make_panel(EventLog& log, const std::string& id,
                                           AWidgetContainer* parent = nullptr,
                                           int32_t keyboard_mode = KEYBOARD_UNFOCUSED)
{
    auto panel = boost::make_shared<Panel>(log, id, keyboard_mode);
    panel->SetSize(100, 100);
    panel->ShowNow();
    panel->SetParent(parent);
    return panel;
}

} // namespace ovra::test
