/*
 * Implements the engine-backed video driver. The constructor wraps a library null driver for
 * everything forwarded and registers one material renderer. Each frame, beginScene copies the
 * engine's current render state, and every draw passes through Prepare3dStates, which re-sends the
 * matrices after anything that cleared _render_3d and calls the material renderer with this driver
 * as its services. Textures of other driver types are refused with a log message, render targets
 * are never set, and named shader constants are always declined.
 */
#include "irr/ovra_driver.h"

#include "irr/library_factories.h"
#include "irr/ovra_material_renderer.h"

#include <cstring>

namespace irr::video {
namespace {

// Position, normal and one texture coordinate pair.
constexpr int mesh_vertex_format = ovra::FVF_XYZ | ovra::FVF_NORMAL | ovra::FVF_TEX1;
// Eight 32-bit floats, matching the SMeshVertex layout that the reader asserts.
constexpr int mesh_vertex_size = 32;

ovra::SMatrix ToEngineMatrix(const core::matrix4& matrix)
{
    // Both keep row vectors and store row by row.
    ovra::SMatrix result;
    // Elements are copied in order, with no transpose.
    std::memcpy(result.m, matrix.pointer(), sizeof result.m);
    return result;
}

bool IsTransparentType(E_MATERIAL_TYPE type)
{
    // setBasicRenderStates turns depth writes off for these types.
    return type == EMT_TRANSPARENT_ADD_COLOR || type == EMT_TRANSPARENT_ALPHA_CHANNEL ||
           type == EMT_TRANSPARENT_VERTEX_ALPHA || type == EMT_TRANSPARENT_REFLECTION_2_LAYER;
}

} // namespace

// The null driver built here takes every call this class does not override.
COvraDriver::COvraDriver(const core::dimension2d<u32>& screen_size, io::IFileSystem* file_system,
                         ILogger* logger, ovra::IGraphics& graphics)
    : CForwardingDriver(createNullDriver(file_system, screen_size)),
      _graphics(graphics),
      _file_system(file_system),
      _logger(logger),
      _screen_size(screen_size),
      _viewport(0, 0, static_cast<s32>(screen_size.Width), static_cast<s32>(screen_size.Height))
{
    // Grabbed here and dropped in the destructor.
    if (_file_system)
        _file_system->grab();
    // A single buffer of buffer_vertices vertices, created once and reused for every draw.
    _vertex_buffer = _graphics.CreateVertexBuffer(static_cast<int>(buffer_vertices),
                                                  mesh_vertex_size, 0, mesh_vertex_format,
                                                  ovra::POOL_DEFAULT);
    // Being the first renderer added, solid gets index 0, the material type Prepare3dStates looks
    // up for EMT_SOLID; other types find no renderer unless more are added.
    auto* solid = new COvraMaterialRenderer_SOLID;
    addMaterialRenderer(solid, "solid");
    // addMaterialRenderer grabbed it, so the list keeps the only reference.
    solid->drop();
}

COvraDriver::~COvraDriver()
{
    // Textures are removed before the renderers are dropped.
    removeAllTextures();
    for (SRendererEntry& entry : _renderers)
        entry._renderer->drop();
    if (_file_system)
        _file_system->drop();
}

bool COvraDriver::beginScene(bool, bool, SColor, const SExposedVideoData&, core::rect<s32>*)
{
    // The engine's frame is already open; only the 3D states start afresh.
    _render_3d = false;
    // The 3D states build on a fresh copy of the engine's state, so changes from the last frame
    // are not carried over.
    _render_state = _graphics.GetCurrentRenderState();
    _primitives_drawn = 0;
    return true;
}

bool COvraDriver::queryFeature(E_VIDEO_DRIVER_FEATURE feature) const
{
    // Only these two features are ever reported, each true until disabled.
    if (feature == EVDF_BILINEAR_FILTER)
        return !_filtering_disabled;
    if (feature == EVDF_MIP_MAP)
        return !_mip_maps_disabled;
    return false;
}

void COvraDriver::disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag)
{
    if (feature == EVDF_BILINEAR_FILTER)
        _filtering_disabled = flag;
    else if (feature == EVDF_MIP_MAP)
        _mip_maps_disabled = flag;
}

