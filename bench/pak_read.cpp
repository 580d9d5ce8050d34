// Reading every entry of a pak archive through the file system, beside plain zlib inflating of
// the same entries. The archive (a few MB of XML and PNG-like data) is made at start-up by the
// archive tool's writer.

#include "core/accessors.h"
#include "engine/engine_desc.h"
#include "kernel/file_system/file_system_manager.h"
#include "kernel/file_system/impl/pak_cipher.h"
#include "kernel/file_system/impl/pak_writer.h"
#include "os/os_services.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using ovra::kernel_impl::pak_input_file;

// Builds an XML resource script of `items` sprite lines whose alias, atlas number and rect come
// from the generator, so the seeded generator yields the same text on every run while the markup
// around the numbers repeats line after line.
std::vector<uint8_t> xml_script(std::mt19937& random, int items)
{
    std::string text = "<?xml version=\"1.0\"?>\n<ResourceScript>\n";
    for (int i = 0; i < items; ++i)
        text += "  <Sprite alias=\"sprite_" + std::to_string(random() % 100000) +
                "\" texture=\"textures/atlas_" + std::to_string(random() % 40) +
                ".png\" rect=\"" + std::to_string(random() % 1024) + ", " +
                std::to_string(random() % 1024) + ", 64, 64\" hot_spot=\"32, 32\"/>\n";
    return {text.begin(), text.end()};
}

// Already-deflated image data barely compresses: mostly noise after a short header.
std::vector<uint8_t> png_like(std::mt19937& random, size_t size)
{
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bytes.resize(size);
    // Each byte is the low eight bits of a fresh draw, shifted by 8 when i is a multiple of 3 and
    // by 24 otherwise: i=9 takes bits 8 to 15 of its draw, i=10 takes bits 24 to 31.
    for (size_t i = 8; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(random() >> (i % 3 == 0 ? 8 : 24));
    return bytes;
}

// `files` and `deflated` are parallel: the zlib benchmark pairs an entry with its compressed copy
// by index, and `total` is the sum of unpacked sizes used for bytes processed.
struct bench_data {
    std::vector<pak_input_file> files;
    std::vector<std::vector<uint8_t>> deflated;
    size_t total = 0;
    std::string pak_path;
};

const bench_data& data()
{
    // A function-local static, made on the first call only, so all three benchmarks share the same
    // entries, archive file and printed summary; seed 11 fixes the content. That is 40 scripts of
    // 400 sprites and 8 images of 192 KiB each.
    static const bench_data made = [] {
        bench_data d;
        std::mt19937 random(11);
        for (int i = 0; i < 40; ++i)
            d.files.push_back({"settings/script_" + std::to_string(i) + ".xml",
                               xml_script(random, 400)});
        for (int i = 0; i < 8; ++i)
            d.files.push_back({"textures/atlas_" + std::to_string(i) + ".png",
                               png_like(random, 192 * 1024)});
        for (const auto& f : d.files) {
            // compressBound gives the worst-case size, compress2 writes the real length back, and
            // the buffer is shrunk to it so uncompress later gets exactly the compressed bytes.
            uLongf length = compressBound(static_cast<uLong>(f.data.size()));
            std::vector<uint8_t> packed(length);
            compress2(packed.data(), &length, f.data.data(), static_cast<uLong>(f.data.size()),
                      Z_BEST_COMPRESSION);
            packed.resize(length);
            d.deflated.push_back(std::move(packed));
            d.total += f.data.size();
        }
        d.pak_path = (std::filesystem::temp_directory_path() / "ovra_bench.pak").string();
        // The key comes from a default FileSystemDesc, as does the reading benchmark's descriptor,
        // so writer and reader use the same index key.
        const auto archive = ovra::kernel_impl::build_pak(d.files, ovra::FileSystemDesc{}._index_key);
        std::ofstream(d.pak_path, std::ios::binary)
            .write(reinterpret_cast<const char*>(archive.data()),
                   static_cast<std::streamsize>(archive.size()));
        std::printf("archive: %zu entries, %.2f MB unpacked, %.2f MB stored\n", d.files.size(),
                    static_cast<double>(d.total) / 1e6, static_cast<double>(archive.size()) / 1e6);
        return d;
    }();
    return made;
}

void BM_PakFileSystemRead(benchmark::State& state)
{
    const bench_data& d = data();
    auto os = ovra::os_impl::CreateOsServices();
    // Set-up and tear-down mirror each other: the OS I/O accessor is filled before the file system
    // is made and cleared only after it is destroyed, and the OS services go last.
    ovra::core::accessor<ovra::IOsIo>::Fill(os->GetIo());
    ovra::FileSystemDesc desc;
    desc._use_pak = true;
    desc._pak_name = d.pak_path;
    desc._folder_mode = 2;
    auto manager = ovra::kernel_impl::CreateFileSystem(desc);
    ovra::IFileSystem* fs = manager->GetFileSystem()._ptr;
    for (auto _ : state) {
        for (const auto& f : d.files) {
            // Every iteration opens all entries by name and touches their data; bytes processed
            // count unpacked sizes, the same measure as the zlib case.
            auto reader = fs->ReadFile(f.name.c_str());
            benchmark::DoNotOptimize(reader->GetData());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.total));
    manager->Destroy();
    ovra::core::accessor<ovra::IOsIo>::Clear();
    os->Destroy();
}

void BM_PlainZlibUncompress(benchmark::State& state)
{
    const bench_data& d = data();
    for (auto _ : state) {
        for (size_t i = 0; i < d.files.size(); ++i) {
            const size_t size = d.files[i].data.size();
            // `length` starts as the buffer size and uncompress writes back the bytes produced;
            // each entry gets its own allocation inside the timed loop.
            std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
            uLongf length = static_cast<uLongf>(size);
            uncompress(out.get(), &length, d.deflated[i].data(),
                       static_cast<uLong>(d.deflated[i].size()));
            benchmark::DoNotOptimize(out.get());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.total));
}

// The archive's cipher alone over as many bytes as the archive stores: the floor under the
// reader, since each key-stream byte depends on the previous plain byte.
void BM_DecipherStoredBytes(benchmark::State& state)
{
    const bench_data& d = data();
    // The buffer is zero-filled: only its size, equal to the archive file's, matters. A cipher
    // made anew each iteration restarts from the state its name gives.
    std::vector<uint8_t> stored(static_cast<size_t>(std::filesystem::file_size(d.pak_path)));
    for (auto _ : state) {
        ovra::kernel_impl::pak_cipher cipher("settings/script_0.xml");
        cipher.decrypt(stored.data(), stored.size());
        benchmark::DoNotOptimize(stored.data());
    }
    // Throughput here counts stored bytes rather than unpacked ones.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stored.size()));
}

} // namespace

BENCHMARK(BM_PakFileSystemRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainZlibUncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecipherStoredBytes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
