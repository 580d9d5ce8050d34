#include "audio_fixture.h"

#include "core/accessors.h"
#include "core/referrable.h"
#include "test_sounds.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace audio_test {
namespace {

class BytesReader final : public ovra::IReadData, public ovra::core::referrable {
public:
    explicit BytesReader(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}
    OVRA_REFERRABLE_IMPL

    const void* GetData() override { return _bytes.empty() ? nullptr : _bytes.data(); }
    int GetSize() const override { return static_cast<int>(_bytes.size()); }
    int Tell() const override { return _position; }
    void Cache(bool) override {}
    bool Seek(int offset, ovra::sys::seek_at origin) override
    {
        int base = origin == ovra::sys::seek_current ? _position : origin == ovra::sys::seek_end ? GetSize() : 0;
        if (base + offset < 0 || base + offset > GetSize())
            return false;
        _position = base + offset;
        return true;
    }
    int Read(void* destination, int size) override
    {
        int n = std::max(0, std::min(size, GetSize() - _position));
        std::copy_n(_bytes.data() + _position, n, static_cast<uint8_t*>(destination));
        _position += n;
        return n;
    }

private:
    std::vector<uint8_t> _bytes;
    int _position = 0;
};

ovra::kernel_impl::AudioCreateDesc OfflineDesc()
{
    ovra::kernel_impl::AudioCreateDesc desc;
    desc._frequency = AudioTest::rate;
    return desc;
}

} // namespace

void WarningLog::Warning(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    warnings.emplace_back(text);
}

bool PackAndDiskFiles::Exists(const char* name) const
{
    return IsPacked(name) || std::filesystem::exists(name);
}

ovra::core::ref_ptr<ovra::IReadData> PackAndDiskFiles::ReadFile(const char* name)
{
    auto packed = _packed.find(name);
    if (packed != _packed.end())
        return ovra::core::ref_ptr<ovra::IReadData>(new BytesReader(packed->second));
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ovra::core::ref_ptr<ovra::IReadData>(new BytesReader(std::move(bytes)));
}

AudioTest::AudioTest() : audio(OfflineDesc(), mixer::OutputMode::offline)
{
    ovra::core::accessor<ovra::ILog>::Fill({&log, &_alive});
    ovra::core::accessor<ovra::IFileSystem>::Fill({&files, &_alive});
}

AudioTest::~AudioTest()
{
    ovra::core::accessor<ovra::ILog>::Clear();
    ovra::core::accessor<ovra::IFileSystem>::Clear();
    if (!_folder.empty())
        std::filesystem::remove_all(_folder);
}

std::vector<float> AudioTest::Render(size_t frames)
{
    std::vector<float> out(frames * 2);
    audio.Mixer()->Render(out.data(), frames);
    return out;
}

std::string AudioTest::WriteDiskFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (_folder.empty()) {
        char pattern[] = "/tmp/ovra_audio_test_XXXXXX";
        _folder = mkdtemp(pattern);
    }
    std::string path = _folder + "/" + name;
    test_sounds::WriteFile(path, bytes);
    return path;
}

ovra::core::ref_ptr<ovra::ISound> AudioTest::LoadPackedSound(const std::string& name,
                                                             std::vector<uint8_t> bytes)
{
    files.Pack(name, std::move(bytes));
    return audio.LoadSound(name);
}

} // namespace audio_test
