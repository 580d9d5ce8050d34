/*
 * Tests how CXmlFile loads, parses, selects, prints and saves documents through a real file system
 * and the real OS services. The fixture packs one settings file into data.pak in a temporary
 * folder, creates a file system that reads that pak, and puts it in the IFileSystem cell; the
 * tests reach it through kernel::file_system. Warnings go to a recording log, so tests can check
 * their exact text and how many were logged.
 */
#include "child_process.h"
#include "core/buffer.h"
#include "engine_cells.h"
#include "kernel/file_system/file_system_manager.h"
#include "kernel/file_system/impl/pak_writer.h"
#include "recording_log.h"
#include "scoped_temp_folder.h"
#include "xml/xml_file.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ovra;

class XmlFile : public ::testing::Test {
protected:
    XmlFile()
    {
        const std::string text = "<Settings><Graphics mode=\"3\"/></Settings>";
        // The pak is built with the index key of a default FileSystemDesc, which the desc below
        // leaves unchanged, so the manager reads the pak with the key it was built with.
        const auto pak = kernel_impl::build_pak(
            {{"settings/game.xml", {text.begin(), text.end()}}}, FileSystemDesc{}._index_key);
        std::ofstream(_folder / "data.pak", std::ios::binary)
            .write(reinterpret_cast<const char*>(pak.data()), static_cast<long>(pak.size()));
        FileSystemDesc desc;
        desc._use_pak = true;
        desc._pak_name = _folder / "data.pak";
        desc._folder_mode = 2;
        _manager = kernel_impl::CreateFileSystem(desc);
        core::accessor<IFileSystem>::Fill(_manager->GetFileSystem());
    }
    ~XmlFile() override
    {
        // The cell is cleared before the manager is destroyed, so it never points at a destroyed
        // file system.
        core::accessor<IFileSystem>::Clear();
        _manager->Destroy();
    }

    // Prints the document into an in-memory buffer and returns its bytes as a string; a document
    // with nothing in it gives "".
    std::string Written(const CXmlFile& file)
    {
        core::ref_ptr<core::buffer> buffer(new core::buffer());
        file.WriteData(kernel::file_system->WriteBuffer(buffer));
        return {reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize()};
    }

    // Members are destroyed in reverse order: the temporary folder goes last, and the log cell is
    // cleared before the log it points at is gone.
    scoped_temp_folder _folder;
    recording_log _log;
    scoped_cell<ILog> _log_cell{&_log};
    scoped_os_io _os;
    core::singleton_ref<kernel_impl::IFileSystemManager> _manager;
};

TEST_F(XmlFile, LoadsThroughTheArchiveAndTheDisk)
{
    // The path differs in case and separator from "settings/game.xml" in the pak, yet the test
    // expects the pak entry to be found.
    core::ref_ptr<CXmlFile> packed(new CXmlFile("Settings\\Game.xml", false));
    EXPECT_EQ(packed->SelectNode("Settings/Graphics").GetInt("mode", 0), 3);

    std::ofstream(_folder / "disk.xml") << "<Root><Value v=\"7\"/></Root>";
    core::ref_ptr<CXmlFile> disk(new CXmlFile());
    EXPECT_TRUE(disk->Load(_folder / "disk.xml"));
    EXPECT_EQ(disk->SelectNode("Root/Value").GetInt("v", 0), 7);

    // A failed load warns with the full path and keeps the document loaded before it, as the next
    // check shows.
    EXPECT_FALSE(disk->Load(_folder / "absent.xml"));
    EXPECT_TRUE(_log.HasWarning("Error: failed to open xml file '" + _folder / "absent.xml" + "'!"));
    EXPECT_EQ(disk->SelectNode("Root/Value").GetInt("v", 0), 7);
}

TEST_F(XmlFile, ParseErrorsAreWarnedAndReturnFalse)
{
    // The <Open> on row 2 is never closed, so the parser fails at the </Root> on row 3.
    std::ofstream(_folder / "broken.xml") << "<Root>\n  <Open>\n</Root>";
    core::ref_ptr<CXmlFile> file(new CXmlFile());
    EXPECT_FALSE(file->Load(_folder / "broken.xml"));
    ASSERT_EQ(_log.lines.size(), 1u);
    EXPECT_EQ(_log.lines[0].kind, 2);
    const std::string& warning = _log.lines[0].text;
    EXPECT_NE(warning.find("'" + _folder / "broken.xml" + "'"), std::string::npos) << warning;
    EXPECT_NE(warning.find("Error reading end tag."), std::string::npos) << warning;
    EXPECT_NE(warning.find("(row 3, column"), std::string::npos) << warning;

    // An unclosed element, an unfinished entity, empty text and null all fail. Only the empty
    // cases warn, and that warning still names broken.xml, the path kept from the failed Load.
    EXPECT_FALSE(file->SetText("<a>"));
    EXPECT_FALSE(file->SetText("<a>text &"));
    EXPECT_FALSE(file->SetText(""));
    EXPECT_FALSE(file->SetText(nullptr));
    EXPECT_TRUE(_log.HasWarning("Error: xml '" + _folder / "broken.xml" +
                                "' - failed to set data because it's empty!"));
    EXPECT_FALSE(file->SetData(nullptr));
    // After these failures, no document is left to select from.
    EXPECT_FALSE(file->SelectNode("a").IsValid());
}

