#pragma once

#include "Scenes/Game/GameField/move_record.h"

#include "core/geometry.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <utility>

namespace ovra {
class AEmitter;
class CXmlNode;
} // namespace ovra

// Shows the player an available move once they have waited long enough: a particle effect over
// the two cells of a move near the cell under the mouse. The delay depends on the game mode;
// extras has none, so no hint ever shows there.
class CAvailMoveHint {
public:
    CAvailMoveHint();
    CAvailMoveHint(const CAvailMoveHint&) = delete;
    CAvailMoveHint& operator=(const CAvailMoveHint&) = delete;
    ~CAvailMoveHint();

    static void ReadSettings(const ovra::CXmlNode& common);

    void SetCandidates(SharedMoveCandidates set) { _candidates = std::move(set); }
    // Some move is left to show.
    bool HasCandidates() const { return _candidates && !_candidates->empty(); }
    void ResetTimer();
    void Update(float dt);
    void Show();
    void Hide();
    void Render();
    bool IsShowing() const;
    // From the top of the lower cell to the bottom of the higher one along the lower cell's
    // centre line; zeros before any hint.
    std::pair<ovra::core::point, ovra::core::point> GetRect() const;
    std::pair<int, int> GetHintedPair() const { return {_first, _second}; }
    void SetLooped(bool looped) { _looped = looped; }
    // The first hint comes after the short delay.
    void SetShort(bool on) { _short = on; }

private:
    boost::shared_ptr<ovra::AEmitter> _shown;
    boost::shared_ptr<ovra::AEmitter> _horizontal;
    boost::shared_ptr<ovra::AEmitter> _vertical;
    int _first = -1;
    int _second = -1;
    SharedMoveCandidates _candidates;
    float _delay;
    bool _looped = false;
    bool _short = false;
};
