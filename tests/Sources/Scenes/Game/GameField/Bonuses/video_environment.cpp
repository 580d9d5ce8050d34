// The tests of this program open windows: SDL video stays up for the whole run.
#include "video_environment.h"

namespace {

const auto* const video_environment = ovra::test::RegisterVideoEnvironment();

} // namespace
