/*
 * Sets up the shared audio fixture. A pak archive of test sounds, built once per process, is
 * written into a temporary folder, and a pak file system opened over it is placed in the kernel's
 * file_system cell. The audio part mixes offline at the test rate. The destructor clears that cell
 * before destroying the file system. Render pulls mixed samples, and AudioWarnings filters the
 * recording log.
 */
#include "audio_fixture.h"

#include "kernel/file_system/impl/pak_writer.h"
#include "test_sounds.h"

namespace audio_test {
namespace {

// The string's bytes, with no terminator.
std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// Encoding Ogg Vorbis is slow under the sanitizers: the archive is built once.
const std::vector<uint8_t>& TestArchive()
{
    // A function-local static, so encoding runs on first use only. Besides playable sounds it
    // holds text files, an empty Ogg and a FLAC that claims endless frames, which the loading and
    // seek failure tests rely on.
    static const std::vector<uint8_t> pak = ovra::kernel_impl::build_pak(
        {
            {"sfx/square.wav", test_sounds::SquareWav(AudioTest::rate)},
            {"sfx/quiet.wav", test_sounds::SquareWav(10000, AudioTest::rate, 0.1f)},
            {"sfx/long.wav", test_sounds::SquareWav(4 * AudioTest::rate)},
            {"sfx/notes.txt", Text("not audio")},
            {"music/theme.ogg", test_sounds::SineOgg(1.0, AudioTest::rate, 441.0, 0.5f)},
            {"music/short.ogg", test_sounds::SineOgg(0.5, AudioTest::rate, 441.0, 0.5f)},
            {"music/wave.wav", test_sounds::SquareWav(AudioTest::rate)},
            {"music/damaged.flac", test_sounds::FlacClaimingEndlessFrames(1000, AudioTest::rate)},
            {"music/notes.txt", Text("not audio")},
            {"music/empty.ogg", {}},
        },
        ovra::FileSystemDesc{}._index_key);
    return pak;
}

ovra::kernel_impl::AudioCreateDesc OfflineDesc()
{
    ovra::kernel_impl::AudioCreateDesc desc;
    // Only the rate is set; every other field keeps its default.
    desc._frequency = AudioTest::rate;
    return desc;
}

} // namespace

// audio is the last member, so it is built after the log cell and the temp folder. The file system
// is filled in the body, before any test loads a sound.
AudioTest::AudioTest() : audio(OfflineDesc(), mixer::OutputMode::offline)
{
    test_sounds::WriteFile(_folder / "test.pak", TestArchive());
    ovra::FileSystemDesc desc;
    desc._use_pak = true;
    desc._pak_name = _folder / "test.pak";
    desc._folder_mode = 2;
    _files = ovra::kernel_impl::CreateFileSystem(desc);
    ovra::kernel::file_system.Fill(_files->GetFileSystem());
}

AudioTest::~AudioTest()
{
    // The cell is cleared first so it never points at a destroyed file system.
    ovra::kernel::file_system.Clear();
    _files->Destroy();
}

std::vector<float> AudioTest::Render(size_t frames)
{
    // Two floats per frame, one per channel: 1024 frames fill 2048 floats.
    std::vector<float> out(frames * 2);
    audio.Mixer()->Render(out.data(), frames);
    return out;
}

std::string AudioTest::WriteDiskFile(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    test_sounds::WriteFile(_folder / name, bytes);
    return _folder / name;
}

std::vector<std::string> AudioTest::AudioWarnings() const
{
    std::vector<std::string> warnings;
    for (const auto& line : log.lines)
        if (line.kind == 2 && line.text.rfind("Fail ", 0) == 0)
            warnings.push_back(line.text);
    return warnings;
}

} // namespace audio_test
