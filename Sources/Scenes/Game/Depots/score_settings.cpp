#include "Scenes/Game/Depots/score_settings.h"

#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

namespace {

// The entry at k; for a k above every entry the last entry's value; otherwise (a k between two
// entries or below them all, or an empty table) the default.
template <class Table, class Pick>
int LookUp(const Table& table, int k, Pick pick, int default_value)
{
    const auto found = table.lower_bound(k);
    if (found != table.end())
        return found->first == k ? pick(found->second) : default_value;
    return table.empty() ? default_value : pick(table.rbegin()->second);
}

// The "Line" children of a child of the "Score" element. Each step selects children only, so
// the lines of another mode's node are never reached.
ovra::CXmlNodeList ScoreLines(const ovra::CXmlNode& mode_node, const char* table)
{
    return mode_node.SelectNode("Score").SelectNode(table).SelectNodes("Line");
}

} // namespace

CScoreSettings::CScoreSettings(const ovra::CXmlNode& mode_node) { Load(mode_node); }

void CScoreSettings::Load(const ovra::CXmlNode& mode_node)
{
    const ovra::CXmlNodeList match = ScoreLines(mode_node, "Match");
    for (unsigned i = 0; i < match.GetCount(); ++i) {
        const ovra::CXmlNode line = match.GetItem(i);
        MatchScore& entry = _match[line.GetInt("size", 0)];
        entry.multiplier = line.GetInt("multiplier", 1);
        entry.bomb_ball_count = line.GetInt("bomb_ball_count", 0);
    }
    const ovra::CXmlNodeList combo = ScoreLines(mode_node, "Combo");
    for (unsigned i = 0; i < combo.GetCount(); ++i) {
        const ovra::CXmlNode line = combo.GetItem(i);
        _combo[line.GetInt("count", 0)] = line.GetInt("multiplier", 1);
    }
}

int CScoreSettings::GetMatchMultiplier(int length) const
{
    return LookUp(_match, length, [](const MatchScore& s) { return s.multiplier; }, 1);
}

int CScoreSettings::GetBombBallCount(int length) const
{
    return LookUp(_match, length, [](const MatchScore& s) { return s.bomb_ball_count; }, 0);
}

int CScoreSettings::GetComboMultiplier(int count) const
{
    return LookUp(_combo, count, [](int multiplier) { return multiplier; }, 1);
}
