/*
 * Loads a whole file through the global file system in a single read.
 */
#include "kernel/file_system/read_whole_file.h"

#include "core/accessors.h"
#include "kernel/data_streams.h"
#include "kernel/file_system.h"

#include <algorithm>

namespace ovra::kernel_impl {

std::vector<uint8_t> ReadWholeFile(const char* name)
{
    std::vector<uint8_t> bytes;
    if (!kernel::file_system.IsValid() || !name)
        return bytes;
    core::ref_ptr<IReadData> stream = kernel::file_system->ReadFile(name);
    if (!stream || stream->GetSize() <= 0)
        return bytes;
    bytes.resize(static_cast<size_t>(stream->GetSize()));
    // Reading starts from the beginning, wherever the stream happens to be positioned.
    stream->Seek(0, sys::seek_begin);
    // Only the bytes actually read are kept; a negative count gives an empty result.
    bytes.resize(static_cast<size_t>(std::max(stream->Read(bytes.data(), stream->GetSize()), 0)));
    return bytes;
}

} // namespace ovra::kernel_impl
