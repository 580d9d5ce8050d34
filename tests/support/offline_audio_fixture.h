#pragma once

#include "kernel/audio/impl/bass_audio24.h"
#include "resources/caches/impl/xml_cache_impl.h"
#include "temp_files_test.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The audio part mixing offline over the real file system, which reads a fresh current folder,
// with an XML cache over it and a log that keeps its lines. Scripts and sound files that a test
// writes are read as the engine reads them, and its checks look at the mixed output.
class OfflineAudioTest : public TempFilesTest {
public:
    static constexpr int rate = 44100;

protected:
    OfflineAudioTest();

    void WriteScript(const std::string& name, const std::string& body) const
    {
        Write(name, "<ResourceScript>" + body + "</ResourceScript>");
    }
    void WriteSound(const std::string& name, const std::vector<uint8_t>& bytes) const;

    // Mixes the next frames of the output as interleaved stereo.
    std::vector<float> Render(size_t frames);
    // The warnings of the audio part ("Fail ...") logged so far.
    std::vector<std::string> AudioWarnings() const;

    ovra::core::singleton_ref<ovra::IXmlCache> XmlHandle() { return {&_xml, &_alive}; }

    ovra::resources_impl::CXmlCache _xml{false};
    ovra::kernel_impl::CBassAudio24 _audio;

private:
    static inline const bool _alive = true;
    scoped_cell<ovra::IAudio> _audio_cell{&_audio};
};
