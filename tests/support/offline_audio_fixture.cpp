#include "offline_audio_fixture.h"

#include "test_sounds.h"

#include <fstream>

using namespace ovra;

namespace {

kernel_impl::AudioCreateDesc offline_desc()
{
    kernel_impl::AudioCreateDesc desc;
    desc._frequency = OfflineAudioTest::rate;
    return desc;
}

} // namespace

OfflineAudioTest::OfflineAudioTest()
    : _previous_folder(std::filesystem::current_path()),
      _audio(offline_desc(), mixer::OutputMode::offline)
{
    std::filesystem::current_path(_folder.path());
    FileSystemDesc desc;
    desc._folder_mode = 2;
    _file_system = kernel_impl::CreateFileSystem(desc);
    kernel::file_system.Fill(_file_system->GetFileSystem());
}

OfflineAudioTest::~OfflineAudioTest()
{
    kernel::file_system.Clear();
    _file_system->Destroy();
    std::filesystem::current_path(_previous_folder);
}

void OfflineAudioTest::Write(const std::string& name, const std::string& text) const
{
    const std::filesystem::path path = _folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void OfflineAudioTest::WriteSound(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    const std::filesystem::path path = _folder / name;
    std::filesystem::create_directories(path.parent_path());
    test_sounds::WriteFile(path, bytes);
}

std::vector<float> OfflineAudioTest::Render(size_t frames)
{
    std::vector<float> out(frames * 2);
    _audio.Mixer()->Render(out.data(), frames);
    return out;
}

std::vector<std::string> OfflineAudioTest::AudioWarnings() const
{
    std::vector<std::string> warnings;
    for (const auto& line : _log.lines)
        if (line.kind == 2 && line.text.starts_with("Fail "))
            warnings.push_back(line.text);
    return warnings;
}
