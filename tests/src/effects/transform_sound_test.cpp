/*
 * Checks that a play_sound command among an effect's event keys plays the named sample through the
 * media system once, on the step that reaches its key. The fixture writes a square wave to a file
 * and registers it as "tick" in a samples script. It puts the sound cache and the media system
 * into their cells, which are declared after the objects they point at.
 */
#include "effects/transform_effect.h"
#include "offline_audio_fixture.h"
#include "resources/caches/impl/sound_cache_impl.h"
#include "systems/media/impl/media_system_impl.h"
#include "test_gfx_objects.h"
#include "test_sounds.h"
#include "xml/xml_file.h"

namespace {

using namespace ovra;

// The media system over the real sound cache and the offline mixer, in their cells.
class TransformSound : public OfflineAudioTest {
protected:
    TransformSound()
    {
        WriteSound("sfx/tick.wav", test_sounds::SquareWav(441, rate, 0.25f));
        WriteScript("settings/samples.xml", R"(<Sample alias="tick" file="sfx/tick.wav"/>)");
        _sounds.LoadScript("Settings/samples.xml");
    }

    resources_impl::CSoundCache _sounds{"", XmlHandle()};
    scoped_cell<ISoundCache> _sounds_cell{&_sounds};
    engine_impl::CMediaSystem _media;
    scoped_cell<IMedia> _media_cell{&_media};
};

TEST_F(TransformSound, SoundEventPlaysItsSoundWhenReached)
{
    const core::ref_ptr<CXmlFile> file(new CXmlFile(R"(
        <Transformation><Events>
          <Point t="0.5" command="play_sound" param="tick"/>
        </Events></Transformation>)",
                                                    true));
    CRecordingObject object;
    const auto effect = boost::make_shared<CTransformEffect>(file->SelectNode("Transformation"));
    object.AddEffect(effect);
    effect->Start();

    // The key is at 0.5, so the first step reaches 0.25 and stays silent. The second plays the
    // wave at the 0.25 level passed to SquareWav, and the third adds nothing.
    object.Update(0.25f);
    EXPECT_EQ(test_sounds::Peak(Render(rate / 10), 0), 0.0f) << "not yet";
    object.Update(0.25f);
    EXPECT_NEAR(test_sounds::Peak(Render(rate / 10), 0), 0.25f, 0.01f);
    object.Update(0.25f);
    EXPECT_EQ(test_sounds::Peak(Render(rate / 10), 0), 0.0f) << "played once";
}

} // namespace
