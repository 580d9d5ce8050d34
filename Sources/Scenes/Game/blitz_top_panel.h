#pragma once

#include "engine/observers.h"
#include "gui/widget/gui_dialog_ex.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>

namespace ovra {
class CGuiLabel;
class CGuiPageControl;
} // namespace ovra

struct BlitzCup;

// The top panel of a blitz run: the difficulty's name, the cup the run has reached (with an
// effect when it changes) and the place the running result would take among the difficulty's
// hiscores. Debug keys step through the cups.
class CBlitzTopPanel : public ovra::CGuiDialogEx, public ovra::AObserver {
public:
    explicit CBlitzTopPanel(const ovra::CXmlNode& node);

    // The difficulty's name and the cup of the run's win count, shown at once. A won level
    // already booked but not yet moved on from shows the cup before that win: its own cup
    // arrives with its effect through UpdateCup.
    void Refresh();
    // After a won level: the cup of the new win count, with its effect when it changed.
    void UpdateCup();
    void SetCup(const BlitzCup& cup);

    void OnShow() override;
    bool UpdateAfterChildren(float dt) override;
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override;

    const std::string& GetCupId() const { return _cup_id; }
    int GetPlace() const { return _place; }

private:
    void StartCupEffect();
    // The debug keys: the next cup up or down from the shown win count, bounded by 0 and 200.
    void StepCup(int step);

    std::array<std::string, 3> _difficulty_strings; // easy, normal, hard
    int _n_wins = 0;
    std::string _cup_id;
    int _place = 0;
    boost::shared_ptr<ovra::CGuiPageControl> _cups;
    boost::shared_ptr<ovra::CGuiLabel> _place_label;
};
