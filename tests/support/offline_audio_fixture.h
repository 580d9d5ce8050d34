#pragma once

#include "engine_cells.h"
#include "kernel/audio/impl/bass_audio24.h"
#include "kernel/file_system/file_system_manager.h"
#include "recording_log.h"
#include "resources/caches/impl/xml_cache_impl.h"
#include "scoped_temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The audio part mixing offline over the real file system, which reads a fresh current folder,
// with an XML cache over it and a log that keeps its lines. Scripts and sound files that a test
// writes are read as the engine reads them, and its checks look at the mixed output.
class OfflineAudioTest : public ::testing::Test {
public:
    static constexpr int rate = 44100;

protected:
    OfflineAudioTest();
    ~OfflineAudioTest() override;

    // Names are relative to the current folder.
    void Write(const std::string& name, const std::string& text) const;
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

    recording_log _log;

private:
    static inline const bool _alive = true;
    scoped_os_io _os;
    scoped_cell<ovra::ILog> _log_cell{&_log};
    scoped_temp_folder _folder;
    std::filesystem::path _previous_folder;
    ovra::core::singleton_ref<ovra::kernel_impl::IFileSystemManager> _file_system;

protected:
    ovra::resources_impl::CXmlCache _xml{false};
    ovra::kernel_impl::CBassAudio24 _audio;

private:
    scoped_cell<ovra::IAudio> _audio_cell{&_audio};
};
