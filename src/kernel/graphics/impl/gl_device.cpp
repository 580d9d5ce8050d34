/*
 * Keeps every device, stage and sampler value a render record sets and sends GL only the changes.
 * Fixed-function states go to GL at once. Stage values, texture presence, lighting and the alpha
 * test instead select a shader program, built on first use and cached by key. Setters only mark
 * flags dirty, and Prepare, run by each draw, settles them in order: program, transform, lighting,
 * then texture binding. A failed program build leaves the previous program active.
 */
#include "kernel/graphics/impl/gl_device.h"

#include "core/strings.h"
#include "kernel/graphics/impl/gl_texture.h"
#include "kernel/graphics/impl/matrix_math.h"
#include "kernel/render_state.h"

#include <cmath>
#include <string>

namespace ovra::kernel_impl {
namespace {

int Index(EDeviceState state) { return static_cast<int>(state); }
int Index(EStageState state) { return static_cast<int>(state); }
int Index(ESamplerState state) { return static_cast<int>(state); }

// Factors the record does not name blend as one.
GLenum BlendFactor(int factor)
{
    switch (factor) {
    case BLEND_ZERO: return GL_ZERO;
    case BLEND_ONE: return GL_ONE;
    case BLEND_SRC_COLOR: return GL_SRC_COLOR;
    case BLEND_INV_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRC_ALPHA: return GL_SRC_ALPHA;
    case BLEND_INV_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DEST_ALPHA: return GL_DST_ALPHA;
    case BLEND_INV_DEST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DEST_COLOR: return GL_DST_COLOR;
    case BLEND_INV_DEST_COLOR: return GL_ONE_MINUS_DST_COLOR;
    case BLEND_SRC_ALPHA_SAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

// Unknown operations add.
GLenum BlendEquation(int op)
{
    switch (op) {
    case BLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case BLENDOP_REV_SUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case BLENDOP_MIN: return GL_MIN;
    case BLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// Anything other than wrap or mirror clamps to the edge.
GLint Wrap(int address)
{
    switch (address) {
    case ADDRESS_WRAP: return GL_REPEAT;
    case ADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    default: return GL_CLAMP_TO_EDGE;
    }
}

// Programs are keyed by 4 bits a value. The shader does the same for every value it does not
// know, so any value outside 0..15 is built and keyed as 15, and never takes the program of the
// value it shares its low bits with.
int ProgramValue(int value) { return value >= 0 && value <= 15 ? value : 15; }

// The mip filter counts only when the texture has more than one level. For example, min linear
// with mip point gives GL_LINEAR_MIPMAP_NEAREST, and any other mip value besides none and point
// gives the MIPMAP_LINEAR form.
GLint MinFilter(int min, int mip, bool has_levels)
{
    const bool linear = min >= FILTER_LINEAR;
    if (!has_levels || mip == FILTER_NONE)
        return linear ? GL_LINEAR : GL_NEAREST;
    if (mip == FILTER_POINT)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

} // namespace

CGlDevice::CGlDevice()
{
    // The values a fresh device starts from; all of them go to GL once here.
    _states[Index(EDeviceState::z_enable)] = 0;
    _states[Index(EDeviceState::z_write)] = 1;
    _states[Index(EDeviceState::fill_mode)] = FILL_SOLID;
    _states[Index(EDeviceState::cull_mode)] = CULL_CCW;
    _states[Index(EDeviceState::alpha_test)] = 0;
    _states[Index(EDeviceState::alpha_func)] = CMP_ALWAYS;
    _states[Index(EDeviceState::alpha_ref)] = 0;
    _states[Index(EDeviceState::alpha_blend)] = 0;
    _states[Index(EDeviceState::blend_op)] = BLENDOP_ADD;
    _states[Index(EDeviceState::src_blend)] = BLEND_ONE;
    _states[Index(EDeviceState::dest_blend)] = BLEND_ZERO;
    for (int stage = 0; stage < stages; ++stage) {
        int* s = _stage_states[stage];
        s[Index(EStageState::color_op)] = stage == 0 ? TOP_MODULATE : TOP_DISABLE;
        s[Index(EStageState::color_arg1)] = TA_TEXTURE;
        s[Index(EStageState::color_arg2)] = TA_CURRENT;
        s[Index(EStageState::alpha_op)] = stage == 0 ? TOP_SELECT_ARG1 : TOP_DISABLE;
        s[Index(EStageState::alpha_arg1)] = TA_TEXTURE;
        s[Index(EStageState::alpha_arg2)] = TA_CURRENT;
        int* sampler = _sampler_states[stage];
        sampler[Index(ESamplerState::address_u)] = ADDRESS_WRAP;
        sampler[Index(ESamplerState::address_v)] = ADDRESS_WRAP;
        sampler[Index(ESamplerState::mip_filter)] = FILTER_NONE;
        sampler[Index(ESamplerState::mag_filter)] = FILTER_POINT;
        sampler[Index(ESamplerState::min_filter)] = FILTER_POINT;
    }
    // If the starting program fails to build, _active stays null, IsValid reports false and
    // nothing more is sent to GL.
    UseProgram(ProgramFor(CurrentSetup()));
    if (!_active)
        return;
    Resync();
}

// A failed build is not cached, so the same key tries again next time; its text lands in _error.
CGlDevice::SSpriteProgram* CGlDevice::ProgramFor(const SFragmentSetup& setup)
{
    const uint64_t key = setup.Key();
    const auto found = _programs.find(key);
    if (found != _programs.end())
        return &found->second;
    SSpriteProgram built;
    built._program = std::make_unique<CGlProgram>(SpriteVertexShader(setup._lighting).c_str(),
                                                  SpriteFragmentShader(setup).c_str(), _error);
    built._lit = setup._lighting;
    // Returning the active program makes UseProgram keep what is already in use.
    if (!built._program->IsValid())
        return _active;
    const GLuint id = built._program->GetId();
    // Uniforms apply to the bound program, so the new one is bound to set its sampler units (0 and
    // 1, matching GL_TEXTURE0 + stage in BindTextures) and factor, then the active one is bound
    // back.
    glUseProgram(id);
    built._transform = built._program->Uniform("u_transform");
    built._flip_y = built._program->Uniform("u_flip_y");
    built._factor = built._program->Uniform("u_factor");
    built._alpha_ref = built._program->Uniform("u_alpha_ref");
    glUniform1i(built._program->Uniform("u_texture0"), 0);
    glUniform1i(built._program->Uniform("u_texture1"), 1);
    glUniform4f(built._factor, 1.0f, 1.0f, 1.0f, 1.0f);
    if (_active)
        glUseProgram(_active->_program->GetId());
    return &_programs.emplace(key, std::move(built)).first->second;
}

// A program keeps its own values: a newly used one is given all of them.
void CGlDevice::UseProgram(SSpriteProgram* program)
{
    if (!program)
        return;
    // A switch makes the transform and lighting stale, because each program holds its own copies.
    if (program != _active) {
        _active = program;
        glUseProgram(program->_program->GetId());
        _transform_dirty = true;
        _lighting_dirty = true;
    }
    // These two are sent on every call, even without a switch: an alpha_ref change reaches here
    // through _uniforms_dirty.
    glUniform1f(program->_flip_y, _texture_rows ? -1.0f : 1.0f);
    glUniform1f(program->_alpha_ref,
                static_cast<float>(_states[Index(EDeviceState::alpha_ref)]));
}

// With standard blending a fragment the test would drop (alpha 0) leaves the picture as it
// is, so the test can go when it drops nothing else and no depth is written.
bool CGlDevice::AlphaTestChangesNothing() const
{
    const int func = _states[Index(EDeviceState::alpha_func)];
    const int ref = _states[Index(EDeviceState::alpha_ref)];
    // These pass every fragment.
    if (func == CMP_ALWAYS || (func == CMP_GREATER_EQUAL && ref <= 0))
        return true;
    // Each of these drops only fragments whose alpha is 0.
    const bool drops_only_clear = (func == CMP_GREATER_EQUAL && ref == 1) ||
                                  (func == CMP_GREATER && ref == 0) ||
                                  (func == CMP_NOT_EQUAL && ref == 0);
    const int dest = _states[Index(EDeviceState::dest_blend)];
    // An alpha 0 fragment adds 0 × source and keeps 1 × destination under these factors.
    const bool clear_is_no_op = _states[Index(EDeviceState::alpha_blend)] &&
                                _states[Index(EDeviceState::blend_op)] == BLENDOP_ADD &&
                                _states[Index(EDeviceState::src_blend)] == BLEND_SRC_ALPHA &&
                                (dest == BLEND_INV_SRC_ALPHA || dest == BLEND_ONE);
    // A dropped fragment would otherwise have written depth.
    const bool writes_depth = _has_depth && _states[Index(EDeviceState::z_enable)] &&
                              _states[Index(EDeviceState::z_write)];
    return drops_only_clear && clear_is_no_op && !writes_depth;
}

// The setup is the program key. The alpha function is left at its default when the test is off or
// changes nothing, so those cases share one program.
SFragmentSetup CGlDevice::CurrentSetup() const
{
    SFragmentSetup setup;
    for (int stage = 0; stage < stages; ++stage) {
        for (int i = 0; i < static_cast<int>(EStageState::count); ++i)
            setup._stages[stage][i] = ProgramValue(_stage_states[stage][i]);
        setup._textured[stage] = _textures[stage] != nullptr;
    }
    setup._lighting = _states[Index(EDeviceState::lighting)] != 0;
    if (_states[Index(EDeviceState::alpha_test)] && !AlphaTestChangesNothing())
        setup._alpha_func = ProgramValue(_states[Index(EDeviceState::alpha_func)]);
    return setup;
}

void CGlDevice::Resync()
{
    // Other code may have bound its own program.
    if (_active)
        glUseProgram(_active->_program->GetId());
    for (int state = 0; state < Index(EDeviceState::count); ++state)
        SendState(static_cast<EDeviceState>(state));
    // The depth function is sent only here and is always less-or-equal.
    glDepthFunc(GL_LEQUAL);
    _uniforms_dirty = _samplers_dirty = _transform_dirty = true;
}

CGlDevice::~CGlDevice() = default;

int CGlDevice::GetStageState(int stage, EStageState state) const
{
    // The stage must be below stages; unlike the setters, this is not range-checked.
    return _stage_states[stage][Index(state)];
}

void CGlDevice::SetState(EDeviceState state, int value)
{
    int& held = _states[Index(state)];
    // Unchanged values send nothing and are not counted.
    if (held == value)
        return;
    held = value;
    ++_state_sends;
    SendState(state);
}

void CGlDevice::SendState(EDeviceState state)
{
    const int value = _states[Index(state)];
    switch (state) {
    case EDeviceState::lighting:
        _uniforms_dirty = true;
        break;
    case EDeviceState::z_enable:
        // Without a depth buffer, the depth test stays off whatever the state says.
        value && _has_depth ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        // Depth, blending and alpha states feed AlphaTestChangesNothing, so the program may
        // change.
        _uniforms_dirty = true;
        break;
    case EDeviceState::fill_mode:
        glPolygonMode(GL_FRONT_AND_BACK, value == FILL_POINT       ? GL_POINT
                                         : value == FILL_WIREFRAME ? GL_LINE
                                                                   : GL_FILL);
        break;
    case EDeviceState::cull_mode: SendCulling(); break;
    case EDeviceState::z_write:
        glDepthMask(value ? GL_TRUE : GL_FALSE);
        _uniforms_dirty = true;
        break;
    case EDeviceState::alpha_blend:
        value ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        _uniforms_dirty = true;
        break;
    case EDeviceState::blend_op:
    case EDeviceState::src_blend:
    case EDeviceState::dest_blend:
        SendBlend();
        _uniforms_dirty = true;
        break;
    // alpha_test, alpha_func and alpha_ref reach the program through the key or the alpha_ref
    // uniform.
    default: _uniforms_dirty = true; break;
    }
}

// Records name the culled side as turning on the screen with y downwards; texture
// framebuffers draw upside down in GL's terms, which turns the sides over.
void CGlDevice::SendCulling()
{
    const int mode = _states[Index(EDeviceState::cull_mode)];
    if (mode != CULL_CW && mode != CULL_CCW) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    const bool cull_screen_clockwise = mode == CULL_CW;
    // Traced: CULL_CW culls GL_BACK on the screen and GL_FRONT in a texture framebuffer, and
    // CULL_CCW does the reverse.
    glCullFace(cull_screen_clockwise != _texture_rows ? GL_BACK : GL_FRONT);
}

// Colour blends as the record says. Alpha keeps coverage: how much of what lies behind the
// framebuffer the drawing hides. So a texture target cleared to transparent ends up holding
// its picture premultiplied with that coverage, ready to be laid over anything (a fading group
// of sprites draws through one). Light added on top (destination factor one) hides nothing.
void CGlDevice::SendBlend()
{
    const int dest = _states[Index(EDeviceState::dest_blend)];
    // Alpha always adds, whatever blend_op is.
    glBlendEquationSeparate(BlendEquation(_states[Index(EDeviceState::blend_op)]), GL_FUNC_ADD);
    // Otherwise alpha becomes as + ad(1 − as): two layers of 0.5 over 0 give 0.5, then 0.75. With
    // destination one, the factors zero and one keep the destination alpha.
    glBlendFuncSeparate(BlendFactor(_states[Index(EDeviceState::src_blend)]), BlendFactor(dest),
                        dest == BLEND_ONE ? GL_ZERO : GL_ONE,
                        dest == BLEND_ONE ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void CGlDevice::SetStageState(int stage, EStageState state, int value)
{
    if (stage < 0 || stage >= stages)
        return;
    int& held = _stage_states[stage][Index(state)];
    if (held == value)
        return;
    held = value;
    ++_state_sends;
    // Stage values are part of the program key.
    _uniforms_dirty = true;
}

void CGlDevice::SetSamplerState(int stage, ESamplerState state, int value)
{
    if (stage < 0 || stage >= stages)
        return;
    int& held = _sampler_states[stage][Index(state)];
    if (held == value)
        return;
    held = value;
    ++_state_sends;
    // Sampler values only affect BindTextures.
    _samplers_dirty = true;
}

void CGlDevice::SetTexture(int stage, CGlTexture* texture)
{
    if (stage < 0 || stage >= stages || _textures[stage] == texture)
        return;
    // The key holds only whether a stage has a texture, so only a change of that rebuilds the key.
    if ((_textures[stage] == nullptr) != (texture == nullptr))
        _uniforms_dirty = true;
    _textures[stage] = texture;
    _samplers_dirty = true;
}

void CGlDevice::SetMatrices(const SMatrix& world, const SMatrix& view, const SMatrix& projection)
{
    // The world matrix is kept on its own for lighting.
    _transform = Multiply(Multiply(world, view), projection);
    _transform_dirty = true;
    _world = world;
    _lighting_dirty = true;
}

void CGlDevice::SetLight(int index, const SLightDesc& light)
{
    if (index < 0 || index >= max_lights)
        return;
    _lights[index] = light;
    _lighting_dirty = true;
}

void CGlDevice::EnableLight(int index, bool enable)
{
    if (index < 0 || index >= max_lights)
        return;
    _light_enabled[index] = enable;
    _lighting_dirty = true;
}

void CGlDevice::SetMaterial(uint32_t diffuse, uint32_t ambient, uint32_t emissive)
{
    _material[0] = diffuse;
    _material[1] = ambient;
    _material[2] = emissive;
    _lighting_dirty = true;
}

void CGlDevice::SetVertexColor(bool present)
{
    if (present == _vertex_color)
        return;
    _vertex_color = present;
    _lighting_dirty = true;
}

// Cone angles arrive as whole angles in radians; the shader compares cosines of the halves.
void CGlDevice::SendLighting()
{
    // Runs only while the active program is lit, and looks each location up by name every time.
    const GLuint id = _active->_program->GetId();
    const auto uniform = [id](const std::string& name) {
        return glGetUniformLocation(id, name.c_str());
    };
    const auto colour = [](uint32_t argb, float out[4]) {
        // ARGB is unpacked into RGBA: 0x80FF0000 gives (1, 0, 0, 128/255).
        out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
        out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
        out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
        out[3] = static_cast<float>(argb >> 24) / 255.0f;
    };
    float material[3][4];
    for (int i = 0; i < 3; ++i)
        colour(_material[i], material[i]);
    glUniformMatrix4fv(uniform("u_world"), 1, GL_FALSE, &_world.m[0][0]);
    glUniform1i(uniform("u_vertex_color"), _vertex_color);
    glUniform4fv(uniform("u_material_diffuse"), 1, material[0]);
    glUniform4fv(uniform("u_material_ambient"), 1, material[1]);
    glUniform4fv(uniform("u_material_emissive"), 1, material[2]);
    for (int i = 0; i < max_lights; ++i) {
        const SLightDesc& light = _lights[i];
        const std::string at = core::format("[%d]", i);
        const bool known = light._type >= LIGHT_POINT && light._type <= LIGHT_DIRECTIONAL;
        // Type 0 goes to disabled lights and to types outside point..directional.
        glUniform1i(uniform("u_light_type" + at), _light_enabled[i] && known ? light._type : 0);
        glUniform4f(uniform("u_light_diffuse" + at), light._diffuse.r, light._diffuse.g,
                    light._diffuse.b, light._diffuse.a);
        glUniform4f(uniform("u_light_ambient" + at), light._ambient.r, light._ambient.g,
                    light._ambient.b, light._ambient.a);
        glUniform3fv(uniform("u_light_position" + at), 1, light._position);
        glUniform3fv(uniform("u_light_direction" + at), 1, light._direction);
        glUniform3f(uniform("u_light_attenuation" + at), light._attenuation0,
                    light._attenuation1, light._attenuation2);
        const float theta = 2.0f * light._inner_cone * 3.14f / 180.0f;
        const float phi = 2.0f * light._outer_cone * 3.14f / 180.0f;
        glUniform4f(uniform("u_light_cone" + at), light._range, std::cos(theta / 2),
                    std::cos(phi / 2), light._falloff);
    }
}

void CGlDevice::SetFramebuffer(GLuint framebuffer, bool texture_rows, bool has_depth)
{
    // The framebuffer is bound even when the id is unchanged.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _framebuffer = framebuffer;
    if (has_depth != _has_depth) {
        _has_depth = has_depth;
        // The depth test must follow whether this framebuffer has depth.
        SendState(EDeviceState::z_enable);
    }
    if (texture_rows == _texture_rows)
        return;
    _texture_rows = texture_rows;
    if (_active)
        glUniform1f(_active->_flip_y, texture_rows ? -1.0f : 1.0f);
    // Flipping the rows turns the winding over.
    SendCulling();
}

void CGlDevice::SetViewport(int x, int y, int width, int height, int framebuffer_height)
{
    _viewport[0] = x;
    // GL counts rows from the bottom: on a 600-high screen, y 0 with height 100 becomes 500.
    // Texture framebuffers keep top-first rows, so y passes through unchanged.
    _viewport[1] = _texture_rows ? y : framebuffer_height - y - height;
    _viewport[2] = width;
    _viewport[3] = height;
    glViewport(_viewport[0], _viewport[1], width, height);
}

void CGlDevice::AddStateTo(frame_digest& digest) const
{
    digest.Add(_framebuffer);
    // The two flags are packed into two bits.
    digest.Add(static_cast<uint64_t>(_texture_rows) << 1 | static_cast<uint64_t>(_has_depth));
    digest.AddObject(_viewport);
    digest.AddObject(_states);
    digest.AddObject(_stage_states);
    digest.AddObject(_sampler_states);
    for (const CGlTexture* texture : _textures) {
        digest.Add(reinterpret_cast<uintptr_t>(texture));
        if (texture)
            digest.Add(static_cast<uint64_t>(texture->GetId()) << 32 | texture->GetUploads());
    }
    digest.AddObject(_transform);
    // Lighting values only count while lighting is on, as no draw uses them otherwise.
    if (!_states[Index(EDeviceState::lighting)])
        return;
    digest.AddObject(_world);
    digest.AddObject(_lights);
    for (const bool enabled : _light_enabled)
        digest.Add(enabled);
    digest.AddObject(_material);
    digest.Add(_vertex_color);
}

void CGlDevice::Prepare()
{
    // The program must be settled first: the transform and lighting go to the active program, and
    // a switch marks them dirty. This needs a valid device, since _active is dereferenced.
    if (_uniforms_dirty) {
        UseProgram(ProgramFor(CurrentSetup()));
        _uniforms_dirty = false;
    }
    if (_transform_dirty) {
        glUniformMatrix4fv(_active->_transform, 1, GL_FALSE, &_transform.m[0][0]);
        _transform_dirty = false;
    }
    // An unlit program leaves the flag set, so the lights are sent once a lit program is in use.
    if (_lighting_dirty && _active->_lit) {
        SendLighting();
        _lighting_dirty = false;
    }
    if (_samplers_dirty) {
        BindTextures();
        _samplers_dirty = false;
    }
}

void CGlDevice::BindTextures()
{
    for (int stage = 0; stage < stages; ++stage) {
        CGlTexture* texture = _textures[stage];
        // Empty stages keep whatever was bound before.
        if (!texture)
            continue;
        const int* s = _sampler_states[stage];
        SGlSampling sampling;
        sampling.min_filter = MinFilter(s[Index(ESamplerState::min_filter)],
                                        s[Index(ESamplerState::mip_filter)],
                                        texture->GetLevels() > 1);
        sampling.mag_filter =
            s[Index(ESamplerState::mag_filter)] >= FILTER_LINEAR ? GL_LINEAR : GL_NEAREST;
        sampling.wrap_s = Wrap(s[Index(ESamplerState::address_u)]);
        sampling.wrap_t = Wrap(s[Index(ESamplerState::address_v)]);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
        texture->Bind(sampling);
    }
    // Unit 0 is left active for other code.
    glActiveTexture(GL_TEXTURE0);
}

void CGlDevice::Draw(GLuint vertex_array, GLenum mode, int first, int count)
{
    Prepare();
    glBindVertexArray(vertex_array);
    glDrawArrays(mode, first, count);
    ++_draw_calls;
}

void CGlDevice::DrawIndexed(GLuint vertex_array, GLenum mode, int count, int base_vertex)
{
    Prepare();
    glBindVertexArray(vertex_array);
    // Indices are 16-bit and read from offset 0 of the vertex array's element buffer, with
    // base_vertex added to each one.
    glDrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT, nullptr, base_vertex);
    ++_draw_calls;
}

} // namespace ovra::kernel_impl
