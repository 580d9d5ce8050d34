/*
 * Checks the archive-backed file system made by CreateFileSystem: names stored in the pak are
 * found whatever their letter case or separator and are read-only, while other names go to the
 * disk, where letter case is forgiven as well. Archives are built with build_pak, damaged on
 * purpose with the pak_forge helpers, written into a temporary folder and opened through the
 * fixture, which holds the manager and sends log lines to a recording log the tests inspect.
 * Damage to the archive as a whole must stop start-up with a crush_exception and leave no manager;
 * damage to one entry only makes that entry's read return null with a warning.
 */
#include "core/report.h"
#include "engine_cells.h"
#include "kernel/file_system/file_system_manager.h"
#include "kernel/file_system/impl/pak_writer.h"
#include "pak_forge.h"
#include "recording_log.h"
#include "scoped_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>

using namespace ovra;
using namespace ovra::kernel_impl;

namespace {

// The index key of a default FileSystemDesc, so archives built here match the file systems the
// fixture creates.
const std::string key = FileSystemDesc{}._index_key;

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// A fixed seed gives the same bytes every run; random bytes barely compress, unlike the repetitive
// XML below, so the archive holds both kinds of content.
std::vector<uint8_t> noise(size_t n)
{
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// 200 near-identical elements give a long, highly repetitive text.
std::string repeated_xml()
{
    std::string xml = "<ResourceScript>";
    for (int i = 0; i < 200; ++i)
        xml += "<Texture alias=\"t" + std::to_string(i) + "\" file=\"a.png\"/>";
    return xml + "</ResourceScript>";
}

const std::string graphics_xml = repeated_xml();
const std::vector<uint8_t> noise_bin = noise(5000);

// Three entries: a nested name, one written with a backslash and mixed case, and an empty file.
std::vector<uint8_t> sample_pak()
{
    return build_pak({{"settings/graphics.xml", bytes_of(graphics_xml)},
                      {"Textures\\Noise.bin", noise_bin},
                      {"empty.txt", {}}},
                     key);
}

// Reads exactly GetSize bytes into a string; the tests pass fresh readers, still at position 0.
std::string text_of(const core::ref_ptr<IReadData>& reader)
{
    std::string text(static_cast<size_t>(reader->GetSize()), '\0');
    reader->Read(text.data(), reader->GetSize());
    return text;
}

// Throws rather than falling back, so a name missing from the index fails the test instead of
// damaging the wrong entry.
forged_entry& entry_named(std::vector<forged_entry>& entries, const std::string& name)
{
    for (auto& e : entries)
        if (e.name == name)
            return e;
    throw std::runtime_error("no entry " + name);
}

} // namespace

class PakFileSystem : public ::testing::Test {
protected:
    // Destroys a file system a test left open; the body runs before members are destroyed, so the
    // log cell, _os and the temporary folder still exist during teardown.
    ~PakFileSystem() override
    {
        if (_manager.IsValid())
            _manager->Destroy();
    }

    std::string Path(const std::string& name) const { return _folder / name; }

