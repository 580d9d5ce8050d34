#include "game/level_payouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

std::map<int, LevelPayout> MedianLevelPayouts()
{
    // The table lies in the sources, beside the level table, not in the staged data.
    const std::filesystem::path file =
        std::filesystem::path(OVRA_TEST_DATA_DIR) / "../../data/Levels/payouts.txt";
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::map<int, LevelPayout> payouts;
    std::string line;
    // "level_12   18/20 310 (280-330) ...": the name, the wins, then each median with the
    // range of the middle half of the wins, or "-" without a win.
    while (std::getline(in, line)) {
        if (line.rfind("level_", 0) != 0)
            continue;
        std::istringstream row(line.substr(6));
        int level = 0;
        std::string won;
        row >> level >> won;
        LevelPayout& amounts = payouts[level];
        for (long& amount : amounts) {
            std::string median;
            std::string spread;
            row >> median;
            if (median != "-")
                row >> spread;
            amount = median == "-" ? 0 : std::stol(median);
        }
    }
    return payouts;
}

EpochLevels LevelsOfEpoch(int epoch, int epoch_count, int level_count)
{
    EpochLevels levels;
    levels.first = epoch * level_count / epoch_count + 1;
    levels.last = (epoch + 1) * level_count / epoch_count;
    levels.last_of_first_third = levels.first + (levels.last - levels.first + 3) / 3 - 1;
    return levels;
}
