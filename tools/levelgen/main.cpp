// levelgen <table.xml> <out_dir> [<hand_made_dir>]: writes level_N.xml into out_dir for every
// level the table's bands name (FORMAT.md). A level that a file of hand_made_dir already is
// stops the tool, so a band never quietly stands in for a level made by hand.

#include "level_plan.h"
#include "level_table.h"
#include "level_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string FileName(int number) { return "level_" + std::to_string(number) + ".xml"; }

bool Write(const fs::path& path, const std::string& text)
{
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (file)
            return true;
    }
    std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
    std::error_code ignored;
    fs::remove(path, ignored);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: levelgen <table.xml> <out_dir> [<hand_made_dir>]\n");
        return 2;
    }
    const auto table = levelgen::read_table(argv[1]);
    if (!table)
        return 1;
    std::error_code error;
    // Every level is planned and checked before the first is written, so a table that fails
    // leaves no levels behind.
    std::vector<levelgen::LevelPlan> plans;
    for (const levelgen::Band& band : table->bands)
        for (int number = band.first; number <= band.last; ++number) {
            if (argc == 4 && fs::exists(fs::path(argv[3]) / FileName(number), error)) {
                std::fprintf(stderr, "levelgen: level %d is made by hand in %s\n", number,
                             argv[3]);
                return 1;
            }
            plans.push_back(levelgen::plan_level(*table, band, number));
            // A level without puzzle layers would be complete the moment it starts.
            if (plans.back().PuzzleLayers() == 0) {
                std::fprintf(stderr, "levelgen: level %d has no puzzle layer (%s on %s)\n",
                             number, plans.back().puzzle.c_str(), plans.back().shape.c_str());
                return 1;
            }
        }
    const fs::path out = argv[2];
    fs::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "levelgen: cannot make %s: %s\n", out.c_str(),
                     error.message().c_str());
        return 1;
    }
    const std::string table_name = fs::path(argv[1]).filename().string();
    for (const levelgen::LevelPlan& plan : plans)
        if (!Write(out / FileName(plan.number), levelgen::level_text(plan, table_name)))
            return 1;
    return 0;
}
