/*
 * Creates an SDL OpenGL context on the window and reads the desktop and full-screen display modes
 * into two sets of present parameters, choosing one set by whether the window is windowed. A scene
 * opens with BeginScene, which switches the framebuffer and base matrices only when the target
 * changes. Drawing is batched, and Clear and EndScene flush the batch; a scene drawn to the screen
 * is presented on EndScene, through a gamma pass when the level is nonzero. A mode change that
 * arrives mid-scene waits for EndScene, and SwitchMode then runs ResetDevice, which drops device
 * objects, returns to the screen and rebuilds everything before calling the restored callbacks. A
 * digest of what was drawn since the last present, mixed with a content generation counter, lets
 * callers tell frames apart.
 */
#include "kernel/graphics/impl/dx9_graphics.h"

#include "display_loss/display_loss.h"

#include "core/accessors.h"
#include "core/color.h"
#include "core/report.h"
#include "core/strings.h"
#include "irr/graphics3d_impl.h"
#include "kernel/graphics/impl/dx9_buffers.h"
#include "kernel/graphics/impl/dx9_texture.h"
#include "kernel/graphics/impl/matrix_math.h"
#include "kernel/graphics/impl/swap_probe.h"
#include "kernel/kernel_log.h"

#include <SDL2/SDL.h>

