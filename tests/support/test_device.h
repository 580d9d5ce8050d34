/*
 * A graphics device for tests that handles texture loading and render-state registration without
 * drawing. test_device answers LoadTexture from its public images table with test_texture objects
 * that carry only names, a gray flag and sizes. A test fills images before the code under test
 * loads, then inspects loads, gray_copies, registered and LoadsOf. Drawing and state calls do
 * nothing, and the other creation calls give null or false.
 */
#pragma once

#include "core/referrable.h"
#include "kernel/graphics.h"

#include <algorithm>
#include <string>
#include <vector>

// A texture of the test device: a name, a gray flag and sizes, nothing to draw.
class test_texture : public ovra::ITexture, public ovra::core::referrable {
public:
    OVRA_REFERRABLE_IMPL

    test_texture(std::string name, bool gray, ovra::core::ipoint size, ovra::core::ipoint image)
        : _name(std::move(name)), _gray(gray), _size(size), _image(image)
    {
    }

    const std::string& GetName() const override { return _name; }
    bool IsGray() const override { return _gray; }
    const ovra::core::ipoint& GetSize() const override { return _size; }
    int GetWidth() const override { return _size.x; }
    int GetHeight() const override { return _size.y; }
    const ovra::core::ipoint& GetImageSize() const override { return _image; }
    int GetImageWidth() const override { return _image.x; }
    int GetImageHeight() const override { return _image.y; }
    // Without pixel storage, Lock gives no memory and Unlock has nothing to release.
    void* Lock(bool, int, int, int, int) override { return nullptr; }
    void Unlock() override {}
    // The count held by everyone else, read the way the caches read it.
    int Holders()
    {
        // AddRef's result includes the reference taken here, which is then dropped. For example,
        // with two ref_ptrs holding the texture, AddRef returns 3 and Holders gives 2.
        const int count = AddRef();
        Release();
        return count - 1;
    }

private:
    std::string _name;
    bool _gray;
    ovra::core::ipoint _size;
    ovra::core::ipoint _image;
};

// A graphics device without drawing, for code that needs only its textures and render states.
// Textures load from a table of known files; every load and registration is recorded.
class test_device : public ovra::IGraphics {
public:
    // One file LoadTexture can open; size goes to GetSize and image to GetImageSize.
    struct image {
        std::string file;
        ovra::core::ipoint size;  // texture size
        ovra::core::ipoint image; // picture size
    };
    // One LoadTexture call, kept even when the file is not known.
    struct load {
        std::string file;
        int flags;
        std::string name;
    };

    // Only files listed here give textures; a test fills it before loading.
    std::vector<image> images;
    std::vector<load> loads;
    // The names passed to CreateGrayTexture, in call order.
    std::vector<std::string> gray_copies;
    // Every state passed to RegisterRenderState, repeats included; _distinct keeps each state
    // once.
    std::vector<ovra::SRenderState> registered;

