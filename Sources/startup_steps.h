#pragma once

#include <string>

// The application's start-up, cut into this many numbered steps that the splash scene runs one
// after another while it shows its progress.
inline constexpr int startup_step_count = 21;

// Steps 0 to 7 load the particle effect files in eighths: how many of the n files are loaded
// once the step has run (unsigned arithmetic; step 7 loads the rest).
unsigned ParticleFilesLoadedAfter(int step, unsigned file_count);

// What one start-up step did: the parts it left to subsystems the game does not have yet, or
// why it failed. Only a step with neither is reported done.
struct StepReport {
    std::string skipped;
    std::string failure;

    void Skip(const std::string& what) { skipped += (skipped.empty() ? "" : "; ") + what; }
    void Fail(const std::string& what) { failure += (failure.empty() ? "" : "; ") + what; }
};
