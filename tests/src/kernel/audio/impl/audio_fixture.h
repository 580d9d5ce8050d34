#pragma once

// An audio part mixing offline over a file system of in-memory "packed" files and real disk
// files, with a log that keeps its warnings, so tests can check mixed samples and messages.

#include "kernel/audio/impl/bass_audio24.h"
#include "kernel/file_system.h"
#include "kernel/log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace audio_test {

class WarningLog final : public ovra::ILog {
public:
    std::vector<std::string> warnings;

    void SetLevel(int) override {}
    int GetLevel() const override { return 4; }
    int GetCount(int) const override { return 0; }
    void Error(int, const char*, const char*, ...) override {}
    void Error(const char*, ...) override {}
    void Warning(int, const char*, const char*, ...) override {}
    void Warning(const char* format, ...) override;
    void Info(int, const char*, const char*, ...) override {}
    void Info(const char*, ...) override {}
    void Debug(const char*, ...) override {}
    void DebugBold(const char*, ...) override {}
    void Print(int, bool, const char*, ...) override {}
    void Separator() override {}
};

// Names added with Pack are archive entries; every other name is read from disk.
class PackAndDiskFiles final : public ovra::IFileSystem {
public:
    void Pack(const std::string& name, std::vector<uint8_t> bytes) { _packed[name] = std::move(bytes); }

    bool Exists(const char* name) const override;
    bool IsPacked(const char* name) const override { return _packed.count(name) != 0; }
    bool ResetFile(const char*) override { return false; }
    ovra::core::ref_ptr<ovra::IReadData> ReadFile(const char* name) override;
    ovra::core::ref_ptr<ovra::IReadData> ReadBuffer(const ovra::core::ref_ptr<ovra::core::buffer>&) override
    {
        return nullptr;
    }
    ovra::core::ref_ptr<ovra::IReadData> ReadMemory(const void*, uint32_t, ovra::memory_release) override
    {
        return nullptr;
    }
    ovra::core::ref_ptr<ovra::IWriteData> WriteFile(const char*, bool) override { return nullptr; }
    ovra::core::ref_ptr<ovra::IWriteData> WriteBuffer(const ovra::core::ref_ptr<ovra::core::buffer>&) override
    {
        return nullptr;
    }
    ovra::core::ref_ptr<ovra::IWriteData> WriteMemory(void*, int, int) override { return nullptr; }

private:
    std::map<std::string, std::vector<uint8_t>> _packed;
};

class AudioTest : public ::testing::Test {
public:
    static constexpr int rate = 44100;

protected:
    AudioTest();
    ~AudioTest() override;

    // Mixes the next frames of the audio part's output.
    std::vector<float> Render(size_t frames);
    // A disk file in a fresh temporary folder.
    std::string WriteDiskFile(const std::string& name, const std::vector<uint8_t>& bytes);
    ovra::core::ref_ptr<ovra::ISound> LoadPackedSound(const std::string& name, std::vector<uint8_t> bytes);

    WarningLog log;
    PackAndDiskFiles files;
    ovra::kernel_impl::CBassAudio24 audio;

private:
    bool _alive = true;
    std::string _folder;
};

} // namespace audio_test
