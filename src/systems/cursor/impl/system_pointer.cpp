/*
 * Drives the SDL mouse pointer. Each shape's SDL cursor is created on first request and kept in a
 * map until the object is destroyed, including shapes whose creation gave null. SetImage maps
 * CROSS onto HELP, records the shape, and sets the cached image when one exists.
 */
#include "systems/cursor/impl/system_pointer.h"

#include "resources/cursor_cache.h"

#include <SDL2/SDL.h>

namespace ovra::engine_impl {

CSystemPointer::~CSystemPointer()
{
    // Null entries come from shapes that gave no image and are skipped.
    for (auto& [shape, image] : _images)
        if (image)
            SDL_FreeCursor(image);
}

void CSystemPointer::Show(bool shown)
{
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

SDL_Cursor* CSystemPointer::ImageOf(int shape)
{
    // Null results are cached too, so a shape that failed is not tried again.
    const auto known = _images.find(shape);
    if (known != _images.end())
        return known->second;
    SDL_Cursor* image = nullptr;
    switch (shape) {
    case SYSTEM_CURSOR_NONE: {
        // A one-pixel transparent image: the pointer stays but shows nothing.
        if (SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32,
                                                                SDL_PIXELFORMAT_ARGB8888)) {
            SDL_FillRect(blank, nullptr, 0);
            // SDL builds the cursor from the surface's pixels, so the surface can be freed right
            // after.
            image = SDL_CreateColorCursor(blank, 0, 0);
            SDL_FreeSurface(blank);
        }
        break;
    }
    // The system has no help pointer; the arrow stands for it (and for CROSS, which shows help).
    case SYSTEM_CURSOR_ARROW:
    case SYSTEM_CURSOR_HELP:
    case SYSTEM_CURSOR_CROSS:
        image = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        break;
    case SYSTEM_CURSOR_IBEAM:
        image = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
        break;
    case SYSTEM_CURSOR_WAIT:
        image = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
        break;
    case SYSTEM_CURSOR_HAND:
        image = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        break;
    // Other shapes are stored as null, and SetImage then leaves the pointer as it is.
    default:
        break;
    }
    _images[shape] = image;
    return image;
}

void CSystemPointer::SetImage(int shape)
{
    // The check relies on NONE and CROSS bounding the accepted shapes; a value outside leaves both
    // _image and the pointer unchanged.
    if (shape < SYSTEM_CURSOR_NONE || shape > SYSTEM_CURSOR_CROSS)
        return;
    // CROSS shows the help pointer.
    _image = shape == SYSTEM_CURSOR_CROSS ? SYSTEM_CURSOR_HELP : shape;
    // A null image still updates _image, even though the pointer keeps its earlier look.
    if (SDL_Cursor* image = ImageOf(_image))
        SDL_SetCursor(image);
}

} // namespace ovra::engine_impl
