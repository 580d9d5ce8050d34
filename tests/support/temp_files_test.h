#pragma once

#include "engine_cells.h"
#include "recording_log.h"
#include "temp_file_system.h"

#include <gtest/gtest.h>

#include <string>

// A test over the real OS services and file system, which reads a fresh current folder, with a
// log that keeps its lines in its cell.
class TempFilesTest : public ::testing::Test {
protected:
    // name is relative to the current folder; the folders on its way are made.
    void Write(const std::string& name, const std::string& text) const { _files.Write(name, text); }
    std::string PathOf(const std::string& name) const { return _files / name; }

    recording_log _log;

private:
    scoped_os_io _os;
    scoped_cell<ovra::ILog> _log_cell{&_log};
    scoped_temp_file_system _files;
};
