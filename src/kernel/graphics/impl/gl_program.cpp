/*
 * Builds GL programs from shader source and generates the source of the sprite and presentation
 * shaders. CompileStage compiles one stage and Succeeded reads its status, copying the driver log
 * into error on failure. The CGlProgram constructor compiles the vertex stage, compiles the
 * fragment stage only if that worked, then links and frees both shader objects. SpriteVertexShader
 * and SpriteFragmentShader put a version line and #define lines in front of fixed GLSL bodies, so
 * each lighting choice or SFragmentSetup gets its own source, and SFragmentSetup::Key packs those
 * same choices into one integer.
 */
#include "kernel/graphics/impl/gl_program.h"

namespace ovra::kernel_impl {
namespace {

// Whether a shader compiled or a program linked; on failure the driver's log goes to error.
template <class GetStatus, class GetLog>
bool Succeeded(GLuint object, GLenum status, GetStatus get_status, GetLog get_log,
               std::string& error)
{
    GLint ok = 0;
    get_status(object, status, &ok);
    if (ok)
        return true;
    // The zeroed buffer holds 1024 chars, so a longer driver log is cut to 1023 characters plus
    // the terminator.
    char log[1024] = {};
    get_log(object, sizeof log, nullptr, log);
    // error is overwritten, not appended to, so it holds the log of the failing step only.
    error = log;
    return false;
}

GLuint CompileStage(GLenum kind, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    // On failure the shader object is deleted here and 0 is returned, which the constructor reads
    // as a missing stage.
    if (!Succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, error)) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

CGlProgram::CGlProgram(const char* vertex_source, const char* fragment_source,
                       std::string& error)
{
    // The fragment stage is compiled only after the vertex stage succeeds, so error always holds
    // the first failure; if either stage is 0, no program is created and _id stays 0, so IsValid
    // reports false.
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertex_source, error);
    const GLuint fragment = vertex ? CompileStage(GL_FRAGMENT_SHADER, fragment_source, error) : 0;
    if (vertex && fragment) {
        _id = glCreateProgram();
        glAttachShader(_id, vertex);
        glAttachShader(_id, fragment);
        glLinkProgram(_id);
        // On a failed link the program is deleted and _id reset to 0, so the destructor deletes
        // nothing twice and IsValid reports false.
        if (!Succeeded(_id, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, error)) {
            glDeleteProgram(_id);
            _id = 0;
        }
    }
    // Runs on every path. A shader still attached to a program is only flagged for deletion, so
    // after a link it is freed together with the program, and after a failure it is freed at once.
    if (vertex)
        glDeleteShader(vertex);
    if (fragment)
        glDeleteShader(fragment);
}

CGlProgram::~CGlProgram()
{
    // _id is 0 whenever construction failed, so nothing is deleted then.
    if (_id)
        glDeleteProgram(_id);
}

namespace {

// Lit vertices take their colour from the material and the lights, in world space.
const char* const sprite_vertex_body = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec3 a_normal;
uniform mat4 u_transform;
uniform float u_flip_y;
out vec4 v_color;
out vec2 v_uv;

#if LIGHTING
const int max_lights = 8;
uniform mat4 u_world;
uniform bool u_vertex_color;
uniform vec4 u_material_diffuse;
uniform vec4 u_material_ambient;
uniform vec4 u_material_emissive;
uniform int u_light_type[max_lights];
uniform vec4 u_light_diffuse[max_lights];
uniform vec4 u_light_ambient[max_lights];
uniform vec3 u_light_position[max_lights];
uniform vec3 u_light_direction[max_lights];
uniform vec3 u_light_attenuation[max_lights];
uniform vec4 u_light_cone[max_lights]; // range, cos inner, cos outer, falloff

vec4 lit_color()
{
    vec3 position = (u_world * vec4(a_position, 1.0)).xyz;
    vec3 normal = normalize(mat3(u_world) * a_normal);
    vec4 diffuse = u_vertex_color ? a_color : u_material_diffuse;
    vec3 color = u_material_emissive.rgb;
    for (int i = 0; i < max_lights; ++i) {
        int type = u_light_type[i];
        if (type == 0)
            continue;
        vec3 to_light = -normalize(u_light_direction[i]);
        float attenuation = 1.0;
        if (type != 3) {
            vec3 offset = u_light_position[i] - position;
            float distance = length(offset);
            if (distance > u_light_cone[i].x)
                continue;
            to_light = offset / max(distance, 1e-6);
            vec3 k = u_light_attenuation[i];
            attenuation = 1.0 / max(k.x + k.y * distance + k.z * distance * distance, 1e-6);
            if (type == 2) {
                float rho = dot(normalize(-u_light_direction[i]), to_light);
                float inner = u_light_cone[i].y, outer = u_light_cone[i].z;
                attenuation *= rho > inner ? 1.0
                             : rho <= outer ? 0.0
                             : pow((rho - outer) / max(inner - outer, 1e-6), u_light_cone[i].w);
            }
        }
        color += attenuation * (u_material_ambient.rgb * u_light_ambient[i].rgb +
                                diffuse.rgb * u_light_diffuse[i].rgb *
                                    max(dot(normal, to_light), 0.0));
    }
    return vec4(clamp(color, 0.0, 1.0), diffuse.a);
}
#endif

void main()
{
    vec4 p = u_transform * vec4(a_position, 1.0);
    p.y *= u_flip_y;
    p.z = 2.0 * p.z - p.w;
    gl_Position = p;
#if LIGHTING
    v_color = lit_color();
#else
    v_color = a_color;
#endif
    v_uv = a_uv;
}
)";

} // namespace

