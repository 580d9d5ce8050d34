#include "offline_audio_fixture.h"
#include "scoped_temp_folder.h"
#include "sound_measures.h"
#include "staged_data.h"
#include "test_sounds.h"

#include "resources/caches/impl/music_cache_impl.h"
#include "resources/caches/impl/sound_cache_impl.h"

#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>
#include <tinyxml.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The game's sounds and music as it ships them: every alias a setting or a scene names exists,
// each role has a sound of its own unless the data says why it shares one, and every sound and
// piece of music plays through the mixer clean, at the level of the others, without a jump
// where it loops. Measured as an audio director would: every one-shot reaches small speakers,
// the sounds of one scene sound apart, one-shots die away, bright sounds keep their top, and the
// music plays long before it repeats.

namespace {

namespace fs = std::filesystem;

// A sound or music item the resource scripts define.
struct Defined {
    std::string file;
    std::string shared; // why several roles play it
};

// Where the data names a sound or a music item: the file and the element's path, each element
// told apart from its siblings by its id, kind, type or name.
struct Named {
    std::string role;
    std::string alias;
    bool music = false;
    bool looped = false; // played in a loop
};

// Where a file of the data ships: in the archive (staged by the build) or beside the program.
fs::path ShippedPath(const std::string& file)
{
    const fs::path staged = StagedDataFolder() / file;
    return fs::exists(staged) ? staged : ProgramFolder() / file;
}

std::vector<uint8_t> ShippedBytes(const std::string& file)
{
    std::ifstream in(ShippedPath(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<TiXmlDocument> Document(const std::string& path)
{
    auto document = std::make_unique<TiXmlDocument>((StagedDataFolder() / path).string());
    EXPECT_TRUE(document->LoadFile()) << path << ": " << document->ErrorDesc();
    return document;
}

// Sample or Music definitions of a resource script and the scripts it includes.
void ReadDefinitions(const std::string& script, const char* element, std::map<std::string, Defined>& out)
{
    const auto document = Document(script);
    const TiXmlElement* root = document->RootElement();
    for (const TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        if (e->ValueStr() == "Include" && e->Attribute("file"))
            ReadDefinitions(e->Attribute("file"), element, out);
        if (e->ValueStr() == element && e->Attribute("alias"))
            out[e->Attribute("alias")] = {e->Attribute("file") ? e->Attribute("file") : "",
                                          e->Attribute("shared") ? e->Attribute("shared") : ""};
    }
}

std::map<std::string, Defined> Samples()
{
    std::map<std::string, Defined> samples;
    ReadDefinitions("Settings/samples.xml", "Sample", samples);
    return samples;
}

std::map<std::string, Defined> Musics()
{
    std::map<std::string, Defined> musics;
    ReadDefinitions("Settings/musics.xml", "Music", musics);
    return musics;
}

bool IsNumber(const std::string& text)
{
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

bool IsDefinition(const TiXmlElement& e)
{
    const TiXmlNode* parent = e.Parent();
    return (e.ValueStr() == "Sample" || e.ValueStr() == "Music") && parent &&
           parent->ValueStr() == "ResourceScript";
}

// Whether the attribute names a sound or music item, and which.
bool NamesAudio(const TiXmlElement& e, const std::string& attribute, bool& music)
{
    const std::string& tag = e.ValueStr();
    music = attribute == "music" || (tag == "Music" && attribute == "alias");
    if (music)
        return true;
    if (attribute == "sound" || attribute.ends_with("_sound"))
        return true;
    if (tag == "Sample" || tag == "FallSound")
        return attribute == "alias";
    // The states' and buttons' sounds, the tally's and the plans' puzzles' are all sounds.
    return tag == "Sound" || tag == "Sounds";
}

void Walk(const TiXmlElement& e, const std::string& file, const std::string& path,
          std::vector<Named>& out)
{
    std::string here = path + "/" + e.ValueStr();
    for (const char* key : {"id", "kind", "type", "name"})
        if (const char* value = e.Attribute(key))
            here += std::string("[") + value + "]";
    if (!IsDefinition(e)) {
        const bool looped = e.Attribute("loop") && std::string(e.Attribute("loop")) == "true";
        for (const TiXmlAttribute* a = e.FirstAttribute(); a; a = a->Next()) {
            bool music = false;
            const std::string value = a->ValueStr();
            if (!value.empty() && !IsNumber(value) && NamesAudio(e, a->NameTStr(), music))
                out.push_back({file + ": " + here + "@" + a->NameTStr(), value, music, looped});
        }
    }
    for (const TiXmlElement* child = e.FirstChildElement(); child; child = child->NextSiblingElement())
        Walk(*child, file, here, out);
}

std::vector<Named> NamedAudio()
{
    std::vector<Named> named;
    const fs::path stage = StagedDataFolder();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(stage / "Settings")) {
        if (entry.path().extension() != ".xml")
            continue;
        const std::string file = fs::relative(entry.path(), stage).string();
        const auto document = Document(file);
        if (const TiXmlElement* root = document->RootElement())
            Walk(*root, file, "", named);
    }
    return named;
}

TEST(ShippedAudio, EverySoundAndMusicTheDataNamesExists)
{
    const auto samples = Samples();
    const auto musics = Musics();
    const std::vector<Named> named = NamedAudio();
    ASSERT_GT(named.size(), 50u);
    for (const Named& n : named) {
        const auto& defined = n.music ? musics : samples;
        EXPECT_TRUE(defined.count(n.alias))
            << n.role << " names the " << (n.music ? "music" : "sound") << " \"" << n.alias
            << "\", which does not exist";
    }
    for (const auto* definitions : {&samples, &musics})
        for (const auto& [alias, defined] : *definitions)
            EXPECT_TRUE(fs::is_regular_file(ShippedPath(defined.file)))
                << alias << ": " << defined.file << " is not in the data";
}

// A role is what the data plays a sound for; two roles play one sound only when its
// definition says why ("shared"), and only sounds that are shared say so. Nothing ships unheard.
TEST(ShippedAudio, NoTwoRolesShareASoundUnlessTheDataSaysWhy)
{
    std::map<std::string, Defined> defined = Samples();
    for (const auto& [alias, music] : Musics())
        defined[alias] = music;
    std::map<std::string, std::set<std::string>> roles;
    for (const Named& n : NamedAudio())
        roles[n.alias].insert(n.role);
    for (const auto& [alias, d] : defined) {
        const std::set<std::string>& by = roles[alias];
        std::ostringstream list;
        for (const std::string& role : by)
            list << "\n  " << role;
        EXPECT_FALSE(by.empty()) << alias << " is defined but nothing plays it";
        if (by.size() > 1)
            EXPECT_FALSE(d.shared.empty()) << alias << " plays for " << by.size()
                                           << " roles without saying why:" << list.str();
        else
            EXPECT_TRUE(d.shared.empty()) << alias << " says it is shared but plays for one role:"
                                          << list.str();
    }
}

// The sounds the data plays in a loop: the scenes' looping environment samples and the shop's
// celebration, which plays until its dialog ends it.
std::set<std::string> LoopedSounds(const std::vector<Named>& named)
{
    std::set<std::string> looped;
    for (const Named& n : named)
        if (n.looped || n.role.ends_with("/EpochComplete@sound"))
            looped.insert(n.alias);
    return looped;
}

// The engine's audio mixing offline over the staged data, its sounds and music by alias.
class ShippedAudioPlay : public OfflineAudioTest {
protected:

    // Plays the channel until it ends (at most `longest` seconds).
    std::vector<float> PlayOut(const ovra::core::ref_ptr<ovra::IChannel>& channel, double longest)
    {
        std::vector<float> out;
        for (double played = 0.0; played < longest && channel->IsActive(); played += 0.1) {
            const std::vector<float> part = Render(rate / 10);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

private:
    bool LinkStagedData() const
    {
        for (const char* folder : {"Settings", "Sounds"})
            fs::create_directory_symlink(StagedDataFolder() / folder, PathOf(folder));
        fs::create_directory_symlink(ProgramFolder() / "Soundtracks", PathOf("Soundtracks"));
        return true;
    }

    const bool _linked = LinkStagedData(); // before the caches read their scripts

protected:
    ovra::resources_impl::CSoundCache sounds{"Settings/samples.xml", XmlHandle()};
    ovra::resources_impl::CMusicCache musics{"Settings/musics.xml", XmlHandle()};
};

constexpr int full_volume = 100;
constexpr int centre = 0;
constexpr float own_speed = 1.0f;
constexpr double longest_sound = 10.0;
constexpr double longest_loop = 40.0; // a celebration may rest long after its fanfare
constexpr size_t loudness_window = OfflineAudioTest::rate / 20; // 50 ms
constexpr size_t edge = OfflineAudioTest::rate / 2000;          // 0.5 ms

// Each sound at full volume: not silent, not clipped, without offset; faded in and out over a
// few milliseconds unless it loops, and then seamless at its turn; short; and as loud at its
// loudest as the others.
TEST_F(ShippedAudioPlay, EverySoundPlaysCleanAndAsLoudAsTheOthers)
{
    const std::set<std::string> looped = LoopedSounds(NamedAudio());
    ASSERT_FALSE(looped.empty());
    std::map<std::string, double> loudness;
    for (const auto& [alias, defined] : Samples()) {
        SCOPED_TRACE(alias);
        const auto sound = sounds.GetSound(alias, nullptr);
        ASSERT_TRUE(sound);
        const double longest = looped.count(alias) ? longest_loop : longest_sound;
        const auto channel = sound->PlayChannel(full_volume, false, centre, own_speed, true);
        const std::vector<float> out = PlayOut(channel, longest);
        EXPECT_FALSE(channel->IsActive()) << "lasts over " << longest << " s";
        const size_t frames = test_sounds::AudibleFrames(out);
        const float peak = std::max(test_sounds::Peak(out, 0), test_sounds::Peak(out, 1));
        EXPECT_GT(peak, 0.05f) << "silent";
        EXPECT_LT(peak, 0.95f) << "clips";
        double sum = 0.0;
        for (size_t i = 0; i < frames * 2; ++i)
            sum += out[i];
        EXPECT_LT(std::fabs(sum / std::max<size_t>(1, frames * 2)), 0.002) << "an offset";
        loudness[alias] = test_sounds::LoudestDb(out, loudness_window);

        if (looped.count(alias)) {
            // Around the turn back the wave steps no further than anywhere else.
            const auto again = sound->PlayChannel(full_volume, true, centre, own_speed, true);
            const std::vector<float> loop = Render(frames + rate / 2);
            again->Stop();
            EXPECT_LE(test_sounds::LargestStep(loop, frames - 50, 100),
                      1.5f * test_sounds::LargestStep(loop, 100, frames - 200))
                << "jumps at its turn";
            continue;
        }
        EXPECT_LT(frames, size_t(4.5 * rate)) << "a sound, not a piece of music";
        // Silence at both ends, the level rising from and falling to it.
        EXPECT_LT(test_sounds::Peak(out, 0, 0, edge), 0.3f * peak) << "starts with a click";
        size_t end = out.size() / 2;
        while (end > 0 && std::fabs(out[2 * end - 2]) == 0.0f)
            --end;
        EXPECT_LT(test_sounds::Peak(out, 0, end - edge, edge), 0.3f * peak) << "ends with a click";
    }
    std::vector<double> levels;
    for (const auto& [alias, db] : loudness)
        levels.push_back(db);
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    const double median = levels[levels.size() / 2];
    for (const auto& [alias, db] : loudness)
        EXPECT_NEAR(db, median, looped.count(alias) ? 8.0 : 4.0)
            << alias << " at " << db << " dB against the others' " << median << " dB";
    EXPECT_EQ(AudioWarnings(), std::vector<std::string>());
}

struct ModuleTimes {
    double length = 0.0; // once through
    double repeat = 0.0; // where it goes on after its end
    int tempo = 0;       // beats a minute
};

ModuleTimes TimesOf(const std::string& file)
{
    const std::vector<uint8_t> bytes = ShippedBytes(file);
    ModuleTimes times;
    // The extended module's header keeps the order it repeats from and its first tempo.
    constexpr size_t restart_field = 66, tempo_field = 78;
    const auto field = [&bytes](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    if (bytes.size() < tempo_field + 2) {
        ADD_FAILURE() << file << " is no module";
        return times;
    }
    const int restart = field(restart_field);
    times.tempo = field(tempo_field);
    std::ostringstream quiet;
    openmpt::module module(bytes, quiet);
    times.length = module.get_duration_seconds();
    times.repeat = module.set_position_order_row(restart, 0);
    return times;
}

// Each piece of music: a minute or more, heard from its start, never clipped, and where it turns
// back to its repeat no different from where the repeat first began: no jump in the wave, and no
// jump in level between the seconds before the turn and the seconds after it.
TEST_F(ShippedAudioPlay, EveryMusicPlaysAMinuteAndLoopsWithoutAJump)
{
    constexpr double heard = 1.5;  // seconds before and after each place listened to
    constexpr double settle = 2.0; // seconds played before the turn is heard: a jump to a place
                                   // starts silent, without the notes struck before it
    constexpr double level_step_db = 5.0;
    for (const auto& [alias, defined] : Musics()) {
        SCOPED_TRACE(alias);
        const ModuleTimes times = TimesOf(defined.file);
        EXPECT_GE(times.length, 60.0);
        const auto music = musics.GetMusic(alias);
        const auto channel = music->PlayChannel(full_volume, true, true);
        const std::vector<float> start = Render(size_t(2 * heard * rate));
        EXPECT_GT(test_sounds::Rms(start), 0.01) << "silent at its start";

        const double before_repeat = std::min(heard, times.repeat);
        channel->SetPosition(static_cast<float>(times.repeat - before_repeat));
        const std::vector<float> first = Render(size_t((before_repeat + heard) * rate));
        channel->SetPosition(static_cast<float>(times.length - heard - settle));
        Render(size_t(settle * rate));
        const std::vector<float> turn = Render(size_t(2 * heard * rate));
        channel->Stop();

        const size_t seam = size_t(heard * rate);
        const size_t repeat_begins = size_t(before_repeat * rate);
        const size_t near = rate / 100;
        for (const auto* part : {&start, &first, &turn})
            EXPECT_LT(std::max(test_sounds::Peak(*part, 0), test_sounds::Peak(*part, 1)), 0.99f)
                << "clips";
        EXPECT_LE(test_sounds::LargestStep(turn, seam - near, 2 * near),
                  1.5f * std::max(test_sounds::LargestStep(first, repeat_begins - std::min(near, repeat_begins), 2 * near),
                                  test_sounds::LargestStep(turn, 0, seam - near)))
            << "jumps where it turns back";
        EXPECT_GT(test_sounds::Rms(turn, seam, seam), 0.01) << "falls silent after its turn";
        const double step_db = 20.0 * std::log10(test_sounds::Rms(turn, seam, seam) /
                                                 std::max(test_sounds::Rms(turn, 0, seam), 1e-6));
        EXPECT_LT(std::fabs(step_db), level_step_db)
            << "its level steps " << step_db << " dB at its turn";
    }
}

// A sample of the data by alias: its file decoded once, at its own rate, its spectrum and its
// spectral envelope.
struct HeardSample {
    sound_measures::Mono sound;
    sound_measures::Spectrum spectrum;
    std::vector<double> envelope;
};

const std::map<std::string, HeardSample>& HeardSamples()
{
    static const std::map<std::string, HeardSample> heard = [] {
        std::map<std::string, HeardSample> samples;
        for (const auto& [alias, defined] : Samples()) {
            HeardSample& sample = samples[alias];
            sample.sound = sound_measures::Decode(ShippedBytes(defined.file));
            sample.spectrum = sound_measures::SpectrumOf(sample.sound);
            sample.envelope = sound_measures::BandLevelsDb(sample.spectrum);
        }
        return samples;
    }();
    return heard;
}

// The alias of the sound the role plays (the end of its path), which must exist.
std::string AliasPlayedBy(const std::string& role_end)
{
    for (const Named& n : NamedAudio())
        if (n.role.ends_with(role_end))
            return n.alias;
    ADD_FAILURE() << "no role " << role_end;
    return {};
}

// Laptop and phone speakers give little below 300 Hz: every one-shot, the warning's heartbeat and
// the explosions and blows as much as the chimes, carries a quarter of its energy or more above
// it (its overtones, knocks and roar), no more than 6 dB under its whole, so that it is heard
// there. The scenes' looping air may lie lower, under the music.
TEST(ShippedAudio, EveryOneShotSoundsAbove300Hz)
{
    const std::set<std::string> looped = LoopedSounds(NamedAudio());
    const std::string danger = AliasPlayedBy("/Danger@sound");
    ASSERT_TRUE(HeardSamples().count(danger) && !looped.count(danger)) << danger;
    for (const auto& [alias, sample] : HeardSamples()) {
        if (looped.count(alias))
            continue;
        const double above = sound_measures::ShareAbove(sample.spectrum, 300.0);
        EXPECT_GE(above, 0.25) << alias << ": " << 10.0 * std::log10(std::max(above, 1e-9))
                               << " dB of its energy above 300 Hz";
    }
}

// The scene a role plays in: the folder of its scene's settings; the shared dialogs and the
// settings outside the scenes play in every scene ("").
std::string SceneOf(const Named& named)
{
    const std::string scenes = "Settings/Scenes/";
    if (!named.role.starts_with(scenes))
        return "";
    const std::string scene = named.role.substr(scenes.size(), named.role.find('/', scenes.size()) - scenes.size());
    return scene == "Common" ? "" : scene;
}

// Two sounds a player may hear in one scene sound apart: their spectral envelopes lie further
// apart than the floor. The floor sits under the closest pair a listener tells apart at once,
// two steps of the chain chimes a fifth above each other (3.4 dB), and above the explosions that
// sounded alike (2.4 to 2.9 dB).
TEST(ShippedAudio, SoundsThatPlayInOneSceneSoundApart)
{
    constexpr double floor_db = 3.0;
    std::map<std::string, std::set<std::string>> scenes_of;
    for (const Named& n : NamedAudio())
        if (!n.music)
            scenes_of[n.alias].insert(SceneOf(n));
    const auto share_a_scene = [&scenes_of](const std::string& a, const std::string& b) {
        const std::set<std::string>& in_a = scenes_of[a];
        const std::set<std::string>& in_b = scenes_of[b];
        return in_a.count("") || in_b.count("") ||
               std::any_of(in_a.begin(), in_a.end(), [&in_b](const std::string& s) { return in_b.count(s) > 0; });
    };
    const auto& heard = HeardSamples();
    size_t pairs = 0;
    for (auto a = heard.begin(); a != heard.end(); ++a)
        for (auto b = std::next(a); b != heard.end(); ++b) {
            if (!share_a_scene(a->first, b->first))
                continue;
            ++pairs;
            const double distance = sound_measures::EnvelopeDistanceDb(a->second.envelope, b->second.envelope);
            EXPECT_GE(distance, floor_db) << a->first << " and " << b->first << " play in one scene "
                                          << distance << " dB apart";
        }
    EXPECT_GT(pairs, 100u);
}

// A one-shot dies away as a struck or blown thing does: its end falls from 15 dB to 45 dB under
// its loudest over 15 ms or more (a 60 dB fall of 30 ms), not cut off in a few.
TEST(ShippedAudio, EveryOneShotDiesAwayOverANaturalRelease)
{
    const std::set<std::string> looped = LoopedSounds(NamedAudio());
    for (const auto& [alias, sample] : HeardSamples()) {
        if (looped.count(alias))
            continue;
        const double release = sound_measures::ReleaseSeconds(sample.sound);
        EXPECT_GE(release, 0.015) << alias << " ends in " << 1000.0 * release << " ms";
    }
}

// A sound with content above 5 kHz (a thousandth of its energy or more, within 30 dB of its
// whole: a crack, a chime's overtones, a cymbal) is made at 44.1 kHz, so that its top is not
// cut at 11 kHz nor its overtones folded back below it.
// The sound its description makes at 44.1 kHz, decoded; nothing when it has no description
// (a sound not synthesised) or sndgen failed. A file made at 22.05 kHz has lost what lay above
// 11 kHz, and its filter dulled what lay below: only the full-rate sound shows what is there.
std::optional<sound_measures::Mono> SynthesisedAtFullRate(const std::string& file)
{
    const fs::path description = fs::path(OVRA_TEST_DATA_DIR) / "../../data" /
                                 fs::path(file).replace_extension(".xml");
    if (!fs::exists(description))
        return std::nullopt;
    std::ifstream in(description);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t sound = text.find("<Sound");
    if (sound == std::string::npos)
        return std::nullopt;
    const size_t rate = text.find(" rate=\"", sound);
    if (rate != std::string::npos && rate < text.find('>', sound))
        text.replace(rate, text.find('"', rate + 7) + 1 - rate, " rate=\"44100\"");
    else
        text.insert(sound + 6, " rate=\"44100\"");
    const scoped_temp_folder folder;
    std::ofstream(folder / "full.xml") << text;
    const std::string command = (ProgramFolder() / "../tools/sndgen/sndgen").string() + " '" +
                                (folder / "full.xml") + "' '" +
                                (folder / "full.wav") + "'";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    std::ifstream wav(folder / "full.wav", std::ios::binary);
    return sound_measures::Decode(
        {std::istreambuf_iterator<char>(wav), std::istreambuf_iterator<char>()});
}

TEST(ShippedAudio, SoundsWithContentAbove5kHzAreMadeAt44kHz)
{
    for (const auto& [alias, defined] : Samples()) {
        const HeardSample& sample = HeardSamples().at(alias);
        EXPECT_LE(sample.sound.rate, 44100) << alias;
        const std::optional<sound_measures::Mono> full = SynthesisedAtFullRate(defined.file);
        const double above = sound_measures::ShareAbove(
            full ? sound_measures::SpectrumOf(*full) : sample.spectrum, 5000.0);
        if (above >= 0.001) {
            EXPECT_EQ(sample.sound.rate, 44100) << alias << ": " << 100.0 * above << "% above 5 kHz";
        }
    }
}

// A level, a visit to the shop or a while in the menu lasts minutes: each epoch's music, the
// shop's and the menu's plays two and a half minutes before it repeats, and goes round at least
// 140 s before it repeats again. The epochs go at tempos of their own.
TEST(ShippedAudio, EpochShopAndMenuMusicPlaysTwoAndAHalfMinutesBeforeItRepeats)
{
    std::map<int, std::string> tempos;
    size_t pieces = 0;
    for (const auto& [alias, defined] : Musics()) {
        const bool epoch = alias.starts_with("music_epoch_");
        if (!epoch && alias != "shop_music" && alias != "menu_music")
            continue;
        ++pieces;
        const ModuleTimes times = TimesOf(defined.file);
        EXPECT_GE(times.length, 150.0) << alias;
        EXPECT_GE(times.length - times.repeat, 140.0) << alias << " repeats from " << times.repeat << " s";
        if (epoch) {
            EXPECT_FALSE(tempos.count(times.tempo)) << alias << " at " << times.tempo << " like " << tempos[times.tempo];
            tempos[times.tempo] = alias;
        }
    }
    EXPECT_EQ(pieces, 9u);
}

} // namespace
