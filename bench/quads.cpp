// Draws N textured 64 by 64 quads a frame through the engine's graphics device and through a
// plain OpenGL loop that streams the same vertices, and prints frames per second and CPU
// milliseconds per frame of both. The engine also draws the same quads with a change between
// two textures every 10 quads, which splits the frame into many small batches.
// Usage: bench_quads [quads per frame] [frames] [rounds]
#include "bench_screen.h"
#include "bench_timing.h"
#include "kernel/graphics/impl/gl_api.h"
#include "kernel/graphics/impl/gl_program.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace ovra;
using namespace ovra::kernel_impl;

// Results of one timed run: frames per second by wall clock, and CPU milliseconds per frame of the
// calling thread.
struct Figures {
    double fps = 0;
    double cpu_ms = 0;
};

// Runs one untimed frame, then `frames` timed ones. glFinish comes before the clock is read, so
// GPU work still queued counts in the wall time. For example, 30 frames in 0.5 s of wall time and
// 0.15 s of thread CPU give 60 fps and 5 ms per frame.
Figures Measure(int frames, const std::function<void()>& frame)
{
    frame(); // warm-up: shaders and buffers settle
    const auto wall_start = std::chrono::steady_clock::now();
    const double cpu_start = bench::ThreadCpuSeconds();
    for (int i = 0; i < frames; ++i)
        frame();
    glFinish();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    return {frames / wall, (bench::ThreadCpuSeconds() - cpu_start) * 1000.0 / frames};
}

// Each 64 by 64 quad is placed by stepping its index by 37 and 53, modulo 736 and 536, so every
// quad lies wholly inside 800 by 600. For i = 20, x = 740 % 736 = 4 and y = 1060 % 536 = 524.
std::vector<SSpriteQuad> MakeQuads(int count, const core::ref_ptr<ITexture>& texture)
{
    std::vector<SSpriteQuad> quads(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto x = static_cast<float>((i * 37) % (800 - 64));
        const auto y = static_cast<float>((i * 53) % (600 - 64));
        // Corners go top-left, top-right, bottom-right, bottom-left. u is 1 on corners 1 and 2 and
        // v is 1 on corners 2 and 3, so the whole texture maps once onto the quad.
        const float xs[4] = {x, x + 64, x + 64, x}, ys[4] = {y, y, y + 64, y + 64};
        for (int k = 0; k < 4; ++k) {
            SSpriteVertex& v = quads[static_cast<size_t>(i)]._vertices[k];
            v.x = xs[k];
            v.y = ys[k];
            v.color = 0xC0FFFFFFu;
            v.u = k == 1 || k == 2 ? 1.0f : 0.0f;
            v.v = k >= 2 ? 1.0f : 0.0f;
        }
        // All quads share one texture; main builds the texture-changing set from a copy of this
        // vector.
        quads[static_cast<size_t>(i)]._texture = texture;
    }
    return quads;
}

// Maps pixel coordinates of an 800 by 600 screen, with y pointing down, to clip space: x = 400
// gives 0, x = 800 gives 1, y = 0 gives 1 and y = 600 gives -1.
const char* const baseline_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
out vec4 v_color;
out vec2 v_uv;
void main()
{
    gl_Position = vec4(a_position.x / 400.0 - 1.0, 1.0 - a_position.y / 300.0, 0.0, 1.0);
    v_color = a_color;
    v_uv = a_uv;
}
)";

// Each fragment is the texel multiplied by the interpolated vertex colour.
const char* const baseline_fragment = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

