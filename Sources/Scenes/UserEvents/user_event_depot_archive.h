/*
 * Boost serialization of the depot's player state in the save tree. Only progress is stored: each
 * rule under its id, and each hint slot as the rule id and action index that queued it, since the
 * hint's condition pointer cannot be written. SerializeRuleState fixes the field order shared by a
 * live rule and a UserEventStateData snapshot. On load, saved state is matched to the file's rules
 * by id, unmatched state is read and discarded, rules absent from the save return to defaults, and
 * hint records are rebuilt from the matched rules.
 */
#pragma once

#include "Scenes/UserEvents/user_event_depot.h"
#include "User/save_tree.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

// The progress of one rule in the order both of its saved forms keep it; `active` gives the
// "then_active" flag of each action slot.
template <class Archive, class Record, class Active>
void SerializeRuleState(Archive& archive, Record& record, Active active)
{
    using boost::serialization::make_nvp;
    archive& make_nvp("is_available", record.is_available);
    archive& make_nvp("is_acquired", record.is_acquired);
    archive& make_nvp("if_counter", record.if_counter);
    archive& make_nvp("if_condition", record.if_condition);
    archive& make_nvp("if_times", record.if_times);
    for (unsigned j = 0; j < actions_per_rule; ++j)
        archive& make_nvp("then_active", active(record, j));
}

// The player's state of one rule: nothing of its definition, which the file gives.
template <class Archive>
void serialize(Archive& archive, UserEventData& rule, unsigned version)
{
    // Only loading checks the version, through RefuseNewerVersion.
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<UserEventData>(version);
    SerializeRuleState(archive, rule,
                       [](UserEventData& r, unsigned j) -> bool& { return r.actions[j].active; });
}

template <class Archive>
void serialize(Archive& archive, UserEventStateData& state, unsigned version)
{
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<UserEventStateData>(version);
    // A snapshot carries its own id ahead of the state, while a live rule's id is written by the
    // depot's save.
    archive& boost::serialization::make_nvp("id", state.id);
    SerializeRuleState(archive, state,
                       [](UserEventStateData& s, unsigned j) -> bool& { return s.then_active[j]; });
}

BOOST_CLASS_VERSION(UserEventData, save_tree_class_version)
BOOST_CLASS_VERSION(UserEventStateData, save_tree_class_version)
BOOST_CLASS_VERSION(CUserEventDepot, save_tree_class_version)

template <class Archive>
void CUserEventDepot::save(Archive& archive, unsigned) const
{
    using boost::serialization::make_nvp;
    // Rules are written in the map's id order, not _events order; load matches by id, so the order
    // does not matter.
    const auto events_count = static_cast<unsigned>(_ids.size());
    archive << make_nvp("ar_events_count", events_count);
    for (const auto& [id, index] : _ids) {
        archive << make_nvp("user_event_id", id);
        archive << make_nvp("event", _events[index]);
    }
    const auto hints_count = static_cast<unsigned>(_hints.size());
    archive << make_nvp("ar_hints_count", hints_count);
    // Every slot is written, empty ones as a false flag, so slot numbers already announced to
    // observers name the same records after load.
    for (const std::shared_ptr<UserEventHintData>& hint : _hints) {
        const bool has_hint = hint != nullptr;
        archive << make_nvp("has_hint_to_show", has_hint);
        if (!has_hint)
            continue;
        // then_index is stored unsigned; load rejects any value not below actions_per_rule.
        const auto then_index = static_cast<unsigned>(hint->then_index);
        archive << make_nvp("hint_event_id", hint->event_id);
        archive << make_nvp("hint_then_index", then_index);
    }
}

template <class Archive>
void CUserEventDepot::load(Archive& archive, unsigned version)
{
    using boost::serialization::make_nvp;
    RefuseNewerVersion<CUserEventDepot>(version);
    unsigned events_count = 0;
    archive >> make_nvp("ar_events_count", events_count);
    // Ids are erased as they are read, so what remains lists the rules the save does not mention;
    // a second entry for one id finds no match and goes to scratch.
    std::map<std::string, unsigned> unread = _ids;
    for (unsigned i = 0; i < events_count; ++i) {
        std::string id;
        archive >> make_nvp("user_event_id", id);
        const auto found = unread.find(id);
        UserEventData scratch; // the state of a rule the file no longer has
        // State of an unknown id is still read, into scratch, so the archive stays aligned for the
        // entries after it.
        archive >> make_nvp("event", found == unread.end() ? scratch : _events[found->second]);
        if (found != unread.end())
            unread.erase(found);
    }
    // Rules the save does not mention start from their file definition.
    for (const auto& [id, index] : unread)
        _events[index] = _defaults[index];
    // Live flags must follow the loaded availability before any notification arrives.
    RebuildListeners();

    unsigned hints_count = 0;
    archive >> make_nvp("ar_hints_count", hints_count);
    _hints.clear();
    for (unsigned i = 0; i < hints_count; ++i) {
        bool has_hint = false;
        archive >> make_nvp("has_hint_to_show", has_hint);
        // A slot is pushed even when empty so that every slot keeps its saved number.
        _hints.emplace_back();
        if (!has_hint)
            continue;
        std::string event_id;
        unsigned then_index = 0;
        archive >> make_nvp("hint_event_id", event_id);
        archive >> make_nvp("hint_then_index", then_index);
        const UserEventData* rule = FindEvent(event_id);
        // A slot whose rule or action is gone holds a non-null record of kind EMPTY, which GetHint
        // returns like any record and QueueHint does not reuse until ClearHint resets it.
        _hints.back() = rule && then_index < actions_per_rule
                            ? MakeHint(*rule, then_index)
                            : std::make_shared<UserEventHintData>(EmptyHint());
    }
}
