// The graphics tests' window-and-device fixture, compiled in here rather than copied.
#include "../../kernel/graphics/impl/graphics_fixture.cpp"