// Prefixes the body with the version line and LIGHTING 1 or 0, which compiles lit_color (material
// plus up to 8 lights, type 0 skipped, type 3 directional, others positional with the range cut
// off in cone.x, type 2 also narrowed by the inner and outer cone) in or out. In main, u_flip_y
// scales y, and z = 2z - w moves 0..1 depth to GL's -1..1: z = 0 gives -w, z = w gives w.
std::string SpriteVertexShader(bool lighting)
{
    return std::string("#version 330 core\n#define LIGHTING ") + (lighting ? "1" : "0") + "\n" +
           sprite_vertex_body;
}

// Each of the 12 stage values adds its low 4 bits (48 bits), then the two textured flags and
// lighting add one bit each, then the alpha function adds 4 bits, 55 bits in all, so nothing
// shifts out of 64. Example: a setup that is all zero but for _alpha_func = 5 gives key 5; setting
// _lighting as well adds 1 << 4, giving 21.
uint64_t SFragmentSetup::Key() const
{
    uint64_t key = 0;
    for (const auto& stage : _stages)
        for (int value : stage)
            key = key << 4 | (static_cast<uint64_t>(value) & 0xF);
    key = key << 1 | _textured[0];
    key = key << 1 | _textured[1];
    key = key << 1 | _lighting;
    return key << 4 | (static_cast<uint64_t>(_alpha_func) & 0xF);
}

namespace {

// Stage operations and operands use the numbers of the render-state records; the setup's
// values come in as constants, so every choice below folds away when the program is built.
const char* const sprite_fragment_body = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
uniform vec4 u_factor;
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

vec4 run_stage(int c_op, int c_1, int c_2, int a_op, int a_1, int a_2, vec4 texel, vec4 current)
{
    vec4 rgb = combine(c_op, operand(c_1, current, texel), operand(c_2, current, texel));
    float alpha = current.a;
    if (a_op != 1)
        alpha = combine(a_op, operand(a_1, current, texel), operand(a_2, current, texel)).a;
    vec4 result = vec4(rgb.rgb, alpha);
    // Products and selections of values in 0..1 stay in 0..1.
    if (c_op >= 5 || a_op >= 5)
        result = clamp(result, 0.0, 1.0);
    return result;
}

bool passes(float alpha)
{
    float a = floor(alpha * 255.0 + 0.5);
    if (ALPHA_FUNC == 1) return false;
    if (ALPHA_FUNC == 2) return a < u_alpha_ref;
    if (ALPHA_FUNC == 3) return a == u_alpha_ref;
    if (ALPHA_FUNC == 4) return a <= u_alpha_ref;
    if (ALPHA_FUNC == 5) return a > u_alpha_ref;
    if (ALPHA_FUNC == 6) return a != u_alpha_ref;
    if (ALPHA_FUNC == 7) return a >= u_alpha_ref;
    return true;
}

void main()
{
    vec4 current = v_color;
#if S0_COLOR_OP != 1
#if TEXTURED0
    vec4 texel0 = texture(u_texture0, v_uv);
#else
    vec4 texel0 = vec4(1.0);
#endif
    current = run_stage(S0_COLOR_OP, S0_COLOR_ARG1, S0_COLOR_ARG2, S0_ALPHA_OP, S0_ALPHA_ARG1,
                        S0_ALPHA_ARG2, texel0, current);
#if S1_COLOR_OP != 1
#if TEXTURED1
    vec4 texel1 = texture(u_texture1, v_uv);
#else
    vec4 texel1 = vec4(1.0);
#endif
    current = run_stage(S1_COLOR_OP, S1_COLOR_ARG1, S1_COLOR_ARG2, S1_ALPHA_OP, S1_ALPHA_ARG1,
                        S1_ALPHA_ARG2, texel1, current);
#endif
#endif
#if ALPHA_FUNC != 0
    if (!passes(current.a))
        discard;
#endif
    o_color = current;
}
)";

} // namespace

// Writes S0_ and S1_ defines for the six stage values, TEXTURED0 and TEXTURED1, and ALPHA_FUNC, so
// the preprocessor keeps only what the setup uses. A colour op of 1 on stage 0 skips both stages
// and leaves the vertex colour, while on stage 1 it skips only stage 1. An untextured stage works
// with a white texel, an alpha op of 1 keeps the current alpha, and ops 5 and above are clamped to
// 0..1. ALPHA_FUNC 0 removes the test; any other value compares alpha, scaled to 0..255 and
// rounded, against u_alpha_ref and discards fragments that fail.
std::string SpriteFragmentShader(const SFragmentSetup& setup)
{
    static const char* const names[] = {"COLOR_OP", "COLOR_ARG1", "COLOR_ARG2",
                                        "ALPHA_OP", "ALPHA_ARG1", "ALPHA_ARG2"};
    std::string source = "#version 330 core\n";
    // names[i] and _stages[stage][i] share the index, so the six defines of each stage follow the
    // order of names.
    for (int stage = 0; stage < 2; ++stage) {
        for (int i = 0; i < 6; ++i)
            source += "#define S" + std::to_string(stage) + "_" + names[i] + " " +
                      std::to_string(setup._stages[stage][i]) + "\n";
        source += "#define TEXTURED" + std::to_string(stage) + " " +
                  std::to_string(setup._textured[stage] ? 1 : 0) + "\n";
    }
    source += "#define ALPHA_FUNC " + std::to_string(setup._alpha_func) + "\n";
    return source + sprite_fragment_body;
}

// Needs no vertex buffer: gl_VertexID 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1), which
// are used as the uv and mapped to clip space -1..1.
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
