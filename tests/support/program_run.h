#pragma once

#include <string>
#include <string_view>
#include <vector>

// How a program of the build tree ended and what it wrote.
struct ProgramRun {
    int code = -1; // the exit code, -1 when it did not end normally
    std::string out;
    std::string err;
};

// Runs a program of the build tree (built_program.h) as a child process with the arguments,
// its output and error streams caught in files of the scratch folder. Sanitizer reports exit
// with 86, so they cannot pass for the program's own codes.
ProgramRun RunBuiltProgram(std::string_view relative_path, const std::vector<std::string>& arguments,
                           const std::string& scratch_folder);
