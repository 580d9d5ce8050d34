/*
 * Runs a built program in a child process, with its standard output and error sent to files of the
 * scratch folder. The files are read back once the child has ended. Before the exec, the child
 * adds exitcode=86 to the sanitizer options. It returns 126 when the files cannot be opened or
 * made its streams, and 127 when the exec fails.
 */
#include "program_run.h"

#include "built_program.h"
#include "child_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

ProgramRun RunBuiltProgram(std::string_view relative_path, const std::vector<std::string>& arguments,
                           const std::string& scratch_folder)
{
    const std::string program = ovra::test::BuiltProgram(relative_path).string();
    const std::string out = scratch_folder + "/out.txt";
    const std::string err = scratch_folder + "/err.txt";
    ProgramRun run;
    run.code = run_in_child([&] {
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            const char* options = std::getenv(name);
            // Appended after any options already set, so it comes last: halt_on_error=1 becomes
            // halt_on_error=1:exitcode=86, and with none set the value is :exitcode=86.
            setenv(name, (std::string(options ? options : "") + ":exitcode=86").c_str(), 1);
        }
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0)
            return 126;
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // execv returns only when it fails.
        execv(program.c_str(), argv.data());
        return 127;
    });
    // Read only after the child has ended; a file never made reads as empty.
    run.out = FileText(out);
    run.err = FileText(err);
    return run;
}