namespace ovra::kernel_impl {
namespace {

// Orders SDL formats by depth so the mode search can prefer deeper ones: ARGB8888 ranks 5 and
// RGB565 ranks 1. Any other format ranks 0, which the search treats as no usable mode; a rank of 4
// or more gives a 32-bit depth.
int FormatRank(Uint32 format)
{
    switch (format) {
    case SDL_PIXELFORMAT_ARGB8888: return 5;
    case SDL_PIXELFORMAT_RGB888: return 4;
    case SDL_PIXELFORMAT_ARGB1555: return 3;
    case SDL_PIXELFORMAT_RGB555: return 2;
    case SDL_PIXELFORMAT_RGB565: return 1;
    default: return 0;
    }
}

// Indexed by the rank from FormatRank; a rank outside 0..5 falls back to the first name.
const char* FormatName(int rank)
{
    static const char* const names[] = {"UNKNOWN", "R5G6B5", "X1R5G5B5", "A1R5G5B5", "X8R8G8B8",
                                        "A8R8G8B8"};
    return rank >= 0 && rank <= 5 ? names[rank] : names[0];
}

void ReportCrush(const std::string& text) { OVRA_REPORT(core::report_crush, text); }

// What a display that reports no refresh rate is taken to have.
constexpr int assumed_refresh_rate = 60;

// Swap effects 0 copy, 1 flip, 2 discard; all present through the GL swap chain.
bool SetSwapEffect(int swap, bool triple_buffer, SPresentParams& params)
{
    // Only 0, 1 and 2 are accepted; the callers report a crush on false.
    if (swap < 0 || swap > 2)
        return false;
    // Copy keeps one back buffer; flip and discard get two only with triple buffering. For
    // example, swap 2 with triple buffering gives 2, and swap 0 with triple buffering still gives
    // 1. ReleaseDevice blanks this many buffers plus one.
    params._back_buffers = swap == 0 ? 1 : (triple_buffer ? 2 : 1);
    return true;
}

} // namespace

core::singleton_ref<IGraphicsManager> CreateGraphicsManager(const GraphicsDesc& desc)
{
    return core::make_singleton<CDx9Graphics, IGraphicsManager>(desc);
}

CDx9Graphics::CDx9Graphics(const GraphicsDesc& desc)
    : _window(core::interface_cell<IWindow>), _window_internal(core::interface_cell<IWindowInternal>),
      _depth_buffer(desc._depth_buffer), _graphics_flag(desc._graphics_flag)
{
    // Records 0 and 1 exist from the start; record 1 later takes the live record, and
    // _current_state starts at 1.
    _states.reserve(10);
    _states.assign(2, SRenderState{});
    // Modes 3 and 4 use a 1024 x 768 world; every other mode keeps the 800 x 600 field defaults.
    if (desc._mode == 3 || desc._mode == 4) {
        _world_width = 1024;
        _world_height = 768;
    }
    if (!_window.IsValid() || !_window->GetHandle())
        ReportCrush("Can't create graphics device: no window.");
    // Only the full-screen fit is computed here; the windowed fit keeps its default.
    if (desc._fit_desktop_aspect)
        _fullscreen_fit =
            FitToDisplay(_window->GetWidth(2), _window->GetHeight(2), _world_width, _world_height);

    // The context must exist and be current before the swap interval is set and before the GL
    // device and vertex array are made.
    CreateContext(desc);
    ReadDisplayModes(desc);
    const bool windowed = _window->IsWindowed();
    _present = windowed ? &_windowed_params : &_fullscreen_params;
    _fit = windowed ? &_windowed_fit : &_fullscreen_fit;
    // Ranks 4 and 5 have 8-bit channels and get 32; lower ranks, including 0, get 16.
    _depth = _present->_format_rank >= 4 ? 32 : 16;
    // Reads _present, so it must follow the selection above.
    ApplySwapInterval();

    _device = std::make_unique<CGlDevice>();
    if (!_device->IsValid())
        ReportCrush("Can't create graphics device (" + _device->GetError() + ")");
    // Framebuffer 0 is the window's own.
    _device->SetFramebuffer(0, false, HasDepthBuffer());
    glGenVertexArrays(1, &_mesh_vertex_array);

    // SetGamma does nothing without a device, so this call must follow the device's creation.
    SetGamma(desc._gamma);
    log_print(4, false,
              core::format("Video mode (for fullscreen): %d x %d x %s, refresh rate %d. World "
                           "size %d x %d.",
                           _fullscreen_params._width, _fullscreen_params._height,
                           FormatName(_fullscreen_params._format_rank), _fullscreen_refresh,
                           _world_width, _world_height));

    // Record 1 copies the live record with its clipping flag, so SetRenderState(1) in
    // RestoreDeviceObjects applies it.
    _live._clipping = _graphics_flag;
    _states[1] = _live;

    // The callbacks are static and reach this object through the singleton instance.
    _window_internal->SetCallback(MODE_CHANGED, &CDx9Graphics::OnModeChanged);
    _window_internal->SetCallback(CLOSE, &CDx9Graphics::OnClose);

    // The base matrices are set first because RestoreDeviceObjects sends them.
    _base[PROJECTION] = WorldProjection(_world_width, _world_height);
    _base[WORLD] = FitMatrix();
    RestoreDeviceObjects();
    Clear(0, CLEAR_COLOR | CLEAR_DEPTH);
    _graphics3d = std::make_unique<CGraphics3d>(_world_width, _world_height, _depth, this);
}

CDx9Graphics::~CDx9Graphics()
{
    // The 3D device's textures and buffers are this device's.
    _graphics3d.reset();
    // Callbacks are removed only while the window interface is still valid.
    if (_window_internal.IsValid()) {
        _window_internal->OffCallback(MODE_CHANGED, &CDx9Graphics::OnModeChanged);
        _window_internal->OffCallback(CLOSE, &CDx9Graphics::OnClose);
    }
    // This returns at once when OnClose has already released the device.
    ReleaseDevice();
}

void CDx9Graphics::CreateContext(const GraphicsDesc&)
{
    SDL_Window* window = _window->GetHandle();
    _context = SDL_GL_CreateContext(window);
    if (!_context)
        ReportCrush(core::format("Can't create OpenGL 3.3 context (%s).\nPlease install an "
                                 "OpenGL 3.3 driver for your video card.",
                                 SDL_GetError()));
    // SDL swap interval calls and every GL call that follows act on the current context.
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(_context));
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    log_print(4, true, core::format("Video device: %s", glGetString(GL_RENDERER)));
    log_print(4, false, core::format("GL Driver:  %s", glGetString(GL_VENDOR)));
    log_print(4, false, core::format("Version: %s", glGetString(GL_VERSION)));
    log_print(4, false, core::format("Texture size: %i x %i max", max_size, max_size));
}

