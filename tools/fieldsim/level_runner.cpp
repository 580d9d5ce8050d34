/*
 * Drives one level's field frame by frame at a fixed step. The constructor sets adventure mode,
 * seeds the random source, loads the level and starts the level clock. Frame advances the stepped
 * loop, the clock, the statistics and the field. Settle repeats frames until the field ends or
 * settles. Click presses and releases the mouse over a cell's centre, and LevelClock registers a
 * level clock only while it lives.
 */
#include "level_runner.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/game_field.h"
#include "User/game_mode.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/random.h"
#include "core/timer.h"
#include "engine/game_clock.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <stdexcept>

namespace fieldsim {

LevelClock::LevelClock()
{
    ovra::core::register_level_clock([] { return ovra::engine::time_ms(); });
}

LevelClock::~LevelClock() { ovra::core::register_level_clock(nullptr); }

LevelRunner::LevelRunner(const ovra::CXmlNode& level, uint32_t seed, float dt)
    : _dt(dt), _field(boost::make_shared<CGameField>(nullptr, &_scene))
{
    // The mode and the seed are set before LoadLevel, so the load already sees both.
    user_holder.Get()->_game_mode = GAME_MODE_ADVENTURE;
    ovra::core::seed_random(seed);
    _field->LoadLevel(level, nullptr, 1);
    // The level is read from its depot only after the load has filled it.
    _level = level_depot_holder.Get();
    if (!_level || _level->_cell_count <= 0)
        throw std::runtime_error("the level holds no cell to play");
    _clock.Start(_level->_play_time, -1.0f);
}

LevelRunner::~LevelRunner() = default;

bool LevelRunner::HasEnded() const { return _field->GetResult() != FIELD_RESULT_NONE; }

bool LevelRunner::IsSettled() const
{
    return _field->IsIdle() && _field->GetPendingResult() == PENDING_NONE;
}

bool LevelRunner::Settle(double seconds)
{
    const double until = _elapsed + seconds;
    // A do-while always runs at least one frame, even for zero seconds; it returns true on an end
    // or a settle, and false when the span runs out.
    do {
        Frame();
        if (HasEnded() || IsSettled())
            return true;
    } while (_elapsed < until);
    return false;
}

void LevelRunner::Frame()
{
    _elapsed += _dt;
    // Loop time is whole milliseconds of the elapsed seconds: at a dt of 0.016, three frames give
    // 0.048 s, which is 48 ms.
    _loop.SetTime(static_cast<int>(std::lround(_elapsed * 1000.0)));
    _loop.SetDeltaTime(_dt);
    _loop.NextFrame();
    // The scene's clock: it stands while a result waits or a bonus holds the field.
    if (_field->GetPendingResult() == PENDING_NONE && !_field->HasRunningBonus())
        _clock.Update(_dt);
    // Time the scene granted goes into the clock once and is then zeroed, so it is not added again
    // on the next frame.
    if (_scene.added_time != 0.0f) {
        _clock.AddTime(_scene.added_time);
        _scene.added_time = 0.0f;
    }
    LevelPlayStatistics& statistics = _field->GetStatistics();
    // The statistics take the clock's figures before the field updates, so the field sees this
    // frame's time.
    statistics.time = _clock._play_time;
    statistics.time_left = _clock._time_left;
    _field->Update(_dt);
    _scene.GetFlyingChips().Update(_dt);
    _mouse.buttons.NextFrame();
}

void LevelRunner::Click(int cell)
{
    const ovra::core::point centre = _level->GetCellCenter(cell);
    _mouse.SetPosition(static_cast<int>(std::lround(centre.x)),
                       static_cast<int>(std::lround(centre.y)));
    // The press and the release are split by NextFrame calls, so the button reads down on one
    // frame and up on the next.
    _mouse.buttons.Set(0, true);
    _field->OnLeftDown();
    _mouse.buttons.NextFrame();
    _mouse.buttons.Set(0, false);
    _field->OnLeftUp();
    _mouse.buttons.NextFrame();
}

} // namespace fieldsim
