#pragma once

// The graphics device, on OpenGL 3.3 through an SDL2 context (the class keeps the name the
// engine gives it).

#include "kernel/callback_list.h"
#include "kernel/graphics/impl/frame_digest.h"
#include "kernel/graphics/impl/gl_device.h"
#include "kernel/graphics/impl/graphics_manager.h"
#include "kernel/graphics/impl/sprite_batch.h"
#include "kernel/graphics/impl/viewport_fit.h"
#include "kernel/graphics3d.h"
#include "kernel/window.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ovra::kernel_impl {

class CGlProgram;
class CDx9IncTexture;

// How frames are presented in one mode.
struct SPresentParams {
    int _width = 0;
    int _height = 0;
    int _back_buffers = 1;
    bool _vsync = false;
    int _format_rank = 4;
};

// The drawing device over OpenGL 3.3 on the window's surface.
class CDx9Graphics final : public IGraphics,
                           public IGraphicsInternal,
                           public core::managed_singleton<CDx9Graphics, IGraphicsManager> {
public:
    explicit CDx9Graphics(const GraphicsDesc& desc);
    ~CDx9Graphics() override;

    // IGraphics: device and scenes
    int GetWidth() const override { return _world_width; }
    int GetHeight() const override { return _world_height; }
    int GetDepth() const override { return _depth; }
    core::point ScreenToVirtual(float x, float y) const override;
    core::point VirtualToScreen(float x, float y) const override;
    int GetGamma() const override { return _gamma; }
    void SetGamma(int level) override;
    bool BeginScene(const core::ref_ptr<ITarget>& target) override;
    void Clear(uint32_t color, int flags) override;
    void EndScene() override;

    // IGraphics: drawing
    void SetClipRect(int x, int y, int width, int height) override;
    void SetMatrix(int kind, const SMatrix& matrix) override;
    void SetTransform(float x, float y, float cx, float cy, float angle, float sx,
                      float sy) override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return _alpha; }
    void SetLight(const SLightDesc& light, int index) override;
    void DisableLight(int index) override;
    void DrawMesh(const SMeshDesc& mesh) override;
    void DrawQuads(const SQuadBatch& batch) override;
    void DrawQuad(const SSpriteQuad& quad) override;
    void DrawTriangle(const STriangle& triangle) override;
    void DrawLine(const SLine& line) override;

    // IGraphics: textures, targets and buffers
    core::ref_ptr<ITexture> CreateTexture(int width, int height) override;
    core::ref_ptr<ITexture> LoadTexture(const char* text, int size, int flags,
                                        const char* name) override;
    core::ref_ptr<ITexture> CopyTexture(const core::ref_ptr<ITexture>& texture,
                                        const char* name) override;
    core::ref_ptr<ITexture> CreateGrayTexture(const core::ref_ptr<ITexture>& texture,
                                              const char* name) override;
    bool SetTextureName(const core::ref_ptr<ITexture>& texture, const char* name) override;
    core::ref_ptr<ITarget> CreateTarget(int width, int height, bool depth, bool alpha) override;
    core::ref_ptr<IIndexBuffer> CreateIndexBuffer(int count, int usage, int pool) override;
    core::ref_ptr<IVertexBuffer> CreateVertexBuffer(int count, int stride, int usage, int format,
                                                    int pool) override;

    // IGraphics: render states
    void SetZEnable(bool enable, int state) override;
    void SetClipping(bool enable, int state) override;
    void SetFillMode(int mode, int state) override;
    void SetCullMode(int mode, int state) override;
    void SetAlphaTestEnable(bool enable, int state) override;
    void SetAlphaFunc(int function, int reference, int state) override;
    void SetAlphaBlendEnable(bool enable, int state) override;
    void SetBlend(int operation, int source, int destination, int state) override;
    void SetColorOp(int stage, int operation, int arg1, int arg2, int state) override;
    void SetAlphaOp(int stage, int operation, int arg1, int arg2, int state) override;
    int RegisterRenderState(const SRenderState& state) override;
    void ApplyRenderState(const SRenderState& state) override;
    void SetRenderState(int id) override;
    const SRenderState& GetRenderState(int id) const override;
    const SRenderState& GetCurrentRenderState() const override { return _live; }

    // IGraphicsInternal
    void SetCallback(int type, GraphicsCallback callback) override;
    void OffCallback(int type, GraphicsCallback callback) override;
    void SetVsync(bool on) override;
    bool IsVsyncOn() const override { return _present->_vsync; }
    bool IsSwapPaced() override;
    int GetRefreshRate() const override;
    uint64_t GetDrawnDigest() const override;

    // IGraphicsManager
    core::singleton_ref<IGraphics> GetGraphics() override { return interface_ref<IGraphics>(this); }
    core::singleton_ref<IGraphicsInternal> GetGraphicsInternal() override
    {
        return interface_ref<IGraphicsInternal>(this);
    }
    core::singleton_ref<IGraphics3d> GetGraphics3d() override
    {
        return interface_ref<IGraphics3d>(_graphics3d.get());
    }

    // Runs the drop-and-rebuild of a device loss, as a mode switch does.
    void SimulateDeviceLoss() { ResetDevice(); }
    // Reads pixels of the framebuffer being drawn (blue, green, red, alpha; top row first)
    // after sending what the batch holds.
    std::vector<uint8_t> ReadPixels(int x, int y, int width, int height);
    // Draw calls of the scene in progress, and of the last scene that ended.
    int GetSceneDrawCalls() const;
    int GetLastSceneDrawCalls() const { return _last_scene_draw_calls; }
    // Values that reached the device since it was made.
    int GetStateSends() const { return _device ? _device->GetStateSends() : 0; }
    core::ipoint GetBackBufferSize() const { return {_present->_width, _present->_height}; }
    const SViewportTransform& GetViewportTransform() const { return *_fit; }

