/*
 * Registers a gtest global environment whose SetUp starts SDL's video subsystem once, before the
 * first test.
 */
#include "video_environment.h"

#include <SDL2/SDL.h>

namespace ovra::test {
namespace {

class VideoEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
};

} // namespace

::testing::Environment* RegisterVideoEnvironment()
{
    return ::testing::AddGlobalTestEnvironment(new VideoEnvironment);
}

} // namespace ovra::test
