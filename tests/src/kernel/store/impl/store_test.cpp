/*
 * Tests where the store puts the save folder for each mode, with the application-data folder
 * pointed at a fresh temporary folder through XDG_DATA_HOME. SetUp creates the OS services and
 * fills the io accessor. Store builds a store from a mode and two sub-folder names and publishes
 * it. TearDown destroys the store, then the OS services. Failures are crashes, read back as
 * exception text.
 */
#include "scoped_temp_folder.h"

#include "core/accessors.h"
#include "core/report.h"
#include "engine/engine_desc.h"
#include "kernel/store.h"
#include "os/os_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// OS services over an empty application-data folder, and a store made on demand.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The variable is set before the OS services are made, so the services made next see it.
        _data_home.emplace("XDG_DATA_HOME", _work.path().c_str());
        _os = ovra::os_impl::CreateOsServices();
        ovra::os::io.Fill(_os->GetIo());
    }
    void TearDown() override
    {
        if (_store._ptr)
            _store->Destroy();
        ovra::kernel::store.Clear();
        _os->Destroy();
        ovra::os::io.Clear();
    }

    ovra::IStore& Store(int mode, const char* in_exec, const char* in_work)
    {
        ovra::StoreDesc desc;
        desc._mode = mode;
        desc._store_folder_in_exec = in_exec;
        desc._store_folder_in_work = in_work;
        _store = ovra::kernel_impl::CreateStore(desc);
        ovra::kernel::store.Fill(_store->GetStore());
        // The store is returned through the accessor, the way other code reaches it.
        return *ovra::kernel::store.get();
    }

    static std::string ExecFolder() { return ovra::os::io->GetExecFolder(); }

    // Text of the crash that a call ends in; empty when it returned.
    template <class Call>
    static std::string CrashOf(Call call)
    {
        try {
            call();
        } catch (const ovra::core::crush_exception& e) {
            return e.what();
        }
        return {};
    }

    scoped_temp_folder _work;
    std::optional<scoped_env> _data_home;
    ovra::core::singleton_ref<ovra::os_impl::IOsServicesProvider> _os;
    ovra::core::singleton_ref<ovra::kernel_impl::IStoreManager> _store;
};

TEST_F(StoreTest, ApplicationDataModeCreatesTheSubFolder)
{
    // In mode 1 the work sub-folder is made below application data, nested levels included, and
    // the path ends with a separator.
    ovra::IStore& store = Store(1, "Save", "Quor/Tessaron2");
    const std::string folder = store.GetSaveFolder();
    EXPECT_EQ(folder, _work / "Quor/Tessaron2/");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(StoreTest, RemovableModeOnAFixedDiskChoosesApplicationData)
{
    // The test's premise needs a writable program folder on a fixed disk; there mode 3 picks
    // application data.
    ASSERT_TRUE(ovra::os::io->IsFolderWritable(ExecFolder().c_str()));
    ASSERT_FALSE(ovra::os::io->IsRemovableDrive(ExecFolder().c_str()));
    EXPECT_EQ(std::string(Store(3, "Save", "Quor/Tessaron2").GetSaveFolder()),
              _work / "Quor/Tessaron2/");
}

TEST_F(StoreTest, NoUsableFolderIsACrash)
{
    // An application-data folder inside the program-files folder is never usable, and on a
    // fixed disk the program folder is not a choice.
    _data_home.emplace("XDG_DATA_HOME", ovra::os::io->GetAppsFolder());
    EXPECT_EQ(CrashOf([&] { Store(3, "Save", "Quor/Tessaron2").GetSaveFolder(); }),
              std::string("File system: no available save folder. The game keeps its players "
                          "below '") +
                  ovra::os::io->GetAppsFolder() + "', which cannot be written.");
}

TEST_F(StoreTest, ProgramFolderModes)
{
    // An empty sub-folder is the program folder itself, with the separator the folder
    // creation adds.
    EXPECT_EQ(std::string(Store(0, "", "Work").GetSaveFolder()), ExecFolder() + "/");
    _store->Destroy();

    // Mode 2 takes a writable program folder.
    const std::string sub = "store-test-" + std::to_string(getpid());
    // The sub-folder name carries the process id so parallel runs do not collide, and it is
    // removed afterwards because it sits in the real program folder.
    EXPECT_EQ(std::string(Store(2, sub.c_str(), "Work").GetSaveFolder()),
              ExecFolder() + "/" + sub + "/");
    fs::remove_all(ExecFolder() + "/" + sub);
}

TEST_F(StoreTest, TheFolderIsMadeOnceWhateverModeLaterCallsPass)
{
    ovra::IStore& store = Store(1, "Save", "Quor");
    // The first call fixes the folder, and later known modes return the same pointer; an unknown
    // mode still crashes.
    const char* first = store.GetSaveFolder();
    EXPECT_EQ(store.GetSaveFolder(1), first);
    EXPECT_EQ(store.GetSaveFolder(0), first);
    EXPECT_EQ(std::string(store.GetSaveFolder(3)), _work / "Quor/");
    EXPECT_EQ(CrashOf([&] { store.GetSaveFolder(7); }),
              "File system: unknown save folder location.");
}

TEST_F(StoreTest, UnknownModeAndUncreatableFolderAreCrashes)
{
    // Modes 4 and -1, just outside 0 to 3, give the same crash.
    for (int mode : {4, -1}) {
        EXPECT_EQ(CrashOf([&] { Store(mode, "Save", "Quor").GetSaveFolder(); }),
                  "File system: unknown save folder location.")
            << mode;
        _store->Destroy();
    }
    // A plain file where the first folder level should be makes creation fail with Not a
    // directory; the crash text names the failing call.
    std::ofstream(_work / "Quor") << "a file where the folder goes";
    EXPECT_EQ(CrashOf([&] { Store(1, "Save", "Quor/Tessaron2").GetSaveFolder(); }),
              "The save folder '" + std::string(_work / "Quor/Tessaron2") +
                  "' cannot be made (Not a directory), so the game cannot keep your players. "
                  "[os::io->CreateFolder(os::io->GetWorkFolder(), _store_folder_in_work.c_str(), "
                  "save_folder_name)]");
}

} // namespace