void CDx9Graphics::ReadDisplayModes(const GraphicsDesc& desc)
{
    const bool windowed = _window->IsWindowed();
    SDL_DisplayMode desktop{};
    // The windowed parameters take the desktop format, so failure here is fatal only when
    // windowed. In full screen the format stays unknown, every mode then ranks 0, and the later
    // no-mode check reports the crush.
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 ||
        desktop.format == SDL_PIXELFORMAT_UNKNOWN) {
        if (windowed)
            ReportCrush("Can't determine desktop video mode.");
        log_warning("Error: can't determine desktop video mode.");
    }

    // Windowed parameters take the window's size read with argument 1; the full-screen parameters
    // use argument 2.
    _windowed_params._width = _window->GetWidth(1);
    _windowed_params._height = _window->GetHeight(1);
    _windowed_params._format_rank = FormatRank(desktop.format);
    _windowed_params._vsync = desc._windowed_vsync;
    if (!SetSwapEffect(desc._windowed_swap, desc._triple_buffer, _windowed_params))
        ReportCrush("Error: try to set unknown windowed swap effect.");

    // The best mode of the full-screen size in the desktop's format.
    const bool want_16_bit = desc._mode == 1 || desc._mode == 3;
    const int full_width = _window->GetWidth(2), full_height = _window->GetHeight(2);
    int best_rank = 0;
    const int modes = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < modes; ++i) {
        SDL_DisplayMode mode{};
        // Only modes in the desktop's format are considered, so every candidate has the same rank.
        // For example, on an ARGB8888 desktop in mode 1, rank 5 exceeds the 16-bit cap of 3 and no
        // mode is found.
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.format != desktop.format)
            continue;
        const int rank = FormatRank(mode.format);
        if (mode.w == full_width && mode.h == full_height && (!want_16_bit || rank <= 3) &&
            rank > best_rank) {
            best_rank = rank;
            // A later mode of equal rank does not replace this one, so the refresh rate of the
            // first matching mode is kept.
            _fullscreen_refresh = mode.refresh_rate;
        }
    }
    // When windowed, a missing full-screen mode is only logged; rank 0 then gives a 16-bit depth
    // after a switch to full screen.
    if (best_rank == 0) {
        if (!windowed)
            ReportCrush("Can't find appropriate full screen video mode.");
        log_warning("Error: can't find appropriate full screen video mode.");
    }
    _fullscreen_params._width = full_width;
    _fullscreen_params._height = full_height;
    _fullscreen_params._format_rank = best_rank;
    _fullscreen_params._vsync = desc._fullscreen_vsync;
    if (!SetSwapEffect(desc._fullscreen_swap, desc._triple_buffer, _fullscreen_params))
        ReportCrush("Error: try to set unknown full screen swap effect.");
}

bool CDx9Graphics::HasDepthBuffer() const { return _depth_buffer; }

// Maps through the current mode's fit, back buffer size and world size.
core::point CDx9Graphics::ScreenToVirtual(float x, float y) const
{
    return ScreenToWorld(*_fit, GetBackBufferSize(), {_world_width, _world_height}, x, y);
}

core::point CDx9Graphics::VirtualToScreen(float x, float y) const
{
    return WorldToScreen(*_fit, GetBackBufferSize(), {_world_width, _world_height}, x, y);
}

// The ramp adds level x 2560 to every 16-bit entry; what reaches the screen is its top byte,
// so presentation lifts every 8-bit channel by 10 x level.
void CDx9Graphics::SetGamma(int level)
{
    // Without a device the level is not stored.
    if (!HasDevice())
        return;
    // Bumping the generation makes the next digest differ even when the same drawing is repeated.
    if (level != _gamma)
        NoteNewContent(); // the whole picture is lifted when it is shown
    _gamma = level;
}

