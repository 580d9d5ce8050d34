/*
 * Checks the read and write streams over raw memory, shared buffers and disk files by driving them
 * through their stream interfaces and comparing returned counts, Tell, GetSize and the bytes left
 * behind. Memory and buffer streams are held to one table of seek rules, so all four must agree on
 * every row. Writers are checked for staying inside their size and limit, and for growing a shared
 * buffer that a reader over it then sees. File streams run in a temporary folder from the fixture,
 * covering caching, appending, whole-file replacement on rewrite and files that failed to open.
 */
#include "child_process.h"
#include "core/report.h"
#include "engine_cells.h"
#include "kernel/file_system/impl/read_buffer.h"
#include "kernel/file_system/impl/read_file.h"
#include "kernel/file_system/impl/read_memory.h"
#include "kernel/file_system/impl/write_buffer.h"
#include "kernel/file_system/impl/write_file.h"
#include "kernel/file_system/impl/write_memory.h"
#include "scoped_temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <numeric>
#include <vector>

using namespace ovra;
using namespace ovra::kernel_impl;

namespace {

// Gives bytes 0, 1, 2 and so on, so a byte's value gives its own offset, wrapping after 255 as
// uint8_t does; tests read a position back from out[0].
std::vector<uint8_t> counting_bytes(size_t n)
{
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

// Copies the bytes into a new core::buffer, so buffer-backed streams work on their own copy and
// never change the caller's vector.
core::ref_ptr<core::buffer> buffer_of(const std::vector<uint8_t>& bytes)
{
    core::ref_ptr<core::buffer> buffer(new core::buffer(static_cast<uint32_t>(bytes.size())));
    std::memcpy(buffer->GetData(), bytes.data(), bytes.size());
    return buffer;
}

// One row of the seek table: where to start, the Seek arguments, and the expected return value and
// Tell afterwards.
struct seek_case {
    int start;
    int offset;
    sys::seek_at origin;
    bool result;
    int position;
};

} // namespace

TEST(MemoryStreams, SeekRulesAreSharedByEveryMemoryStream)
{
    // Against 100 bytes, a target below 0 fails and Tell is expected at 0 even from 50 (50 - 60 =
    // -10); a target past the end succeeds (100 + 10 = 110); end - 100 lands exactly on 0; end +
    // 2147483647 would exceed int, and the expected Tell stays at 2147483647.
    const seek_case cases[] = {
        {0, -5, sys::seek_begin, false, 0},   {0, 10, sys::seek_end, true, 110},
        {50, -60, sys::seek_current, false, 0}, {50, 20, sys::seek_current, true, 70},
        {0, -100, sys::seek_end, true, 0},     {0, 2147483647, sys::seek_end, true, 2147483647},
    };
    auto bytes = counting_bytes(100);
    // Fresh streams for each row, so one row's position cannot leak into the next; the writers
    // only seek here, so bytes is never changed.
    for (const seek_case& c : cases) {
        CReadMemory memory(bytes.data(), 100, nullptr);
        CReadBuffer buffer(buffer_of(bytes));
        CWriteMemory write_memory(bytes.data(), 100, 100);
        CWriteBuffer write_buffer(buffer_of(bytes));
        // The same row goes through IReadData to both readers and then through IWriteData to both
        // writers.
        for (IReadData* stream : std::initializer_list<IReadData*>{&memory, &buffer}) {
            // The result of this positioning seek is not checked; every start in the table lies
            // within 0..100.
            stream->Seek(c.start, sys::seek_begin);
            EXPECT_EQ(stream->Seek(c.offset, c.origin), c.result) << c.offset;
            EXPECT_EQ(stream->Tell(), c.position) << c.offset;
        }
        for (IWriteData* stream : std::initializer_list<IWriteData*>{&write_memory, &write_buffer}) {
            stream->Seek(c.start, sys::seek_begin);
            EXPECT_EQ(stream->Seek(c.offset, c.origin), c.result) << c.offset;
            EXPECT_EQ(stream->Tell(), c.position) << c.offset;
        }
    }
}

// Origins outside the enum, 3 and -1 here, raise core::crush_exception whose text names the class
// that rejected the value.
TEST(MemoryStreams, UnknownSeekOriginIsACrush)
{
    auto bytes = counting_bytes(4);
    CReadMemory memory(bytes.data(), 4, nullptr);
    CWriteBuffer buffer(buffer_of(bytes));
    try {
        memory.Seek(0, static_cast<sys::seek_at>(3));
        // Reached only if Seek returned normally, which fails the test.
        FAIL();
    } catch (const core::crush_exception& e) {
        EXPECT_STREQ(e.what(), "CReadMemory::Seek(): invalid value sys::seek_at encountered.");
    }
    try {
        buffer.Seek(0, static_cast<sys::seek_at>(-1));
        FAIL();
    } catch (const core::crush_exception& e) {
        EXPECT_STREQ(e.what(), "CWriteBuffer::Seek(): invalid value sys::seek_at encountered.");
    }
}

TEST(MemoryStreams, ReadStopsAtTheEnd)
{
    auto bytes = counting_bytes(100);
    CReadBuffer reader(buffer_of(bytes));
    uint8_t out[50] = {};
    // From 80, asking for 50 runs past byte 100: only 20 come back, holding the values 80..99, and
    // the position stops at 100.
    reader.Seek(80, sys::seek_begin);
    EXPECT_EQ(reader.Read(out, 50), 20);
    EXPECT_EQ(out[0], 80);
    EXPECT_EQ(out[19], 99);
    EXPECT_EQ(reader.Tell(), 100);
    EXPECT_EQ(reader.Read(out, 50), 0);

    CReadMemory memory(bytes.data(), 100, nullptr);
    // Seek allows position 110, yet a read there yields nothing.
    memory.Seek(10, sys::seek_end);
    EXPECT_EQ(memory.Read(out, 50), 0);
    memory.Seek(0, sys::seek_begin);
    // A negative count reads nothing and leaves the position where it was.
    EXPECT_EQ(memory.Read(out, -1), 0);
    EXPECT_EQ(memory.Tell(), 0);
}

TEST(MemoryStreams, ReleaseFunctionFreesTheDataWithTheReader)
{
    // Static, so the lambda can set it without a capture; it records the pointer the release
    // function is given.
    static const void* released = nullptr;
    const uint8_t data[3] = {1, 2, 3};
    {
        // The ref_ptr is the only holder; leaving the block drops the last reference, and only
        // then must the release function have run.
        core::ref_ptr<IReadData> reader(
            new CReadMemory(data, 3, [](const void* p) { released = p; }));
        // GetData hands back the caller's own pointer, not a copy.
        EXPECT_EQ(reader->GetData(), data);
        EXPECT_EQ(released, nullptr);
    }
    EXPECT_EQ(released, data);
}

TEST(MemoryStreams, MemoryWriterNeverWritesPastSizeOrLimit)
{
    // size and limit go to the CWriteMemory constructor, seek_to is the position before writing,
    // write the count asked for and expected the count returned.
    struct write_case {
        int size;
        int limit;
        int seek_to;
        int write;
        int expected;
    };
    const write_case cases[] = {
        {10, 4, 0, 10, 4},  // the limit clips
        {10, 20, 0, 16, 10}, // a limit above the size stops at the size
        {10, 4, 6, 3, 0},   // a position past the limit writes nothing
        {10, 10, 50, 3, 0}, // a position past the size is pulled back to it
        {-3, 8, 0, 4, 0},   // a negative size is empty
        {10, -1, 0, 4, 0},
    };
    for (const write_case& c : cases) {
        // The writer starts 8 bytes into 32 bytes of 0xee, so bytes before it and after its
        // written range act as guards that must stay untouched.
        std::vector<uint8_t> memory(32, 0xee);
        CWriteMemory writer(memory.data() + 8, c.size, c.limit);
        writer.Seek(c.seek_to, sys::seek_begin);
        const uint8_t source[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        EXPECT_EQ(writer.Write(source, c.write), c.expected) << c.size << "/" << c.limit;
        // GetSize reports the size clamped at 0, whatever the limit or the write did.
        EXPECT_EQ(writer.GetSize(), std::max(c.size, 0));
        // Where the written bytes end: {10, 4, 0, 10, 4} gives 8 + 0 + 4 = 12, and {10, 10, 50, 3,
        // 0} gives 8 + min(50, 10) + 0 = 18; every byte from there on must still be 0xee.
        const int written_end = 8 + std::min(c.seek_to, std::max(c.size, 0)) + c.expected;
        // Only bytes outside the written span are checked; the written values themselves are not
        // compared.
        for (int i = 0; i < 32; ++i) {
            if (i < 8 || i >= written_end) {
                EXPECT_EQ(memory[i], 0xee) << "byte " << i << " case " << c.size << "/" << c.limit;
            }
        }
    }
}

TEST(MemoryStreams, BufferWriterGrowsTheSharedBufferAndReadersSeeIt)
{
    // The buffer starts empty and is shared by writer and reader, so growth made through one is
    // what the other reports.
    core::ref_ptr<core::buffer> buffer(new core::buffer());
    CWriteBuffer writer(buffer);
    CReadBuffer reader(buffer);
    const auto bytes = counting_bytes(3000);
    // 30 writes of 100 bytes must each report 100, ending at 3000 bytes.
    for (size_t i = 0; i < bytes.size(); i += 100)
        ASSERT_EQ(writer.Write(bytes.data() + i, 100), 100);
    EXPECT_EQ(buffer->GetSize(), 3000u);
    // The reader was built before any write and still reports 3000, so it takes the size from the
    // shared buffer when asked.
    EXPECT_EQ(reader.GetSize(), 3000);
    EXPECT_EQ(std::memcmp(reader.GetData(), bytes.data(), 3000), 0);

    // Overwriting inside keeps the size; a position past the end continues at the end.
    writer.Seek(10, sys::seek_begin);
    const uint8_t marker[2] = {0xaa, 0xbb};
    // Bytes 10 and 11 are overwritten; 11 holds 0xbb and the size stays 3000.
    writer.Write(marker, 2);
    EXPECT_EQ(buffer->GetSize(), 3000u);
    EXPECT_EQ(buffer->GetData()[11], 0xbb);
    // Seeking to 3500 is allowed, but the write lands at 3000: size and Tell become 3002 and byte
    // 3000 holds the marker's first byte.
    writer.Seek(500, sys::seek_end);
    writer.Write(marker, 2);
    EXPECT_EQ(writer.GetSize(), 3002);
    EXPECT_EQ(writer.Tell(), 3002);
    EXPECT_EQ(buffer->GetData()[3000], 0xaa);
}

class FileStreams : public ::testing::Test {
protected:
    std::string WriteDiskFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = _folder / name;
        // The ofstream is a temporary, so it is closed and its bytes flushed at the end of this
        // statement, before the path reaches a reader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return path;
    }

    scoped_os_io _os;
    scoped_temp_folder _folder;
};

TEST_F(FileStreams, ReaderCachesReadsAndNeverPassesTheEnd)
{
    const auto bytes = counting_bytes(200);
    CReadFile reader(WriteDiskFile("data.bin", bytes).c_str());
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.GetSize(), 200);
    // GetData ignores the position: it returns the whole file from byte 0, and a second call gives
    // the same pointer, so the contents are loaded once and kept.
    reader.Seek(150, sys::seek_begin);
    const void* data = reader.GetData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::memcmp(data, bytes.data(), 200), 0);
    EXPECT_EQ(reader.GetData(), data);
    EXPECT_EQ(reader.Tell(), 150);

    uint8_t out[100];
    // From 150 only 50 of the 100 bytes asked for exist; the first holds 150 and the position ends
    // at 200.
    EXPECT_EQ(reader.Read(out, 100), 50);
    EXPECT_EQ(out[0], 150);
    EXPECT_EQ(reader.Tell(), 200);
    // The result of seeking past the end is not checked, only that a read there yields 0.
    reader.Seek(300, sys::seek_begin);
    EXPECT_EQ(reader.Read(out, 10), 0);

    // With caching off, reads still come from the right place: 5 bytes from 20, ending at 25.
    reader.Cache(false);
    reader.Seek(20, sys::seek_begin);
    EXPECT_EQ(reader.Read(out, 5), 5);
    EXPECT_EQ(out[0], 20);
    EXPECT_EQ(reader.Tell(), 25);
}

