/*
 * Opens SDL's audio subsystem and its default output device for float stereo, and forwards each
 * device callback to the render function. Each failed step records a reason and leaves the device
 * closed. The destructor releases the device and subsystem only if they were acquired.
 */
#include "sdl_output.h"

#include <SDL.h>

#include <cstring>

namespace mixer {
namespace {

std::string SdlReason()
{
    const char* error = SDL_GetError();
    // Falls back to fixed text when SDL reports nothing.
    return error && error[0] != '\0' ? error : "SDL gave no reason";
}

} // namespace

SdlOutput::SdlOutput(int frequency, RenderFunction render) : _render(std::move(render))
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _failure = SdlReason();
        return;
    }
    _subsystem = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver) {
        _failure = SdlReason();
        return;
    }
    // The dummy driver only throws the sound away: treat it as no device.
    if (std::strcmp(driver, "dummy") == 0) {
        _failure = "the audio driver is SDL's \"dummy\", which plays nothing";
        return;
    }
    _driver_name = driver;

    SDL_AudioSpec wanted{};
    wanted.freq = frequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // Asks for 1024 frames per callback.
    wanted.samples = 1024;
    wanted.callback = &SdlOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // With no allowed changes, SDL converts to the wanted format, so the callback always gets
    // float stereo.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_device == 0) {
        _failure = SdlReason();
        return;
    }
    const char* name = SDL_GetAudioDeviceName(0, 0);
    _device_name = name ? name : "default";
    // The device opens paused, and this starts it playing at once.
    SDL_PauseAudioDevice(_device, 0);
}

SdlOutput::~SdlOutput()
{
    if (_device != 0)
        SDL_CloseAudioDevice(_device);
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlOutput::SetPaused(bool paused)
{
    if (_device != 0)
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void SdlOutput::Callback(void* user, Uint8* stream, int bytes)
{
    auto* output = static_cast<SdlOutput*>(user);
    // The buffer is zeroed before rendering. Frames are bytes over 8: for example, 8192 bytes make
    // 1024 frames.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    output->_render(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(float)));
}

} // namespace mixer