bool CDx9Graphics::ApplySwapInterval()
{
    // With vsync off the interval is 0 and the result is false.
    if (!_present->_vsync) {
        SDL_GL_SetSwapInterval(0);
        return false;
    }
    // Adaptive sync (-1) lets a late frame through at once rather than waiting a whole period.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void CDx9Graphics::SetVsync(bool on)
{
    // Both modes share one setting; nothing happens when both already match.
    if (on == _windowed_params._vsync && on == _fullscreen_params._vsync)
        return;
    _windowed_params._vsync = on;
    _fullscreen_params._vsync = on;
    // The cached pacing result is dropped so that IsSwapPaced measures again.
    _swap_paced.reset();
    if (HasDevice())
        ApplySwapInterval();
}

bool CDx9Graphics::IsSwapPaced()
{
    if (!_present->_vsync || !HasDevice())
        return false;
    // The measurement swaps frames, so it is taken only outside a scene. Until then the answer is
    // false and nothing is cached.
    if (!_swap_paced && !_scene_open) {
        SDL_GL_SetSwapInterval(0);
        // The median swap time with interval 0 is compared against the median with sync applied.
        // The result is cached until SetVsync or ResetDevice clears it.
        const double free_ms = MedianSwapMs(*this);
        _swap_paced = ApplySwapInterval() &&
                      SwapsLookPaced(free_ms, MedianSwapMs(*this), GetRefreshRate());
        log_print(4, false, core::format("Swaps %s for the display's refresh.",
                                         *_swap_paced ? "wait" : "do not wait"));
    }
    return _swap_paced.value_or(false);
}

int CDx9Graphics::GetRefreshRate() const
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window->GetHandle());
    // The refresh rate falls back to 60 when the display index or mode query fails, or when the
    // mode reports 0.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return assumed_refresh_rate;
}

// The batch still waiting counts as drawn: the frame's last drawing often is.
uint64_t CDx9Graphics::GetDrawnDigest() const
{
    frame_digest digest = _drawn;
    // The pending batch counts only while a scene is open and holds vertices.
    if (_scene_open && _batch && _count != 0)
        AddBatchTo(digest);
    digest.Add(_content_generation);
    return digest.Get();
}

void CDx9Graphics::SetCallback(int type, GraphicsCallback callback)
{
    // Only DEVICE_RESTORED callbacks are kept; any other type is logged and ignored.
    if (type != DEVICE_RESTORED) {
        log_warning("CDx9Graphics: try set unrecognized callback.");
        return;
    }
    _restored_callbacks.add(callback);
}

void CDx9Graphics::OffCallback(int type, GraphicsCallback callback)
{
    if (type != DEVICE_RESTORED) {
        log_warning("CDx9Graphics: try set unrecognized callback.");
        return;
    }
    _restored_callbacks.remove(callback);
}

bool CDx9Graphics::BeginScene(const core::ref_ptr<ITarget>& target)
{
    if (!HasDevice())
        return false;
    // Scenes do not nest; a second BeginScene fails until EndScene.
    if (_scene_open) {
        log_info("Warning: scene is already being rendered.");
        return false;
    }
    // With the same target, the framebuffer and matrices are left as they were, including any
    // custom matrices.
    if (target != _target) {
        auto* texture_target = dynamic_cast<CDx9Target*>(target.get());
        // A null target means the screen; a non-null target must be a CDx9Target with a complete
        // framebuffer.
        if (target && (!texture_target || !texture_target->GetFramebuffer() ||
                       !texture_target->GetFramebuffer()->IsComplete()))
            ReportCrush("BeginScene() can't set render target.");
        _target = target;
        // Depth testing is enabled exactly when the new framebuffer has a depth buffer.
        const bool has_depth = texture_target ? texture_target->HasDepth() : HasDepthBuffer();
        _device->SetFramebuffer(texture_target ? texture_target->GetFramebuffer()->GetId() : 0,
                                texture_target != nullptr, has_depth);
        _device->SetState(EDeviceState::z_enable, has_depth);
        const core::ipoint size = TargetSize();
        // A texture target projects over its own size; the screen projects over the world size.
        _base[PROJECTION] = texture_target ? WorldProjection(size.x, size.y)
                                           : WorldProjection(_world_width, _world_height);
        _base[WORLD] = FitMatrix();
        _base[VIEW] = SMatrix{};
        _custom_active = false;
        SetFullViewport();
        SendMatrices();
    }
    _scene_open = true;
    _scene_cleared = false;
    // The target pointer goes into the digest, so the same drawing to different targets gives
    // different digests.
    _drawn.Add(reinterpret_cast<uintptr_t>(_target.get()));
    _cursor = 0;
    _count = 0;
    // GetSceneDrawCalls counts from this base.
    _scene_draw_base = _device->GetDrawCalls();
    return true;
}

