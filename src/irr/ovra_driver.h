/*
 * Declares the video driver behind the engine's 3D device. Matrices, material states and lights
 * are kept here; triangle lists are drawn through one reusable engine vertex buffer, and
 * everything not overridden is handed to the null driver held by the forwarding base. Render state
 * is rebuilt at each beginScene from the engine's current state, and _render_3d and _reset decide
 * when matrices and material states must be sent again. 2D, line, box and shadow draws do nothing,
 * render-target textures are never created, and the driver offers no GPU programming services.
 */
#pragma once

#include "irr/engine_texture_base.h"
#include "irr/forwarding_driver.h"
#include "irr/ovra_driver_type.h"
#include "kernel/graphics.h"

#include <vector>

namespace irr::video {

// The video driver of the engine's 3D device: triangle lists go to the engine's graphics device
// as engine meshes under engine render states, within the engine's own frame. Everything it does
// not draw itself (images, the mesh manipulator, attributes) goes to the library's null driver.
class COvraDriver final : public CForwardingDriver, public IMaterialRendererServices {
public:
    // Vertices the engine buffer holds; a draw of more triangles goes out in parts.
    static constexpr u32 buffer_vertices = 4000;

    // The graphics device is held by reference and has to outlive the driver; the logger may be
    // null.
    COvraDriver(const core::dimension2d<u32>& screen_size, io::IFileSystem* file_system,
                ILogger* logger, ovra::IGraphics& graphics);
    ~COvraDriver() override;