// The same quads streamed by hand in a context of its own: one buffer upload and one indexed
// draw per 1000 quads. The context current before it is current again once it goes.
class CBaseline {
public:
    // Saves the context that is current at construction before creating its own. It leaves its own
    // context current with all state set up once, so Frame binds nothing.
    CBaseline(SDL_Window* window, const std::vector<SSpriteQuad>& quads)
        : _window(window), _quads(quads), _previous(SDL_GL_GetCurrentContext()),
          _context(SDL_GL_CreateContext(window))
    {
        SDL_GL_MakeCurrent(window, _context);
        // A swap interval of 0 stops SDL_GL_SwapWindow from waiting for the display, so the
        // display's refresh rate does not cap the measured frame rate.
        SDL_GL_SetSwapInterval(0);
        std::string error;
        _program = std::make_unique<CGlProgram>(baseline_vertex, baseline_fragment, error);
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        // Uses the same colour that main gives the engine's first texture.
        std::vector<uint32_t> pixels(64 * 64, 0xFF80C0FFu);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenVertexArrays(1, &_vertex_array);
        glBindVertexArray(_vertex_array);
        glGenBuffers(1, &_vertex_buffer);
        glBindBuffer(GL_ARRAY_BUFFER, _vertex_buffer);
        // The stride of 24, with position at 0, colour at 12 and uv at 16, must match the layout
        // of SSpriteVertex, because Frame uploads those vertices as they are.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        // Passing GL_BGRA as the size reads the four normalised colour bytes in BGRA order.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24,
                              reinterpret_cast<const void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(16));
        for (GLuint i = 0; i < 3; ++i)
            glEnableVertexAttribArray(i);
        // Two triangles per quad, using corners 0,1,2 and 2,3,0, for 1000 quads: 6000 indices, the
        // highest being 3999, which fits in 16 bits. Every batch restarts at vertex 0, so this one
        // static buffer serves all of them.
        std::vector<uint16_t> indices;
        for (int q = 0; q < 1000; ++q)
            for (int corner : {0, 1, 2, 2, 3, 0})
                indices.push_back(static_cast<uint16_t>(q * 4 + corner));
        glGenBuffers(1, &_index_buffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _index_buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                     indices.data(), GL_STATIC_DRAW);
        // State set here lasts as long as this context. The element buffer binding is stored in
        // the bound vertex array.
        glUseProgram(_program->GetId());
        glViewport(0, 0, 800, 600);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    ~CBaseline()
    {
        // Its own context is made current first, so the deletes reach its own objects and not
        // those of the engine's context.
        SDL_GL_MakeCurrent(_window, _context);
        glDeleteBuffers(1, &_vertex_buffer);
        glDeleteBuffers(1, &_index_buffer);
        glDeleteVertexArrays(1, &_vertex_array);
        glDeleteTextures(1, &_texture);
        _program.reset();
        SDL_GL_DeleteContext(_context);
        // Restores the context that was current at construction.
        SDL_GL_MakeCurrent(_window, _previous);
    }

    // Must be called before Frame whenever another context has been made current in between.
    void MakeCurrent() { SDL_GL_MakeCurrent(_window, _context); }

    void Frame()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Batches hold at most 1000 quads to match the index buffer. 5000 quads give five full
        // batches; 2500 give 1000, 1000 and 500, and the last batch draws 3000 indices.
        for (size_t first = 0; first < _quads.size(); first += 1000) {
            const size_t count = std::min<size_t>(1000, _quads.size() - first);
            for (size_t q = 0; q < count; ++q)
                std::copy(std::begin(_quads[first + q]._vertices),
                          std::end(_quads[first + q]._vertices), _stream.begin() + q * 4);
            // A null upload of the full 96000 bytes gives the buffer fresh storage, so the driver
            // need not wait for the previous draw; only the part in use is then written.
            glBufferData(GL_ARRAY_BUFFER, 4000 * 24, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * 4 * 24),
                            _stream.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT,
                           nullptr);
        }
        SDL_GL_SwapWindow(_window);
    }

private:
    SDL_Window* _window;
    // A reference, so the vector must outlive this object; in main, quads does, because it is
    // declared before the baseline.
    const std::vector<SSpriteQuad>& _quads;
    SDL_GLContext _previous;
    SDL_GLContext _context;
    std::unique_ptr<CGlProgram> _program;
    GLuint _texture = 0, _vertex_array = 0, _vertex_buffer = 0, _index_buffer = 0;
    // Room for one batch: 1000 quads of 4 vertices each.
    std::vector<SSpriteVertex> _stream = std::vector<SSpriteVertex>(4000);
};

