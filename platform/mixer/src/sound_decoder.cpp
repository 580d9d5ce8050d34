/*
 * Opens sound files through libsndfile, which reads from a ByteSource through virtual I/O
 * callbacks, and wraps the open file as a Decoder that yields float frames. The decoder owns both
 * the source and the SNDFILE, and it must keep the source alive because libsndfile keeps calling
 * into it. The write callback writes nothing, since files are opened read-only.
 */
#include "decoder.h"

#include <sndfile.h>

namespace mixer {
namespace {

sf_count_t SourceLength(void* user) { return static_cast<ByteSource*>(user)->Size(); }

sf_count_t SourceSeek(sf_count_t offset, int whence, void* user)
{
    auto* source = static_cast<ByteSource*>(user);
    // Maps whence to a base position. For example, SEEK_END with offset -10 on a 100-byte source
    // seeks to 90.
    sf_count_t base = whence == SEEK_CUR ? source->Tell() : whence == SEEK_END ? source->Size() : 0;
    if (!source->Seek(base + offset))
        return -1;
    return source->Tell();
}

sf_count_t SourceRead(void* destination, sf_count_t count, void* user)
{
    return static_cast<ByteSource*>(user)->Read(destination, count);
}

sf_count_t SourceWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t SourceTell(void* user) { return static_cast<ByteSource*>(user)->Tell(); }

SF_VIRTUAL_IO source_io{SourceLength, SourceSeek, SourceRead, SourceWrite, SourceTell};

class SoundDecoder final : public Decoder {
public:
    SoundDecoder(std::unique_ptr<ByteSource> source, SNDFILE* file, const SF_INFO& info)
        : _source(std::move(source)), _file(file), _info(info)
    {
    }
    ~SoundDecoder() override { sf_close(_file); }

    int Rate() const override { return _info.samplerate; }
    int Channels() const override { return _info.channels; }
    int64_t Frames() const override { return _info.frames; }

    int64_t Read(float* frames, int64_t count) override { return sf_readf_float(_file, frames, count); }

    bool Seek(int64_t frame) override
    {
        // sf_seek returns the new position, so the seek counts only if it lands exactly on the
        // frame.
        if (sf_seek(_file, frame, SEEK_SET) == frame)
            return true;
        // Some decoders (FLAC's) cannot read on after a seek past the end of their data:
        // start them afresh, so that the stream can still go back to where data is.
        if (_source->Seek(0)) {
            SF_INFO info{};
            // If reopening fails, the old handle is kept.
            if (SNDFILE* fresh = sf_open_virtual(&source_io, SFM_READ, &info, _source.get())) {
                sf_close(_file);
                _file = fresh;
            }
        }
        // Even after a fresh open the asked-for frame was not reached, so the result is false.
        return false;
    }

private:
    std::unique_ptr<ByteSource> _source;
    SNDFILE* _file;
    SF_INFO _info;
};

} // namespace

std::unique_ptr<Decoder> OpenSoundDecoder(std::unique_ptr<ByteSource> source, Error& error)
{
    SF_INFO info{};
    SNDFILE* file = source ? sf_open_virtual(&source_io, SFM_READ, &info, source.get()) : nullptr;
    // A file that opens but claims no channels or a rate below 1 is closed and reported as a
    // format error.
    if (!file || info.channels < 1 || info.samplerate < 1) {
        if (file)
            sf_close(file);
        error = Error::format;
        return nullptr;
    }
    error = Error::none;
    return std::make_unique<SoundDecoder>(std::move(source), file, info);
}

} // namespace mixer