    // Scene and state
    bool beginScene(bool backBuffer, bool zBuffer, SColor color, const SExposedVideoData& videoData,
                    core::rect<s32>* sourceRect) override;
    // The engine closes its own frame, so there is nothing to end here.
    bool endScene() override { return true; }
    const wchar_t* getName() const override { return L"Ovra"; }
    E_DRIVER_TYPE getDriverType() const override { return EDT_OVRA; }
    // The buffer's vertex count doubles as the primitive limit the library sees.
    u32 getMaximalPrimitiveCount() const override { return buffer_vertices; }
    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const override;
    void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag) override;
    void setTextureCreationFlag(E_TEXTURE_CREATION_FLAG flag, bool enabled) override;
    void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat) override;
    const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const override;
    void setMaterial(const SMaterial& material) override;
    bool setRenderTarget(ITexture* texture, bool clearBackBuffer, bool clearZBuffer,
                         SColor color) override;
    bool setRenderTarget(E_RENDER_TARGET target, bool clearTarget, bool clearZBuffer,
                         SColor color) override;
    bool setRenderTarget(const core::array<IRenderTarget>& texture, bool clearBackBuffer,
                         bool clearZBuffer, SColor color) override;
    void setViewPort(const core::rect<s32>& area) override;
    const core::rect<s32>& getViewPort() const override { return _viewport; }
    const core::dimension2d<u32>& getScreenSize() const override { return _screen_size; }
    const core::dimension2d<u32>& getCurrentRenderTargetSize() const override
    {
        return _screen_size;
    }
    void OnResize(const core::dimension2d<u32>& size) override;
    // True from construction and after OnResize, until the next Prepare3dStates clears it.
    bool checkDriverReset() override { return _reset; }
    // Primitives counted since the last beginScene; the mode is ignored.
    u32 getPrimitiveCountDrawn(u32 mode) const override;

    // Drawing
    void drawVertexPrimitiveList(const void* vertices, u32 vertexCount, const void* indexList,
                                 u32 primCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType) override;
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override;
    // Nothing from the empty draws below reaches the screen or the primitive count.
    void draw2DVertexPrimitiveList(const void*, u32, const void*, u32, E_VERTEX_TYPE,
                                   scene::E_PRIMITIVE_TYPE, E_INDEX_TYPE) override
    {
    }
    void draw3DLine(const core::vector3df&, const core::vector3df&, SColor) override {}
    void draw3DTriangle(const core::triangle3df&, SColor) override {}
    void draw3DBox(const core::aabbox3d<f32>&, SColor) override {}
    void draw2DImage(const ITexture*, const core::position2d<s32>&) override {}
    void draw2DImage(const ITexture*, const core::position2d<s32>&, const core::rect<s32>&,
                     const core::rect<s32>*, SColor, bool) override
    {
    }
    void draw2DImageBatch(const ITexture*, const core::position2d<s32>&,
                          const core::array<core::rect<s32>>&, const core::array<s32>&, s32,
                          const core::rect<s32>*, SColor, bool) override
    {
    }
    void draw2DImageBatch(const ITexture*, const core::array<core::position2d<s32>>&,
                          const core::array<core::rect<s32>>&, const core::rect<s32>*, SColor,
                          bool) override
    {
    }
    void draw2DImage(const ITexture*, const core::rect<s32>&, const core::rect<s32>&,
                     const core::rect<s32>*, const SColor* const, bool) override
    {
    }
    void draw2DRectangle(SColor, const core::rect<s32>&, const core::rect<s32>*) override {}
    void draw2DRectangle(const core::rect<s32>&, SColor, SColor, SColor, SColor,
                         const core::rect<s32>*) override
    {
    }
    void draw2DRectangleOutline(const core::recti&, SColor) override {}
    void draw2DLine(const core::position2d<s32>&, const core::position2d<s32>&, SColor) override {}
    void drawPixel(u32, u32, const SColor&) override {}
    void draw2DPolygon(core::position2d<s32>, f32, SColor, s32) override {}
    void drawStencilShadowVolume(const core::array<core::vector3df>&, bool, u32) override {}
    void drawStencilShadow(bool, SColor, SColor, SColor, SColor) override {}
    void drawMeshBufferNormals(const scene::IMeshBuffer*, f32, SColor) override {}

    // Lights
    s32 addDynamicLight(const SLight& light) override;
    void deleteAllDynamicLights() override;
    // At most four lights are reported to the library.
    u32 getMaximalDynamicLightAmount() const override { return max_lights; }
    u32 getDynamicLightCount() const override { return _lights.size(); }
    // Indexes the list directly, so callers keep idx below getDynamicLightCount.
    const SLight& getDynamicLight(u32 idx) const override { return _lights[idx]; }
    void turnLightOn(s32 lightIndex, bool turnOn) override;

    // Textures
    ITexture* getTexture(const io::path& filename) override;
    ITexture* getTexture(io::IReadFile* file) override;
    ITexture* getTextureByIndex(u32 index) override;
    u32 getTextureCount() const override { return _textures.size(); }
    void renameTexture(ITexture* texture, const io::path& newName) override;
    ITexture* addTexture(const core::dimension2d<u32>& size, const io::path& name,
                         ECOLOR_FORMAT format) override;
    ITexture* addTexture(const io::path& name, IImage* image, void* mipmapData) override;
    // Render-target textures are never made, so callers always get null.
    ITexture* addRenderTargetTexture(const core::dimension2d<u32>&, const io::path&,
                                     const ECOLOR_FORMAT) override
    {
        return nullptr;
    }
    void removeTexture(ITexture* texture) override;
    void removeAllTextures() override;
    ITexture* findTexture(const io::path& filename) override;
    // A texture of this driver made from the image.
    CEngineTextureBase* createDeviceDependentTexture(IImage* image, const io::path& name);

    // Material renderers
    s32 addMaterialRenderer(IMaterialRenderer* renderer, const c8* name) override;
    IMaterialRenderer* getMaterialRenderer(u32 idx) override;
    u32 getMaterialRendererCount() const override { return _renderers.size(); }
    const c8* getMaterialRendererName(u32 idx) const override;
    void setMaterialRendererName(s32 idx, const c8* name) override;
    // Without these services the library cannot build shader materials on this driver.
    IGPUProgrammingServices* getGPUProgrammingServices() override { return nullptr; }

    // IMaterialRendererServices
    void setBasicRenderStates(const SMaterial& material, const SMaterial& lastMaterial,
                              bool resetAllRenderstates) override;
    bool setVertexShaderConstant(const c8* name, const f32* floats, int count) override;
    bool setVertexShaderConstant(const c8* name, const bool* bools, int count) override;
    bool setVertexShaderConstant(const c8* name, const s32* ints, int count) override;
    // Constants set by register index are ignored.
    void setVertexShaderConstant(const f32*, s32, s32) override {}
    bool setPixelShaderConstant(const c8* name, const f32* floats, int count) override;
    bool setPixelShaderConstant(const c8* name, const bool* bools, int count) override;
    bool setPixelShaderConstant(const c8* name, const s32* ints, int count) override;
    void setPixelShaderConstant(const f32*, s32, s32) override {}
    // The driver acts as its own renderer services.
    IVideoDriver* getVideoDriver() override { return this; }

