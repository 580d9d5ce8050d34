/*
 * Exercises the 3D graphic object and its scroll variant on a live test screen. Each fixture run
 * opens the screen, fills the kernel's 3D graphics cell from it, and writes two generated meshes
 * into a temporary file system: a ten-frame plane of 600 by 300 and a one-frame framing box of 200
 * by 100. A probe subclass reaches into the object's library data to read the scene node's
 * material and texture coordinates. The tests cover animation timing, transparency as material
 * alpha, clipping of drawing to the object's rectangle, ownership of textures and scene nodes,
 * per-scroll scaling of a cached mesh, failed loads, and the projection of clip space into a
 * screen rectangle.
 */
#include "core/accessors.h"
#include "core/parsers.h"
#include "engine_cells.h"
#include "objects/gfx3d/irrlicht_data.h"
#include "objects/gfx3d/screen_projection.h"
#include "objects/gfx_object_3d.h"
#include "objects/scroll_3d.h"
#include "recording_log.h"
#include "temp_file_system.h"
#include "test_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

using namespace ovra;

namespace {

// A plane facing the camera, half_width by half_height around the origin, whose frame f lies
// at depth f (frames differ, the box grows with them). Texture coordinates 0 to 1 across.
std::string plane(float half_width, float half_height, int frames)
{
    std::ostringstream text;
    // The texture coordinates and the two triangles 0-1-2 and 0-2-3 are written once; only the
    // frame lines below repeat, one per frame.
    text << "ovm 1\nframes " << frames << "\npart 4 2\nuv 0 1  0 0  1 0  1 1\n"
         << "triangles 0 1 2  0 2 3\n";
    // Each frame lists the corners (-w,-h), (-w,h), (w,h), (w,-h) at depth f. For example,
    // plane(100, 50, 1) writes a single line "-100 -50 0  -100 50 0  100 50 0  100 -50 0".
    for (int f = 0; f < frames; ++f)
        text << "frame " << -half_width << ' ' << -half_height << ' ' << f << "  " << -half_width
             << ' ' << half_height << ' ' << f << "  " << half_width << ' ' << half_height << ' '
             << f << "  " << half_width << ' ' << -half_height << ' ' << f << '\n';
    return text.str();
}

// Reaches the library's side of a 3D object.
template <class Object>
class CProbe : public Object {
public:
    using Object::Object;
    // Dereferences the protected _data directly, so it needs an object whose constructor created
    // its library data.
    CGfxObject3d::IrrlichtData& Data() { return *this->_data; }
    irr::video::SMaterial& Material(unsigned index) { return Data()._node->getMaterial(index); }
    irr::core::vector2df CornerUV()
    {
        // Vertex 2 is the (w, h) corner, which plane() gives the third uv pair (1, 0). Any scaling
        // of the u coordinate therefore shows directly here.
        return Data()._node->getMesh()->getMesh(0, 0)->getMeshBuffer(0)->getTCoords(2);
    }
};
using CProbe3d = CProbe<CGfxObject3d>;

class Object3dTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen must exist before the 3D graphics cell is filled from its graphics manager,
        // and both must be valid before any mesh is loaded.
        _screen.emplace("3D object test");
        ASSERT_TRUE(_screen->IsValid());
        kernel::graphics3d.Fill(_screen->graphics_manager().GetGraphics3d());
        ASSERT_TRUE(kernel::graphics3d.IsValid());
        // A 600 by 300 plane with ten frames, and a 200 by 100 box with one frame that the tests
        // use as the framing or reference mesh.
        _files.Write("plane.ovm", plane(300, 150, 10));
        _files.Write("frame.ovm", plane(100, 50, 1));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, so the cell never refers to the graphics of a screen that has
        // already been destroyed.
        kernel::graphics3d.Clear();
        _screen.reset();
    }

    irr::scene::ISceneManager& Scene() { return *kernel::graphics3d->GetDevice()->getSceneManager(); }
    // Builds a 4 by 4 texture of one ARGB colour by locking it and writing all 16 32-bit pixels.
    core::ref_ptr<ITexture> SolidTexture(uint32_t argb)
    {
        core::ref_ptr<ITexture> texture = kernel::graphics->CreateTexture(4, 4);
        auto* pixels = static_cast<uint32_t*>(texture->Lock(false, 0, 0, 0, 0));
        for (int i = 0; i < 16; ++i)
            pixels[i] = argb;
        texture->Unlock();
        return texture;
    }
    // Masks off the alpha byte, so expectations compare only 0xRRGGBB.
    uint32_t RgbAt(int x, int y) const { return _screen->PixelAt(x, y) & 0xFFFFFFu; }

    scoped_os_io _os;
    scoped_temp_file_system _files;
    recording_log _log;
    // Installs _log as the engine's ILog for the fixture's lifetime, so tests can inspect
    // warnings.
    scoped_cell<ILog> _log_cell{&_log};
    std::optional<test::TestScreen> _screen;
};

