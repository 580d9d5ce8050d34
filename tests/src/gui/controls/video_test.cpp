#include "core/parsers.h"
#include "gui/controls/image.h"
#include "gui/controls/video.h"
#include "gui_scene_fixture.h"
#include "objects/sprite.h"
#include "offline_audio_fixture.h"
#include "resources/caches/impl/sound_cache_impl.h"
#include "systems/media/impl/media_system_impl.h"
#include "test_screen.h"
#include "test_sounds.h"
#include "test_videos.h"
#include "xml/xml_file.h"
#include "xml_snippet.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace ovra::test {
namespace {

// Ten pictures of 320 x 240 at 25 a second, each one grey, lighter with its number.
std::string clip()
{
    test_videos::SVideo video;
    video.sample = [](int frame, int, int) {
        return test_videos::SYCbCr{static_cast<uint8_t>(40 + 16 * frame), 128, 128};
    };
    const std::vector<uint8_t> bytes = test_videos::Encode(video);
    return std::string(bytes.begin(), bytes.end());
}

// The grey level picture `frame` shows on the screen.
int level_of(int frame) { return static_cast<int>((40 + 16 * frame - 16) * 1.164 + 0.5); }

int frame_of(const AGuiSpriteControl& control)
{
    return control.GetSprite()->GetAnimation()->GetCurrentFrame();
}

class VideoTest : public GuiSceneTest {
protected:
    void SetUp() override
    {
        GuiSceneTest::SetUp();
        std::ofstream("clip.ogv", std::ios::binary) << clip();
    }
    // The grey level shown at (x, y), or -1 when the pixel is not grey.
    int LevelAt(AGuiSpriteControl& control, int x, int y)
    {
        DrawFrame([&] { control.Render(); });
        const uint32_t rgb = FrameRgb(x, y);
        const int r = static_cast<int>(rgb >> 16 & 0xFF), b = static_cast<int>(rgb & 0xFF);
        return std::abs(r - b) <= 2 ? r : -1;
    }
};

TEST_F(VideoTest, AVideoControlPlaysItsFileAtItsPlace)
{
    for (const char* type : {"VIDEO", "IMAGE"}) {
        SCOPED_TRACE(type);
        const std::string text = std::string("<Control left=\"100\" top=\"50\" video=\"clip.ogv\" "
                                             "mode=\"AUTOSTART\" type=\"") + type + "\"/>";
        boost::shared_ptr<AGuiSpriteControl> control;
        if (std::string(type) == "VIDEO")
            control = boost::make_shared<CGuiVideo>(element(text), nullptr);
        else
            control = boost::make_shared<CGuiImage>(element(text), nullptr);
        EXPECT_EQ(control->GetSize(), core::point(320, 240)) << "the picture's size";
        EXPECT_EQ(control->GetSprite()->GetTexture()->GetSize(), core::ipoint(512, 256));
        EXPECT_NEAR(LevelAt(*control, 260, 170), level_of(0), 3);
        EXPECT_EQ(FrameRgb(99, 170), 0u);
        EXPECT_NE(FrameRgb(419, 289), 0u);
        EXPECT_EQ(FrameRgb(420, 289), 0u);

        control->Update(0.1f);
        EXPECT_EQ(frame_of(*control), 2);
        EXPECT_NEAR(LevelAt(*control, 260, 170), level_of(2), 3);

        // Grey while disabled, the video waits and goes on where it was.
        control->Disable();
        EXPECT_TRUE(control->GetSprite()->GetTexture()->IsGray());
        control->Update(0.1f);
        EXPECT_EQ(frame_of(*control), 2);
        control->Enable();
        control->Update(0.04f);
        EXPECT_EQ(frame_of(*control), 3);
        EXPECT_NEAR(LevelAt(*control, 260, 170), level_of(3), 3);
    }
}

// The media system over the real sound cache and the offline mixer, and a device for the
// video's pictures; "track" is two seconds of sound.
class VideoSoundTest : public OfflineAudioTest {
protected:
    VideoSoundTest()
    {
        Write("clip.ogv", clip());
        WriteSound("sfx/track.wav", test_sounds::SquareWav(2 * rate, rate, 0.5f));
        WriteScript("settings/samples.xml", R"(<Sample alias="track" file="sfx/track.wav"/>)");
        _sounds.LoadScript("Settings/samples.xml");
    }

    TestScreen _screen{"Video sound test"};
    resources_impl::CSoundCache _sounds{"", XmlHandle()};
    scoped_cell<ISoundCache> _sounds_cell{&_sounds};
    engine_impl::CMediaSystem _media;
    scoped_cell<IMedia> _media_cell{&_media};
};

TEST_F(VideoSoundTest, TheSoundTrackSetsThePaceAndTheVideoPlaysForwardsOnly)
{
    const auto video = boost::make_shared<CGuiVideo>(
        element(R"(<Control type="VIDEO" video="clip.ogv" audio="track"
                     mode="PINGPONG BACKWARD LOOP AUTOSTART"/>)"),
        nullptr);
    EXPECT_EQ(video->GetSprite()->GetAnimationMode(), LOOP | AUTOSTART);

    // The first update starts the sound; the video waits for it.
    video->Update(0.5f);
    EXPECT_EQ(frame_of(*video), 0);
    EXPECT_GT(test_sounds::Peak(Render(rate / 10), 0), 0.0f) << "the sound plays";
    // A long frame moves the video by the 0.1 s the sound played, not by 0.5 s.
    video->Update(0.5f);
    EXPECT_EQ(frame_of(*video), 2);
    Render(rate / 10);
    video->Update(0.5f);
    EXPECT_EQ(frame_of(*video), 5);
}

} // namespace
} // namespace ovra::test
