/*
 * Wraps libopenmpt as a Decoder. OpenModuleDecoder reads the whole source into memory, probes its
 * header, loads the module with a raised master gain, and returns a decoder that renders
 * interleaved float stereo at the mixer's rate. Every libopenmpt call is wrapped so that its
 * exceptions become a failure result instead of escaping.
 */
#include "decoder.h"

#include <libopenmpt/libopenmpt.hpp>

#include <exception>
#include <sstream>
#include <vector>

namespace mixer {
namespace {

// libopenmpt leaves a module's channels room to add up: one channel at full volume comes out
// 16 dB under full scale. Modules play this much louder, so that music made to the game's level
// sits beside streams and sounds of that level.
constexpr int32_t module_gain_millibel = 1200;

class ModuleDecoder final : public Decoder {
public:
    ModuleDecoder(std::unique_ptr<openmpt::module> module, int rate)
        : _module(std::move(module)), _rate(rate)
    {
    }

    int Rate() const override { return _rate; }
    int Channels() const override { return 2; }
    // A length of -1 reports no known length, so StreamFeed sets no frame limit and reads until a
    // read yields nothing.
    int64_t Frames() const override { return -1; }

    int64_t Read(float* frames, int64_t count) override
    {
        try {
            // read_interleaved_stereo returns the frames it rendered, which is 0 once the module
            // ends.
            return static_cast<int64_t>(
                _module->read_interleaved_stereo(_rate, static_cast<size_t>(count), frames));
        } catch (const std::exception&) {
            return 0;
        }
    }

    void SetLooping(bool looping) override
    {
        try {
            // A repeat count of -1 repeats forever, and 0 plays the module once.
            _module->set_repeat_count(looping ? -1 : 0);
        } catch (const std::exception&) {
        }
    }

    bool Seek(int64_t frame) override
    {
        try {
            // Frames are turned into seconds at the render rate: for example, frame 88200 at 44100
            // Hz is 2.0 seconds.
            _module->set_position_seconds(static_cast<double>(frame) / _rate);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    std::unique_ptr<openmpt::module> _module;
    int _rate;
};

} // namespace

std::unique_ptr<Decoder> OpenModuleDecoder(ByteSource& source, int rate, Error& error)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(source.Size()));
    // A short read or a failed seek is reported as Error::memory before libopenmpt sees any bytes.
    if (!source.Seek(0) || source.Read(bytes.data(), source.Size()) != source.Size()) {
        error = Error::memory;
        return nullptr;
    }
    try {
        if (openmpt::probe_file_header(openmpt::probe_file_header_flags_default2, bytes.data(),
                                       bytes.size(), bytes.size()) !=
            openmpt::probe_file_header_result_success) {
            error = Error::format;
            return nullptr;
        }
        // libopenmpt's log goes into this discarded stream, so loading prints nothing.
        std::ostringstream quiet;
        auto module = std::make_unique<openmpt::module>(bytes, quiet);
        module->set_render_param(openmpt::module::RENDER_MASTERGAIN_MILLIBEL, module_gain_millibel);
        error = Error::none;
        return std::make_unique<ModuleDecoder>(std::move(module), rate);
    } catch (const std::exception&) {
        error = Error::format;
        return nullptr;
    }
}

} // namespace mixer
