#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder below the system's temporary folder, removed with everything in it when the
// object goes.
class scoped_temp_folder {
public:
    scoped_temp_folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ovra-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            _path = pattern;
    }
    scoped_temp_folder(const scoped_temp_folder&) = delete;
    scoped_temp_folder& operator=(const scoped_temp_folder&) = delete;
    ~scoped_temp_folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

// Sets an environment variable for the life of the object and restores the old value.
class scoped_env {
public:
    scoped_env(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name)) {
            _had_value = true;
            _old_value = old;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    scoped_env(const scoped_env&) = delete;
    scoped_env& operator=(const scoped_env&) = delete;
    ~scoped_env()
    {
        if (_had_value)
            setenv(_name.c_str(), _old_value.c_str(), 1);
        else
            unsetenv(_name.c_str());
    }

private:
    std::string _name;
    bool _had_value = false;
    std::string _old_value;
};