    // The screen is fixed at 1024 x 768 x 32, and virtual coordinates equal screen coordinates.
    int GetWidth() const override { return 1024; }
    int GetHeight() const override { return 768; }
    int GetDepth() const override { return 32; }
    ovra::core::point ScreenToVirtual(float x, float y) const override { return {x, y}; }
    ovra::core::point VirtualToScreen(float x, float y) const override { return {x, y}; }
    // Gamma always reads 0, and SetGamma is ignored.
    int GetGamma() const override { return 0; }
    void SetGamma(int) override {}
    // Reports success, so the scene code goes on.
    bool BeginScene(const ovra::core::ref_ptr<ovra::ITarget>&) override { return true; }
    void Clear(uint32_t, int) override {}
    void EndScene() override {}
    void SetClipRect(int, int, int, int) override {}
    void SetMatrix(int, const ovra::SMatrix&) override {}
    void SetTransform(float, float, float, float, float, float, float) override {}
    void SetAlpha(float) override {}
    // Alpha always reads 1 whatever SetAlpha was given.
    float GetAlpha() const override { return 1.0f; }
    void SetLight(const ovra::SLightDesc&, int) override {}
    void DisableLight(int) override {}
    void DrawMesh(const ovra::SMeshDesc&) override {}
    void DrawQuads(const ovra::SQuadBatch&) override {}
    void DrawQuad(const ovra::SSpriteQuad&) override {}
    void DrawTriangle(const ovra::STriangle&) override {}
    void DrawLine(const ovra::SLine&) override {}
    // Creation calls other than LoadTexture and CreateGrayTexture give null.
    ovra::core::ref_ptr<ovra::ITexture> CreateTexture(int, int) override { return nullptr; }
    ovra::core::ref_ptr<ovra::ITexture> LoadTexture(const char* text, int, int flags,
                                                    const char* name) override;
    ovra::core::ref_ptr<ovra::ITexture> CopyTexture(const ovra::core::ref_ptr<ovra::ITexture>&,
                                                    const char*) override
    {
        return nullptr;
    }
    ovra::core::ref_ptr<ovra::ITexture>
    CreateGrayTexture(const ovra::core::ref_ptr<ovra::ITexture>& texture,
                      const char* name) override;
    bool SetTextureName(const ovra::core::ref_ptr<ovra::ITexture>&, const char*) override
    {
        return false;
    }
    ovra::core::ref_ptr<ovra::ITarget> CreateTarget(int, int, bool, bool) override
    {
        return nullptr;
    }
    ovra::core::ref_ptr<ovra::IIndexBuffer> CreateIndexBuffer(int, int, int) override
    {
        return nullptr;
    }
    ovra::core::ref_ptr<ovra::IVertexBuffer> CreateVertexBuffer(int, int, int, int, int) override
    {
        return nullptr;
    }
    void SetZEnable(bool, int) override {}
    void SetClipping(bool, int) override {}
    void SetFillMode(int, int) override {}
    void SetCullMode(int, int) override {}
    void SetAlphaTestEnable(bool, int) override {}
    void SetAlphaFunc(int, int, int) override {}
    void SetAlphaBlendEnable(bool, int) override {}
    void SetBlend(int, int, int, int) override {}
    void SetColorOp(int, int, int, int, int) override {}
    void SetAlphaOp(int, int, int, int, int) override {}
    // Equal records share an id; ids start at 2 (1 is the default state).
    int RegisterRenderState(const ovra::SRenderState& state) override;
    void ApplyRenderState(const ovra::SRenderState&) override {}
    void SetRenderState(int) override {}
    // Both getters ignore any id and give the same default state, so ids from RegisterRenderState
    // are never looked up.
    const ovra::SRenderState& GetRenderState(int) const override { return _state; }
    const ovra::SRenderState& GetCurrentRenderState() const override { return _state; }

    int LoadsOf(const std::string& file) const;

private:
    ovra::SRenderState _state;
    // A state's position in this list, in first-seen order, gives its id.
    std::vector<ovra::SRenderState> _distinct;
};

inline ovra::core::ref_ptr<ovra::ITexture> test_device::LoadTexture(const char* text, int,
                                                                   int flags, const char* name)
{
    // The call is recorded before the lookup, so failed loads count in LoadsOf too.
    loads.push_back({text, flags, name});
    // The first entry whose file equals the text exactly wins.
    for (const image& known : images)
        if (known.file == text)
            return new test_texture(name, (flags & ovra::TEXTURE_GRAY) != 0, known.size,
                                    known.image);
    return nullptr;
}

inline ovra::core::ref_ptr<ovra::ITexture>
test_device::CreateGrayTexture(const ovra::core::ref_ptr<ovra::ITexture>& texture, const char* name)
{
    gray_copies.push_back(name);
    // The copy is always gray and takes the source's sizes; texture must not be null, since it is
    // dereferenced.
    return new test_texture(name, true, texture->GetSize(), texture->GetImageSize());
}

inline int test_device::RegisterRenderState(const ovra::SRenderState& state)
{
    registered.push_back(state);
    // Relies on SRenderState equality and searches linearly.
    const auto found = std::find(_distinct.begin(), _distinct.end(), state);
    if (found != _distinct.end())
        return static_cast<int>(found - _distinct.begin()) + 2;
    _distinct.push_back(state);
    // After the push, size n gives id n + 1, the same as index n - 1 plus 2.
    return static_cast<int>(_distinct.size()) + 1;
}

inline int test_device::LoadsOf(const std::string& file) const
{
    // Counts calls for exactly this file string, failed loads included.
    return static_cast<int>(std::count_if(loads.begin(), loads.end(),
                                          [&](const load& l) { return l.file == file; }));
}
