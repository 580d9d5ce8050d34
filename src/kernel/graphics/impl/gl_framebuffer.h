#pragma once

#include "kernel/graphics/impl/gl_api.h"

namespace ovra::kernel_impl {

class CGlTexture;

// A framebuffer that draws into a texture, with an optional depth buffer of its own.
class CGlFramebuffer {
public:
    CGlFramebuffer(const CGlTexture& texture, bool depth);
    ~CGlFramebuffer();
    CGlFramebuffer(const CGlFramebuffer&) = delete;
    CGlFramebuffer& operator=(const CGlFramebuffer&) = delete;

    bool IsComplete() const { return _complete; }
    GLuint GetId() const { return _fbo; }
    bool HasDepth() const { return _depth != 0; }
    // Copies the drawn picture into the texture's CPU copy (row 0 is the top).
    void ReadInto(CGlTexture& texture) const;

private:
    GLuint _fbo = 0;
    GLuint _depth = 0;
    bool _complete = false;
};

} // namespace ovra::kernel_impl
