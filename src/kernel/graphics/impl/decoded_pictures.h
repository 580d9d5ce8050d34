#pragma once

#include <imaging/decode.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ovra::kernel_impl {

// A picture file as a texture takes it: bgra8 pixels with the transparent ones bled, the
// format the file stored them in, or the reason it could not be decoded.
struct DecodedPicture {
    bool decoded = false;
    imaging::Image pixels;
    imaging::PixelFormat file_format = imaging::PixelFormat::bgra8;
    std::string error;
    std::size_t file_size = 0;
};

// Decodes a picture file for a texture; a side above max_side is refused from the header.
DecodedPicture DecodePicture(const uint8_t* data, std::size_t size, uint32_t max_side);

// Picture files decoded ahead of the texture loads that will ask for them, a few at a time in
// frames that have time to spare (the splash screens'), so that the start-up steps find their
// pixels ready. A load takes its picture once; what no load took is dropped.
class CDecodedPictures {
public:
    // Decodes the file's bytes under its name; a name already decoded is left as it is.
    void Decode(const std::string& name, const std::vector<uint8_t>& file, uint32_t max_side);
    // The decoded picture of the name; nothing for a name not decoded ahead.
    std::optional<DecodedPicture> Take(const std::string& name);
    // Forgets every picture not taken.
    void Drop() { _pictures.clear(); }

private:
    std::map<std::string, DecodedPicture> _pictures;
};

} // namespace ovra::kernel_impl
