/*
 * Brings up the OS services, the store and, on request, the HTML log for each test, and fills the
 * kernel's accessor cells with them. SetUp sets the headless and data-home variables before the OS
 * services and store are created, so both run under them and the save folder lies below the work
 * folder. LogText reads the log file back from that save folder. TearDown destroys each part in
 * the reverse of making and clears its cell after it.
 */
#pragma once

#include "scoped_temp_folder.h"

#include "core/accessors.h"
#include "engine/engine_desc.h"
#include "kernel/log_manager.h"
#include "kernel/store.h"
#include "os/os_services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

// The first three kernel parts as start-up makes them: OS services, a store saving below an
// empty application-data folder, and the HTML log. Message boxes never wait.
class KernelBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _headless.emplace("OVRA_HEADLESS", "1");
        _data_home.emplace("XDG_DATA_HOME", _work.path().c_str());
        _os = ovra::os_impl::CreateOsServices();
        ovra::os::io.Fill(_os->GetIo());
        ovra::os::run.Fill(_os->GetRun());
        ovra::os::sys.Fill(_os->GetSys());
        ovra::StoreDesc store;
        store._mode = 1;
        // SaveFolder builds the same path, so the two must change together.
        store._store_folder_in_work = "Quor/Tessaron2";
        _store = ovra::kernel_impl::CreateStore(store);
        ovra::kernel::store.Fill(_store->GetStore());
    }
    void TearDown() override
    {
        DestroyLog();
        _store->Destroy();
        ovra::kernel::store.Clear();
        _os->Destroy();
        ovra::os::io.Clear();
        ovra::os::run.Clear();
        ovra::os::sys.Clear();
    }

    ovra::ILog& MakeLog(const std::string& file_name = "log.html")
    {
        // The log is returned through the filled cell, as the engine's code reaches it.
        _log = ovra::kernel_impl::CreateHtmlLog(file_name);
        ovra::kernel::log.Fill(_log->GetLog());
        return *ovra::kernel::log.get();
    }
    void DestroyLog()
    {
        // Without a log made, only the cell is cleared, so TearDown can call this in every case.
        if (_log._ptr)
            _log->Destroy();
        _log = {};
        ovra::kernel::log.Clear();
    }

    // The trailing slash lets a file name be appended directly.
    std::string SaveFolder() const { return _work / "Quor/Tessaron2/"; }
    std::string LogText(const std::string& file_name = "log.html") const
    {
        // A missing log file reads as empty text.
        std::ifstream file(SaveFolder() + file_name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    scoped_temp_folder _work;
    std::optional<scoped_env> _headless;
    std::optional<scoped_env> _data_home;
    ovra::core::singleton_ref<ovra::os_impl::IOsServicesProvider> _os;
    ovra::core::singleton_ref<ovra::kernel_impl::IStoreManager> _store;
    ovra::core::singleton_ref<ovra::kernel_impl::ILogManager> _log;
};
