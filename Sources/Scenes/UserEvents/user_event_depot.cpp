/*
 * Reads the user-event rules from the settings XML into the depot and keeps the player's progress
 * on them. Load parses each UserEvent element through ReadRule, ReadCondition and ReadAction. It
 * keeps an untouched copy of every rule in _defaults beside the working copy in _events, and
 * indexes rules by id and by the notification kinds their condition listens to. _live flags the
 * kinds that have a rule worth testing: MarkKindsLive only raises flags and RebuildListeners
 * recomputes them from scratch. SaveStates, RestoreStates and ResetForNewGame move progress
 * between _events, snapshots and _defaults.
 */
#include "Scenes/UserEvents/user_event_depot.h"

#include "Scenes/UserEvents/user_event_names.h"
#include "depot_providers.h"

#include "core/report.h"
#include "core/ref_ptr.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

namespace {

void ReadCondition(const ovra::CXmlNode& node, UserEventCondition& condition)
{
    // Both id and text come from the same "id" attribute: numeric conditions use the integer,
    // construction conditions the string. A missing "length" falls back to "min_length", then to
    // 0.
    condition.amount = node.GetInt("amount", 0);
    condition.id = node.GetInt("id", 0);
    condition.text = node.GetString("id");
    condition.length = node.GetInt("length", node.GetInt("min_length", 0));
    condition.time = node.GetInt("time", 0);
}

void ReadAction(const ovra::CXmlNode& node, int type, UserEventAction& action)
{
    // Only the fields the action type uses are read; the others keep the defaults of
    // UserEventAction, so a trophy action, for example, keeps id -1.
    action.type = type;
    action.amount = node.GetInt("amount", 0);
    switch (type) {
    case THEN_SHOW_HINT:
    case THEN_SHOW_TUTORIAL:
        // For hints the id attribute names a hint kind, mapped to the enum; page defaults to 0
        // here rather than the struct's -1.
        action.id = HintKindByName(node.GetString("id"));
        action.page = node.GetInt("page", 0);
        action.scene = node.GetString("scene");
        action.delay = node.GetFloat("delay", 0.0f);
        action.offset = node.GetPoint("offset", {});
        break;
    case THEN_PLAYER_ADD_TROPHY:
    case THEN_GAME_MODE_AVAILABLE:
        action.text = node.GetString("id");
        break;
    case THEN_PLAYER_ADD_RESOURCE:
    case THEN_PLAYER_ADD_RESOURCE_PER_LEVEL:
    case THEN_GAME_CHANGE_CHIP_WEIGHT:
        action.id = node.GetInt("id", 0);
        break;
    case THEN_CITY_UPGRADE_BUILDING:
        action.text = node.GetString("id");
        action.upgrade = node.GetInt("upgrade", 0);
        break;
    case THEN_USER_EVENT_AVAILABLE:
        action.text = node.GetString("id");
        action.available = node.GetBool("available", true);
        break;
    default:
        break;
    }
}

// A rule of the element, or false when it has no condition the depot knows.
bool ReadRule(const ovra::CXmlNode& node, UserEventData& rule)
{
    rule.id = node.GetString("id");
    rule.mode = ModeByName(node.GetString("mode", "adventure"));
    rule.lifespan = LifespanByName(node.GetString("lifespan", "profile"));
    rule.from_level = node.GetInt("from_level", 0);
    rule.to_level = node.GetInt("to_level", 0);
    rule.is_available = node.GetBool("available_by_default", false);

    // Without an If element, or with an unknown condition type, the caller drops the whole rule
    // along with the fields already read.
    const ovra::CXmlNode condition = node.SelectNode("If");
    if (!condition.IsValid())
        return false;
    rule.condition.type = ConditionByName(condition.GetString("type"));
    if (rule.condition.type == IF_UNKNOWN)
        return false;
    ReadCondition(condition, rule.condition);

    const ovra::CXmlNodeList actions = node.SelectNodes("Then");
    // Then elements map to action slots by position, and only the first actions_per_rule are read.
    // A Then of unknown type leaves its slot THEN_UNKNOWN, which Fire skips, so later actions keep
    // their positions.
    for (unsigned j = 0; j < actions.GetCount() && j < actions_per_rule; ++j) {
        const ovra::CXmlNode action = actions.GetItem(j);
        if (const int type = ActionByName(action.GetString("type")); type != THEN_UNKNOWN)
            ReadAction(action, type, rule.actions[j]);
    }
    return true;
}

} // namespace