// Sorts by frame rate and takes the upper middle: 7 rounds give index 3, and 4 rounds give index
// 2. The CPU figure comes from that same round.
Figures Median(std::vector<Figures> rounds)
{
    std::sort(rounds.begin(), rounds.end(),
              [](const Figures& a, const Figures& b) { return a.fps < b.fps; });
    return rounds[rounds.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 30;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;

    bench::CBenchScreen screen("quads");
    IGraphics* graphics = screen.graphics();

    // Makes a 64 by 64 texture through the device and fills all its texels with one colour between
    // Lock and Unlock.
    const auto make_texture = [graphics](uint32_t colour) {
        core::ref_ptr<ITexture> texture = graphics->CreateTexture(64, 64);
        auto* texels = static_cast<uint32_t*>(texture->Lock(false, 0, 0, 0, 0));
        std::fill(texels, texels + 64 * 64, colour);
        texture->Unlock();
        return texture;
    };
    const core::ref_ptr<ITexture> texture = make_texture(0xFF80C0FFu);
    const core::ref_ptr<ITexture> other_texture = make_texture(0xFFC08040u);
    const std::vector<SSpriteQuad> quads = MakeQuads(count, texture);
    std::vector<SSpriteQuad> changing_quads = quads;
    // Runs of 10 quads alternate between the two textures, so 5000 quads make 500 runs. For i =
    // 15, 15 / 10 = 1 is odd, so that quad gets other_texture.
    for (size_t i = 0; i < changing_quads.size(); ++i)
        changing_quads[i]._texture = (i / 10) % 2 ? other_texture : texture;
    // One scene per frame: clear, then every quad through DrawQuad, then end.
    const auto draw = [graphics](const std::vector<SSpriteQuad>& frame_quads) {
        graphics->BeginScene(nullptr);
        graphics->Clear(0xFF000000u, CLEAR_COLOR);
        for (const SSpriteQuad& quad : frame_quads)
            graphics->DrawQuad(quad);
        graphics->EndScene();
    };

    // Rounds alternate between the two, so a busy machine slows both alike.
    SDL_Window* handle = screen.window()->GetHandle();
    // Must be read before CBaseline is built, because its constructor makes its own context
    // current.
    SDL_GLContext engine_context = SDL_GL_GetCurrentContext();
    CBaseline baseline_loop(handle, quads);
    std::vector<Figures> engine_rounds, changing_rounds, baseline_rounds;
    for (int round = 0; round < rounds; ++round) {
        // The baseline context is still current from construction or from the previous round, so
        // the engine's context is restored first.
        SDL_GL_MakeCurrent(handle, engine_context);
        engine_rounds.push_back(Measure(frames, [&] { draw(quads); }));
        changing_rounds.push_back(Measure(frames, [&] { draw(changing_quads); }));
        baseline_loop.MakeCurrent();
        baseline_rounds.push_back(Measure(frames, [&] { baseline_loop.Frame(); }));
    }
    // Leaves the engine's context current for the rest of main.
    SDL_GL_MakeCurrent(handle, engine_context);
    // Each series takes its own median, so the three figures can come from different rounds.
    const Figures engine = Median(engine_rounds), changing = Median(changing_rounds),
                  baseline = Median(baseline_rounds);

    std::printf("%d quads of 64x64 per frame, median of %d rounds of %d frames\n", count, rounds,
                frames);
    std::printf("engine:   %8.1f fps  %7.3f ms CPU per frame\n", engine.fps, engine.cpu_ms);
    std::printf("baseline: %8.1f fps  %7.3f ms CPU per frame\n", baseline.fps, baseline.cpu_ms);
    // A value above 1 means the engine is faster; 300 fps against 400 fps gives 0.750.
    std::printf("engine / baseline frame rate: %.3f\n", engine.fps / baseline.fps);
    std::printf("engine, texture change every 10 quads: %8.1f fps  %7.3f ms CPU per frame\n",
                changing.fps, changing.cpu_ms);
    std::printf("texture changes / one texture frame rate: %.3f\n", changing.fps / engine.fps);

    return 0;
}
