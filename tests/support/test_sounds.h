#pragma once

// Sound files made on the fly with libsndfile, so audio tests need no binary fixtures.

#include <cstdint>
#include <string>
#include <vector>

namespace test_sounds {

// The sample rate of the sounds made here unless told otherwise.
inline constexpr int sound_rate = 44100;
// The peak of a full-scale wave once it has been 16-bit samples.
inline constexpr float pcm16_full = 32767.0f / 32768.0f;

// Interleaved float frames encoded with a libsndfile format (SF_FORMAT_...).
std::vector<uint8_t> Encode(const std::vector<float>& interleaved, int channels, int rate,
                            int format);

// The interleaved float frames libsndfile decodes from the bytes, with their rate and channels
// where asked.
std::vector<float> DecodeFloat(const std::vector<uint8_t>& bytes, int* rate = nullptr,
                               int* channels = nullptr);

// A mono square wave between +amplitude and -amplitude, as 16-bit WAV.
std::vector<uint8_t> SquareWav(int frames, int rate = sound_rate, float amplitude = 1.0f,
                               int period = 100);

// A mono sine as Ogg Vorbis.
std::vector<uint8_t> SineOgg(double seconds, int rate = sound_rate, double hertz = 440.0,
                             float amplitude = 0.5f);

// A mono 16-bit FLAC of `frames` frames at 0.5 whose header claims the largest frame count
// the format holds: a damaged file that promises far more than it has.
std::vector<uint8_t> FlacClaimingEndlessFrames(int frames, int rate = sound_rate);

// A tracker module (ProTracker) that plays a tone for several seconds.
std::vector<uint8_t> TinyModule();

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Peak of the absolute values of one side (0 left, 1 right) of interleaved stereo frames.
float Peak(const std::vector<float>& stereo, int side, size_t first = 0,
           size_t count = SIZE_MAX);

// Frames from the first one with sound to the last, on either side.
size_t AudibleFrames(const std::vector<float>& stereo, float threshold = 1e-4f);

// The RMS of both sides over the frames.
double Rms(const std::vector<float>& stereo, size_t first = 0, size_t count = SIZE_MAX);

// The RMS of the loudest window of the given frames (windows a fifth of one apart), as dB of
// full scale: how loud a sound is at its loudest, whatever its length.
double LoudestDb(const std::vector<float>& stereo, size_t window);

// The pitch of one side (0 left) over the frames, in Hz, found between low and high by the
// wave's likeness to itself one period later; 0 when there is no sound.
double Pitch(const std::vector<float>& stereo, int rate, size_t first, size_t count, double low,
             double high);

// The largest change between neighbouring frames, on either side, over the frames from first:
// a click or a jump in the wave shows as a step far above the music's own.
float LargestStep(const std::vector<float>& stereo, size_t first = 0, size_t count = SIZE_MAX);

} // namespace test_sounds
