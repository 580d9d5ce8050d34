/*
 * Finds the staged data beside the running test program, through /proc/self/exe, and reads files
 * and attribute sets from it. StagedDataNames builds on StagedDataText, so a missing file both
 * fails the test and gives an empty set.
 */
#include "staged_data.h"

#include "xml_text.h"

#include "xml/xml_node_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::filesystem::path StagedDataFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data/stage";
}

std::filesystem::path ProgramFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Sources";
}

std::string StagedDataText(const std::string& path)
{
    std::ifstream file(StagedDataFolder() / path);
    std::stringstream text;
    text << file.rdbuf();
    // A file that cannot be read gives empty text, which is reported with its path while the test
    // goes on.
    EXPECT_FALSE(text.str().empty()) << path;
    return text.str();
}

std::set<std::string> StagedDataNames(const std::string& path, const std::string& root,
                                      const std::string& elements, const char* attribute)
{
    const ovra::CXmlNodeList list = XmlElement(StagedDataText(path), root).SelectNodes(elements);
    std::set<std::string> names;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        names.insert(list.GetItem(i).GetString(attribute));
    return names;
}
