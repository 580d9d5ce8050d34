/*
 * Checks a video animation bound to a sprite. Test videos are encoded, written to a temporary
 * folder and played through CSpriteVideoAnimation. While the file is readable, the sprite shows
 * the video's own texture and picture rectangle, steps pictures at the video rate, and loops or
 * stops on the last picture. Damaged or unreadable files end playback and leave a warning. The
 * fixture gives each sprite a 4 x 4 green texture of its own, so a test can see whether the video
 * replaced it. A recording log installed in the log cell collects the warnings.
 */
#include "core/parsers.h"
#include "engine_cells.h"
#include "objects/sprite.h"
#include "objects/sprite_video_animation.h"
#include "recording_log.h"
#include "rgb_near.h"
#include "scoped_temp_folder.h"
#include "screen_fixture.h"
#include "test_sounds.h"
#include "test_videos.h"
#include "test_rgb.h"

#include <cstdlib>
#include <memory>
#include <string>

using namespace ovra;
using test_videos::SVideo;
using test_videos::SYCbCr;

namespace {

// The gray level that marks picture `frame` in the upper half of the test videos.
SYCbCr frame_gray(int frame)
{
    // Luma rises by 16 per picture with neutral chroma, so frame 9 is luma 184.
    const auto luma = static_cast<uint8_t>(40 + 16 * frame);
    return {luma, 128, 128};
}

// Upper half gray by frame number, lower half blue.
SYCbCr numbered(int frame, int, int y)
{
    // The test pictures are 240 rows high, so rows below 120 form the lower half.
    return y < 120 ? frame_gray(frame) : test_videos::blue;
}

uint32_t rgb_of_gray(int frame)
{
    // Converts studio-range luma to full-range RGB: frame 0 gives (40 - 16) * 1.164 + 0.5 = 28.4,
    // truncated to 28; frame 9 gives 168 * 1.164 + 0.5, truncated to 196.
    const auto level = static_cast<uint32_t>((40 + 16 * frame - 16) * 1.164 + 0.5);
    return 0xFF000000u | level << 16 | level << 8 | level;
}

class SpriteVideo : public ScreenTest {
protected:
    std::string Write(const SVideo& video, const std::string& name = "clip.ogv")
    {
        const std::string path = _folder / name;
        test_sounds::WriteFile(path, test_videos::Encode(video));
        return path;
    }
    // A 320 x 240 sprite at (100, 50) of its own picture, with a video animation in the given
    // mode.
    std::unique_ptr<CSprite> VideoSprite(const std::string& path, int mode = 0)
    {
        // Kept in the fixture so tests can check that the sprite falls back to this exact texture.
        _own = MakeTexture(4, 4, [](int, int) { return 0xFF00FF00u; });
        auto animation = std::make_unique<CSpriteVideoAnimation>(path);
        animation->SetMode(mode);
        auto sprite = std::make_unique<CSprite>(_own, core::rect(0, 0, 4, 4), 100, 50, 320, 240);
        // Binding may replace the sprite's texture and texture rectangle with the video's.
        sprite->BindAnimation(std::move(animation));
        return sprite;
    }
    static CSpriteVideoAnimation& Video(const CSprite& sprite)
    {
        // Assumes the sprite's bound animation is the video animation that VideoSprite bound.
        return static_cast<CSpriteVideoAnimation&>(*sprite.GetAnimation());
    }
    // ARGB of one texel of the sprite's texture.
    static uint32_t Texel(const CSprite& sprite, int x, int y)
    {
        ITexture& texture = *sprite.GetTexture();
        const auto* pixels = static_cast<const uint32_t*>(texture.Lock(true, 0, 0, 0, 0));
        // Rows are addressed by the texture width, which can be wider than the picture (512 for a
        // 320-wide video).
        const uint32_t texel = pixels[y * texture.GetWidth() + x];
        texture.Unlock();
        return texel;
    }

    scoped_temp_folder _folder;
    recording_log _log;
    // Declared after _log, so it is destroyed first and the cell never points at a destroyed log.
    scoped_cell<ILog> _log_cell{&_log};
    scoped_os_io _os;
    core::ref_ptr<ITexture> _own;
};

TEST_F(SpriteVideo, PlaysIntoItsSpriteAtTheVideoRateAndKeepsTheLastPicture)
{
    SVideo video;
    video.sample = numbered;
    const auto sprite = VideoSprite(Write(video));

    // Without AUTOSTART the first picture shows and the video waits.
    const core::ref_ptr<ITexture> texture = sprite->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture, Video(*sprite).GetVideoTexture());
    // The 320 x 240 picture sits in a 512 x 256 texture, the next powers of two, and the texture
    // rectangle keeps only the picture.
    EXPECT_EQ(texture->GetSize(), core::ipoint(512, 256));
    EXPECT_EQ(sprite->GetTextureRect(), core::rect(0, 0, 320, 240));
    EXPECT_FALSE(sprite->IsAnimationPlaying());
    EXPECT_EQ(Video(*sprite).GetCurrentFrame(), 0);
    // Texel (160, 60) lies in the upper, numbered half.
    EXPECT_TRUE(rgb_near(Texel(*sprite, 160, 60), rgb_of_gray(0), 12));