void CUserEventDepot::Load(const ovra::CXmlNode& document)
{
    // Every container is emptied first, the hint queue included, so a second Load starts from
    // nothing.
    _defaults.clear();
    _events.clear();
    _ids.clear();
    _hints.clear();
    for (std::vector<unsigned>& listeners : _listeners)
        listeners.clear();
    _live.fill(false);

    const ovra::CXmlNodeList nodes = document.SelectNodes("//UserEvents/UserEvent");
    for (unsigned i = 0; i < nodes.GetCount(); ++i) {
        UserEventData rule;
        if (!ReadRule(nodes.GetItem(i), rule))
            continue;
        // A second rule of one id could never be saved: it would fire again after every load.
        if (_ids.contains(rule.id)) {
            OVRA_REPORT(ovra::core::report_warning,
                        "User events: a second rule '" + rule.id + "' is skipped.");
            continue;
        }
        // A rule's index is its position in both _events and _defaults; the two vectors grow
        // together, so one index is valid in both.
        const auto index = static_cast<unsigned>(_events.size());
        _ids.emplace(rule.id, index);
        // Each kind the condition maps to gets this rule as a listener and is flagged live
        // whatever the rule's availability; Notify lowers the flag the first time it finds no rule
        // in play. Kind 0 is skipped.
        for (const int kind : ConditionKinds(rule.condition.type))
            if (kind != 0) {
                _listeners[kind].push_back(index);
                _live[kind] = true;
            }
        // The copy goes into _defaults before the move; ResetForNewGame and load restore rules
        // from it.
        _defaults.push_back(rule);
        _events.push_back(std::move(rule));
    }
}

void CUserEventDepot::MarkKindsLive(const UserEventData& rule)
{
    // Only raises flags: a rule that became unavailable leaves its kinds live until Notify or
    // RebuildListeners lowers them.
    if (!rule.is_available || rule.is_acquired)
        return;
    for (const int kind : ConditionKinds(rule.condition.type))
        if (kind != 0)
            _live[kind] = true;
}

void CUserEventDepot::RebuildListeners()
{
    _live.fill(false);
    for (const UserEventData& rule : _events)
        MarkKindsLive(rule);
}

UserEventData* CUserEventDepot::FindEvent(const std::string& id)
{
    // The pointer addresses an element of _events, so it stays valid only until Load refills the
    // vector.
    const auto found = _ids.find(id);
    return found == _ids.end() ? nullptr : &_events[found->second];
}

void CUserEventDepot::SetEventAvailable(const std::string& id, bool available)
{
    // An unknown id is ignored.
    if (UserEventData* rule = FindEvent(id)) {
        rule->is_available = available;
        MarkKindsLive(*rule);
    }
}

void CUserEventDepot::SaveStates(int mode, std::vector<UserEventStateData>& states) const
{
    states.clear();
    for (const UserEventData& rule : _events) {
        // Only game-lifespan rules of this mode or of mode 0 are snapshotted; with mode 2, for
        // example, a game rule of mode 1 is left out and a profile rule never appears.
        if (rule.lifespan != LIFESPAN_GAME || (rule.mode != 0 && rule.mode != mode))
            continue;
        UserEventStateData state{rule.id, rule.is_available, rule.is_acquired, rule.if_counter,
                                 rule.if_condition, rule.if_times, {}};
        for (unsigned j = 0; j < actions_per_rule; ++j)
            state.then_active[j] = rule.actions[j].active;
        states.push_back(std::move(state));
    }
}

void CUserEventDepot::RestoreStates(const std::vector<UserEventStateData>& states)
{
    // Rules missing from the snapshot keep their current progress, and ids the file no longer
    // defines are skipped.
    for (const UserEventStateData& state : states) {
        UserEventData* rule = FindEvent(state.id);
        if (!rule)
            continue;
        rule->is_available = state.is_available;
        rule->is_acquired = state.is_acquired;
        rule->if_counter = state.if_counter;
        rule->if_condition = state.if_condition;
        rule->if_times = state.if_times;
        for (unsigned j = 0; j < actions_per_rule; ++j)
            rule->actions[j].active = state.then_active[j];
    }
    // A rule made available again is heard at once, not only after the next load.
    RebuildListeners();
}

void CUserEventDepot::ResetForNewGame(int mode)
{
    for (std::size_t i = 0; i < _events.size(); ++i) {
        UserEventData& rule = _events[i];
        // Game rules of the mode, or of mode 0, return wholly to their file state, availability
        // and action flags included. Profile rules of exactly this mode lose only unfinished
        // progress and keep availability and used actions, so with mode 1 a profile rule of mode 0
        // is left alone.
        if (rule.lifespan == LIFESPAN_GAME && (rule.mode == mode || rule.mode == 0)) {
            rule = _defaults[i];
        } else if (rule.lifespan == LIFESPAN_PROFILE && rule.mode == mode && !rule.is_acquired) {
            rule.if_counter = 0;
            rule.if_condition = false;
            rule.if_times.clear();
        }
    }
    // Resetting can make rules available or unacquired again, so the live flags are recomputed.
    RebuildListeners();
}

CUserEventDepot* CreateUserEventDepot()
{
    // The ref_ptr owns the file for the length of this call; the holder builds the depot from the
    // file's UserEvents node.
    const ovra::core::ref_ptr<ovra::CXmlFile> file =
        new ovra::CXmlFile("Settings/user_events.xml", false);
    return user_event_depot_holder.Create(file->SelectNode("//UserEvents"));
}