void CDx9Graphics::Clear(uint32_t color, int flags)
{
    if (!HasDevice())
        return;
    // Batched drawing must land before the buffer is cleared.
    Flush();
    GLbitfield mask = 0;
    if (flags & CLEAR_COLOR) {
        // ARGB channels go from 0..255 to 0..1; for example, 0xFF808080 gives about 0.502 for red,
        // green and blue and 1.0 for alpha.
        glClearColor(static_cast<float>(core::argb_red(color)) / 255.0f,
                     static_cast<float>(core::argb_green(color)) / 255.0f,
                     static_cast<float>(core::argb_blue(color)) / 255.0f,
                     static_cast<float>(core::argb_alpha(color)) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    auto* texture_target = dynamic_cast<CDx9Target*>(_target.get());
    const bool has_depth = texture_target ? texture_target->HasDepth() : HasDepthBuffer();
    // Depth is cleared only when the framebuffer has depth. The depth mask must be on, or glClear
    // would leave the depth untouched.
    if ((flags & CLEAR_DEPTH) && has_depth) {
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // The device clears the whole buffer, whatever the viewport.
    glDisable(GL_SCISSOR_TEST);
    if (mask)
        glClear(mask);
    // Only a colour clear marks the scene as cleared.
    _scene_cleared = _scene_cleared || (mask & GL_COLOR_BUFFER_BIT) != 0;
    // The colour goes in the high 32 bits and the clear mask in the low bits.
    _drawn.Add(static_cast<uint64_t>(color) << 32 | mask);
    // Restores the depth mask from the device's z-write state, which the depth clear may have
    // changed.
    glDepthMask(_device->GetState(EDeviceState::z_write) ? GL_TRUE : GL_FALSE);
}

void CDx9Graphics::EndScene()
{
    if (!HasDevice() || !_scene_open)
        return;
    Flush();
    // The scene's own draw calls, counted from the base taken in BeginScene.
    _last_scene_draw_calls = _device->GetDrawCalls() - _scene_draw_base;
    // Only scenes drawn to the screen are presented; a scene drawn to a texture target just ends.
    if (!_target)
        Present();
    _scene_open = false;
    // SwitchMode defers while a scene is open, so the deferred switch runs here, once the scene is
    // closed.
    if (_mode_switch_pending) {
        _mode_switch_pending = false;
        SwitchMode();
    }
}

int CDx9Graphics::GetSceneDrawCalls() const
{
    // Without a device this is 0.
    return _device ? _device->GetDrawCalls() - _scene_draw_base : 0;
}

void CDx9Graphics::Present()
{
    if (_gamma != 0)
        PresentWithGamma();
    // A frame shown through a dead display's connection would reach nobody.
    if (!display_loss::IsDisplayLost())
        SDL_GL_SwapWindow(_window->GetHandle());
    // The digest restarts, so it covers only what was drawn since the last frame was shown.
    _drawn.Reset();
}

void CDx9Graphics::PresentWithGamma()
{
    // The program, texture and vertex array are made on the first gamma present. If the program is
    // invalid, the frame is shown without the lift.
    if (!_present_program) {
        std::string error;
        _present_program =
            std::make_unique<CGlProgram>(present_vertex_shader, present_fragment_shader, error);
        glGenTextures(1, &_present_texture);
        glGenVertexArrays(1, &_present_vertex_array);
    }
    if (!_present_program->IsValid())
        return;
    const int width = _present->_width, height = _present->_height;
    GLint scene_viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, scene_viewport);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _present_texture);
    // Copies the back buffer at the present size into the texture that the quad samples.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, width, height, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glUseProgram(_present_program->GetId());
    glUniform1i(_present_program->Uniform("u_frame"), 0);
    // The lift is level x 10 / 255; for example, level 3 gives 30 / 255, about 0.118.
    glUniform1f(_present_program->Uniform("u_lift"), static_cast<float>(_gamma * 10) / 255.0f);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, width, height);
    glBindVertexArray(_present_vertex_array);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The device's own state and the texture it held go back.
    _device->SetTexture(0, nullptr);
    _texture = nullptr;
    // This pass changed GL state directly, so the device resynchronises its own state.
    _device->Resync();
    // A clip rectangle stays set across scenes: its viewport comes back with it.
    glViewport(scene_viewport[0], scene_viewport[1], scene_viewport[2], scene_viewport[3]);
}

