#pragma once

#include "kernel/graphics/impl/gl_api.h"

#include <string>

namespace ovra::kernel_impl {

// A linked vertex and fragment shader pair.
class CGlProgram {
public:
    // Leaves the program empty and the reason in error when a stage fails.
    CGlProgram(const char* vertex_source, const char* fragment_source, std::string& error);
    ~CGlProgram();
    CGlProgram(const CGlProgram&) = delete;
    CGlProgram& operator=(const CGlProgram&) = delete;

    bool IsValid() const { return _id != 0; }
    GLuint GetId() const { return _id; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

private:
    GLuint _id = 0;
};

// The one shader set of the device: it does the work of the two texture stages, the alpha
// test and the gamma of presentation.
extern const char* const sprite_vertex_shader;
extern const char* const sprite_fragment_shader;
extern const char* const present_vertex_shader;
extern const char* const present_fragment_shader;

} // namespace ovra::kernel_impl