TEST_F(Object3dTest, PlaneFollowsItsAnimatorFromTheNextUpdate)
{
    struct Case {
        int mode;
        float shown;
        bool playing;
    };
    // 0.51 s after Start: frame 5.25 when looping; once through, the last frame.
    for (const Case& c : {Case{LOOP, 5.25f, true}, Case{0, 9.0f, false}}) {
        CProbe3d object("plane.ovm", "", 0, 0, 0, 0, 0);
        // 160 steps for ten frames is 16 steps a frame. A duration of 1/3 s means the animator
        // runs at 160 × 3 = 480 steps a second.
        EXPECT_EQ(object.GetAnimator()._count, 160u);
        EXPECT_FLOAT_EQ(object.GetAnimator().GetDuration(), 1.0f / 3);
        object.SetAnimationMode(c.mode);
        object.GetAnimator().Start();
        // 0.51 s at 480 steps a second is 244 whole steps. Looping, that is step 244 − 160 = 84,
        // and 84 / 16 = 5.25.
        object.Update(0.51f);
        EXPECT_FLOAT_EQ(object.GetShownFrame(), c.shown) << c.mode;
        EXPECT_EQ(object.GetAnimator()._playing, c.playing) << c.mode;
    }
    CProbe3d object("plane.ovm", "", 0, 0, 0, 0, 0);
    object.SetAnimationFrame(165);
    // The frame set directly shows only after an update. The expected 0.3125 is (165 − 160) / 16:
    // the step wraps past 160, and each frame spans 16 steps.
    object.Update(0);
    EXPECT_FLOAT_EQ(object.GetShownFrame(), 0.3125f);
}

TEST_F(Object3dTest, TransparencyBecomesTheMaterialsAlpha)
{
    CProbe3d object("plane.ovm", "", 0, 0, 0, 0, 0);
    for (const auto& [transparency, alpha] :
         {std::pair{0.25f, 191u}, std::pair{0.0f, 255u}, std::pair{1.0f, 0u}, std::pair{-1.0f, 255u}}) {
        // Expected alpha is 255 × (1 − t) truncated; for example 0.25 gives 191.25, which becomes
        // 191. The −1 case expects 255, not 510, so values below zero give full opacity.
        object.SetTransparency(transparency);
        const irr::video::SMaterial& material = object.Material(0);
        // All four material colours, not just the diffuse one, must carry the same alpha.
        for (const irr::video::SColor& color : {material.AmbientColor, material.DiffuseColor,
                                                material.EmissiveColor, material.SpecularColor})
            EXPECT_EQ(color.getAlpha(), alpha) << transparency;
    }
}

TEST_F(Object3dTest, PlaneDrawsItsTextureInsideItsRectangleOnly)
{
    // Framed by a box a third of its size, the plane overflows the object's rectangle, which
    // is the frame box in logical pixels at (300, 200).
    CProbe3d object("plane.ovm", "frame.ovm", 300, 200, 0, 0, 0);
    // Twice the frame box's half extents: 2 × 100 by 2 × 50.
    EXPECT_EQ(object.GetSize(), core::point(200, 100));
    object.SetTexture(0, SolidTexture(0xFFFF0000u));
    auto* graphics = kernel::graphics.get();
    graphics->BeginScene(nullptr);
    graphics->Clear(0xFF000000u, CLEAR_COLOR | CLEAR_DEPTH);
    object.Render();
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    // Probes are the centre, two points just inside opposite corners, one point 4 pixels outside
    // each edge, and one far away. Only the three inside probes may show the texture's red.
    for (const Probe& p : {Probe{400, 250, 0xFF0000u}, Probe{302, 202, 0xFF0000u},
                           Probe{497, 297, 0xFF0000u}, Probe{296, 250, 0}, Probe{504, 250, 0},
                           Probe{400, 196, 0}, Probe{400, 304, 0}, Probe{100, 100, 0}})
        EXPECT_EQ(RgbAt(p.x, p.y), p.rgb) << p.x << "," << p.y;
    graphics->EndScene();
}

TEST_F(Object3dTest, TexturesAndNodesGoWithTheirObject)
{
    const irr::u32 nodes_before = Scene().getRootSceneNode()->getChildren().size();
    const core::ref_ptr<ITexture> first = SolidTexture(0xFFFF0000u);
    // Reads the count that Release reports after a balancing AddRef, leaving the texture's
    // reference count as it was.
    const auto references = [](ITexture& texture) {
        texture.AddRef();
        return texture.Release();
    };
    // The baseline count, with only `first` holding the texture.
    const int unused = references(*first);
    {
        CProbe3d object("plane.ovm", "", 0, 0, 0, 0, 0);
        EXPECT_EQ(Scene().getRootSceneNode()->getChildren().size(), nodes_before + 4);
        EXPECT_FALSE(object.GetTexture(0)) << "none set yet";
        object.SetTexture(0, first);
        irr::video::ITexture* shown = object.Material(0).getTexture(0);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(object.GetTexture(0).get(), first.get());
        // The plane has a single part and so one material; index 1 is ignored and leaves material
        // 0's texture unchanged.
        object.SetTexture(1, SolidTexture(0xFF00FF00u)); // past the one material: nothing
        EXPECT_EQ(object.Material(0).getTexture(0), shown);
        EXPECT_FALSE(object.GetTexture(1));
        // The object holds exactly one extra reference to the texture it shows.
        EXPECT_EQ(references(*first), unused + 1);
        // Replacing the texture must drop the object's reference on the old one.
        object.SetTexture(0, SolidTexture(0xFF0000FFu));
        EXPECT_EQ(references(*first), unused);
        object.Render();
    }
    EXPECT_EQ(Scene().getRootSceneNode()->getChildren().size(), nodes_before);
}

