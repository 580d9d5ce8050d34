#include "kernel/graphics/impl/gl_device.h"

#include "kernel/graphics/impl/gl_texture.h"
#include "kernel/graphics/impl/matrix_math.h"
#include "kernel/render_state.h"

namespace ovra::kernel_impl {
namespace {

int Index(EDeviceState state) { return static_cast<int>(state); }
int Index(EStageState state) { return static_cast<int>(state); }
int Index(ESamplerState state) { return static_cast<int>(state); }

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

GLint Wrap(int address)
{
    switch (address) {
    case ADDRESS_WRAP: return GL_REPEAT;
    case ADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    default: return GL_CLAMP_TO_EDGE;
    }
}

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
    _program = std::make_unique<CGlProgram>(sprite_vertex_shader, sprite_fragment_shader, _error);
    if (!IsValid())
        return;
    const GLuint id = _program->GetId();
    glUseProgram(id);
    _u_transform = _program->Uniform("u_transform");
    _u_flip_y = _program->Uniform("u_flip_y");
    _u_has_texture = _program->Uniform("u_has_texture");
    _u_color_stage = _program->Uniform("u_color_stage");
    _u_alpha_stage = _program->Uniform("u_alpha_stage");
    _u_factor = _program->Uniform("u_factor");
    _u_alpha_test = _program->Uniform("u_alpha_test");
    _u_alpha_func = _program->Uniform("u_alpha_func");
    _u_alpha_ref = _program->Uniform("u_alpha_ref");
    const GLint units[stages] = {0, 1};
    glUniform1iv(_program->Uniform("u_texture"), stages, units);
    glUniform4f(_u_factor, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(_u_flip_y, 1.0f);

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
    Resync();
}

void CGlDevice::Resync()
{
    glUseProgram(_program->GetId());
    glUniform1f(_u_flip_y, _texture_rows ? -1.0f : 1.0f);
    for (int state = 0; state < Index(EDeviceState::count); ++state)
        SendState(static_cast<EDeviceState>(state));
    glDepthFunc(GL_LEQUAL);
    _uniforms_dirty = _samplers_dirty = _transform_dirty = true;
}

CGlDevice::~CGlDevice() = default;

int CGlDevice::GetStageState(int stage, EStageState state) const
{
    return _stage_states[stage][Index(state)];
}

void CGlDevice::SetState(EDeviceState state, int value)
{
    int& held = _states[Index(state)];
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
    case EDeviceState::z_enable:
        value ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        break;
    case EDeviceState::z_write: glDepthMask(value ? GL_TRUE : GL_FALSE); break;
    case EDeviceState::fill_mode:
        glPolygonMode(GL_FRONT_AND_BACK, value == FILL_POINT       ? GL_POINT
                                         : value == FILL_WIREFRAME ? GL_LINE
                                                                   : GL_FILL);
        break;
    case EDeviceState::cull_mode: SendCulling(); break;
    case EDeviceState::alpha_blend:
        value ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        break;
    case EDeviceState::blend_op:
    case EDeviceState::src_blend:
    case EDeviceState::dest_blend: SendBlend(); break;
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
    glCullFace(cull_screen_clockwise != _texture_rows ? GL_BACK : GL_FRONT);
}

void CGlDevice::SendBlend()
{
    glBlendEquation(BlendEquation(_states[Index(EDeviceState::blend_op)]));
    glBlendFunc(BlendFactor(_states[Index(EDeviceState::src_blend)]),
                BlendFactor(_states[Index(EDeviceState::dest_blend)]));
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
    _samplers_dirty = true;
}

void CGlDevice::SetTexture(int stage, CGlTexture* texture)
{
    if (stage < 0 || stage >= stages || _textures[stage] == texture)
        return;
    if ((_textures[stage] == nullptr) != (texture == nullptr))
        _uniforms_dirty = true;
    _textures[stage] = texture;
    _samplers_dirty = true;
}

void CGlDevice::SetMatrices(const SMatrix& world, const SMatrix& view, const SMatrix& projection)
{
    _transform = Multiply(Multiply(world, view), projection);
    _transform_dirty = true;
}

void CGlDevice::SetFramebuffer(GLuint framebuffer, bool texture_rows)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (texture_rows == _texture_rows)
        return;
    _texture_rows = texture_rows;
    glUniform1f(_u_flip_y, texture_rows ? -1.0f : 1.0f);
    SendCulling();
}

void CGlDevice::SetViewport(int x, int y, int width, int height, int framebuffer_height)
{
    glViewport(x, _texture_rows ? y : framebuffer_height - y - height, width, height);
}

void CGlDevice::Prepare()
{
    if (_transform_dirty) {
        glUniformMatrix4fv(_u_transform, 1, GL_FALSE, &_transform.m[0][0]);
        _transform_dirty = false;
    }
    if (_uniforms_dirty) {
        GLint color[stages * 3], alpha[stages * 3], has_texture[stages];
        for (int stage = 0; stage < stages; ++stage) {
            for (int k = 0; k < 3; ++k) {
                color[stage * 3 + k] = _stage_states[stage][k];
                alpha[stage * 3 + k] = _stage_states[stage][3 + k];
            }
            has_texture[stage] = _textures[stage] != nullptr;
        }
        glUniform3iv(_u_color_stage, stages, color);
        glUniform3iv(_u_alpha_stage, stages, alpha);
        glUniform1iv(_u_has_texture, stages, has_texture);
        glUniform1i(_u_alpha_test, _states[Index(EDeviceState::alpha_test)]);
        glUniform1i(_u_alpha_func, _states[Index(EDeviceState::alpha_func)]);
        glUniform1f(_u_alpha_ref, static_cast<float>(_states[Index(EDeviceState::alpha_ref)]));
        _uniforms_dirty = false;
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
    glDrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT, nullptr, base_vertex);
    ++_draw_calls;
}

} // namespace ovra::kernel_impl