// TinyXML's parser recurses once per level: a deep document is refused before it runs.
TEST_F(XmlFile, ADocumentNestedTooDeepIsAParseError)
{
    // Root is level 1, so the 255th <Layer> reaches level 256 and the 256th reaches 257. Each
    // "<Layer>" is 7 characters long, so that one starts on row 2 at column 255 × 7 + 1 = 1786.
    std::string deep = "<Root>\n";
    for (int i = 0; i < 40000; ++i)
        deep += "<Layer>";
    core::ref_ptr<CXmlFile> file(new CXmlFile());
    EXPECT_FALSE(file->SetText(deep.c_str()));
    EXPECT_TRUE(_log.HasWarning("Error: xml '' - Elements nested deeper than 256 (row 2, column 1786)."));
    EXPECT_FALSE(file->SelectNode("Root").IsValid());

    // A refused text leaves the file able to parse the next one; "//Layer" finds both nested
    // Layers.
    EXPECT_TRUE(file->SetText("<Root><Layer><Layer/></Layer></Root>"));
    EXPECT_EQ(file->SelectNodes("//Layer").GetCount(), 2u);
}

TEST_F(XmlFile, ReadsStreamsWithoutATerminatingZero)
{
    const char bytes[] = "<A b=\"1\"/>garbage";
    // 10 bytes cover exactly <A b="1"/>, so the parse must stop at the given length, with no zero
    // byte after it; "garbage" is never read.
    auto stream = kernel::file_system->ReadMemory(bytes, 10, nullptr);
    core::ref_ptr<CXmlFile> file(new CXmlFile(stream));
    EXPECT_EQ(file->SelectNode("A").GetInt("b", 0), 1);

    std::ofstream(_folder / "s.xml") << "<S v=\"2\"/>";
    // SetData replaces the document with one parsed from a stream read from disk.
    EXPECT_TRUE(file->SetData(kernel::file_system->ReadFile((_folder / "s.xml").c_str())));
    EXPECT_EQ(file->SelectNode("S").GetInt("v", 0), 2);
}

TEST_F(XmlFile, BuildsPrintsAndSavesDocuments)
{
    core::ref_ptr<CXmlFile> file(new CXmlFile());
    // An empty document writes nothing and reports false.
    EXPECT_FALSE(file->WriteData(kernel::file_system->WriteBuffer(
        core::ref_ptr<core::buffer>(new core::buffer()))));
    EXPECT_EQ(Written(*file), "");

    CXmlNode root = file->CreateRoot("Options");
    ASSERT_TRUE(root.IsValid());
    CXmlNode sound = file->AppendNode(root, "Sound");
    sound.SetInt("volume", 80);
    sound.SetBool("mute", false);
    file->AppendNode(root, "Video");
    // Appending under an invalid node gives an invalid node and adds nothing, as the printed
    // output shows.
    EXPECT_FALSE(file->AppendNode(CXmlNode(), "Loose").IsValid());
    // The printer indents by four spaces, writes the bool false as "0" and closes empty elements
    // with " />".
    EXPECT_EQ(Written(*file), "<?xml version=\"1.0\" ?>\n"
                              "<Options>\n"
                              "    <Sound volume=\"80\" mute=\"0\" />\n"
                              "    <Video />\n"
                              "</Options>\n");

    const std::string path = _folder / "options.xml";
    EXPECT_TRUE(file->Save(path.c_str()));
    core::ref_ptr<CXmlFile> reloaded(new CXmlFile(path, false));
    EXPECT_EQ(reloaded->SelectNodes("Options/*").GetCount(), 2u);
    reloaded->SelectNode("Options/Sound").SetInt("volume", 10);
    // Save with no path writes back to the path the file was loaded from, as the reload below
    // shows.
    EXPECT_TRUE(reloaded->Save());
    EXPECT_EQ(CXmlFile(path, false).SelectNode("//Sound").GetInt("volume", 0), 10);
}

// A save or a write that cannot finish says so, and a save leaves the old file as it was.
TEST_F(XmlFile, FailedWritesReportFalse)
{
    core::ref_ptr<CXmlFile> file(new CXmlFile());
    CXmlNode root = file->CreateRoot("Profiles");
    // Each of the 2000 Profile elements carries a 20-character name, so the printed document is
    // far larger than the 4096-byte limit below.
    for (int i = 0; i < 2000; ++i)
        file->AppendNode(root, "Profile").SetString("name", std::string(20, 'x'));

    const std::string path = _folder / "profiles.xml";
    std::ofstream(path) << "<Profiles/>";
    // The save runs in a forked child so the size limit never touches the test process; the
    // child's result is 1 only when Save reported success.
    EXPECT_EQ(run_with_file_size_limit(4096, [&] { return file->Save(path.c_str()) ? 1 : 0; }),
              0);
    // The old file on disk is still the one-element document it was.
    EXPECT_EQ(CXmlFile(path, false).SelectNodes("Profiles/*").GetCount(), 0u);
    // A path through a folder that does not exist fails as well.
    EXPECT_FALSE(file->Save((_folder / "missing/profiles.xml").c_str()));

    char small[16];
    // A 16-byte memory target cannot hold the document, so WriteData reports false.
    EXPECT_FALSE(file->WriteData(kernel::file_system->WriteMemory(small, 16, 16)));
}