    void WriteDisk(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    // Writes the archive to data.pak in the temporary folder, replacing any earlier one, then
    // opens it.
    IFileSystem* Open(const std::vector<uint8_t>& pak)
    {
        std::ofstream(Path("data.pak"), std::ios::binary)
            .write(reinterpret_cast<const char*>(pak.data()), static_cast<long>(pak.size()));
        return OpenNamed(Path("data.pak"));
    }

    // The new file system is kept in _manager; required becomes _pak_required, which decides
    // whether a missing archive stops start-up.
    IFileSystem* OpenNamed(const std::string& pak_name, bool required = false)
    {
        FileSystemDesc desc;
        desc._use_pak = true;
        desc._pak_name = pak_name;
        desc._pak_required = required;
        desc._folder_mode = 2;
        _manager = CreateFileSystem(desc);
        return _manager->GetFileSystem()._ptr;
    }

    // Returns the crush text from opening the archive, or no crush if it opened; every crush
    // caught here must also come from the pak file system source named below.
    std::string CrashText(const std::vector<uint8_t>& pak)
    {
        try {
            Open(pak);
        } catch (const core::crush_exception& e) {
            EXPECT_EQ(e.file(), "src/kernel/file_system/impl/pak_filesystem_impl");
            return e.what();
        }
        return "no crush";
    }

    // _log is declared before _log_cell, so it is built first and outlives the cell that hands it
    // out as the ILog.
    recording_log _log;
    scoped_os_io _os;
    scoped_cell<ILog> _log_cell{&_log};
    scoped_temp_folder _folder;
    core::singleton_ref<IFileSystemManager> _manager;
};

TEST_F(PakFileSystem, ServesArchivedNamesInAnyCaseAndOtherNamesFromDisk)
{
    WriteDisk("packed/settings/graphics.xml", graphics_xml);
    WriteDisk("packed/Textures/Noise.bin", std::string(noise_bin.begin(), noise_bin.end()));
    WriteDisk("packed/empty.txt", "");
    WriteDisk("Disk/Mixed.Case", "from disk");
    // The archive is built from the files just written under packed, so the same bytes exist
    // archived and on disk; the relative names read below are found in the archive.
    IFileSystem* fs = Open(build_pak(read_pak_folder(Path("packed")), key));

    // A backslash and other letter case still find settings/graphics.xml.
    auto xml = fs->ReadFile("Settings\\Graphics.xml");
    ASSERT_TRUE(xml);
    EXPECT_EQ(text_of(xml), graphics_xml);
    auto noise_reader = fs->ReadFile("TEXTURES/noise.BIN");
    ASSERT_TRUE(noise_reader);
    // Compares the 5000 bytes straight from GetData with the original noise.
    EXPECT_EQ(std::vector<uint8_t>(static_cast<const uint8_t*>(noise_reader->GetData()),
                                   static_cast<const uint8_t*>(noise_reader->GetData()) + 5000),
              noise_bin);
    auto empty = fs->ReadFile("empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetSize(), 0);

    // Not in the archive, so it is read from disk under its absolute path.
    auto disk = fs->ReadFile(Path("Disk/Mixed.Case").c_str());
    ASSERT_TRUE(disk);
    EXPECT_EQ(text_of(disk), "from disk");
}

// Names are written for file systems that ignore case: on disk a name that is not there as
// written finds the file that differs only in letter case, folders included; one written
// exactly wins over its other-case twins.
TEST_F(PakFileSystem, DiskNamesDifferingOnlyInCaseFindTheFile)
{
    WriteDisk("Disk/Mixed.Case", "mixed");
    WriteDisk("Disk/twin.txt", "lower twin");
    WriteDisk("Disk/TWIN.txt", "upper twin");
    // absent.pak does not exist, so every name here goes to the disk.
    IFileSystem* fs = OpenNamed(Path("absent.pak"));
    // text is what reading must give; null means both Exists and ReadFile must fail.
    const struct {
        const char* name;
        const char* text; // null: not found
    } cases[] = {
        {"Disk/Mixed.Case", "mixed"}, {"disk/mixed.case", "mixed"},
        {"DISK/MIXED.CASE", "mixed"}, {"disk/./Mixed.case", "mixed"},
        {"disk/twin.txt", "lower twin"}, {"disk/TWIN.txt", "upper twin"},
        {"disk/Twin.txt", "upper twin"}, // the first in name order
        {"disk/mixed.cas", nullptr},     {"disks/mixed.case", nullptr},
        {"disk/mixed.case/x", nullptr},
    };
    // For disk/Twin.txt neither twin matches as written, and TWIN.txt wins because T sorts before
    // t in byte order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = Path(c.name);
        EXPECT_EQ(fs->Exists(name.c_str()), c.text != nullptr);
        const auto reader = fs->ReadFile(name.c_str());
        // Both sides are wrapped in optional, so a missing reader and a wrong text fail the same
        // comparison.
        EXPECT_EQ(reader ? std::optional(text_of(reader)) : std::nullopt,
                  c.text ? std::optional<std::string>(c.text) : std::nullopt);
    }
    // The failed lookup logs this warning with the name as given, here an absolute path.
    const std::string missing = Path("disk/mixed.cas");
    EXPECT_TRUE(_log.HasWarning("File system: fail read file " + missing +
                                " from disk - file don't exist."));
    // Relative names resolve against the current folder, as the data's names do.
    const std::filesystem::path previous = std::filesystem::current_path();
    // A relative name is looked up from the current folder, so the temporary folder is made
    // current for one read and the previous folder is put back right after.
    std::filesystem::current_path(_folder.path());
    EXPECT_EQ(text_of(fs->ReadFile("DISK/mixed.CASE")), "mixed");
    std::filesystem::current_path(previous);
}

TEST_F(PakFileSystem, ArchivedNamesAreReadOnlyAndOtherNamesActOnDisk)
{
    WriteDisk("old.txt", "old content");
    IFileSystem* fs = Open(sample_pak());
    const std::string old_file = Path("old.txt"), new_file = Path("new.txt");

    // Archived lookups ignore case; such a name cannot be reset or written, and each refusal logs
    // its own warning.
    EXPECT_TRUE(fs->Exists("settings/GRAPHICS.xml"));
    EXPECT_TRUE(fs->IsPacked("settings/GRAPHICS.xml"));
    EXPECT_FALSE(fs->ResetFile("settings/graphics.xml"));
    EXPECT_TRUE(_log.HasWarning("File system: fail reset file settings/graphics.xml - file in pak."));
    EXPECT_FALSE(fs->WriteFile("Settings\\Graphics.xml", false));
    EXPECT_TRUE(_log.HasWarning(
        "File system: fail write file Settings\\Graphics.xml to pak - not supported."));

    EXPECT_TRUE(fs->Exists(old_file.c_str()));
    EXPECT_FALSE(fs->IsPacked(old_file.c_str()));
    EXPECT_FALSE(fs->Exists(new_file.c_str()));
    // ResetFile empties a disk file to 0 bytes and creates a name that is not yet there.
    EXPECT_TRUE(fs->ResetFile(old_file.c_str()));
    EXPECT_TRUE(fs->Exists(old_file.c_str()));
    EXPECT_EQ(std::filesystem::file_size(old_file), 0u);
    EXPECT_TRUE(fs->ResetFile(new_file.c_str()));
    EXPECT_TRUE(fs->Exists(new_file.c_str()));

    // The first write starts the file afresh and the second appends, giving abcd.
    fs->WriteFile(new_file.c_str(), false)->Write("ab", 2);
    fs->WriteFile(new_file.c_str(), true)->Write("cd", 2);
    EXPECT_EQ(text_of(fs->ReadFile(new_file.c_str())), "abcd");
    // A name inside a folder that does not exist can be neither written nor reset.
    EXPECT_FALSE(fs->WriteFile(Path("no/such/folder.txt").c_str(), false));
    EXPECT_FALSE(fs->ResetFile(Path("no/such/folder.txt").c_str()));
}

TEST_F(PakFileSystem, EmptyNamesAndNullSourcesAreRefusedWithAWarning)
{
    IFileSystem* fs = Open(sample_pak());
    // Null and empty names are treated alike; the log is cleared each round, so exactly nine
    // lines, one per call, must appear in call order.
    for (const char* name : {static_cast<const char*>(nullptr), ""}) {
        _log.lines.clear();
        EXPECT_FALSE(fs->Exists(name));
        EXPECT_FALSE(fs->IsPacked(name));
        EXPECT_FALSE(fs->ResetFile(name));
        EXPECT_FALSE(fs->ReadFile(name));
        EXPECT_FALSE(fs->WriteFile(name, true));
        EXPECT_FALSE(fs->ReadMemory(nullptr, 4, nullptr));
        EXPECT_FALSE(fs->ReadBuffer(nullptr));
        EXPECT_FALSE(fs->WriteMemory(nullptr, 4, 4));
        EXPECT_FALSE(fs->WriteBuffer(nullptr));
        // Each text must match exactly, spacing included.
        const char* expected[] = {
            "File system: fail check file existence - empty file name.",
            "File system: fail check file is packed - empty file name.",
            "File system: fail reset file - empty file name.",
            "File system : fail read file - empty file name.",
            "File system: fail write file - empty file name.",
            "File system: fail read from memory - error when opening.",
            "File system: fail read from buffer - error when opening.",
            "File system: fail write to memory - error when opening.",
            "File system: fail write to buffer - error when opening.",
        };
        ASSERT_EQ(_log.lines.size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i)
            EXPECT_EQ(_log.lines[i].text, expected[i]);
    }
}

TEST_F(PakFileSystem, MissingArchiveMeansDiskOnly)
{
    WriteDisk("settings/graphics.xml", "disk copy");
    IFileSystem* fs = OpenNamed(Path("absent.pak"));
    // When the archive is not required, its absence is only logged and the file system still
    // opens.
    EXPECT_TRUE(_log.Has(4, "File system: pak file " + Path("absent.pak") +
                                " not found, work without it."));
    EXPECT_FALSE(fs->IsPacked("settings/graphics.xml"));
    EXPECT_EQ(text_of(fs->ReadFile(Path("settings/graphics.xml").c_str())), "disk copy");
}

// A program whose data is all in the archive says where it looked for it; a name that is no
// regular file (a named pipe would keep the start waiting for a writer) is never opened.
TEST_F(PakFileSystem, AnArchiveThatIsMissingOrNoFileStopsAStartThatNeedsIt)
{
    const std::string name = Path("data.pak");
    // Each row plants something at data.pak before opening: nothing, a named pipe, or a folder; a
    // pipe stops start-up even with required false, while a missing file stops it only because
    // required is true.
    const struct {
        const char* what;
        bool required;
        void (*plant)(const std::string& path);
        std::string text;
    } cases[] = {
        {"missing, needed", true, [](const std::string&) {},
         "The game's data file is missing. It was looked for as\n" + name +
             "\nInstall the game again, or start it from the folder that holds it."},
        {"a named pipe", false, [](const std::string& path) { mkfifo(path.c_str(), 0600); },
         "File system: pak file " + name + " is not a regular file."},
        {"a folder, needed", true,
         [](const std::string& path) { std::filesystem::create_directory(path); },
         "File system: pak file " + name + " is not a regular file."},
    };
    for (const auto& c : cases) {
        // Clears whatever the previous row left at the path.
        std::filesystem::remove_all(name);
        c.plant(name);
        std::string text = "no crush";
        try {
            OpenNamed(name, c.required);
        } catch (const core::crush_exception& e) {
            text = e.what();
        }
        EXPECT_EQ(text, c.text) << c.what;
        // After any of these crushes no manager is left.
        EXPECT_FALSE(_manager.IsValid()) << c.what;
    }
}

TEST_F(PakFileSystem, DamagedArchivesStopStartUp)
{
    const std::vector<uint8_t> good = sample_pak();
    const std::string name = Path("data.pak");
    const std::string not_valid = "File system: pak file " + name + " is not valid pak.";
    const std::string bad_version = "File system: pak file " + name + " has invalid version.";
    const std::string corrupted = "File system: pak file " + name + " is corrupted.";

    // The good archive's index parsed back, then serialized again into two damaged forms.
    auto entries = read_forged_index(good, key);
    std::vector<uint8_t> runaway_name = serialize_index(entries);
    // Drops the zero after the last name, so its text runs to the end of the index.
    runaway_name.pop_back(); // the last name has no terminator
    std::vector<uint8_t> short_count = serialize_index(entries);
    // The count at the front claims one entry more than follows it.
    write_u32le(short_count.data(), static_cast<uint32_t>(entries.size() + 1));
    std::vector<uint8_t> bad_magic = good, version_2 = good, flipped = good;
    // Byte 0 changes the magic, byte 4 is the version, and a bit of the third-to-last byte is
    // flipped inside the enciphered index block that ends the archive.
    bad_magic[0] = 'X';
    version_2[4] = 2;
    flipped[flipped.size() - 3] ^= 0x40;
    // Cutting 5 bytes from the end removes the tail of the index block.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 5);
    std::vector<uint8_t> index_offset_outside = good;
    // Byte 8 holds the index offset; this points it far beyond the file.
    write_u32le(index_offset_outside.data() + 8, 0xfffffff0u);

    // A non-zero stated size in replace_index writes a false inflated size into the block header,
    // either far too large or one byte less than the serialized index; the last row builds with
    // another key than the one the file system reads with.
    const struct {
        const char* what;
        std::vector<uint8_t> pak;
        std::string text;
    } cases[] = {
        {"bad magic", bad_magic, not_valid},
        {"too short for a magic", {'Q', 'U'}, not_valid},
        {"version 2", version_2, bad_version},
        {"truncated index", truncated, corrupted},
        {"enciphered byte changed", flipped, corrupted},
        {"index offset outside", index_offset_outside, corrupted},
        {"name runs past the index", replace_index(good, runaway_name, key), corrupted},
        {"fewer entries than counted", replace_index(good, short_count, key), corrupted},
        {"stated size far too large",
         replace_index(good, serialize_index(entries), key, 0xfffffff0u), corrupted},
        {"stated size one short",
         replace_index(good, serialize_index(entries), key,
                       static_cast<uint32_t>(serialize_index(entries).size() - 1)),
         corrupted},
        {"wrong index key", build_pak({{"a.txt", bytes_of("a")}}, "OtherResource"), corrupted},
    };
    for (const auto& c : cases) {
        // CrashText opens each row through the fixture, so each row overwrites data.pak.
        EXPECT_EQ(CrashText(c.pak), c.text) << c.what;
        EXPECT_FALSE(_manager.IsValid()) << c.what;
    }
}

TEST_F(PakFileSystem, DamagedEntriesGiveNullAndAWarning)
{
    const std::vector<uint8_t> good = sample_pak();
    const auto entries = read_forged_index(good, key);
    const std::string xml = "settings/graphics.xml", bin = "textures/noise.bin";

    // Each damage function changes one field of the named entry's index record; the archive is
    // rebuilt with that index and the entries' data left as it was: _size one above or below the
    // real inflated size, _packed_size of 3 below the block header, or sizes and offsets that
    // reach past the file.
    const struct {
        const char* what;
        std::string name;
        void (*damage)(SPakEntry&);
        std::string warning;
    } cases[] = {
        {"inflates one byte short", xml, [](SPakEntry& e) { e._size += 1; },
         "File system: error unpacking file settings/graphics.xml."},
        {"inflates one byte long", xml, [](SPakEntry& e) { e._size -= 1; },
         "File system: error unpacking file settings/graphics.xml."},
        {"stored size below the header", xml, [](SPakEntry& e) { e._packed_size = 3; },
         "File system: error read file settings/graphics.xml from pak."},
        {"stored size past the end", xml, [](SPakEntry& e) { e._packed_size = 0x7fffffff; },
         "File system: error read file settings/graphics.xml from pak."},
        {"size beyond any inflation", xml, [](SPakEntry& e) { e._size = 0xfffffff0u; },
         "File system: error unpacking file settings/graphics.xml."},
        {"stored data past the end", bin, [](SPakEntry& e) { e._size = 0x7ffffff0; },
         "File system: error read file textures/noise.bin from pak."},
        {"offset past the end", bin, [](SPakEntry& e) { e._offset = 0x7ffffff0; },
         "File system: error read file textures/noise.bin from pak."},
    };
    for (const auto& c : cases) {
        // A fresh copy each row, so only one entry is damaged at a time.
        auto damaged = entries;
        c.damage(entry_named(damaged, c.name).entry);
        IFileSystem* fs = Open(replace_index(good, serialize_index(damaged), key));
        // Clears the lines logged while opening, so only the read's warning is looked for.
        _log.lines.clear();
        EXPECT_FALSE(fs->ReadFile(c.name.c_str())) << c.what;
        EXPECT_TRUE(_log.HasWarning(c.warning)) << c.what;
        // The undamaged empty.txt still reads, so the damage stays with its own entry.
        EXPECT_TRUE(fs->ReadFile("empty.txt")) << c.what;
        // Destroys this file system before the next row opens a new one over the same data.pak.
        _manager->Destroy();
    }
}

TEST_F(PakFileSystem, OverlongNamesInTheIndexAreLeftOutWithAWarning)
{
    auto entries = read_forged_index(sample_pak(), key);
    // A copy of the first entry under a 1024-character name, put first in the index and pointing
    // at the same data.
    forged_entry overlong = entries.front();
    overlong.name = std::string(1024, 'a');
    entries.insert(entries.begin(), overlong);
    IFileSystem* fs = Open(replace_index(sample_pak(), serialize_index(entries), key));
    // Opening still succeeds with GetCount(2) at exactly 1, the overlong name is not in the
    // archive, and the entries after it still load.
    EXPECT_EQ(_log.GetCount(2), 1);
    EXPECT_FALSE(fs->IsPacked(overlong.name.c_str()));
    EXPECT_EQ(text_of(fs->ReadFile("settings/graphics.xml")), graphics_xml);
}

TEST(PakWriter, RefusesNamesThatOnlyDifferInCaseOrSeparator)
{
    // Each pair names one archived file once letter case and separator are ignored, so build_pak
    // must throw.
    const std::vector<std::vector<pak_input_file>> clashes = {
        {{"Settings/Graphics.xml", bytes_of("a")}, {"settings/graphics.xml", bytes_of("b")}},
        {{"textures/a.png", bytes_of("a")}, {"textures\\a.png", bytes_of("b")}},
    };
    for (const auto& files : clashes)
        EXPECT_THROW(build_pak(files, key), std::runtime_error) << files[1].name;
    // A shared prefix is no clash.
    EXPECT_NO_THROW(build_pak({{"a/b.txt", bytes_of("a")}, {"a/bb.txt", bytes_of("b")}}, key));
}
