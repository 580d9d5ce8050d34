/*
 * Declares a video driver for the Irrlicht interface that passes each call, arguments unchanged,
 * to an inner driver and returns the inner's result, so a derived driver overrides only what it
 * handles itself. The driver owns one reference on the inner: the constructor takes it over, the
 * destructor drops it, and copying is deleted. The forwards call through the inner without a
 * check, so it must be non-null for any call other than destruction. Deprecated-declaration
 * warnings are silenced around the class, so overriding deprecated interface methods raises none.
 */
#pragma once

#include "irr/irrlicht_api.h"

namespace irr::video
{

// A video driver that hands every operation to an inner driver (the library's null driver).
// Our own driver derives from it and replaces what it draws itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class CForwardingDriver : public IVideoDriver
{
public:
    // Takes over one reference on inner.
    explicit CForwardingDriver(IVideoDriver* inner) : _inner(inner)
    {
    }
    // drop() gives back the one reference taken over, and the inner is freed only if no one else
    // holds one. A null inner is skipped.
    ~CForwardingDriver() override
    {
        if (_inner)
            _inner->drop();
    }
    // Two copies would each drop the single reference on the same inner.
    CForwardingDriver(const CForwardingDriver&) = delete;
    CForwardingDriver& operator=(const CForwardingDriver&) = delete;

    // The frame is begun and ended on the inner, and its success flags come back unchanged.
    bool beginScene(bool backBuffer, bool zBuffer, SColor color, const SExposedVideoData& videoData,
                    core::rect<s32>* sourceRect) override
    {
        return _inner->beginScene(backBuffer, zBuffer, color, videoData, sourceRect);
    }
    bool endScene() override
    {
        return _inner->endScene();
    }
    // Querying and disabling features both act on the same inner driver's feature set.
    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const override
    {
        return _inner->queryFeature(feature);
    }
    void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag) override
    {
        _inner->disableFeature(feature, flag);
    }
    // The reference points into the inner driver and stays valid while the inner lives.
    const io::IAttributes& getDriverAttributes() const override
    {
        return _inner->getDriverAttributes();
    }
    bool checkDriverReset() override
    {
        return _inner->checkDriverReset();
    }
    // Transforms are stored only in the inner. getTransform returns a reference to the inner's
    // copy, which a later setTransform changes.
    void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat) override
    {
        _inner->setTransform(state, mat);
    }
    const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const override
    {
        return _inner->getTransform(state);
    }
    // Loader and writer counts and indices all come from the inner, so any index below the count
    // given here is valid for the matching getter.
    u32 getImageLoaderCount() const override
    {
        return _inner->getImageLoaderCount();
    }
    IImageLoader* getImageLoader(u32 n) override
    {
        return _inner->getImageLoader(n);
    }
    u32 getImageWriterCount() const override
    {
        return _inner->getImageWriterCount();
    }
    IImageWriter* getImageWriter(u32 n) override
    {
        return _inner->getImageWriter(n);
    }
    // The current material becomes the inner's state.
    void setMaterial(const SMaterial& material) override
    {
        _inner->setMaterial(material);
    }
    // Textures are looked up in the inner's list and returned as the inner gives them; no
    // reference is added or dropped here.
    ITexture* getTexture(const io::path& filename) override
    {
        return _inner->getTexture(filename);
    }
    ITexture* getTexture(io::IReadFile* file) override
    {
        return _inner->getTexture(file);
    }
    // Index and count both come from the inner, so valid indices run from 0 to getTextureCount() -
    // 1.
    ITexture* getTextureByIndex(u32 index) override
    {
        return _inner->getTextureByIndex(index);
    }
    u32 getTextureCount() const override
    {
        return _inner->getTextureCount();
    }
    void renameTexture(ITexture* texture, const io::path& newName) override
    {
        _inner->renameTexture(texture, newName);
    }
    // New textures are made by the inner, so they are its own texture kind, not a
    // CEngineTextureBase, unless a derived driver overrides these.
    ITexture* addTexture(const core::dimension2d<u32>& size, const io::path& name,
                         ECOLOR_FORMAT format) override
    {
        return _inner->addTexture(size, name, format);
    }
    ITexture* addTexture(const io::path& name, IImage* image, void* mipmapData) override
    {
        return _inner->addTexture(name, image, mipmapData);
    }
    ITexture* addRenderTargetTexture(const core::dimension2d<u32>& size, const io::path& name,
                                     const ECOLOR_FORMAT format) override
    {
        return _inner->addRenderTargetTexture(size, name, format);
    }
    // Removal happens in the inner's list, the same list getTexture and findTexture search.
    void removeTexture(ITexture* texture) override
    {
        _inner->removeTexture(texture);
    }
    void removeAllTextures() override
    {
        _inner->removeAllTextures();
    }
    // Hardware buffers belong to the inner.
    void removeHardwareBuffer(const scene::IMeshBuffer* mb) override
    {
        _inner->removeHardwareBuffer(mb);
    }
    void removeAllHardwareBuffers() override
    {
        _inner->removeAllHardwareBuffers();
    }
    // Occlusion queries are added, run, updated and read back on the inner, so a query added here
    // is the one the run and result calls see.
    void addOcclusionQuery(scene::ISceneNode* node, const scene::IMesh* mesh) override
    {
        _inner->addOcclusionQuery(node, mesh);
    }
    void removeOcclusionQuery(scene::ISceneNode* node) override
    {
        _inner->removeOcclusionQuery(node);
    }
    void removeAllOcclusionQueries() override
    {
        _inner->removeAllOcclusionQueries();
    }
    void runOcclusionQuery(scene::ISceneNode* node, bool visible) override
    {
        _inner->runOcclusionQuery(node, visible);
    }
    void runAllOcclusionQueries(bool visible) override
    {
        _inner->runAllOcclusionQueries(visible);
    }
    void updateOcclusionQuery(scene::ISceneNode* node, bool block) override
    {
        _inner->updateOcclusionQuery(node, block);
    }
    void updateAllOcclusionQueries(bool block) override
    {
        _inner->updateAllOcclusionQueries(block);
    }
    u32 getOcclusionQueryResult(scene::ISceneNode* node) const override
    {
        return _inner->getOcclusionQueryResult(node);
    }
    // The colour-key and normal-map helpers are const in the interface and are forwarded as const
    // calls; the texture pointer is passed on as is.
    void makeColorKeyTexture(video::ITexture* texture, video::SColor color,
                             bool zeroTexels) const override
    {
        _inner->makeColorKeyTexture(texture, color, zeroTexels);
    }
    void makeColorKeyTexture(video::ITexture* texture, core::position2d<s32> colorKeyPixelPos,
                             bool zeroTexels) const override
    {
        _inner->makeColorKeyTexture(texture, colorKeyPixelPos, zeroTexels);
    }
    void makeNormalMapTexture(video::ITexture* texture, f32 amplitude) const override
    {
        _inner->makeNormalMapTexture(texture, amplitude);
    }
    // All three render-target overloads reach the inner, and so does getCurrentRenderTargetSize,
    // so setting the target and reading its size both go to the same driver.
    bool setRenderTarget(video::ITexture* texture, bool clearBackBuffer, bool clearZBuffer,
                         SColor color) override
    {
        return _inner->setRenderTarget(texture, clearBackBuffer, clearZBuffer, color);
    }
    bool setRenderTarget(E_RENDER_TARGET target, bool clearTarget, bool clearZBuffer,
                         SColor color) override
    {
        return _inner->setRenderTarget(target, clearTarget, clearZBuffer, color);
    }
    bool setRenderTarget(const core::array<video::IRenderTarget>& texture, bool clearBackBuffer,
                         bool clearZBuffer, SColor color) override
    {
        return _inner->setRenderTarget(texture, clearBackBuffer, clearZBuffer, color);
    }
    // The viewport is stored by the inner, and getViewPort returns a reference into it.
    void setViewPort(const core::rect<s32>& area) override
    {
        _inner->setViewPort(area);
    }
    const core::rect<s32>& getViewPort() const override
    {
        return _inner->getViewPort();
    }
    // Raw vertex and index data go on unchanged; vType, pType and iType tell the inner how to read
    // them.
    void drawVertexPrimitiveList(const void* vertices, u32 vertexCount, const void* indexList,
                                 u32 primCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType) override
    {
        _inner->drawVertexPrimitiveList(vertices, vertexCount, indexList, primCount, vType, pType,
                                        iType);
    }
    void draw2DVertexPrimitiveList(const void* vertices, u32 vertexCount, const void* indexList,
                                   u32 primCount, E_VERTEX_TYPE vType,
                                   scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType) override
    {
        _inner->draw2DVertexPrimitiveList(vertices, vertexCount, indexList, primCount, vType, pType,
                                          iType);
    }
    // Drawing of 3D lines, triangles and boxes is left to the inner.
    void draw3DLine(const core::vector3df& start, const core::vector3df& end, SColor color) override
    {
        _inner->draw3DLine(start, end, color);
    }
    void draw3DTriangle(const core::triangle3df& triangle, SColor color) override
    {
        _inner->draw3DTriangle(triangle, color);
    }
    void draw3DBox(const core::aabbox3d<f32>& box, SColor color) override
    {
        _inner->draw3DBox(box, color);
    }
    // Each 2D image and batch call passes the texture pointer and any clip rectangle, null
    // included, straight to the inner.
    void draw2DImage(const video::ITexture* texture, const core::position2d<s32>& destPos) override
    {
        _inner->draw2DImage(texture, destPos);
    }
    void draw2DImage(const video::ITexture* texture, const core::position2d<s32>& destPos,
                     const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect,
                     SColor color, bool useAlphaChannelOfTexture) override
    {
        _inner->draw2DImage(texture, destPos, sourceRect, clipRect, color,
                            useAlphaChannelOfTexture);
    }
    void draw2DImageBatch(const video::ITexture* texture, const core::position2d<s32>& pos,
                          const core::array<core::rect<s32>>& sourceRects,
                          const core::array<s32>& indices, s32 kerningWidth,
                          const core::rect<s32>* clipRect, SColor color,
                          bool useAlphaChannelOfTexture) override
    {
        _inner->draw2DImageBatch(texture, pos, sourceRects, indices, kerningWidth, clipRect, color,
                                 useAlphaChannelOfTexture);
    }
    void draw2DImageBatch(const video::ITexture* texture,
                          const core::array<core::position2d<s32>>& positions,
                          const core::array<core::rect<s32>>& sourceRects,
                          const core::rect<s32>* clipRect, SColor color,
                          bool useAlphaChannelOfTexture) override
    {
        _inner->draw2DImageBatch(texture, positions, sourceRects, clipRect, color,
                                 useAlphaChannelOfTexture);
    }
    void draw2DImage(const video::ITexture* texture, const core::rect<s32>& destRect,
                     const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect,
                     const video::SColor* const colors, bool useAlphaChannelOfTexture) override
    {
        _inner->draw2DImage(texture, destRect, sourceRect, clipRect, colors,
                            useAlphaChannelOfTexture);
    }
    // Filled, gradient and outline rectangles and lines are drawn by the inner; a null clip is
    // passed on.
    void draw2DRectangle(SColor color, const core::rect<s32>& pos,
                         const core::rect<s32>* clip) override
    {
        _inner->draw2DRectangle(color, pos, clip);
    }
    void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorRightUp,
                         SColor colorLeftDown, SColor colorRightDown,
                         const core::rect<s32>* clip) override
    {
        _inner->draw2DRectangle(pos, colorLeftUp, colorRightUp, colorLeftDown, colorRightDown,
                                clip);
    }
    void draw2DRectangleOutline(const core::recti& pos, SColor color) override
    {
        _inner->draw2DRectangleOutline(pos, color);
    }
    void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
                    SColor color) override
    {
        _inner->draw2DLine(start, end, color);
    }
    void drawPixel(u32 x, u32 y, const SColor& color) override
    {
        _inner->drawPixel(x, y, color);
    }
    void draw2DPolygon(core::position2d<s32> center, f32 radius, video::SColor color,
                       s32 vertexCount) override
    {
        _inner->draw2DPolygon(center, radius, color, vertexCount);
    }
    // Stencil shadow calls reach the inner with the triangle array passed by reference.
    void drawStencilShadowVolume(const core::array<core::vector3df>& triangles, bool zfail,
                                 u32 debugDataVisible) override
    {
        _inner->drawStencilShadowVolume(triangles, zfail, debugDataVisible);
    }
    void drawStencilShadow(bool clearStencilBuffer, video::SColor leftUpEdge,
                           video::SColor rightUpEdge, video::SColor leftDownEdge,
                           video::SColor rightDownEdge) override
    {
        _inner->drawStencilShadow(clearStencilBuffer, leftUpEdge, rightUpEdge, leftDownEdge,
                                  rightDownEdge);
    }
    // Mesh buffers are drawn by the inner from the pointer given.
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override
    {
        _inner->drawMeshBuffer(mb);
    }
    void drawMeshBufferNormals(const scene::IMeshBuffer* mb, f32 length, SColor color) override
    {
        _inner->drawMeshBufferNormals(mb, length, color);
    }
    // Fog settings are kept by the inner, and getFog fills its out-parameters from them.
    void setFog(SColor color, E_FOG_TYPE fogType, f32 start, f32 end, f32 density, bool pixelFog,
                bool rangeFog) override
    {
        _inner->setFog(color, fogType, start, end, density, pixelFog, rangeFog);
    }
    void getFog(SColor& color, E_FOG_TYPE& fogType, f32& start, f32& end, f32& density,
                bool& pixelFog, bool& rangeFog) override
    {
        _inner->getFog(color, fogType, start, end, density, pixelFog, rangeFog);
    }
    // Colour format and sizes come from the inner. OnResize also goes to the inner, so
    // getScreenSize follows resizes made through this driver.
    ECOLOR_FORMAT getColorFormat() const override
    {
        return _inner->getColorFormat();
    }
    const core::dimension2d<u32>& getScreenSize() const override
    {
        return _inner->getScreenSize();
    }
    const core::dimension2d<u32>& getCurrentRenderTargetSize() const override
    {
        return _inner->getCurrentRenderTargetSize();
    }
    // Frame rate and primitive counts are the inner's figures.
    s32 getFPS() const override
    {
        return _inner->getFPS();
    }
    u32 getPrimitiveCountDrawn(u32 mode) const override
    {
        return _inner->getPrimitiveCountDrawn(mode);
    }
    // Dynamic lights live in the inner: the index addDynamicLight returns is the one
    // getDynamicLight and turnLightOn take.
    void deleteAllDynamicLights() override
    {
        _inner->deleteAllDynamicLights();
    }
    s32 addDynamicLight(const SLight& light) override
    {
        return _inner->addDynamicLight(light);
    }
    u32 getMaximalDynamicLightAmount() const override
    {
        return _inner->getMaximalDynamicLightAmount();
    }
    u32 getDynamicLightCount() const override
    {
        return _inner->getDynamicLightCount();
    }
    const SLight& getDynamicLight(u32 idx) const override
    {
        return _inner->getDynamicLight(idx);
    }
    void turnLightOn(s32 lightIndex, bool turnOn) override
    {
        _inner->turnLightOn(lightIndex, turnOn);
    }
    // The name reported is the inner driver's.
    const wchar_t* getName() const override
    {
        return _inner->getName();
    }
    // External loaders and writers are added to the inner, so they appear in its counts and
    // getters above.
    void addExternalImageLoader(IImageLoader* loader) override
    {
        _inner->addExternalImageLoader(loader);
    }
    void addExternalImageWriter(IImageWriter* writer) override
    {
        _inner->addExternalImageWriter(writer);
    }
    u32 getMaximalPrimitiveCount() const override
    {
        return _inner->getMaximalPrimitiveCount();
    }
    // Texture creation flags are set and read on the inner, so they apply to the textures the
    // inner makes.
    void setTextureCreationFlag(E_TEXTURE_CREATION_FLAG flag, bool enabled) override
    {
        _inner->setTextureCreationFlag(flag, enabled);
    }
    bool getTextureCreationFlag(E_TEXTURE_CREATION_FLAG flag) const override
    {
        return _inner->getTextureCreationFlag(flag);
    }
    // By the library's rule for create calls, the caller owns each image returned here and must
    // drop it; the forward adds no reference of its own.
    IImage* createImageFromFile(const io::path& filename) override
    {
        return _inner->createImageFromFile(filename);
    }
    IImage* createImageFromFile(io::IReadFile* file) override
    {
        return _inner->createImageFromFile(file);
    }
    bool writeImageToFile(IImage* image, const io::path& filename, u32 param) override
    {
        return _inner->writeImageToFile(image, filename, param);
    }
    bool writeImageToFile(IImage* image, io::IWriteFile* file, u32 param) override
    {
        return _inner->writeImageToFile(image, file, param);
    }
    IImage* createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<u32>& size,
                                void* data, bool ownForeignMemory, bool deleteMemory) override
    {
        return _inner->createImageFromData(format, size, data, ownForeignMemory, deleteMemory);
    }
    IImage* createImage(ECOLOR_FORMAT format, const core::dimension2d<u32>& size) override
    {
        return _inner->createImage(format, size);
    }
    IImage* createImage(ECOLOR_FORMAT format, IImage* imageToCopy) override
    {
        return _inner->createImage(format, imageToCopy);
    }
    IImage* createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
                        const core::dimension2d<u32>& size) override
    {
        return _inner->createImage(imageToCopy, pos, size);
    }
    IImage* createImage(ITexture* texture, const core::position2d<s32>& pos,
                        const core::dimension2d<u32>& size) override
    {
        return _inner->createImage(texture, pos, size);
    }
    void OnResize(const core::dimension2d<u32>& size) override
    {
        _inner->OnResize(size);
    }
    // Material renderer indices come from the inner, so the index addMaterialRenderer returns is
    // valid for the getters and the rename.
    s32 addMaterialRenderer(IMaterialRenderer* renderer, const c8* name) override
    {
        return _inner->addMaterialRenderer(renderer, name);
    }
    IMaterialRenderer* getMaterialRenderer(u32 idx) override
    {
        return _inner->getMaterialRenderer(idx);
    }
    u32 getMaterialRendererCount() const override
    {
        return _inner->getMaterialRendererCount();
    }
    const c8* getMaterialRendererName(u32 idx) const override
    {
        return _inner->getMaterialRendererName(idx);
    }
    void setMaterialRendererName(s32 idx, const c8* name) override
    {
        _inner->setMaterialRendererName(idx, name);
    }
    // The attribute object is made by the inner and, as the result of a create call, is owned by
    // the caller.
    io::IAttributes* createAttributesFromMaterial(const video::SMaterial& material,
                                                  io::SAttributeReadWriteOptions* options) override
    {
        return _inner->createAttributesFromMaterial(material, options);
    }
    void fillMaterialStructureFromAttributes(video::SMaterial& outMaterial,
                                             io::IAttributes* attributes) override
    {
        _inner->fillMaterialStructureFromAttributes(outMaterial, attributes);
    }
    const SExposedVideoData& getExposedVideoData() override
    {
        return _inner->getExposedVideoData();
    }
    // Reports the inner's driver type, not this driver's own, unless a derived driver overrides
    // it.
    E_DRIVER_TYPE getDriverType() const override
    {
        return _inner->getDriverType();
    }
    // The services and the mesh manipulator are the inner's objects, returned without a new
    // reference.
    IGPUProgrammingServices* getGPUProgrammingServices() override
    {
        return _inner->getGPUProgrammingServices();
    }
    scene::IMeshManipulator* getMeshManipulator() override
    {
        return _inner->getMeshManipulator();
    }
    void clearZBuffer() override
    {
        _inner->clearZBuffer();
    }
    // As the result of a create call, the screenshot image belongs to the caller.
    IImage* createScreenShot(video::ECOLOR_FORMAT format, video::E_RENDER_TARGET target) override
    {
        return _inner->createScreenShot(format, target);
    }
    video::ITexture* findTexture(const io::path& filename) override
    {
        return _inner->findTexture(filename);
    }
    // Clip planes are set and enabled on the inner, and the index limits are its own.
    bool setClipPlane(u32 index, const core::plane3df& plane, bool enable) override
    {
        return _inner->setClipPlane(index, plane, enable);
    }
    void enableClipPlane(u32 index, bool enable) override
    {
        _inner->enableClipPlane(index, enable);
    }
    void setMinHardwareBufferVertexCount(u32 count) override
    {
        _inner->setMinHardwareBufferVertexCount(count);
    }
    // Both materials are returned by reference into the inner, so changes made through them change
    // the inner's state.
    SOverrideMaterial& getOverrideMaterial() override
    {
        return _inner->getOverrideMaterial();
    }
    SMaterial& getMaterial2D() override
    {
        return _inner->getMaterial2D();
    }
    void enableMaterial2D(bool enable) override
    {
        _inner->enableMaterial2D(enable);
    }
    core::stringc getVendorInfo() override
    {
        return _inner->getVendorInfo();
    }
    void setAmbientLight(const SColorf& color) override
    {
        _inner->setAmbientLight(color);
    }
    void setAllowZWriteOnTransparent(bool flag) override
    {
        _inner->setAllowZWriteOnTransparent(flag);
    }
    core::dimension2du getMaxTextureSize() const override
    {
        return _inner->getMaxTextureSize();
    }
    // The inner does the conversion; both buffers and formats come from the caller as given.
    void convertColor(const void* sP, ECOLOR_FORMAT sF, s32 sN, void* dP,
                      ECOLOR_FORMAT dF) const override
    {
        _inner->convertColor(sP, sF, sN, dP, dF);
    }

protected:
    // Gives derived drivers the inner without adding a reference. The pointer stays valid as long
    // as this driver holds its reference.
    IVideoDriver* Inner() const
    {
        return _inner;
    }

private:
    // Holds the one reference the constructor took over; it is set once and never replaced.
    IVideoDriver* _inner;
};
#pragma GCC diagnostic pop

} // namespace irr::video
