#pragma once

#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/UserEvents/match_notify_data.h"
#include "Scenes/UserEvents/user_event_data.h"
#include "Scenes/UserEvents/user_event_records.h"

#include <boost/serialization/split_member.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

// The user-event rules of "Settings/user_events.xml": the game's notifications are counted
// against their conditions, and a rule whose condition holds fires its actions once. Hints and
// tutorials wait in a queue of numbered slots for the scene that shows them.
class CUserEventDepot {
public:
    // Whether the rule's condition holds now; may move the rule's counters.
    using Condition = std::function<bool(UserEventData&)>;

    CUserEventDepot() = default;
    // Reads the rules of every "UserEvents/UserEvent" element of the node's document.
    explicit CUserEventDepot(const ovra::CXmlNode& document) { Load(document); }

    void Load(const ovra::CXmlNode& document);

    void MarkKindsLive(const UserEventData& rule);
    void RebuildListeners();

    // Tests the rules that listen to the kind (available, not acquired, within their mode and
    // levels) and fires those whose condition holds.
    void Notify(int kind, const Condition& condition);

    void OnLevelStarted(const LevelPlayStatistics& statistics);
    void OnMoveHintShown();
    void OnMatches(const MatchNotifyData& match);
    void OnResourceGained(int counter, int amount);
    void OnChipsAppeared(const LevelPlayStatistics& statistics);
    void OnLevelTimeChanged(const LevelPlayStatistics& statistics);
    void OnBonusReady(int counter);
    void OnLevelCompleted(const LevelPlayStatistics& statistics);
    void OnShopEntered();
    void OnPuzzleEntered();
    void OnPlanSolved(const std::string& construction);
    void OnConstructionBuilt(const std::string& construction);
    void OnConstructionUpgraded(const std::string& construction, int level);
    void OnEpisodeCompleted();
    void OnSessionTime();

    void Fire(UserEventData& rule);

    // The record in the slot; the empty record for an empty or unknown slot.
    const UserEventHintData& GetHint(unsigned slot) const;
    void ClearHint(unsigned slot);
    // Puts the rule that queued the slot's record back into play; the caller clears the slot.
    void RearmHintEvent(unsigned slot);
    void CancelTutorials();
    void SetEventAvailable(const std::string& id, bool available);
    // Drops a hint announced for a scene that the game does not have.
    static bool IsHintScene(const std::string& scene);

    // The player's epoch snapshot: "game" rules of the mode or of any mode.
    void SaveStates(int mode, std::vector<UserEventStateData>& states) const;
    void RestoreStates(const std::vector<UserEventStateData>& states);
    void ResetForNewGame(int mode);

    UserEventData* FindEvent(const std::string& id);
    const std::vector<UserEventData>& GetEvents() const { return _events; }
    unsigned GetHintSlotCount() const { return static_cast<unsigned>(_hints.size()); }
    bool IsKindLive(int kind) const { return _live[kind]; }

    // The player's state of the rules and the hint queue ("UserEvents" of the save tree); the
    // body is in user_event_depot_archive.h.
    template <class Archive>
    void save(Archive& archive, unsigned version) const;
    template <class Archive>
    void load(Archive& archive, unsigned version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    static const UserEventHintData& EmptyHint();

private:
    std::shared_ptr<UserEventHintData> MakeHint(const UserEventData& rule, unsigned then_index) const;
    void QueueHint(const UserEventData& rule, unsigned then_index);
    void RunAction(UserEventData& rule, unsigned then_index);

    std::vector<UserEventData> _defaults;
    std::vector<UserEventData> _events;
    std::map<std::string, unsigned> _ids;
    std::array<std::vector<unsigned>, notify_kind_count> _listeners;
    std::array<bool, notify_kind_count> _live{};
    std::vector<std::shared_ptr<UserEventHintData>> _hints;
};

// Reads "Settings/user_events.xml" into the depot's holder.
CUserEventDepot* CreateUserEventDepot();
