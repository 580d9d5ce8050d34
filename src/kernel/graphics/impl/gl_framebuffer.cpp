#include "kernel/graphics/impl/gl_framebuffer.h"

#include "kernel/graphics/impl/gl_texture.h"

namespace ovra::kernel_impl {

CGlFramebuffer::CGlFramebuffer(const CGlTexture& texture, bool depth)
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.GetId(),
                           0);
    if (depth) {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        // As deep as the window's: a 3D object drawn into a target keeps parts a few units
        // apart at a distance of a thousand.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.GetWidth(),
                              texture.GetHeight());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

CGlFramebuffer::~CGlFramebuffer()
{
    if (_depth)
        glDeleteRenderbuffers(1, &_depth);
    if (_fbo)
        glDeleteFramebuffers(1, &_fbo);
}

void CGlFramebuffer::ReadInto(CGlTexture& texture) const
{
    // Drawing is queued, and a driver may not wait for it here: Mesa's llvmpipe, drawing on
    // threads of its own, takes a target that is no longer bound for one nobody draws into
    // and reads it while its threads still draw the scenes queued for it.
    glFinish();
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, texture.GetWidth(), texture.GetHeight(), GL_BGRA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
}

} // namespace ovra::kernel_impl
