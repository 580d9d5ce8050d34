#pragma once

#include "imaging/decode.h"

namespace imaging {

// Filtering mixes the colour of clear texels into the edges of what is drawn: clear black
// texels (as most tools write them) show as a dark rim. Bleeding gives every fully transparent
// pixel the colour of the nearest pixels that show, alpha left as it is. Images other than
// bgra8, and images with nothing to show or nothing clear, stay as they are.
void bleed_alpha(Image& image);

// Whether the image has fully transparent pixels and all of them are black: a picture whose
// clear pixels carry a colour of their own is left to it.
bool clear_pixels_are_black(const Image& image);

} // namespace imaging
