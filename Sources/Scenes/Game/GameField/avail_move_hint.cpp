/*
 * Times and shows a hint for an available move. One shared settings record, filled by
 * ReadSettings, serves every hint. Each hint owns a horizontal and a vertical emitter, created
 * from that record. Update counts the delay down. When the delay runs out, Show draws a candidate
 * move and removes it from the shared candidate list. It then places the matching emitter between
 * the move's two cells. When the emitter ends, it restarts if the hint is looped. Otherwise Hide
 * re-arms the delay, using the short delay while _short is set and the current mode's delay after
 * that.
 */
#include "Scenes/Game/GameField/avail_move_hint.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/game_mode.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/random.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "xml/xml_node.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

struct HintSettings {
    // Indexed by game mode: none, adventure, tourney, blitz, extras (0: never).
    std::array<float, 5> delays{5.0f, 5.0f, 5.0f, 5.0f, 0.0f};
    float short_delay = 0.5f;
    // Show prefers candidates whose distance is at most this value.
    int area_dist = 3;
    std::string horizontal_emitter;
    ovra::core::point horizontal_offset{0.0f, 0.0f};
    std::string vertical_emitter;
    ovra::core::point vertical_offset{0.0f, 0.0f};
};

HintSettings& Settings()
{
    // A function-local static, created on first use, so ReadSettings and every constructor see the
    // same values.
    static HintSettings settings;
    return settings;
}

boost::shared_ptr<ovra::AEmitter> MakeEmitter(const std::string& name)
{
    // A missing name or particle system leaves the hint without that emitter. Show then still uses
    // up a candidate, but nothing is drawn.
    if (name.empty() || !ovra::engine::particles.IsValid())
        return {};
    return ovra::engine::particles->CreateEmitter(name, 0.0f, 0.0f, true);
}

} // namespace

// An absent attribute keeps the value in force, either the default or an earlier read. The none
// and extras delays are never read from the settings.
void CAvailMoveHint::ReadSettings(const ovra::CXmlNode& common)
{
    const ovra::CXmlNode node = common.SelectNode("AvailMoveHint");
    HintSettings& s = Settings();
    s.delays[GAME_MODE_ADVENTURE] = node.GetFloat("adventure_delay", s.delays[GAME_MODE_ADVENTURE]);
    s.delays[GAME_MODE_TOURNEY] = node.GetFloat("tourney_delay", s.delays[GAME_MODE_TOURNEY]);
    s.delays[GAME_MODE_BLITZ] = node.GetFloat("blitz_delay", s.delays[GAME_MODE_BLITZ]);
    s.short_delay = node.GetFloat("short_delay", s.short_delay);
    s.area_dist = node.GetInt("hint_area_dist", s.area_dist);
    s.horizontal_emitter = node.GetString("horizontal_emitter", s.horizontal_emitter.c_str());
    s.horizontal_offset = node.GetPoint("horizontal_offset", s.horizontal_offset);
    s.vertical_emitter = node.GetString("vertical_emitter", s.vertical_emitter.c_str());
    s.vertical_offset = node.GetPoint("vertical_offset", s.vertical_offset);
}

CAvailMoveHint::CAvailMoveHint()
    : _horizontal(MakeEmitter(Settings().horizontal_emitter)),
      _vertical(MakeEmitter(Settings().vertical_emitter)),
      _delay(Settings().delays[GAME_MODE_ADVENTURE])
{
}

CAvailMoveHint::~CAvailMoveHint() = default;

void CAvailMoveHint::ResetTimer()
{
    const HintSettings& s = Settings();
    const int mode = CurrentGameMode();
    const bool known = mode >= 0 && mode < static_cast<int>(s.delays.size());
    // An unknown mode gives a zero delay, which never counts down, so no hint appears. The short
    // delay wins over any mode delay.
    _delay = _short ? s.short_delay : (known ? s.delays[static_cast<size_t>(mode)] : 0.0f);
}

void CAvailMoveHint::Update(float dt)
{
    // Example: a 5 s delay at dt 0.016 runs out on the 313th frame. Show is called once then, and
    // the event is sent even if Show found nothing to show.
    if (_delay > 0.0f) {
        _delay -= dt;
        if (_delay <= 0.0f) {
            Show();
            if (CUserEventDepot* events = user_event_depot_holder.Get())
                events->OnMoveHintShown();
        }
    }
    if (!_shown) {
        if (_delay <= 0.0f)
            ResetTimer(); // nothing could be shown: try again after a full delay
        return;
    }
    _shown->Update(dt);
    // While the emitter still runs, the hint stays up.
    if (_shown->IsActive())
        return;
    if (_looped)
        _shown->Start(true);
    else
        Hide();
}

void CAvailMoveHint::Show()
{
    if (!_candidates || _candidates->empty())
        return;
    const HintSettings& s = Settings();
    // Once a hint has been chosen, later hints wait the full mode delay.
    _short = false;
    // The random index is taken among the first `near` entries of the list, or among all entries
    // when none is near. Example: 6 candidates, 2 of them within the area distance, give index 0
    // or 1.
    const auto near = std::count_if(_candidates->begin(), _candidates->end(),
                                    [&s](const MoveRecord& m) { return m.distance <= s.area_dist; });
    const int count = near != 0 ? static_cast<int>(near) : static_cast<int>(_candidates->size());
    auto pick = _candidates->begin();
    std::advance(pick, ovra::core::random(0, count - 1));
    _first = pick->lower;
    _second = pick->higher;
    // The move leaves the shared list, so it is not hinted again unless the list is refilled
    // through SetCandidates.
    _candidates->erase(pick);

    const CLevelDepot* level = level_depot_holder.Get();
    if (!level)
        return;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    level->GetCellCenterXY(_first, x1, y1);
    level->GetCellCenterXY(_second, x2, y2);
    ovra::core::point at{(x1 + x2) / 2.0f, (y1 + y2) / 2.0f};
    // Cells whose indices differ by exactly 1 count as a horizontal pair. Any other difference
    // counts as vertical. Example: cells 12 and 13 are horizontal; 12 and 20 are vertical.
    const bool horizontal = _second - _first == 1;
    _shown = horizontal ? _horizontal : _vertical;
    at = at + (horizontal ? s.horizontal_offset : s.vertical_offset);
    if (_shown) {
        _shown->SetPositionAsWhole(at);
        _shown->Start(true);
    }
}

void CAvailMoveHint::Hide()
{
    _shown.reset();
    ResetTimer();
}

void CAvailMoveHint::Render()
{
    if (_shown)
        _shown->Render();
}

bool CAvailMoveHint::IsShowing() const { return _shown && _shown->IsActive(); }

std::pair<ovra::core::point, ovra::core::point> CAvailMoveHint::GetRect() const
{
    const CLevelDepot* level = level_depot_holder.Get();
    // Hide keeps the pair, so the rectangle of the last hint is still returned after it
    // disappears. The min/max makes the order of the pair irrelevant.
    if (_first == -1 || _second == -1 || !level)
        return {};
    const int lo = std::min(_first, _second);
    const int hi = std::max(_first, _second);
    return {level->GetCellAxis(lo).first, {level->GetCellAxis(lo).second.x, level->GetCellAxis(hi).second.y}};
}
