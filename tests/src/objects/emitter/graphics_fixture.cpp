// The graphics device fixture of the device tests, shared so that these tests draw the same way.
#include "../../kernel/graphics/impl/graphics_fixture.cpp"
