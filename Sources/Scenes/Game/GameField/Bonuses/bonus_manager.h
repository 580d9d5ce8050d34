#pragma once

#include "core/geometry.h"
#include "core/noncopyable.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class IBonus;
class IBonusDataSource;
class IBonusPrototypes;

// The field's bonus controller: at most one selected bonus, which waits for the player to pick
// a cell, and the running bonuses, updated and drawn every frame until each one ends. A bonus is
// made from the depot's prototype when selected; its charge is spent only when it is applied.
class CBonusManager : private ovra::core::noncopyable {
public:
    // No bonus runs longer than this: one whose pictures or effects never finish is ended, so
    // that the level clock, which stands still while a bonus runs, always moves on.
    static constexpr float kMaxRunSeconds = 30.0f;

    // Both are not owned; without prototypes nothing can be selected.
    CBonusManager(IBonusDataSource* data_source, const IBonusPrototypes* prototypes);

    // Some running bonus holds the field still.
    bool IsBlocking() const;
    bool HasSelected() const { return _selected != nullptr; }
    int GetSelectedIndex() const { return _selected_index; }
    bool HasRunning() const { return !_bonuses.empty(); }

    bool CanApplySelected(int cell) const;
    // The selected bonus's targets at the cell; `out` is left alone without a selection.
    void GetSelectedTargetCells(int cell, std::vector<int>& out) const;
    // Applies the selected bonus at the cell: it runs and its charge is spent. A refused cell
    // leaves the selection as it was.
    bool ApplySelected(int cell);

    // Selects the bonus of the index (0..8), whose picture comes from the screen point `from`
    // (its panel button) to the cursor. A bonus that needs no cell is applied at once. False
    // while another bonus is selected.
    bool SelectBonus(int index, const ovra::core::point& from);
    // Drops the selected bonus: its picture flies back to its button and its charge stays.
    bool UnselectBonus(bool with_sound);

    void PauseBonuses();
    void ResumeBonuses();
    void RenderBonuses();
    // Runs the bonuses in the order they were applied and drops those that have ended.
    void Update(float dt);
    // Ends every running bonus; the selection stays.
    void Clear();

private:
    struct Running {
        boost::shared_ptr<IBonus> bonus;
        float seconds = 0.0f; // run so far, pauses left out
    };

    void GlideToCursor(const ovra::core::point& from) const;
    void FlyBack() const;

    IBonusDataSource* const _data_source;
    const IBonusPrototypes* const _prototypes;
    boost::shared_ptr<IBonus> _selected;
    int _selected_index = -1;
    std::vector<Running> _bonuses;
    bool _paused = false;
};
