#include "kernel/graphics/impl/gl_program.h"

namespace ovra::kernel_impl {
namespace {

GLuint CompileStage(GLenum kind, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

CGlProgram::CGlProgram(const char* vertex_source, const char* fragment_source,
                       std::string& error)
{
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertex_source, error);
    const GLuint fragment = vertex ? CompileStage(GL_FRAGMENT_SHADER, fragment_source, error) : 0;
    if (vertex && fragment) {
        _id = glCreateProgram();
        glAttachShader(_id, vertex);
        glAttachShader(_id, fragment);
        glLinkProgram(_id);
        GLint ok = 0;
        glGetProgramiv(_id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(_id, sizeof log, nullptr, log);
            error = log;
            glDeleteProgram(_id);
            _id = 0;
        }
    }
    if (vertex)
        glDeleteShader(vertex);
    if (fragment)
        glDeleteShader(fragment);
}

CGlProgram::~CGlProgram()
{
    if (_id)
        glDeleteProgram(_id);
}

const char* const sprite_vertex_shader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_transform;
uniform float u_flip_y;
out vec4 v_color;
out vec2 v_uv;
void main()
{
    vec4 p = u_transform * vec4(a_position, 1.0);
    p.y *= u_flip_y;
    p.z = 2.0 * p.z - p.w;
    gl_Position = p;
    v_color = a_color;
    v_uv = a_uv;
}
)";

// Stage operations and operands use the numbers of the render-state records.
const char* const sprite_fragment_shader = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture[2];
uniform bool u_has_texture[2];
uniform ivec3 u_color_stage[2];
uniform ivec3 u_alpha_stage[2];
uniform vec4 u_factor;
uniform bool u_alpha_test;
uniform int u_alpha_func;
uniform float u_alpha_ref;
out vec4 o_color;

vec4 operand(int which, vec4 current, vec4 texel)
{
    if (which == 0) return v_color;
    if (which == 1) return current;
    if (which == 2) return texel;
    if (which == 3) return u_factor;
    return vec4(0.0);
}

vec4 combine(int op, vec4 a, vec4 b)
{
    if (op == 4) return a * b;
    if (op == 2) return a;
    if (op == 3) return b;
    if (op == 5) return 2.0 * a * b;
    if (op == 6) return 4.0 * a * b;
    if (op == 7) return a + b;
    if (op == 8) return a + b - 0.5;
    if (op == 9) return 2.0 * (a + b - 0.5);
    if (op == 10) return a - b;
    if (op == 11) return a + b - a * b;
    return a * b;
}

bool passes(float alpha)
{
    float a = floor(alpha * 255.0 + 0.5);
    if (u_alpha_func == 1) return false;
    if (u_alpha_func == 2) return a < u_alpha_ref;
    if (u_alpha_func == 3) return a == u_alpha_ref;
    if (u_alpha_func == 4) return a <= u_alpha_ref;
    if (u_alpha_func == 5) return a > u_alpha_ref;
    if (u_alpha_func == 6) return a != u_alpha_ref;
    if (u_alpha_func == 7) return a >= u_alpha_ref;
    return true;
}

// Returns false when the stage is disabled, which ends the chain.
bool run_stage(ivec3 c, ivec3 a, vec4 texel, inout vec4 current)
{
    if (c.x == 1)
        return false;
    vec4 rgb = combine(c.x, operand(c.y, current, texel), operand(c.z, current, texel));
    float alpha = current.a;
    if (a.x != 1)
        alpha = combine(a.x, operand(a.y, current, texel), operand(a.z, current, texel)).a;
    current = clamp(vec4(rgb.rgb, alpha), 0.0, 1.0);
    return true;
}

void main()
{
    vec4 current = v_color;
    vec4 texel0 = u_has_texture[0] ? texture(u_texture[0], v_uv) : vec4(1.0);
    if (run_stage(u_color_stage[0], u_alpha_stage[0], texel0, current)) {
        vec4 texel1 = u_has_texture[1] ? texture(u_texture[1], v_uv) : vec4(1.0);
        run_stage(u_color_stage[1], u_alpha_stage[1], texel1, current);
    }
    if (u_alpha_test && !passes(current.a))
        discard;
    o_color = current;
}
)";

const char* const present_vertex_shader = R"(#version 330 core
out vec2 v_uv;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The gamma ramp of a level adds 10 x level to every 8-bit channel.
const char* const present_fragment_shader = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_frame;
uniform float u_lift;
out vec4 o_color;
void main()
{
    vec4 c = texture(u_frame, v_uv);
    o_color = vec4(min(c.rgb + u_lift, 1.0), c.a);
}
)";

} // namespace ovra::kernel_impl
