#pragma once

#include "kernel/graphics/impl/frame_digest.h"
#include "kernel/graphics/impl/gl_api.h"
#include "kernel/graphics/impl/gl_program.h"
#include "kernel/sprite_types.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <string>

namespace ovra::kernel_impl {

class CGlTexture;

// Device states, texture-stage states and sampler states, valued as render-state records are.
enum class EDeviceState { z_enable, z_write, fill_mode, cull_mode, alpha_test, alpha_func,
                          alpha_ref, alpha_blend, blend_op, src_blend, dest_blend, lighting,
                          count };
enum class EStageState { color_op, color_arg1, color_arg2, alpha_op, alpha_arg1, alpha_arg2,
                         count };
enum class ESamplerState { address_u, address_v, mip_filter, mag_filter, min_filter, count };

// The drawing device over one OpenGL context: it holds the values it was given and sends GL
// only what changed, and draws with the shader set that does the work of the texture stages.
class CGlDevice {
public:
    static constexpr int stages = 2;

    CGlDevice();
    ~CGlDevice();
    CGlDevice(const CGlDevice&) = delete;
    CGlDevice& operator=(const CGlDevice&) = delete;

    bool IsValid() const { return _active != nullptr; }
    const std::string& GetError() const { return _error; }

    void SetState(EDeviceState state, int value);
    void SetStageState(int stage, EStageState state, int value);
    void SetSamplerState(int stage, ESamplerState state, int value);
    int GetState(EDeviceState state) const { return _states[static_cast<int>(state)]; }
    int GetStageState(int stage, EStageState state) const;
    void SetTexture(int stage, CGlTexture* texture);

    void SetMatrices(const SMatrix& world, const SMatrix& view, const SMatrix& projection);
    // Lighting of mesh vertices: lights by index (up to max_lights), the material (ARGB) and
    // whether the vertices carry their own diffuse colour.
    static constexpr int max_lights = 8;
    void SetLight(int index, const SLightDesc& light);
    void EnableLight(int index, bool enable);
    void SetMaterial(uint32_t diffuse, uint32_t ambient, uint32_t emissive);
    void SetVertexColor(bool present);
    // Framebuffer 0 is the screen. Pictures in texture framebuffers keep row 0 at the top.
    // has_depth: whether the framebuffer's depth buffer belongs to the device; without one the
    // depth test is off whatever the render state asks, as there is nothing valid to test.
    void SetFramebuffer(GLuint framebuffer, bool texture_rows, bool has_depth);
    // x and y count from the top-left pixel of a framebuffer of the given height.
    void SetViewport(int x, int y, int width, int height, int framebuffer_height);

    // Sends every held value to GL again, after other code used the context.
    void Resync();

    // Every value a draw now would use: where it goes, the states, the textures and how often
    // their pictures were sent, the transform and, while lighting is on, the lights.
    void AddStateTo(frame_digest& digest) const;

    void Draw(GLuint vertex_array, GLenum mode, int first, int count);
    void DrawIndexed(GLuint vertex_array, GLenum mode, int count, int base_vertex);

    // Counts of what reached the device, for tests and the frame statistics.
    int GetStateSends() const { return _state_sends; }
    int GetDrawCalls() const { return _draw_calls; }

private:
    // A built fragment program and where its values go.
    struct SSpriteProgram {
        std::unique_ptr<CGlProgram> _program;
        GLint _transform = -1, _flip_y = -1, _factor = -1, _alpha_ref = -1;
        bool _lit = false;
    };

    SFragmentSetup CurrentSetup() const;
    bool AlphaTestChangesNothing() const;
    SSpriteProgram* ProgramFor(const SFragmentSetup& setup);
    void UseProgram(SSpriteProgram* program);
    void SendState(EDeviceState state);
    void SendLighting();
    void SendCulling();
    void SendBlend();
    void Prepare();
    void BindTextures();

    std::string _error;
    std::unordered_map<uint64_t, SSpriteProgram> _programs;
    SSpriteProgram* _active = nullptr;
    int _states[static_cast<int>(EDeviceState::count)] = {};
    int _stage_states[stages][static_cast<int>(EStageState::count)] = {};
    int _sampler_states[stages][static_cast<int>(ESamplerState::count)] = {};
    CGlTexture* _textures[stages] = {};
    GLuint _framebuffer = 0;
    int _viewport[4] = {};
    bool _texture_rows = false;
    bool _has_depth = false;
    bool _uniforms_dirty = true;
    bool _samplers_dirty = true;
    SMatrix _transform;
    SMatrix _world;
    SLightDesc _lights[max_lights];
    bool _light_enabled[max_lights] = {};
    uint32_t _material[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0};
    bool _vertex_color = true;
    bool _lighting_dirty = true;
    bool _transform_dirty = true;
    int _state_sends = 0;
    int _draw_calls = 0;
};

} // namespace ovra::kernel_impl