void COvraDriver::setTextureCreationFlag(E_TEXTURE_CREATION_FLAG flag, bool enabled)
{
    // With mip maps disabled, a request to create them is turned into a request not to.
    if (flag == ETCF_CREATE_MIP_MAPS && !queryFeature(EVDF_MIP_MAP))
        enabled = false;
    Inner()->setTextureCreationFlag(flag, enabled);
}

void COvraDriver::setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
    // Out-of-range states are ignored.
    if (state < 0 || state >= ETS_COUNT)
        return;
    _matrices[state] = mat;
    // Only view, world and projection reach the engine; texture matrices are just stored.
    if (state == ETS_VIEW)
        _graphics.SetMatrix(ovra::MATRIX_VIEW, ToEngineMatrix(mat));
    else if (state == ETS_WORLD)
        _graphics.SetMatrix(ovra::MATRIX_WORLD, ToEngineMatrix(mat));
    else if (state == ETS_PROJECTION)
        _graphics.SetMatrix(ovra::MATRIX_PROJECTION, ToEngineMatrix(mat));
}

const core::matrix4& COvraDriver::getTransform(E_TRANSFORMATION_STATE state) const
{
    // An out-of-range state reads back the world matrix.
    return _matrices[state >= 0 && state < ETS_COUNT ? state : ETS_WORLD];
}

void COvraDriver::setMaterial(const SMaterial& material)
{
    _material = material;
    for (u32 layer = 0; layer < texture_layers; ++layer) {
        ITexture* texture = material.getTexture(layer);
        // A null texture clears the layer, while a foreign one leaves the layer's previous texture
        // in place; the texture matrix is stored either way.
        if (!RefuseForeignTexture(texture))
            _current_textures[layer] = texture;
        _matrices[ETS_TEXTURE_0 + layer] = material.getTextureMatrix(layer);
    }
}

bool COvraDriver::RefuseForeignTexture(const ITexture* texture)
{
    // True (refused) only for a non-null texture whose driver type is not EDT_OVRA, which is then
    // logged as an error.
    if (!texture || texture->getDriverType() == EDT_OVRA)
        return false;
    if (_logger)
        _logger->log("Fatal Error: Tried to set a texture not owned by this driver.", ELL_ERROR);
    return true;
}

bool COvraDriver::setRenderTarget(ITexture* texture, bool, bool, SColor)
{
    // Render targets never change; a foreign texture is only logged.
    RefuseForeignTexture(texture);
    return false;
}

bool COvraDriver::setRenderTarget(E_RENDER_TARGET, bool, bool, SColor)
{
    return false;
}

bool COvraDriver::setRenderTarget(const core::array<IRenderTarget>& texture, bool, bool, SColor)
{
    for (u32 i = 0; i < texture.size(); ++i)
        RefuseForeignTexture(texture[i].RenderTexture);
    return false;
}

void COvraDriver::setViewPort(const core::rect<s32>& area)
{
    _viewport = area;
    _graphics.SetClipRect(area.UpperLeftCorner.X, area.UpperLeftCorner.Y, area.getWidth(),
                          area.getHeight());
    // A new clip rectangle puts the engine's own matrices back: the next draw sends ours again.
    _render_3d = false;
}

// Setting _reset makes the next Prepare3dStates send the material in full, and checkDriverReset
// reports true until then.
void COvraDriver::OnResize(const core::dimension2d<u32>& size)
{
    Inner()->OnResize(size);
    _screen_size = size;
    if (_logger)
        _logger->log("Resetting Ovra device.", ELL_INFORMATION);
    _reset = true;
    _render_3d = false;
}

u32 COvraDriver::getPrimitiveCountDrawn(u32) const
{
    return _primitives_drawn;
}

// Example: the first draw after beginScene sends all three matrices, marks the state as 3D and
// resets the material; a second draw with an equal material skips OnSetMaterial. The result is the
// renderer's OnRender answer, or true when the material type has no renderer.
bool COvraDriver::Prepare3dStates(E_VERTEX_TYPE vertex_type)
{
    if (!_render_3d) {
        for (const auto& [state, kind] : {std::pair{ETS_VIEW, ovra::MATRIX_VIEW},
                                         std::pair{ETS_WORLD, ovra::MATRIX_WORLD},
                                         std::pair{ETS_PROJECTION, ovra::MATRIX_PROJECTION}})
            _graphics.SetMatrix(kind, ToEngineMatrix(_matrices[state]));
        _render_state._use_3d = true;
        _reset = true;
    }
    IMaterialRenderer* renderer = getMaterialRenderer(static_cast<u32>(_material.MaterialType));
    // The material renderer is called only after a reset or when the material differs from the
    // last one drawn.
    if (renderer && (_reset || _material != _last_material))
        renderer->OnSetMaterial(_material, _last_material, _reset, this);
    const bool render = renderer ? renderer->OnRender(this, vertex_type) : true;
    _last_material = _material;
    _reset = false;
    _render_3d = true;
    return render;
}