private:
    enum EMatrixSlot { VIEW = 0, WORLD = 1, PROJECTION = 2, MATRIX_SLOTS = 3 };
    enum EBatchKind { BATCH_LINES = 0, BATCH_TRIANGLES = 1, BATCH_QUADS = 2 };

    // Creation and the device lifecycle
    void ReadDisplayModes(const GraphicsDesc& desc);
    void CreateContext(const GraphicsDesc& desc);
    void RestoreDeviceObjects();
    void SetFixedStates();
    void ResetDevice();
    void SwitchMode();
    void ReleaseDevice();
    void Present();
    void PresentWithGamma();
    // The swap interval of the mode's setting; false when the driver refuses sync.
    bool ApplySwapInterval();
    bool HasDevice() const { return _device != nullptr; }
    bool HasDepthBuffer() const;
    static bool OnModeChanged();
    static bool OnClose();

    // The digest of what a frame draws
    void AddBatchTo(frame_digest& digest) const;
    void NoteUnclearedDraw();
    // A texture or buffer made, content written outside a frame's draws: the next digest is
    // unlike every earlier one.
    void NoteNewContent() { ++_content_generation; }

    // Batching
    bool BeginAppend(int kind, int run, int state_id, const core::ref_ptr<ITexture>* texture);
    void AppendVertices(const SSpriteVertex* vertices, int count);
    void Flush();
    void LeaveMeshMode();
    void BindTexture(int stage, ITexture* texture);
    int MeshPrimitivesHeld(int primitive) const;

    // Matrices and viewport
    SMatrix WorldProjection(int width, int height) const;
    SMatrix FitMatrix() const;
    void SendMatrices();
    void SetFullViewport();
    core::ipoint TargetSize() const;

    // Render states
    void ApplyRecord(const SRenderState& record);
    template <class Change>
    void ChangeState(int state, Change&& change);
    using StageField = int32_t (SRenderState::*)[2];
    void SetStageOp(int stage, const std::array<int, 3>& values, int state,
                    const std::array<StageField, 3>& fields);

    core::singleton_ref<IWindow> _window;
    core::singleton_ref<IWindowInternal> _window_internal;
    void* _context = nullptr; // the SDL GL context
    std::unique_ptr<CGlDevice> _device;
    std::unique_ptr<CGlProgram> _present_program;
    GLuint _present_texture = 0;
    GLuint _present_vertex_array = 0;

    SPresentParams _windowed_params;
    SPresentParams _fullscreen_params;
    const SPresentParams* _present = &_windowed_params;
    SViewportTransform _windowed_fit;
    SViewportTransform _fullscreen_fit;
    const SViewportTransform* _fit = &_windowed_fit;
    int _world_width = 800;
    int _world_height = 600;
    int _depth = 32;
    bool _depth_buffer = false;
    bool _graphics_flag = false;
    int _gamma = 0;
    int _fullscreen_refresh = 0;

    core::ref_ptr<ITarget> _target;
    bool _scene_open = false;
    bool _scene_cleared = false; // the scene's framebuffer was cleared whole since it began
    bool _mode_switch_pending = false;

    // The batch: vertices are written while a scene is open.
    std::unique_ptr<CSpriteBatch> _batch;
    GLuint _mesh_vertex_array = 0;
    bool _mesh_mode = false;
    core::ref_ptr<IVertexBuffer> _mesh_vertices;
    core::ref_ptr<IIndexBuffer> _mesh_indices;
    int _mesh_first_quad = -1;
    int _cursor = 0;
    int _count = 0;
    int _kind = BATCH_QUADS;
    core::ref_ptr<ITexture> _texture;
    float _alpha = 1.0f;
    float _cx = 0.0f;
    float _cy = 0.0f;
    int _scene_draw_base = 0;
    int _last_scene_draw_calls = 0;

    SMatrix _base[MATRIX_SLOTS];
    SMatrix _custom[MATRIX_SLOTS];
    bool _custom_active = false;

    std::vector<SRenderState> _states;
    int _current_state = 1;
    SRenderState _live;

    int _loaded_textures = 0;
    int _file_bytes = 0;
    int _memory_bytes = 0;

    callback_list<GraphicsCallback> _restored_callbacks;

    frame_digest _drawn; // since the last frame was shown
    uint64_t _content_generation = 0;
    std::optional<bool> _swap_paced; // found out on the first ask

    // The 3D library's device drawing through this one.
    std::unique_ptr<IGraphics3d> _graphics3d;
};

} // namespace ovra::kernel_impl
