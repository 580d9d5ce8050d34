// Linked into every test program and into the field runner the tests run, which export it so
// that it stands in for the C library's dlclose: a library once loaded stays loaded until the
// program ends.
//
// Leak reports are checked when the program ends, against suppressions that name the system
// library that made each allocation. The GL driver is unloaded when the display closes, before
// that check, and the stacks of its allocations would then name no library and match nothing.
extern "C" int dlclose(void*) noexcept { return 0; }
