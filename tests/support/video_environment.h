#pragma once

#include <gtest/gtest.h>

namespace ovra::test {

// Brings SDL video up before the first test and keeps it, and with it the display connection
// and the GL driver, for the whole run: the driver keeps some allocations to the end, and only
// while it is loaded can the leak checker tell them apart as the driver's. A test program that
// opens windows registers it once, at static initialisation:
//   const auto* const video_environment = ovra::test::RegisterVideoEnvironment();
::testing::Environment* RegisterVideoEnvironment();

} // namespace ovra::test
