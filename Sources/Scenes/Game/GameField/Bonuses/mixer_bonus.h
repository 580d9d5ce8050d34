#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_base.h"

#include "core/timer.h"

#include <set>

// Reshuffles the field's chips type by type: one stage for each of the level's chip types, a
// stage delay apart, turns every resting, unfrozen chip of that type (bomb balls aside) into
// another type of the level. A chip changes once per use. It needs no cell and holds the field
// while it runs.
class CMixerBonus : public TBonusKind<CMixerBonus> {
public:
    // "stage_sound": played at every stage but the first; "stage_delay": seconds between
    // stages, and after the last one before the bonus ends.
    CMixerBonus(const ovra::CXmlNode& node, int type);
    CMixerBonus(const CMixerBonus& prototype, IBonusDataSource* source);

    bool IsValidTarget(int) const override { return true; }
    bool IsBlocking() const override { return IsActive(); }
    bool Activate(int cell) override;
    void Update(float dt) override;
    // The stage delay does not run while the field is hidden.
    void Pause() override { _timer.Pause(); }
    void Resume() override;
    void Render() override {}

private:
    // Starts the next stage that has chips to change; false when no stage is left.
    bool NextStage();
    // Changes the chips of the type that this use has not changed yet; how many it changed.
    int ChangeChipsOf(int type, const std::vector<int>& types);

    std::string _stage_sound;
    uint32_t _stage_delay_ms;

    int _stage = -1;
    std::set<int> _changed;
    ovra::core::timer<ovra::core::loop_clock> _timer;
};
