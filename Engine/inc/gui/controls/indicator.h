#pragma once

#include "engine/controls.h"
#include "gui/controls/control.h"
#include "resources/gui_control_kinds.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace ovra {

class CGameValue;
class CGuiProgressBar;
class CGuiWinder;
class CLabel;
class CSprite;

// "INDICATOR": shows the named value "value" without code in the dialog. Each frame it
// follows the value's number, bounds and state number; the state number chooses which of the
// kind's states is shown, each with an optional icon, text (plain or winding to the new
// number) and progress bar on the value's bounds. A state number the kind does not have shows
// nothing. Takes no input.
class CGuiIndicator : public CGuiControl, public GuiControlCreator<CGuiIndicator> {
public:
    // The parts of one state of the kind; an empty state has none.
    class State {
    public:
        State() = default;
        State(const SGuiIndicatorState& kind, float x, float y, int32_t threshold);
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        virtual ~State();

        // Applies the collected changes of the value (CGameValue change bits), then steps
        // the parts.
        void Update(CGameValue& value, float dt);
        void Render();
        bool HitTest(float x, float y, int32_t threshold);
        void MoveBy(float dx, float dy);
        // Empty while the state hides its zero.
        virtual core::rect GetBounds() const;

        void AddChanges(int32_t changes) { _changes |= changes; }
        const boost::shared_ptr<CGuiProgressBar>& GetProgressBar() const { return _progress_bar; }
        const boost::shared_ptr<CLabel>& GetText() const { return _text; }
        const boost::shared_ptr<CGuiWinder>& GetWinder() const { return _winder; }

    private:
        bool HidesZero() const { return _is_zero && !_visible_when_zero; }

        boost::shared_ptr<CSprite> _icon;
        boost::shared_ptr<CLabel> _text;
        boost::shared_ptr<CGuiWinder> _winder;
        boost::shared_ptr<CGuiProgressBar> _progress_bar;
        int32_t _changes = 0;
        bool _visible_when_zero = false;
        bool _is_zero = true;
    };

    CGuiIndicator(const CXmlNode& node, IGuiEventReceiver* receiver);
    ~CGuiIndicator() override;

    // The state shown, or null.
    State* GetCurrentState() const { return _current_state.get(); }
    State* GetState(size_t number) const
    {
        return number < _states.size() ? _states[number].get() : nullptr;
    }

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float x, float y) override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const CXmlNode& node) const override;
    core::rect GetBounds() const override;

private:
    void ApplyKind(const SGuiIndicatorDesc* kind, const CXmlNode& node);
    void ChooseState();

    CGameValue* _value = nullptr;
    std::vector<boost::shared_ptr<State>> _states;
    boost::shared_ptr<State> _current_state;
    int32_t _last_frame = 0;
};

} // namespace ovra
