#pragma once

#include "mixer/byte_source.h"
#include "mixer/mixer.h"

#include <cstdint>
#include <memory>

namespace mixer {

// Decodes a source into interleaved float frames of the source's own channels.
class Decoder {
public:
    virtual ~Decoder() = default;
    virtual int Rate() const = 0;
    virtual int Channels() const = 0;
    // Total frames, or -1 when not known in advance. Only a claim: damaged data may hold less.
    virtual int64_t Frames() const = 0;
    // Returns the frames written (Channels() floats each); 0 at the end.
    virtual int64_t Read(float* frames, int64_t count) = 0;
    virtual bool Seek(int64_t frame) = 0;
    // Told before each chunk whether the playback loops. A decoder that loops by itself (a
    // module turns back to its restart position with its notes still sounding, so its seam is
    // the music's own) never reaches its end while looping; the others are started again from
    // frame 0 at their end.
    virtual void SetLooping(bool looping) { (void)looping; }
};

// WAV, Ogg Vorbis, FLAC and the other formats of libsndfile. Null with Error::format when
// the data is none of them.
std::unique_ptr<Decoder> OpenSoundDecoder(std::unique_ptr<ByteSource> source, Error& error);

// Tracker modules through libopenmpt, rendered as stereo at the given rate. Null with
// Error::format when the data is not a module.
std::unique_ptr<Decoder> OpenModuleDecoder(ByteSource& source, int rate, Error& error);

} // namespace mixer
