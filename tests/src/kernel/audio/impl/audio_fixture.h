#pragma once

// The audio part mixing offline over the real pak file system, with a log that keeps its
// lines, so tests check mixed samples and messages. The archive holds the test sounds below.

#include "engine_cells.h"
#include "kernel/audio/impl/bass_audio24.h"
#include "kernel/file_system/file_system_manager.h"
#include "recording_log.h"
#include "scoped_temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace audio_test {

class AudioTest : public ::testing::Test {
public:
    static constexpr int rate = 44100;

protected:
    AudioTest();
    ~AudioTest() override;

    // Mixes the next frames of the audio part's output.
    std::vector<float> Render(size_t frames);
    // A file on disk, outside the archive.
    std::string WriteDiskFile(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // The warnings of the audio part ("Fail ...") logged so far.
    std::vector<std::string> AudioWarnings() const;

    recording_log log;

private:
    scoped_os_io _os;
    scoped_cell<ovra::ILog> _log_cell{&log};
    scoped_temp_folder _folder;
    ovra::core::singleton_ref<ovra::kernel_impl::IFileSystemManager> _files;

protected:
    ovra::kernel_impl::CBassAudio24 audio;
};

} // namespace audio_test