    // 25 pictures a second: 0.1 s shows two more and keeps 0.02 s towards the next.
    sprite->StartAnimation();
    sprite->Update(0.1f);
    EXPECT_EQ(Video(*sprite).GetCurrentFrame(), 2);
    EXPECT_TRUE(rgb_near(Texel(*sprite, 160, 60), rgb_of_gray(2), 12));
    // 0.02 s carried over plus 0.0195 s is 0.0395 s, just short of the 0.04 s picture period; the
    // further 0.001 s crosses it.
    sprite->Update(0.0195f);
    EXPECT_EQ(Video(*sprite).GetCurrentFrame(), 2);
    sprite->Update(0.001f);
    EXPECT_EQ(Video(*sprite).GetCurrentFrame(), 3);

    // At the end of the file the video stops on its last picture.
    sprite->Update(1.0f);
    EXPECT_FALSE(sprite->IsAnimationPlaying());
    EXPECT_EQ(Video(*sprite).GetCurrentFrame(), 9);
    EXPECT_TRUE(rgb_near(Texel(*sprite, 160, 60), rgb_of_gray(9), 12));
    EXPECT_EQ(_log.GetCount(2), 0);

    // Drawn upright: the gray half on top, the blue half below.
    _graphics->BeginScene(nullptr);
    _graphics->Clear(0xFF000000u, CLEAR_COLOR);
    sprite->Render();
    // Screen (260, 110) is sprite offset (160, 60), in the gray half; (260, 230) is offset (160,
    // 180), in the blue half.
    EXPECT_TRUE(rgb_near(PixelAt(260, 110), rgb_of_gray(9), 12)) << std::hex << PixelAt(260, 110);
    EXPECT_TRUE(rgb_near(PixelAt(260, 230), kOpaqueBlue, 12)) << std::hex << PixelAt(260, 230);
    _graphics->EndScene();
}

TEST_F(SpriteVideo, LoopStartsOverAtTheFirstPicture)
{
    SVideo video;
    video.frames = 4;
    video.sample = numbered;
    const auto sprite = VideoSprite(Write(video), LOOP | AUTOSTART);
    EXPECT_TRUE(sprite->IsAnimationPlaying());
    // 0.125 s is 3.125 periods of 0.04 s: the last of the four pictures, with 0.005 s carried
    // over.
    sprite->Update(0.125f);
    EXPECT_EQ(Video(*sprite).GetCurrentFrame(), 3);
    // 0.005 + 0.04 passes the end, and LOOP goes back to picture 0 instead of stopping.
    sprite->Update(0.04f);
    EXPECT_TRUE(sprite->IsAnimationPlaying());
    EXPECT_EQ(Video(*sprite).GetCurrentFrame(), 0);
    EXPECT_TRUE(rgb_near(Texel(*sprite, 160, 60), rgb_of_gray(0), 12));
    sprite->Update(0.04f);
    EXPECT_EQ(Video(*sprite).GetCurrentFrame(), 1);
    EXPECT_TRUE(rgb_near(Texel(*sprite, 160, 60), rgb_of_gray(1), 12));
}

// A picture region inside a larger coded frame: left half red, right half blue, and blue
// beyond the region, where nothing may be read.
TEST_F(SpriteVideo, EveryChromaLayoutShowsItsPictureRegion)
{
    struct Case {
        const char* name;
        th_pixel_fmt format;
        bool other_stream_first;
    };
    // The 4:2:0 case puts another stream ahead of the Theora stream in the file.
    for (const Case& c : {Case{"4:2:0 after another stream", TH_PF_420, true},
                          Case{"4:2:2", TH_PF_422, false}, Case{"4:4:4", TH_PF_444, false}}) {
        SVideo video;
        video.width = 100;
        video.height = 60;
        video.pic_x = 10;
        video.pic_y = 6;
        video.frames = 2;
        video.format = c.format;
        video.other_stream_first = c.other_stream_first;
        // Coordinates are within the 100 x 60 picture region, which starts at (10, 6) in the coded
        // frame; any sample outside it is green, so reading outside the region would show up as
        // green.
        video.sample = [](int, int x, int y) {
            if (x < 0 || y < 0 || x >= 100 || y >= 60)
                return test_videos::green;
            return x < 50 ? test_videos::red : test_videos::blue;
        };
        const auto sprite = VideoSprite(Write(video));
        ASSERT_NE(sprite->GetTexture(), _own) << c.name;
        // A 100 x 60 picture needs a 128 x 64 texture.
        EXPECT_EQ(sprite->GetTexture()->GetSize(), core::ipoint(128, 64)) << c.name;
        EXPECT_EQ(sprite->GetTextureRect(), core::rect(0, 0, 100, 60)) << c.name;
        // The probes sit at the region's corners and 5 texels either side of the red and blue
        // boundary, with a looser tolerance for subsampled chroma.
        for (const auto& [x, y, color] :
             {std::tuple{0, 0, kOpaqueRed}, std::tuple{45, 59, kOpaqueRed},
              std::tuple{55, 0, kOpaqueBlue}, std::tuple{99, 59, kOpaqueBlue}})
            EXPECT_TRUE(rgb_near(Texel(*sprite, x, y), color, 24))
                << c.name << " at " << x << "," << y << ": " << std::hex << Texel(*sprite, x, y);
    }
}

