#include "staged_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::filesystem::path StagedDataFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data/stage";
}

std::string StagedDataText(const std::string& path)
{
    std::ifstream file(StagedDataFolder() / path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << path;
    return text.str();
}