TEST_F(FileStreams, WriterSizeInTheMiddleKeepsThePosition)
{
    const std::string path = _folder / "out.bin";
    {
        // false starts the file afresh rather than appending.
        CWriteFile writer(path.c_str(), false);
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_EQ(writer.Write("abcdef", 6), 6);
        // Seeking back does not shrink the file: GetSize still reports 6 and leaves Tell at 2, so
        // the next write replaces c and d.
        writer.Seek(2, sys::seek_begin);
        EXPECT_EQ(writer.GetSize(), 6);
        EXPECT_EQ(writer.Tell(), 2);
        EXPECT_EQ(writer.Write("XY", 2), 2);
        EXPECT_TRUE(writer.Flush());
    }
    {
        // true appends, so the one byte goes after the 6 already there.
        CWriteFile appender(path.c_str(), true);
        appender.Write("!", 1);
    }
    CReadFile reader(path.c_str());
    ASSERT_EQ(reader.GetSize(), 7);
    EXPECT_EQ(std::string(static_cast<const char*>(reader.GetData()), 7), "abXYef!");
}

// A rewrite goes to the side and takes the file's name when the writer goes, and only when
// every byte was written: until then, and after a failure, the old file stays whole.
TEST_F(FileStreams, RewriteReplacesTheFileOnlyWhenWhole)
{
    // content opens a fresh reader each time, so it shows what is on disk under path at that
    // moment.
    const std::string path = WriteDiskFile("save.bin", {'o', 'l', 'd'});
    const auto content = [&path] {
        CReadFile reader(path.c_str());
        return std::string(static_cast<const char*>(reader.GetData()), reader.GetSize());
    };
    {
        CWriteFile writer(path.c_str(), false);
        ASSERT_EQ(writer.Write("new", 3), 3);
        // While the writer lives, its bytes have not replaced the file under path.
        EXPECT_EQ(content(), "old");
    }
    // The writer's destruction put the new bytes in place.
    EXPECT_EQ(content(), "new");

    const std::vector<uint8_t> big = counting_bytes(256 * 1024);
    // 256 KiB must be written under a 16 KiB file size limit; the lambda turns a full-length Write
    // into 1 and a short one into 0, and whole is that value.
    const int whole = run_with_file_size_limit(16 * 1024, [&big, &path] {
        CWriteFile writer(path.c_str(), false);
        const int size = static_cast<int>(big.size());
        return writer.Write(big.data(), size) == size ? 1 : 0;
    });
    EXPECT_EQ(whole, 0) << "a write past the full disk reported success";
    // The failed rewrite leaves the previous contents in place.
    EXPECT_EQ(content(), "new");
}

TEST_F(FileStreams, StreamsOverFilesThatDidNotOpenDoNothing)
{
    // The folder missing is never created, so both streams fail to open.
    const std::string missing = _folder / "missing/file.bin";
    CReadFile reader(missing.c_str());
    CWriteFile writer(missing.c_str(), false);
    uint8_t out[4];
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.GetData(), nullptr);
    EXPECT_EQ(reader.Read(out, 4), 0);
    EXPECT_FALSE(reader.Seek(0, sys::seek_begin));
    EXPECT_EQ(reader.Tell(), 0);
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(writer.Write(out, 4), 0);
    EXPECT_EQ(writer.GetSize(), 0);
    EXPECT_FALSE(writer.Flush());
}
