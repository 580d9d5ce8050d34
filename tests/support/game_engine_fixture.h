#pragma once

#include "core/accessors.h"
#include "engine/engine.h"
#include "engine/engine_desc.h"
#include "gui/widget/widget.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "scoped_temp_folder.h"
#include "staged_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The game's description with the data read from the current folder and the save folder in the
// user's data folder.
inline ovra::EngineDesc EngineDescForTest(ovra::EngineDesc desc)
{
    desc._kernel._file_system._use_pak = false;
    desc._kernel._file_system._folder_mode = 2;
    desc._kernel._store._mode = 1;
    return desc;
}

// The whole engine started in-process as the game starts it, but reading its data from the disk
// of a fresh folder (no archive) and keeping its save folder, and with it the log, under another
// fresh folder. The data folder starts as a copy of the game's data as the build stages it for
// its archive, with the soundtracks beside the program; tests change the files they need first,
// then start the engine.
class GameEngineFixture : public ::testing::Test {
protected:
    GameEngineFixture() : _data_home("XDG_DATA_HOME", _home.path().c_str()) {}

    void SetUp() override
    {
        _previous_folder = std::filesystem::current_path();
        const std::filesystem::path stage = StagedDataFolder();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(stage)) {
            if (entry.is_regular_file())
                WriteData(std::filesystem::relative(entry.path(), stage).string(),
                          Read(entry.path().string()).value_or(""));
        }
        // The music ships beside the program, outside the archive.
        std::filesystem::create_directory_symlink(ProgramFolder() / "Soundtracks",
                                                  _data / "Soundtracks");
        std::filesystem::current_path(_data.path());
    }
    void TearDown() override
    {
        ovra::ShutdownEngine();
        std::filesystem::current_path(_previous_folder);
    }

    static ovra::EngineDesc ForTest(const ovra::EngineDesc& desc)
    {
        return EngineDescForTest(desc);
    }
    void StartEngine(const ovra::EngineDesc& desc) { ovra::InitEngine(ForTest(desc)); }

    void WriteData(const std::string& name, const std::string& text) const
    {
        Write(_data / name, text);
    }
    // The save folder the game's description names.
    std::string SavePath(const std::string& name) const
    {
        return _home / ("Quor/Tessaron2/" + name);
    }
    static void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::optional<std::string> Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return std::nullopt;
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // RGB of one pixel of the widget drawn alone over black on the engine's device.
    static uint32_t DrawnRgb(ovra::AWidget& widget, int x, int y)
    {
        const std::vector<uint8_t> bgra =
            DrawnBgra([&] { widget.IRenderableRender(); }, ovra::core::irect(x, y, x + 1, y + 1));
        return static_cast<uint32_t>(bgra[2]) << 16 | static_cast<uint32_t>(bgra[1]) << 8 |
               bgra[0];
    }
    // The BGRA pixels of the area, row by row, after the drawing over black.
    template <class Draw>
    static std::vector<uint8_t> DrawnBgra(Draw draw, const ovra::core::irect& area)
    {
        auto* device =
            dynamic_cast<ovra::kernel_impl::CDx9Graphics*>(ovra::kernel::graphics.operator->());
        device->BeginScene(nullptr);
        device->Clear(0xFF000000u, ovra::CLEAR_COLOR);
        draw();
        std::vector<uint8_t> bgra =
            device->ReadPixels(area.left, area.top, area.GetWidth(), area.GetHeight());
        device->EndScene();
        return bgra;
    }

    scoped_temp_folder _data;
    scoped_temp_folder _home;

private:
    scoped_env _data_home;
    std::filesystem::path _previous_folder;
};
