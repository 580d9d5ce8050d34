#include "hint_player.h"

#include "level_runner.h"

#include "Scenes/Game/GameField/game_field.h"
#include "User/user.h"

namespace fieldsim {
namespace {

// Frames for `seconds`, or until the level ends.
void Wait(LevelRunner& runner, double seconds)
{
    const double until = runner.Elapsed() + seconds;
    while (!runner.HasEnded() && runner.Elapsed() < until)
        runner.Frame();
}

} // namespace

HintPlay PlayByHints(LevelRunner& runner, const HumanPace& pace, double most_seconds)
{
    CAvailMoveHint& hint = runner.Field().GetMoveHint();
    while (!runner.HasEnded() && runner.Elapsed() < most_seconds) {
        // The field settles (a field without moves is shuffled by the game after its delay).
        while (!runner.HasEnded() && !runner.IsSettled() && runner.Elapsed() < most_seconds)
            runner.Frame();
        Wait(runner, pace.look);
        if (runner.HasEnded())
            break;
        // Each frame the field gathered the moves near the pointer, as its hint does; the hint
        // picks one of them as it would once its delay ran out.
        if (!runner.IsSettled() || !hint.HasCandidates())
            continue;
        hint.Show();
        const auto [first, second] = hint.GetHintedPair();
        hint.Hide();
        runner.Click(first);
        Wait(runner, pace.between_clicks);
        if (runner.HasEnded())
            break;
        runner.Click(second);
    }
    const LevelPlayStatistics& statistics = runner.Field().GetStatistics();
    HintPlay play;
    play.won = runner.Field().GetResult() == FIELD_RESULT_COMPLETE;
    play.seconds = statistics.time;
    play.time_left = statistics.time_left;
    for (std::size_t i = 0; i < play.resources.size(); ++i)
        play.resources[i] = statistics.resources[COUNTER_RESOURCE_1 + i];
    return play;
}

} // namespace fieldsim
