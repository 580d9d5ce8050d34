/*
 * Owns one GL texture and the CPU copy of its top level. The constructor pads or trims the given
 * pixels to width x height x 4 bytes, sends them, builds the lower levels and drops the copy when
 * the texture cannot be locked. Upload sends the copy again after callers edit it through
 * Pixels(), and Bind skips parameter calls whose values match the last ones set.
 */
#include "kernel/graphics/impl/gl_texture.h"

#include <algorithm>
#include <utility>

namespace ovra::kernel_impl {

// Counts halvings of the larger side down to 1, plus the top level: 256 by 64 halves 8 times (128
// down to 1) and gives 9 levels.
int FullMipChain(int width, int height)
{
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}

CGlTexture::CGlTexture(int width, int height, int levels, StoredFormat format,
                       std::vector<uint8_t> pixels)
    : _width(width), _height(height), _levels(std::max(levels, 1)), _format(format),
      _pixels(std::move(pixels))
{
    // Padding uses zero bytes, so missing or short pixel data shows as transparent black.
    _pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, _levels - 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, format == StoredFormat::xrgb8 ? GL_RGB8 : GL_RGBA8, _width,
                 _height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, _pixels.data());
    if (_levels > 1)
        glGenerateMipmap(GL_TEXTURE_2D);
    // Nothing reads the copy of a picture that refuses locks.
    if (!IsLockable())
        std::vector<uint8_t>().swap(_pixels);
}

CGlTexture::~CGlTexture()
{
    if (_id)
        glDeleteTextures(1, &_id);
}

void CGlTexture::Upload()
{
    // A compressed texture keeps an empty copy, so it is never sent again and its count stays 0.
    if (_pixels.empty())
        return;
    ++_uploads;
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, _pixels.data());
    if (_levels > 1)
        glGenerateMipmap(GL_TEXTURE_2D);
}

void CGlTexture::Bind(const SGlSampling& sampling)
{
    glBindTexture(GL_TEXTURE_2D, _id);
    // The texture is bound in every case; only the parameter calls are skipped when the cached
    // values match.
    if (sampling == _sampling)
        return;
    _sampling = sampling;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.min_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.mag_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sampling.wrap_s);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sampling.wrap_t);
}

} // namespace ovra::kernel_impl