TEST_F(Object3dTest, ScrollsOfOneMeshScaleTheirOwnTextureCoordinates)
{
    // Each scroll targets a 256 by 256 box with the plane, so its u coordinate becomes 256 /
    // texture_size. That gives 0.5 for a 512 texture and 1.0 for a 256 one.
    const auto scroll = [](int texture_size) {
        return std::make_unique<CProbe<CScroll3d>>("plane.ovm", "", texture_size, texture_size,
                                                   "frame.ovm", 256, 256);
    };
    auto half = scroll(512);
    auto whole = scroll(256);
    EXPECT_EQ(half->CornerUV(), irr::core::vector2df(0.5f, 0.0f));
    EXPECT_EQ(whole->CornerUV(), irr::core::vector2df(1.0f, 0.0f));
    // Destroying one scroll must leave the other's coordinates unchanged.
    half.reset();
    EXPECT_EQ(whole->CornerUV(), irr::core::vector2df(1.0f, 0.0f));
    // The cached mesh under the file name still holds the unscaled (1, 0), so each scroll scales
    // its own copy rather than the shared mesh.
    irr::scene::IAnimatedMesh* shared = Scene().getMeshCache()->getMeshByName("plane.ovm");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getMesh(0, 0)->getMeshBuffer(0)->getTCoords(2), irr::core::vector2df(1, 0));

    // Centred on the 800 x 600 screen, invisible until shown, its node scaled so that the
    // reference box spans the target size.
    EXPECT_EQ(whole->GetPosition(), core::point(100, 150));
    EXPECT_EQ(whole->GetTransparency(), 1.0f);
    EXPECT_GT(whole->GetNodeScale()[0], 0.0f);
    // Only the x and y of the node are scaled; z stays 1.
    EXPECT_EQ(whole->GetNodeScale()[2], 1.0f);
}

TEST_F(Object3dTest, MissingMeshLeavesAnEmptyObjectAndAWarning)
{
    // A missing file and a file with zero frames both leave the object unloaded. Only the
    // unreadable file's warning is asserted.
    CGfxObject3d object("none.ovm", "", 10, 10, 0, 0, 0);
    _files.Write("broken.ovm", "ovm 1\nframes 0\n");
    CGfxObject3d broken("broken.ovm", "", 10, 10, 0, 0, 0);
    EXPECT_FALSE(object.IsLoaded());
    EXPECT_FALSE(broken.IsLoaded());
    EXPECT_TRUE(_log.HasWarning("3D object: mesh 'broken.ovm' cannot be loaded."));
    // An unloaded object reports no size. The calls that follow must run without a mesh and
    // without failing.
    EXPECT_EQ(object.GetSize(), core::point(0, 0));
    object.SetTexture(0, SolidTexture(0xFFFF0000u));
    object.Update(0.1f);
    object.Render();
    // The scroll variant also survives a missing mesh for both its main and reference meshes.
    CScroll3d scroll("none.ovm", "", 256, 256, "none.ovm", 256, 256);
    EXPECT_FALSE(scroll.IsLoaded());
}

TEST(ScreenProjection, MapsClipSpaceIntoTheRectangleAndRefusesDepthZero)
{
    const irr::core::matrix4 identity;
    const gfx3d_impl::SScreenRect rect{100, 50, 200, 100};
    gfx3d_impl::SScreenPoint point{};
    // With identity matrices -z is the divisor: (0.5, -0.5) at z -1 lands at 3/4, 1/4.
    ASSERT_TRUE(gfx3d_impl::ProjectToRect(identity.pointer(), identity.pointer(), 0.5f, -0.5f,
                                          -1.0f, rect, point));
    // Reading the rect as left 100, top 50, width 200 and height 100: x = 100 + 0.75 × 200 = 250
    // and y = 50 + 0.25 × 100 = 75.
    EXPECT_FLOAT_EQ(point.x, 250.0f);
    EXPECT_FLOAT_EQ(point.y, 75.0f);
    EXPECT_FLOAT_EQ(point.depth, 0.0f);
    // With z at 0 the divisor −z is zero, so the projection must fail rather than divide.
    EXPECT_FALSE(gfx3d_impl::ProjectToRect(identity.pointer(), identity.pointer(), 1.0f, 1.0f,
                                           0.0f, rect, point));
}

} // namespace
