/*
 * Formats the hint follower's wins as a plain-text table. PayoutTable writes a header with the
 * pace and the constructions, then PayoutRow gives each level one line, where Spread summarises
 * each amount over that level's won plays only.
 */
#include "payout_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace fieldsim {
namespace {

// "median (first quartile-third quartile)" of the wins' amounts, "-" without a win.
std::string Spread(std::vector<int> amounts)
{
    if (amounts.empty())
        return "-";
    // The sort works on this function's own copy. For example, amounts 5, 1, 4, 2 sort to 1 2 4 5,
    // and with n = 4 the indices 2, 1 and 3 print "4 (2-5)".
    std::sort(amounts.begin(), amounts.end());
    const std::size_t n = amounts.size();
    char text[48];
    std::snprintf(text, sizeof text, "%d (%d-%d)", amounts[n / 2], amounts[n / 4],
                  amounts[std::min(n - 1, (3 * n) / 4)]);
    return text;
}

std::string PayoutRow(const LevelFigures& level)
{
    std::vector<const HintPlay*> wins;
    for (const HintPlay& play : level.plays)
        if (play.won)
            wins.push_back(&play);
    // Maps every win through one extractor and summarises the results, so each column is a Spread
    // of one field; gold, crystal and wood are resources 0, 1 and 2.
    const auto amounts = [&](const std::function<int(const HintPlay&)>& amount) {
        std::vector<int> out;
        for (const HintPlay* play : wins)
            out.push_back(amount(*play));
        return Spread(out);
    };
    char row[200];
    // The level is named by its file's stem, so "levels/12.xml" shows as "12".
    std::snprintf(row, sizeof row, "%-10s %5zu/%-5zu %-15s %-15s %-15s %-15s\n",
                  std::filesystem::path(level.level_file).stem().c_str(), wins.size(),
                  level.plays.size(),
                  amounts([](const HintPlay& play) { return play.resources[0]; }).c_str(),
                  amounts([](const HintPlay& play) { return play.resources[1]; }).c_str(),
                  amounts([](const HintPlay& play) { return play.resources[2]; }).c_str(),
                  amounts([](const HintPlay& play) { return play.bonus; }).c_str());
    return row;
}

} // namespace

std::string PayoutTable(const std::vector<LevelFigures>& levels, const HumanPace& pace,
                        const std::vector<std::string>& built)
{
    std::string town;
    for (const std::string& id : built)
        town += " " + id;
    char head[400];
    // The header's "%11s" matches the row's "%5zu/%-5zu" (5 + 1 + 5 characters), which keeps the
    // won column aligned.
    std::snprintf(head, sizeof head,
                  "# The hint follower: the hint's move, %.1f s to see it once the field "
                  "settles, %.1f s between its clicks.\n"
                  "# Built:%s\n"
                  "%-10s %11s %-15s %-15s %-15s %-15s\n",
                  pace.look, pace.between_clicks, town.empty() ? " nothing" : town.c_str(),
                  "# level", "won", "gold", "crystal", "wood", "bonus");
    std::string out = head;
    for (const LevelFigures& level : levels)
        out += PayoutRow(level);
    return out;
}

} // namespace fieldsim
