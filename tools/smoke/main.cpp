// The smoke test of the whole engine: start it with the default description, show one frame of
// a test pattern, stop it. "--crush" makes the first frame report a crush, which must end the
// program with a non-zero code.

#include "guarded_run.h"
#include "test_pattern_app.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    // The display connection stays for the whole process, as for the engine's own tests: the
    // GL driver keeps some allocations until the process ends.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    const bool crush = argc > 1 && std::strcmp(argv[1], "--crush") == 0;
    return guarded_run(ovra::EngineDesc{}, std::make_shared<test_pattern_app>(crush));
}
