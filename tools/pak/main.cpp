// pak <folder> <archive> [index key]
// Packs every file below the folder under its path relative to the folder.

#include "engine/engine_desc.h"
#include "kernel/file_system/impl/pak_writer.h"

#include <cstdio>
#include <exception>
#include <fstream>

// Exit status is 2 for wrong arguments, 1 for any failure reading, packing or writing, and 0 on
// success.
int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: pak <folder> <archive> [index key]\n");
        return 2;
    }
    try {
        // Without a third argument, the key falls back to the _index_key of a default-built
        // ovra::FileSystemDesc.
        const std::string key = argc == 4 ? argv[3] : ovra::FileSystemDesc{}._index_key;
        const auto files = ovra::kernel_impl::read_pak_folder(argv[1]);
        const auto archive = ovra::kernel_impl::build_pak(files, key);
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(archive.data()),
                  static_cast<std::streamsize>(archive.size()));
        // This is the one check on the output: a file that failed to open leaves failbit set, so
        // it fails here too.
        if (!out.flush()) {
            std::fprintf(stderr, "pak: cannot write %s\n", argv[2]);
            return 1;
        }
        std::printf("pak: %zu files, %zu bytes\n", files.size(), archive.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pak: %s\n", e.what());
        return 1;
    }
}
