/*
 * Sets up offline audio mixing. The device runs at the fixed rate in offline mode, and the sound
 * cache shares the global XML cache. LoadSounds writes one square-wave WAV per alias under Sounds,
 * plus a resource script naming them, which the cache then loads. Render pulls mixed stereo from
 * the device's mixer.
 */
#include "game/offline_media.h"

#include "test_sounds.h"

#include "core/accessors.h"

#include <filesystem>
#include <fstream>

namespace {

ovra::kernel_impl::AudioCreateDesc offline_desc()
{
    ovra::kernel_impl::AudioCreateDesc desc;
    desc._frequency = OfflineMedia::rate;
    return desc;
}

ovra::core::singleton_ref<ovra::IXmlCache> xml_cache_ref()
{
    // A static flag, so the reference reports the XML cache alive for the whole run without owning
    // it.
    static const bool alive = true;
    return {ovra::resources::xml_cache.get(), &alive};
}

} // namespace

OfflineMedia::OfflineMedia()
    : audio(offline_desc(), mixer::OutputMode::offline), _sounds("", xml_cache_ref())
{
}

void OfflineMedia::LoadSounds(const std::vector<std::pair<std::string, float>>& sounds)
{
    std::filesystem::create_directories("Sounds");
    std::string script = "<ResourceScript>";
    for (const auto& [alias, seconds] : sounds) {
        const std::string file = "Sounds/" + alias + ".wav";
        // The sample count is seconds times rate, truncated: 0.5 s gives 22050 samples.
        test_sounds::WriteFile(file, test_sounds::SquareWav(static_cast<int>(seconds * rate), rate));
        script += "<Sample alias=\"" + alias + "\" file=\"" + file + "\"/>";
    }
    std::ofstream("samples.xml") << script << "</ResourceScript>";
    _sounds.LoadScript("samples.xml");
}

std::vector<float> OfflineMedia::Render(size_t frames)
{
    // Two floats per frame, left then right.
    std::vector<float> out(frames * 2);
    audio.Mixer()->Render(out.data(), frames);
    return out;
}