std::vector<uint8_t> CDx9Graphics::ReadPixels(int x, int y, int width, int height)
{
    // The buffer is sized before the checks, so without a device it comes back zero-filled.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!HasDevice() || width <= 0 || height <= 0)
        return pixels;
    Flush();
    // As for a target's picture (CGlFramebuffer::ReadInto): every queued drawing is done first.
    glFinish();
    // Rows of a texture target are read as stored. Screen rows are flipped because GL counts from
    // the bottom: with a height of 600, row 0 at y 0 reads GL row 599.
    const bool texture_rows = _target != nullptr;
    const int framebuffer_height = texture_rows ? TargetSize().y : _present->_height;
    // Each pixel takes 4 bytes, so rows pack with no padding at this alignment.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const int gl_row = texture_rows ? y + row : framebuffer_height - 1 - (y + row);
        glReadPixels(x, gl_row, width, 1, GL_BGRA, GL_UNSIGNED_BYTE,
                     pixels.data() + static_cast<size_t>(row) * row_bytes);
    }
    return pixels;
}

void CDx9Graphics::RestoreDeviceObjects()
{
    // Targets, the batch and the default-pool buffers are rebuilt before the states and matrices
    // are sent.
    CDx9Target::for_each_in_chain([](CDx9Target& target) {
        if (!target.Rebuild())
            log_warning("Error: can't recreate render target texture.");
    });
    _batch = std::make_unique<CSpriteBatch>();
    RebuildDefaultPoolBuffers<CDx9VertexBuffer>();
    RebuildDefaultPoolBuffers<CDx9IndexBuffer>();
    SetFixedStates();
    // Record 1 is applied on top of the fixed states.
    SetRenderState(1);
    SetFullViewport();
    SendMatrices();
}

// What every restored device starts from, whatever the live record says.
void CDx9Graphics::SetFixedStates()
{
    _device->SetState(EDeviceState::z_enable, 0);
    _device->SetState(EDeviceState::cull_mode, CULL_NONE);
    _device->SetState(EDeviceState::lighting, 0);
    // Standard alpha blending. The alpha test passes alpha of 1 and above, so fully transparent
    // texels are discarded.
    _device->SetState(EDeviceState::alpha_blend, 1);
    _device->SetState(EDeviceState::src_blend, BLEND_SRC_ALPHA);
    _device->SetState(EDeviceState::dest_blend, BLEND_INV_SRC_ALPHA);
    _device->SetState(EDeviceState::alpha_test, 1);
    _device->SetState(EDeviceState::alpha_ref, 1);
    _device->SetState(EDeviceState::alpha_func, CMP_GREATER_EQUAL);
    // Stage 0 multiplies the texture by the vertex colour in both colour and alpha; stage 1 is
    // off.
    _device->SetStageState(0, EStageState::color_op, TOP_MODULATE);
    _device->SetStageState(0, EStageState::color_arg1, TA_TEXTURE);
    _device->SetStageState(0, EStageState::color_arg2, TA_DIFFUSE);
    _device->SetStageState(0, EStageState::alpha_op, TOP_MODULATE);
    _device->SetStageState(0, EStageState::alpha_arg1, TA_TEXTURE);
    _device->SetStageState(0, EStageState::alpha_arg2, TA_DIFFUSE);
    _device->SetStageState(1, EStageState::color_op, TOP_DISABLE);
    _device->SetStageState(1, EStageState::alpha_op, TOP_DISABLE);
    _device->SetSamplerState(0, ESamplerState::mip_filter, FILTER_POINT);
    _device->SetSamplerState(0, ESamplerState::mag_filter, FILTER_LINEAR);
    _device->SetSamplerState(0, ESamplerState::min_filter, FILTER_LINEAR);
    _device->SetSamplerState(0, ESamplerState::address_u, ADDRESS_CLAMP);
    _device->SetSamplerState(0, ESamplerState::address_v, ADDRESS_CLAMP);
}