void COvraDriver::setBasicRenderStates(const SMaterial& material, const SMaterial&, bool)
{
    ovra::SRenderState& state = _render_state;
    state._ambient = material.AmbientColor.color;
    state._diffuse = material.DiffuseColor.color;
    state._specular_colour = material.SpecularColor.color;
    state._emissive = material.EmissiveColor.color;
    state._power = material.Shininess;
    state._fill_mode = material.Wireframe    ? ovra::FILL_WIREFRAME
                       : material.PointCloud ? ovra::FILL_POINT
                                             : ovra::FILL_SOLID;
    state._shade_mode = material.GouraudShading ? ovra::SHADE_GOURAUD : ovra::SHADE_FLAT;
    state._lighting = material.Lighting;
    // Any other compare function leaves _z_enable as the copied engine state had it.
    if (material.ZBuffer == ECFN_NEVER)
        state._z_enable = false;
    else if (material.ZBuffer == ECFN_LESSEQUAL || material.ZBuffer == ECFN_EQUAL)
        state._z_enable = true;
    state._z_write = material.ZWriteEnable && !IsTransparentType(material.MaterialType);
    // Front-face culling wins when both flags are set.
    state._cull_mode = material.FrontfaceCulling  ? ovra::CULL_CW
                       : material.BackfaceCulling ? ovra::CULL_CCW
                                                  : ovra::CULL_NONE;
    // Blending is always on, using source alpha over inverse source alpha, whatever the material
    // says.
    state._alpha_blend = true;
    state._blend_op = ovra::BLENDOP_ADD;
    state._src_blend = ovra::BLEND_SRC_ALPHA;
    state._dest_blend = ovra::BLEND_INV_SRC_ALPHA;
}

s32 COvraDriver::addMaterialRenderer(IMaterialRenderer* renderer, const c8* name)
{
    // A null renderer is refused with -1; otherwise the index returned is its slot, so the first
    // is 0, the next 1.
    if (!renderer)
        return -1;
    renderer->grab();
    _renderers.push_back({renderer, name ? name : ""});
    return static_cast<s32>(_renderers.size()) - 1;
}

IMaterialRenderer* COvraDriver::getMaterialRenderer(u32 idx)
{
    // Returns null for any index past the list.
    return idx < _renderers.size() ? _renderers[idx]._renderer : nullptr;
}

const c8* COvraDriver::getMaterialRendererName(u32 idx) const
{
    return idx < _renderers.size() ? _renderers[idx]._name.c_str() : nullptr;
}

void COvraDriver::setMaterialRendererName(s32 idx, const c8* name)
{
    if (idx >= 0 && static_cast<u32>(idx) < _renderers.size())
        _renderers[static_cast<u32>(idx)]._name = name ? name : "";
}

namespace {

// Logs an information message and declines every named constant.
bool RefuseNamedConstant(ILogger* logger)
{
    if (logger)
        logger->log("Cannot set constant, no HLSL supported in D3D8", ELL_INFORMATION);
    return false;
}

} // namespace

bool COvraDriver::setVertexShaderConstant(const c8*, const f32*, int)
{
    return RefuseNamedConstant(_logger);
}

bool COvraDriver::setVertexShaderConstant(const c8*, const bool*, int)
{
    return RefuseNamedConstant(_logger);
}

bool COvraDriver::setVertexShaderConstant(const c8*, const s32*, int)
{
    return RefuseNamedConstant(_logger);
}

bool COvraDriver::setPixelShaderConstant(const c8*, const f32*, int)
{
    return RefuseNamedConstant(_logger);
}

bool COvraDriver::setPixelShaderConstant(const c8*, const bool*, int)
{
    return RefuseNamedConstant(_logger);
}

bool COvraDriver::setPixelShaderConstant(const c8*, const s32*, int)
{
    return RefuseNamedConstant(_logger);
}

} // namespace irr::video
