/*
 * Decodes picture files into bgra8 pixels ahead of use and hands each result out once, by name.
 */
#include "kernel/graphics/impl/decoded_pictures.h"

#include <imaging/alpha_bleed.h>

#include <utility>

namespace ovra::kernel_impl {

void CDecodedPictures::Decode(const std::string& name, const std::vector<uint8_t>& file,
                              uint32_t max_side)
{
    if (!_pictures.contains(name))
        _pictures.emplace(name, DecodePicture(file.data(), file.size(), max_side));
}

std::optional<DecodedPicture> CDecodedPictures::Take(const std::string& name)
{
    const auto found = _pictures.find(name);
    if (found == _pictures.end())
        return std::nullopt;
    DecodedPicture picture = std::move(found->second);
    // The entry is erased on taking, so a second Take of the same name gives nothing.
    _pictures.erase(found);
    return picture;
}

DecodedPicture DecodePicture(const uint8_t* data, std::size_t size, uint32_t max_side)
{
    DecodedPicture result;
    // The file size is set even when decoding fails.
    result.file_size = size;
    imaging::Image image;
    if (!imaging::decode(data, size, image, result.error, max_side) ||
        !imaging::decompress_to_bgra(image, result.pixels))
        return result;
    result.file_format = image.format;
    // Filtering would mix the black of clear texels into the edges that show, as a dark rim.
    if (imaging::clear_pixels_are_black(result.pixels))
        imaging::bleed_alpha(result.pixels);
    // decoded is set only after both decoding and conversion have succeeded.
    result.decoded = true;
    return result;
}

} // namespace ovra::kernel_impl