TEST_F(SpriteVideo, DamagedDataEndsTheVideoWithAWarning)
{
    SVideo video;
    video.frames = 30;
    video.sample = [](int frame, int x, int y) {
        // Noise that changes every picture keeps every packet large.
        const int value = (x * 7 + y * 13 + frame * 29) % 200 + 16;
        return SYCbCr{static_cast<uint8_t>(value), 128, 128};
    };
    std::vector<uint8_t> bytes = test_videos::Encode(video);
    // Flipping 64 bytes in the middle of the file damages packets while the headers stay intact.
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i)
        bytes[i] ^= 0x5A;
    const std::string path = _folder / "damaged.ogv";
    test_sounds::WriteFile(path, bytes);

    const auto sprite = VideoSprite(path, LOOP | AUTOSTART);
    // Two seconds at 25 pictures a second would cover the 30 pictures and loop again if the data
    // were whole.
    sprite->Update(2.0f);
    EXPECT_FALSE(sprite->IsAnimationPlaying());
    EXPECT_LT(Video(*sprite).GetCurrentFrame(), 29);
    EXPECT_TRUE(_log.HasWarning("Video '" + path + "': data is missing; playback stops."))
        << (_log.lines.empty() ? "" : _log.lines[0].text);
}

TEST_F(SpriteVideo, UnreadableFileLeavesTheSpriteItsOwnPicture)
{
    SVideo video;
    std::vector<uint8_t> headers_cut = test_videos::Encode(video);
    // Keeping only the first 200 bytes makes the file end inside the headers.
    headers_cut.resize(200);
    test_sounds::WriteFile(_folder / "cut.ogv", headers_cut);
    test_sounds::WriteFile(_folder / "text.ogv", {'n', 'o', 't', ' ', 'o', 'g', 'g'});
    struct Case {
        std::string path;
        const char* warning;
    };
    for (const Case& c : {Case{_folder / "missing.ogv", "file not found."},
                          Case{_folder / "text.ogv", "no Theora stream."},
                          Case{_folder / "cut.ogv", "the file ends inside the Theora headers."}}) {
        // Each case starts with an empty log, so the warning check sees only this file's warnings.
        _log.lines.clear();
        const auto sprite = VideoSprite(c.path, AUTOSTART);
        // A failed open leaves the sprite's own 4 x 4 texture and rectangle in place, and no video
        // texture exists.
        EXPECT_EQ(sprite->GetTexture(), _own) << c.path;
        EXPECT_EQ(sprite->GetTextureRect(), core::rect(0, 0, 4, 4)) << c.path;
        EXPECT_FALSE(Video(*sprite).GetVideoTexture()) << c.path;
        sprite->Update(0.1f);
        EXPECT_FALSE(sprite->IsAnimationPlaying()) << c.path;
        EXPECT_TRUE(_log.HasWarning("Video '" + c.path + "': " + c.warning)) << c.path;
    }
    EXPECT_FALSE(CSpriteVideoAnimation("").IsValid());
}

TEST_F(SpriteVideo, CopyHasNoVideoAndTheSpriteGetsItsPictureBack)
{
    const auto sprite = VideoSprite(Write(SVideo{}));
    sprite->SetFlip(SPRITE_H_FLIP);
    // The copy is made while the video is bound, yet has no animation.
    const CSprite copy(*sprite);
    EXPECT_EQ(copy.GetAnimation(), nullptr);
    // Unbinding restores the sprite's own texture and rectangle, and the flip set while the video
    // was bound is not kept.
    sprite->BindAnimation(nullptr);
    EXPECT_EQ(sprite->GetTexture(), _own);
    EXPECT_EQ(sprite->GetTextureRect(), core::rect(0, 0, 4, 4));
    EXPECT_EQ(sprite->GetFlip(), 0);
}

} // namespace
