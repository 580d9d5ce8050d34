// A whole archive file: header, index and entries.

#include "pak_fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    read_whole_archive(data, size);
    return 0;
}
