#pragma once

#include <SDL_audio.h>

#include <functional>
#include <string>

namespace mixer {

// SDL's audio output pulling float stereo frames from a render function on its own thread.
// A missing device or SDL's dummy driver leaves it closed.
class SdlOutput {
public:
    using RenderFunction = std::function<void(float* stereo, size_t frames)>;

    SdlOutput(int frequency, RenderFunction render);
    ~SdlOutput();
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    bool IsOpen() const { return _device != 0; }
    const std::string& DeviceName() const { return _device_name; }
    const std::string& DriverName() const { return _driver_name; }
    // Why the output is closed, in SDL's words where SDL gave a reason; empty when it is open.
    const std::string& Failure() const { return _failure; }
    void SetPaused(bool paused);

private:
    static void Callback(void* user, Uint8* stream, int bytes);

    RenderFunction _render;
    bool _subsystem = false;
    SDL_AudioDeviceID _device = 0;
    std::string _device_name;
    std::string _driver_name;
    std::string _failure;
};

} // namespace mixer
