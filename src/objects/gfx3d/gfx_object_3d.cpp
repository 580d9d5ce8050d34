/*
 * Shows a mesh through the 3D library. Each object gets its own copy of the loaded mesh, a scene
 * node, a camera that frames the mesh's bounding box and two directional lights, all held in an
 * IrrlichtData record that removes and releases them when it goes. Playback runs on a
 * SMeshFrameAnimator that counts sixteen sub-frames per mesh frame, and every update turns its
 * position back into a fractional mesh frame for the node. Rendering draws only this object's
 * camera, lights and node, into a viewport at the object's screen position and size. Textures are
 * wrapped, with one held per material slot.
 */
#include "objects/gfx_object_3d.h"

#include "core/accessors.h"
#include "core/parsers.h"
#include "core/float_utils.h"
#include "kernel/graphics.h"
#include "kernel/graphics3d.h"
#include "objects/gfx3d/irrlicht_data.h"
#include "objects/gfx3d/mesh_loading.h"
#include "irr/object_mesh.h"

#include <algorithm>
#include <cmath>

namespace ovra {
namespace {

using irr::core::vector3df;

// This is the camera's field of view in radians. It is used both for setFOV and for the distance
// at which the box's height fills the view.
constexpr float field_of_view = 1.3083334f;
// The mesh's frames play at 30 a second with sixteen steps between two frames.
constexpr unsigned sub_frames = 16;
// This is 30 × 16 sub-frames a second.
constexpr float sub_frames_per_second = 480.0f;

irr::video::SLight DirectionalLight()
{
    irr::video::SLight light;
    light.Type = irr::video::ELT_DIRECTIONAL;
    // Both lights are built from this, and the constructor sets each one's direction afterwards.
    light.Radius = 1000.0f;
    return light;
}

irr::scene::ILightSceneNode* AddLight(irr::scene::ISceneManager& scene,
                                      const irr::video::SLight& data)
{
    // The node is created at the origin, and the data given next replaces the colour and radius
    // passed here.
    irr::scene::ILightSceneNode* light = scene.addLightSceneNode(
        nullptr, vector3df(0, 0, 0), irr::video::SColorf(1.0f, 1.0f, 1.0f), 100.0f, -1);
    light->setLightData(data);
    return light;
}

void RemoveNode(irr::scene::ISceneNode* node)
{
    if (node)
        node->remove();
}

} // namespace

CGfxObject3d::IrrlichtData::IrrlichtData(irr::IrrlichtDevice* device)
    : _device(device), _light_data{DirectionalLight(), DirectionalLight()}
{
    // The device is grabbed so that it outlives the record, and the destructor drops it last
    // because it still needs the driver.
    _device->grab();
}

CGfxObject3d::IrrlichtData::~IrrlichtData()
{
    // The nodes leave the scene first. The textures and the mesh are released only after that and
    // after the driver's material has been reset.
    for (irr::scene::ISceneNode* node :
         {static_cast<irr::scene::ISceneNode*>(_node), static_cast<irr::scene::ISceneNode*>(_camera),
          static_cast<irr::scene::ISceneNode*>(_light0),
          static_cast<irr::scene::ISceneNode*>(_light1)})
        RemoveNode(node);
    // The driver may still point at our textures through the last material it was given.
    if (irr::video::IVideoDriver* driver = _device->getVideoDriver())
        driver->setMaterial(irr::video::SMaterial());
    for (CIrrTexture* texture : _textures)
        if (texture)
            texture->drop();
    if (_mesh)
        _mesh->drop();
    _device->drop();
}

CGfxObject3d::CGfxObject3d(const std::string& mesh_file, const std::string& frame_mesh_file,
                           float x, float y, float transparency, float scale_x, float scale_y)
    : AGfxObject(x, y, transparency, scale_x, scale_y, 0, nullptr), _animator(30, 30.0f)
{
    // After any failure below, _data stays null, and every method of this object checks it before
    // use.
    irr::IrrlichtDevice* device =
        kernel::graphics3d.IsValid() ? kernel::graphics3d->GetDevice() : nullptr;
    if (!device) {
        gfx3d_impl::Warn("3D object: no 3D device for mesh '%s'.", mesh_file);
        return;
    }
    // The cached mesh is shared, so it is copied at the next step and changes made to this
    // object's copy reach no other object.
    irr::scene::IAnimatedMesh* shared = gfx3d_impl::LoadMesh(*device, mesh_file);
    if (!shared)
        return;
    irr::core::aabbox3df box = shared->getBoundingBox();
    // The frame mesh serves only to frame the camera. If it fails to load, the mesh's own box is
    // used.
    if (!frame_mesh_file.empty())
        if (irr::scene::IAnimatedMesh* frame = gfx3d_impl::LoadMesh(*device, frame_mesh_file))
            box = frame->getBoundingBox();

    _data = std::make_shared<IrrlichtData>(device);
    IrrlichtData& data = *_data;
    irr::scene::ISceneManager& scene = data.Scene();
    data._mesh = irr::scene::CopyAnimatedMesh(shared, *scene.getMeshManipulator());
    data._node = scene.addAnimatedMeshSceneNode(data._mesh, nullptr, -1, vector3df(0, 0, 0),
                                                vector3df(0, 0, 0), vector3df(1, 1, 1));
    for (irr::u32 i = 0; i < data._node->getMaterialCount(); ++i)
        data._node->getMaterial(i).Lighting = true;
    data._node->setAnimationSpeed(30.0f);
    // The animator counts sub-frames: a 10-frame mesh gives 160 steps.
    _animator = SMeshFrameAnimator(data._mesh->getFrameCount() * sub_frames, sub_frames_per_second);
    // There is one empty slot per material, and SetTexture fills them.
    data._textures.assign(data._node->getMaterialCount(), nullptr);

    const vector3df centre = box.getCenter();
    const vector3df extent = box.getExtent();
    // The camera stands on the −Z side. Half the height over tan(fov/2) is the distance at which
    // the box's height fills the view, half the depth reaches its front, and 1.5 leaves a margin.
    // With height 2 and depth 0 that is about 1.96.
    const vector3df camera_position(
        centre.X, centre.Y,
        centre.Z - 1.5f * (extent.Y / 2 / std::tan(field_of_view / 2) + extent.Z / 2));
    data._light_data[0].Direction = vector3df(2.0f, 0.5f, 1.0f).normalize();
    data._light_data[1].Direction = vector3df(-1.0f, -1.0f, 1.0f).normalize();
    data._camera = scene.addCameraSceneNode(nullptr, camera_position, centre, -1, false);
    // The aspect follows the box's width over its height, with a zero height falling back to 1.
    data._camera->setAspectRatio(extent.Y > 0 ? extent.X / extent.Y : 1.0f);
    data._camera->setFOV(field_of_view);
    data._light0 = AddLight(scene, data._light_data[0]);
    data._light1 = AddLight(scene, data._light_data[1]);

    // The base size is the box extent in world units.
    SetBaseSize(extent.X, extent.Y, false);
    // Applies the initial transparency to the new materials.
    OnTransparencyChanged();
}

CGfxObject3d::~CGfxObject3d() = default;

void CGfxObject3d::SetTexture(unsigned index, const core::ref_ptr<ITexture>& texture)
{
    // A missing device or an index past the material count is ignored.
    if (!_data || index >= _data->_textures.size())
        return;
    auto* wrapper = new CIrrTexture(texture);
    // The material lets go of the old texture before it is released.
    _data->_node->getMaterial(index).setTexture(0, wrapper);
    if (CIrrTexture* old = _data->_textures[index])
        old->drop();
    // The slot takes over the reference that new gave the wrapper.
    _data->_textures[index] = wrapper;
}

core::ref_ptr<ITexture> CGfxObject3d::GetTexture(unsigned index) const
{
    if (!_data || index >= _data->_textures.size() || !_data->_textures[index])
        return {};
    return _data->_textures[index]->GetTexture();
}

// A stopped animator is rewound, with a random start allowed. A playing one whose BACKWARD bit
// flips only reverses its current direction: old mode 0 with new mode BACKWARD gives 0 ^ BACKWARD,
// so the direction is negated.
void CGfxObject3d::SetAnimationMode(int mode)
{
    if (!_animator._playing)
        _animator.Rewind(true);
    else if ((mode ^ _animator._mode) & BACKWARD)
        _animator._direction = -_animator._direction;
    _animator._mode = mode;
}

void CGfxObject3d::SetAnimationFrame(unsigned frame)
{
    // The frame is a sub-frame index and wraps around the count: 170 of 160 gives 10. With no
    // frames the call does nothing.
    if (_animator._count > 0)
        _animator._current = frame % _animator._count;
}

SMeshFrameAnimator& CGfxObject3d::GetAnimator()
{
    return _animator;
}

float CGfxObject3d::GetShownFrame() const
{
    // This is in mesh frames, the sub-frame index divided by 16.
    return _data ? _data->_node->getFrameNr() : 0.0f;
}

void CGfxObject3d::OnTransparencyChanged()
{
    if (!_data)
        return;
    const float transparency = GetTransparency();
    // Transparency 0.25 gives (0.75 × 255 + 0.5) = 191. Values of 0 or below give 255, and values
    // of 1 or above give 0.
    const auto alpha = transparency > 0
                           ? static_cast<irr::u32>((1.0f - std::min(transparency, 1.0f)) * 255 + 0.5f)
                           : 255u;
    for (irr::u32 i = 0; i < _data->_node->getMaterialCount(); ++i) {
        irr::video::SMaterial& material = _data->_node->getMaterial(i);
        for (irr::video::SColor* color : {&material.AmbientColor, &material.DiffuseColor,
                                          &material.EmissiveColor, &material.SpecularColor})
            color->setAlpha(alpha);
    }
}

void CGfxObject3d::OnUpdate(float dt)
{
    // The animator advances even without a mesh, and sub-frame 40 shows as mesh frame 2.5.
    _animator.Update(dt);
    if (_data)
        _data->_node->setCurrentFrame(static_cast<float>(_animator.GetCurrentFrame()) / sub_frames);
}

void CGfxObject3d::OnRender()
{
    if (!_data || !kernel::graphics.IsValid())
        return;
    irr::video::IVideoDriver* driver = _data->_device->getVideoDriver();
    driver->beginScene(false, false);
    const core::point& position = GetPosition();
    const core::point& size = GetSize();
    driver->setViewPort(irr::core::rect<irr::s32>(
        core::saturate_to_int(position.x), core::saturate_to_int(position.y),
        core::saturate_to_int(position.x + size.x), core::saturate_to_int(position.y + size.y)));
    // Lights from earlier draws are cleared: rendering the light nodes adds them to the driver
    // again.
    driver->deleteAllDynamicLights();
    // The depth is cleared so that earlier 3D drawing cannot hide this object.
    kernel::graphics->Clear(0, CLEAR_DEPTH);
    // The scene manager's drawing of everything is not used: only this object's nodes draw.
    for (irr::scene::ISceneNode* node : {static_cast<irr::scene::ISceneNode*>(_data->_camera),
                                         static_cast<irr::scene::ISceneNode*>(_data->_light0),
                                         static_cast<irr::scene::ISceneNode*>(_data->_light1),
                                         static_cast<irr::scene::ISceneNode*>(_data->_node)})
        node->render();
    driver->setViewPort(irr::core::rect<irr::s32>(0, 0, 0, 0));
    driver->endScene();
}

} // namespace ovra
