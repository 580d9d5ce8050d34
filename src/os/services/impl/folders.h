#pragma once

#include <string>

namespace ovra::os_impl {

// The folder of the running program without a trailing separator; empty when it cannot be
// found or the program's path holds no separator.
bool find_exec_folder(std::string& folder);

// The install prefix that the program lies below ("/opt", "/usr/local"), else "/usr".
std::string install_prefix_of(const std::string& exec_folder);

// $XDG_DATA_HOME when set to an absolute path, else ~/.local/share; created when missing.
bool find_work_folder(std::string& folder);

bool is_folder(const char* path);

// Makes one folder; true when it was made or a folder of that name already exists.
bool make_folder(const std::string& path);

// True when path equals prefix or lies below it, comparing in lower case.
bool starts_with_folder_no_case(const std::string& path, const std::string& prefix);

} // namespace ovra::os_impl
