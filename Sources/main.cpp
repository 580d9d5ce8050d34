// The program: the game's whole run, with the first argument as its command line.

#include "hangup_signal.h"
#include "program_entry.h"

#include <SDL2/SDL.h>

int main(int argc, char** argv)
{
    // The display connection stays for the whole process, as in the engine's own programs: the
    // GL driver keeps some allocations until the process ends.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    TreatHangupAsTerminate();
    return RunGame(argc > 1 ? argv[1] : nullptr);
}
