// The inflated index of an archive, as the index parser sees it.

#include "kernel/file_system/impl/pak_format.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ovra::kernel_impl::pak_index index;
    ovra::kernel_impl::parse_pak_index(data, size, index, [](std::string_view name) {
        if (name.size() <= ovra::kernel_impl::pak_max_name_length)
            __builtin_trap();
    });
    for (const auto& [name, entry] : index)
        if (name.size() > ovra::kernel_impl::pak_max_name_length)
            __builtin_trap();
    return 0;
}