private:
    static constexpr u32 max_lights = 4;
    // setMaterial reads this many texture layers and texture matrices from each material.
    static constexpr u32 texture_layers = 4;

    // One registered material renderer; its position in _renderers is the material type that
    // selects it.
    struct SRendererEntry {
        // Holds the reference taken in addMaterialRenderer, dropped in the destructor.
        IMaterialRenderer* _renderer = nullptr;
        core::stringc _name;
    };

    // Sends the matrices and material states a draw needs and returns whether the renderer allows
    // the draw.
    bool Prepare3dStates(E_VERTEX_TYPE vertex_type);
    void DrawTriangles(const void* vertices, u32 vertex_count, const void* indices, u32 count,
                       E_VERTEX_TYPE vertex_type, E_INDEX_TYPE index_type);
    void DrawBufferPart(u32 triangles);
    CEngineTextureBase* FindOwnTexture(const ITexture* texture) const;
    ITexture* AddLoadedTexture(IImage* image, const io::path& name);
    // True, after logging an error, for a non-null texture of another driver type.
    bool RefuseForeignTexture(const ITexture* texture);

    ovra::IGraphics& _graphics;
    // Holds one reference taken in the constructor.
    io::IFileSystem* _file_system;
    // Not grabbed and possibly null; every use checks it.
    ILogger* _logger;
    // Created once in the constructor with room for buffer_vertices vertices of mesh_vertex_size
    // bytes.
    ovra::core::ref_ptr<ovra::IVertexBuffer> _vertex_buffer;
    // Copied from the engine at each beginScene, then filled by setBasicRenderStates and flagged
    // as 3D by Prepare3dStates.
    ovra::SRenderState _render_state;

    core::dimension2d<u32> _screen_size;
    // Starts as the whole screen; setViewPort also sets the engine's clip rectangle.
    core::rect<s32> _viewport;
    // Indexed by transformation state; out-of-range states are neither stored nor read.
    core::matrix4 _matrices[ETS_COUNT];
    SMaterial _material;
    // The material of the previous draw, compared with _material to skip unchanged material setup.
    SMaterial _last_material;
    // Not owned; a refused foreign texture leaves its layer's previous entry in place.
    ITexture* _current_textures[texture_layers] = {};
    // False while the engine's own matrices may be set; beginScene, setViewPort and OnResize clear
    // it, and Prepare3dStates sets it after re-sending ours.
    bool _render_3d = false;
    // Starts true, so the first material is sent in full.
    bool _reset = true;
    bool _mip_maps_disabled = false;
    // Set through disableFeature; queryFeature reports the inverse.
    bool _filtering_disabled = false;
    // Reset to zero by each beginScene.
    u32 _primitives_drawn = 0;

    std::vector<SLight> _lights;
    // Textures made by this driver; the destructor removes them all.
    std::vector<CEngineTextureBase*> _textures;
    // The constructor adds the solid renderer first, at index 0.
    std::vector<SRendererEntry> _renderers;
};

} // namespace irr::video
