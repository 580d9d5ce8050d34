#pragma once

#include "imaging/decode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace imaging {

// A bgra8 image as PNG with alpha; empty when the image is not bgra8, has no pixels or does not
// encode.
std::vector<uint8_t> encode_png(const Image& image);

// Writes the image to a PNG file; false with the reason in error when it cannot.
bool save_png(const std::string& path, const Image& image, std::string& error);

} // namespace imaging
