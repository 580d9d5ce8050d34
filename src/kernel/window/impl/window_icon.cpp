/*
 * Builds the file path of a numbered icon picture, reads and decodes that file, and hands its
 * pixels to SDL as the window's icon. A null window, icon 0, or an empty or unreadable file
 * changes nothing. A picture that fails to decode or is not 8-bit BGRA logs a warning and also
 * changes nothing.
 */
#include "kernel/window/impl/window_icon.h"

#include "core/strings.h"
#include "kernel/file_system/read_whole_file.h"
#include "kernel/kernel_log.h"

#include <imaging/decode.h>

#include <SDL2/SDL.h>

namespace ovra::kernel_impl {

std::string WindowIconPath(int icon_id)
{
    return core::format("Textures/icon_%d.png", icon_id);
}

void SetWindowIcon(SDL_Window* window, int icon_id)
{
    if (!window || icon_id == 0)
        return;
    const std::string path = WindowIconPath(icon_id);
    const std::vector<uint8_t> file = ReadWholeFile(path.c_str());
    if (file.empty())
        return;
    imaging::Image icon;
    std::string error;
    // Only 8-bit BGRA is accepted because the surface below describes the pixels as 32 bits each
    // in exactly that order.
    if (!imaging::decode(file.data(), file.size(), icon, error) ||
        icon.format != imaging::PixelFormat::bgra8) {
        log_warning(core::format("Can't load the window icon %s (%s).", path.c_str(),
                                 error.empty() ? "not a plain picture" : error.c_str()));
        return;
    }
    // The row pitch is four bytes per pixel, so a 32-pixel-wide icon has 128-byte rows. The
    // surface borrows icon.pixels rather than copying them, so it is freed before icon goes out of
    // scope.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), static_cast<int>(icon.width), static_cast<int>(icon.height), 32,
        static_cast<int>(icon.width * 4), SDL_PIXELFORMAT_BGRA32);
    if (!surface)
        return;
    // SDL keeps its own copy of the pixels.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace ovra::kernel_impl
