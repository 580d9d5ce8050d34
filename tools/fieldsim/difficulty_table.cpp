/*
 * Builds the hint follower's difficulty report as fixed-width text: Row turns one level's plays
 * into a single line, and DifficultyTable writes a header naming the pace, then one row per level
 * in the order given.
 */
#include "difficulty_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace fieldsim {
namespace {

std::string Row(const LevelFigures& level)
{
    // Only won plays count toward the middle time, so lost seeds never pull it toward the clock's
    // full length.
    std::vector<double> wins;
    for (const HintPlay& play : level.plays)
        if (play.won)
            wins.push_back(play.seconds);
    // The wins are sorted so the middle index gives the middle win; with four wins, index 2 picks
    // the third shortest, the upper of the two middle ones.
    std::sort(wins.begin(), wins.end());
    const std::size_t played = level.plays.size();
    // With no plays, the share is 0 rather than a division by zero.
    const double share =
        played != 0 ? 100.0 * static_cast<double>(wins.size()) / static_cast<double>(played) : 0.0;
    // The "-" stays when nothing was won.
    char middle[16] = "-";
    if (!wins.empty())
        std::snprintf(middle, sizeof middle, "%.0f", wins[wins.size() / 2]);
    char row[160];
    std::snprintf(row, sizeof row, "%-10s %6.0f %5zu/%-5zu %5.0f%% %8s\n",
                  std::filesystem::path(level.level_file).stem().c_str(), level.play_time,
                  wins.size(), played, share, middle);
    return row;
}

} // namespace

std::string DifficultyTable(const std::vector<LevelFigures>& levels, const HumanPace& pace)
{
    char head[200];
    std::snprintf(head, sizeof head,
                  "# The hint follower: the hint's move, %.1f s to see it once the field "
                  "settles, %.1f s between its clicks.\n"
                  "%-10s %6s %11s %6s %8s\n",
                  pace.look, pace.between_clicks, "# level", "time", "won", "share", "mid win");
    std::string out = head;
    for (const LevelFigures& level : levels)
        out += Row(level);
    return out;
}

} // namespace fieldsim
