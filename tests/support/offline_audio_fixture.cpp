/*
 * Sets up the offline audio part at a 44100 Hz mix rate. Gives tests ways to put sound files into
 * the temporary folder, mix output on demand and pick the audio part's warnings out of the
 * recorded log.
 */
#include "offline_audio_fixture.h"

#include "test_sounds.h"

using namespace ovra;

namespace {

kernel_impl::AudioCreateDesc offline_desc()
{
    kernel_impl::AudioCreateDesc desc;
    desc._frequency = OfflineAudioTest::rate;
    return desc;
}

} // namespace

OfflineAudioTest::OfflineAudioTest() : _audio(offline_desc(), mixer::OutputMode::offline) {}

void OfflineAudioTest::WriteSound(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    const std::filesystem::path path = PathOf(name);
    // The sound's folders are made first, so a name with folders in it can be written.
    std::filesystem::create_directories(path.parent_path());
    test_sounds::WriteFile(path, bytes);
}

std::vector<float> OfflineAudioTest::Render(size_t frames)
{
    // Two floats a frame, left then right: 512 frames give 1024 samples.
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
