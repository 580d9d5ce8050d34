#pragma once

#include "kernel/graphics/impl/gl_api.h"

#include <cstdint>
#include <vector>

namespace ovra::kernel_impl {

// How a texture's picture is stored. Only the 32-bit forms can be locked.
enum class StoredFormat { argb8, xrgb8, compressed };

// Filtering and addressing as the texture object last had them.
struct SGlSampling {
    GLint min_filter = 0;
    GLint mag_filter = 0;
    GLint wrap_s = 0;
    GLint wrap_t = 0;
    bool operator==(const SGlSampling&) const = default;
};

// One GL texture and the CPU copy of its top level, blue, green, red, alpha bytes in rows of
// 4 x width, top row first. Reads never go to the GPU; writes upload the copy. A texture that
// cannot be locked keeps no copy.
class CGlTexture {
public:
    // The picture is sent to the GPU once, with its lower levels; without pixels the texture
    // starts transparent black.
    CGlTexture(int width, int height, int levels, StoredFormat format,
               std::vector<uint8_t> pixels = {});
    ~CGlTexture();
    CGlTexture(const CGlTexture&) = delete;
    CGlTexture& operator=(const CGlTexture&) = delete;

    GLuint GetId() const { return _id; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    int GetLevels() const { return _levels; }
    StoredFormat GetFormat() const { return _format; }
    bool IsLockable() const { return _format != StoredFormat::compressed; }
    std::vector<uint8_t>& Pixels() { return _pixels; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }

    // Sends the CPU copy to the GPU and rebuilds the lower levels.
    void Upload();
    // How many times the picture was sent again since the texture was made.
    uint32_t GetUploads() const { return _uploads; }
    // Binds to the active unit and sets filtering and addressing when they changed.
    void Bind(const SGlSampling& sampling);

private:
    GLuint _id = 0;
    int _width = 0;
    int _height = 0;
    int _levels = 1;
    StoredFormat _format = StoredFormat::argb8;
    std::vector<uint8_t> _pixels;
    uint32_t _uploads = 0;
    SGlSampling _sampling;
};

// The number of levels of a full chain down to 1 by 1.
int FullMipChain(int width, int height);

} // namespace ovra::kernel_impl