void CDx9Graphics::ResetDevice()
{
    if (!HasDevice())
        return;
    log_debug("Graphics device lost. Reset...");
    // Objects are released in reverse of the order in which RestoreDeviceObjects builds them.
    CDx9Target::for_each_in_chain([](CDx9Target& target) { target.ReleaseDeviceObjects(); });
    ReleaseDefaultPoolBuffers<CDx9IndexBuffer>();
    ReleaseDefaultPoolBuffers<CDx9VertexBuffer>();
    LeaveMeshMode();
    _batch.reset();
    _texture = nullptr;
    _device->SetTexture(0, nullptr);
    _device->SetTexture(1, nullptr);

    // A reset device draws to the screen again, with the screen's base matrices; matrices set
    // for a texture target go with it, as on any change of target.
    if (_target) {
        _base[VIEW] = SMatrix{};
        _custom_active = false;
    }
    _target = nullptr;
    _device->SetFramebuffer(0, false, HasDepthBuffer());
    _base[PROJECTION] = WorldProjection(_world_width, _world_height);
    _base[WORLD] = FitMatrix();
    // Sync is reapplied and the pacing result forgotten, so it is measured again.
    ApplySwapInterval();
    _swap_paced.reset();
    NoteNewContent();

    RestoreDeviceObjects();
    // The callbacks run only after the device objects are rebuilt.
    _restored_callbacks.dispatch();
}

void CDx9Graphics::SwitchMode()
{
    if (!HasDevice())
        return;
    // While a scene is open the switch is only flagged; EndScene runs it.
    if (_scene_open) {
        _mode_switch_pending = true;
        return;
    }
    // Reselects the parameters, fit and depth as the constructor does.
    const bool windowed = _window->IsWindowed();
    _present = windowed ? &_windowed_params : &_fullscreen_params;
    _fit = windowed ? &_windowed_fit : &_fullscreen_fit;
    _depth = _present->_format_rank >= 4 ? 32 : 16;
    _base[WORLD] = FitMatrix();
    // The software renderer reads the window's size anew after a swap only: without one the
    // next frame would be drawn at the size the window had and cut at its edge.
    Clear(0, CLEAR_COLOR | CLEAR_DEPTH);
    SDL_GL_SwapWindow(_window->GetHandle());
    // Drops and rebuilds the device objects for the new mode.
    ResetDevice();
}

bool CDx9Graphics::OnModeChanged()
{
    if (auto* graphics = core::singleton<CDx9Graphics>::instance)
        graphics->SwitchMode();
    return false;
}

bool CDx9Graphics::OnClose()
{
    if (auto* graphics = core::singleton<CDx9Graphics>::instance)
        graphics->ReleaseDevice();
    return true;
}

void CDx9Graphics::ReleaseDevice()
{
    if (!HasDevice())
        return;
    const bool display_lost = display_loss::IsDisplayLost();
    // In full screen with a live display, each buffer in the chain is cleared and shown. For
    // example, 2 back buffers give 3 clears and swaps.
    if (!_window->IsWindowed() && !display_lost) {
        for (int frame = 0; frame <= _present->_back_buffers; ++frame) {
            Clear(0, CLEAR_COLOR | CLEAR_DEPTH);
            SDL_GL_SwapWindow(_window->GetHandle());
        }
    }
    _scene_open = false;
    // Textures are detached, and targets and buffers drop their GL objects, before the device
    // goes.
    CDx9Texture::for_each_in_chain([](CDx9Texture& texture) { texture.Attach(nullptr); });
    _target = nullptr;
    CDx9Target::for_each_in_chain([](CDx9Target& target) { target.ReleaseDeviceObjects(); });
    LeaveMeshMode();
    _texture = nullptr;
    _batch.reset();
    CDx9IndexBuffer::for_each_in_chain(
        [](CDx9IndexBuffer& buffer) { buffer.Storage().ReleaseDeviceBuffer(); });
    CDx9VertexBuffer::for_each_in_chain(
        [](CDx9VertexBuffer& buffer) { buffer.Storage().ReleaseDeviceBuffer(); });
    _present_program.reset();
    if (_present_texture)
        glDeleteTextures(1, &_present_texture);
    if (_present_vertex_array)
        glDeleteVertexArrays(1, &_present_vertex_array);
    glDeleteVertexArrays(1, &_mesh_vertex_array);
    _present_texture = _present_vertex_array = _mesh_vertex_array = 0;
    // With the device gone, HasDevice is false and later calls such as the destructor's return
    // early.
    _device.reset();
    // The context's end is a request to the display; without one the process's end frees it.
    if (!display_lost)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
}

} // namespace ovra::kernel_impl
