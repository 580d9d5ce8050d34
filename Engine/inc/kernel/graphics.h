#pragma once

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "kernel/buffers.h"
#include "kernel/render_state.h"
#include "kernel/sprite_types.h"
#include "kernel/texture.h"

#include <cstdint>

namespace ovra {

// Flags of IGraphics::Clear.
enum EClearFlags : int { CLEAR_COLOR = 1, CLEAR_DEPTH = 2 };

// Kinds of IGraphics::SetMatrix.
enum EMatrixKind : int { MATRIX_VIEW = 1, MATRIX_WORLD = 2, MATRIX_PROJECTION = 3 };

// Flags of IGraphics::LoadTexture; -1 writes and resets the load statistics.
enum ETextureFlags : int { TEXTURE_MIPMAP = 1, TEXTURE_GRAY = 2 };

// The drawing device: a fixed logical screen (the world) of 800 by 600 or 1024 by 768 units,
// scenes, batched quads, triangles and lines, textures, targets, buffers and render states.
class IGraphics {
public:
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual int GetDepth() const = 0;
    // Back-buffer pixels to world units and back.
    virtual core::point ScreenToVirtual(float x, float y) const = 0;
    virtual core::point VirtualToScreen(float x, float y) const = 0;
    virtual int GetGamma() const = 0;
    virtual void SetGamma(int level) = 0;

    // A null target draws to the screen. True when the scene is open on the target; false
    // without a device or while another scene is open, and nothing happens.
    virtual bool BeginScene(const core::ref_ptr<ITarget>& target) = 0;
    virtual void Clear(uint32_t color, int flags) = 0;
    virtual void EndScene() = 0;

    // Width or height 0 clips nothing.
    virtual void SetClipRect(int x, int y, int width, int height) = 0;
    virtual void SetMatrix(int kind, const SMatrix& matrix) = 0;
    // Scales by (sx, sy) and turns by angle (radians) about (x, y), then moves by (cx, cy).
    virtual void SetTransform(float x, float y, float cx, float cy, float angle, float sx,
                              float sy) = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual float GetAlpha() const = 0;
    virtual void SetLight(const SLightDesc& light, int index) = 0;
    virtual void DisableLight(int index) = 0;

    virtual void DrawMesh(const SMeshDesc& mesh) = 0;
    virtual void DrawQuads(const SQuadBatch& batch) = 0;
    virtual void DrawQuad(const SSpriteQuad& quad) = 0;
    virtual void DrawTriangle(const STriangle& triangle) = 0;
    virtual void DrawLine(const SLine& line) = 0;

    virtual core::ref_ptr<ITexture> CreateTexture(int width, int height) = 0;
    // size 0: text is a file name read through the file system; otherwise text holds size
    // bytes of image data.
    virtual core::ref_ptr<ITexture> LoadTexture(const char* text, int size, int flags,
                                                const char* name) = 0;
    virtual core::ref_ptr<ITexture> CopyTexture(const core::ref_ptr<ITexture>& texture,
                                                const char* name) = 0;
    virtual core::ref_ptr<ITexture> CreateGrayTexture(const core::ref_ptr<ITexture>& texture,
                                                      const char* name) = 0;
    virtual bool SetTextureName(const core::ref_ptr<ITexture>& texture, const char* name) = 0;
    virtual core::ref_ptr<ITarget> CreateTarget(int width, int height, bool depth,
                                                bool alpha) = 0;
    virtual core::ref_ptr<IIndexBuffer> CreateIndexBuffer(int count, int usage, int pool) = 0;
    virtual core::ref_ptr<IVertexBuffer> CreateVertexBuffer(int count, int stride, int usage,
                                                            int format, int pool) = 0;

    // Single-value setters: state id 0 leaves every registered state; a registered id also
    // takes the new value into that record.
    virtual void SetZEnable(bool enable, int state) = 0;
    virtual void SetClipping(bool enable, int state) = 0;
    virtual void SetFillMode(int mode, int state) = 0;
    virtual void SetCullMode(int mode, int state) = 0;
    virtual void SetAlphaTestEnable(bool enable, int state) = 0;
    virtual void SetAlphaFunc(int function, int reference, int state) = 0;
    virtual void SetAlphaBlendEnable(bool enable, int state) = 0;
    virtual void SetBlend(int operation, int source, int destination, int state) = 0;
    virtual void SetColorOp(int stage, int operation, int arg1, int arg2, int state) = 0;
    virtual void SetAlphaOp(int stage, int operation, int arg1, int arg2, int state) = 0;
    virtual int RegisterRenderState(const SRenderState& state) = 0;
    virtual void ApplyRenderState(const SRenderState& state) = 0;
    virtual void SetRenderState(int id) = 0;
    virtual const SRenderState& GetRenderState(int id) const = 0;
    virtual const SRenderState& GetCurrentRenderState() const = 0;

    virtual ~IGraphics() = default;
};

// Callback kinds of IGraphicsInternal.
enum EGraphicsCallback : int { DEVICE_RESTORED = 0 };

using GraphicsCallback = bool (*)();

class IGraphicsInternal {
public:
    virtual void SetCallback(int type, GraphicsCallback callback) = 0;
    virtual void OffCallback(int type, GraphicsCallback callback) = 0;

    // Vertical sync in window and full screen: each swap waits for the display's refresh
    // (adaptive sync, which lets a late frame through at once, where the driver offers it).
    virtual void SetVsync(bool on) = 0;
    virtual bool IsVsyncOn() const = 0;
    // Whether swaps really wait for the display. Some drivers take the setting and still
    // return at once (a virtual display, a software renderer); the first call after the
    // setting or a reset of the device finds out by timing a few swaps of a cleared screen.
    virtual bool IsSwapPaced() = 0;
    // The refresh rate of the window's display in hertz; 60 where it reports none.
    virtual int GetRefreshRate() const = 0;
    // A digest of what the frame has drawn since the last one was shown and of the content of
    // what it drew from: two frames with the same digest show the same picture.
    virtual uint64_t GetDrawnDigest() const = 0;
    // Reads and decodes the picture file now, in a frame with time to spare, so that a later
    // LoadTexture of the same file finds its pixels ready; false when there is no such file.
    virtual bool DecodeAhead(const char* file) = 0;
    // Forgets the pictures decoded ahead that no load took.
    virtual void DropDecodedAhead() = 0;

    virtual ~IGraphicsInternal() = default;
};

} // namespace ovra
