#include "effects/transform_effect.h"
#include "graphics_fixture.h"
#include "objects/sprite.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>

#include <string>

using namespace ovra;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;

class TransformDrawing : public kernel_impl::GraphicsFixture {
protected:
    // 8 x 8 texels: the left half red, the right half green.
    core::ref_ptr<ITexture> HalvesTexture()
    {
        core::ref_ptr<ITexture> texture = graphics->CreateTexture(8, 8);
        auto* texels = static_cast<uint32_t*>(texture->Lock(false, 0, 0, 0, 0));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                texels[y * texture->GetWidth() + x] = x < 4 ? kRed : kGreen;
        texture->Unlock();
        return texture;
    }

    // Draws the sprite alone on black.
    void Draw(CSprite& sprite)
    {
        BeginBlackScene();
        sprite.Render();
    }

    struct Probe {
        int x, y;
        int red, green; // channel values, -1 for "dark"
    };
    void ExpectPixels(const char* when, std::initializer_list<Probe> probes)
    {
        for (const Probe& p : probes) {
            const uint32_t pixel = PixelAt(p.x, p.y);
            const int red = static_cast<int>((pixel >> 16) & 0xFF);
            const int green = static_cast<int>((pixel >> 8) & 0xFF);
            const std::string where = std::string(when) + " at " + std::to_string(p.x) + "," +
                                      std::to_string(p.y);
            if (p.red < 0) {
                EXPECT_EQ(pixel & 0xFFFFFF, 0u) << where;
                continue;
            }
            EXPECT_NEAR(red, p.red, 3) << where;
            EXPECT_NEAR(green, p.green, 3) << where;
            EXPECT_EQ(pixel & 0xFF, 0u) << where;
        }
    }
};

// Along a line from (100, 300) to (500, 300), growing from its size to twice it, fading to
// half and turning a quarter clockwise about its centre.
const char* const kDescription = R"(
<Transformation duration="2">
  <Path linear="true"><Point x="100" y="300"/><Point x="500" y="300"/></Path>
  <Scale linear="true"><Point t="0" w="0" h="0"/><Point t="1" w="1" h="1"/></Scale>
  <Transparency linear="true"><Point t="0" alpha="0"/><Point t="1" alpha="0.5"/></Transparency>
  <Rotation linear="true"><Point t="0" angle="0"/><Point t="1" angle="90"/></Rotation>
</Transformation>)";

TEST_F(TransformDrawing, SpriteIsMovedScaledFadedAndTurnedAsDescribed)
{
    CSprite sprite(HalvesTexture(), core::rect(0, 0, 8, 8), 0, 0, 40, 40);
    sprite.SetHotSpot({20, 20});
    const core::ref_ptr<CXmlFile> file(new CXmlFile(kDescription, true));
    const auto effect = boost::make_shared<CTransformEffect>(file->SelectNode("Transformation"));
    sprite.AddEffect(effect);
    effect->Start();

    // 40 x 40 around (100, 300): red left of the centre, green right of it.
    Draw(sprite);
    ExpectPixels("start", {{90, 300, 255, 0}, {110, 300, 0, 255}, {100, 275, -1, 0},
                           {125, 300, -1, 0}, {75, 300, -1, 0}});

    // Half way: 60 x 60 around (300, 300), turned by 45 degrees, a quarter faded. Along the
    // turned x axis the square reaches 30 from the centre.
    sprite.Update(1.0f);
    Draw(sprite);
    ExpectPixels("middle", {{289, 289, 191, 0}, {311, 311, 0, 191}, {318, 318, 0, 191},
                            {325, 325, -1, 0}, {275, 275, -1, 0}, {300, 256, -1, 0}});

    // The end: 80 x 80 around (500, 300), turned a quarter, half faded: red above the
    // centre, green below.
    sprite.Update(1.0f);
    EXPECT_FALSE(effect->IsActive());
    for (int frame = 0; frame < 2; ++frame) {
        Draw(sprite);
        ExpectPixels("end", {{500, 270, 128, 0}, {500, 330, 0, 128}, {470, 290, 128, 0},
                             {500, 345, -1, 0}, {500, 255, -1, 0}, {545, 300, -1, 0}});
        sprite.Update(0.5f); // stopped: it stays where the description ends
    }
    graphics->EndScene();
}

} // namespace
