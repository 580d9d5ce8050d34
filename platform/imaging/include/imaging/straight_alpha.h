#pragma once

#include "imaging/decode.h"
#include "imaging/resize.h"

namespace imaging {

// Vector renderers (Cairo, librsvg) keep colours premultiplied by alpha, so their clear pixels
// are black: the same picture as a bgra8 image in straight alpha, every colour divided back by
// its alpha (rounded) and clear pixels black. Bleed the result before filtering draws it.
Image straight_alpha(const ConstPixelRows& premultiplied);

} // namespace imaging
