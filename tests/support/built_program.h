#pragma once

#include <filesystem>
#include <string_view>

namespace ovra::test {

// A program of the build tree, found from the running test program (which sits at the top of the
// build tree), so tests run the same from CTest and from any folder of a developer's shell.
inline std::filesystem::path BuiltProgram(std::string_view relative_path)
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative_path;
}

}  // namespace ovra::test
