#pragma once

#include "kernel/graphics/impl/gl_api.h"

#include <cstdint>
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

// What one fragment program is built for: the operation and the two operands of colour and
// alpha of both texture stages, which stages sample a texture, and the alpha comparison
// (0: no test). Each setup gets its own program, so its choices cost nothing per pixel.
struct SFragmentSetup {
    int _stages[2][6] = {};
    bool _textured[2] = {};
    int _alpha_func = 0;
    bool _lighting = false; // a vertex program that lights

    uint64_t Key() const;
};

// The shader set of the device: vertices, the texture stages and alpha test, and the gamma of
// presentation.
std::string SpriteVertexShader(bool lighting);
std::string SpriteFragmentShader(const SFragmentSetup& setup);
extern const char* const present_vertex_shader;
extern const char* const present_fragment_shader;

} // namespace ovra::kernel_impl
