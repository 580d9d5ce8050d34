#include "offline_audio_fixture.h"
#include "program_run.h"
#include "test_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// musgen's scores made into modules and heard through the engine's own audio, mixing offline.

namespace {

class Musgen : public OfflineAudioTest {
protected:
    // Writes the score and runs musgen on it.
    ProgramRun Make(const std::string& score, const std::vector<std::string>& more = {})
    {
        Write("score.txt", score);
        std::vector<std::string> arguments = {PathOf("score.txt"), PathOf("music.xm")};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return RunBuiltProgram("tools/musgen/musgen", arguments, PathOf(""));
    }

    // Makes the score's module and starts it looping from its beginning.
    ovra::core::ref_ptr<ovra::IChannel> Play(const std::string& score)
    {
        const ProgramRun run = Make(score);
        EXPECT_EQ(run.code, 0) << run.err;
        _music = _audio.LoadMusic("music.xm");
        return _music->PlayChannel(100, true, true);
    }

    static double Cents(double heard, double wanted) { return 1200.0 * std::log2(heard / wanted); }

private:
    ovra::core::ref_ptr<ovra::IMusic> _music;
};

// A score of one track playing `notes` (a bar of 4/4) on the voice at 60 beats a minute.
std::string OneTrack(const std::string& voice, const std::string& notes,
                     const std::string& settings = "", const std::string& track_settings = "")
{
    return "title test\ntempo 60\ninstrument i " + voice + " " + settings + "\ntrack t i " +
           track_settings + "\nsection A\n  t | " + notes + " |\nform A\n";
}

// Each voice's notes sound at their pitch, whichever note the voice's sample was made at.
TEST_F(Musgen, NotesSoundInTune)
{
    const struct Case {
        const char* voice;
        const char* note;
        double hertz;
    } cases[] = {
        {"flute", "A4", 440.0},       {"flute", "E5", 659.26},  {"strings", "E3", 164.81},
        {"organ", "C4", 261.63},      {"synth_bass", "A1", 55.0}, {"pluck", "G4", 392.0},
        {"piano", "D4", 293.66},      {"reed", "Bb3", 233.08},
    };
    for (const Case& c : cases) {
        const auto channel = Play(OneTrack(c.voice, std::string(c.note) + "/1"));
        Render(rate / 2); // past the attack
        const std::vector<float> held = Render(rate / 4);
        const double heard = test_sounds::Pitch(held, rate, 0, rate / 4, c.hertz / 1.5, c.hertz * 1.5);
        EXPECT_NEAR(Cents(heard, c.hertz), 0.0, 3.0) << c.voice << " " << c.note << ": " << heard << " Hz";
    }
}

// Once through, the music goes on from the section after "|:", not from the introduction, and a
// chord held to the end still sounds across the turn.
TEST_F(Musgen, TheMusicTurnsBackToItsRepeatWithoutAGap)
{
    const std::string score =
        "title test\ntempo 120\ninstrument i organ\ntrack t i voices=2\n"
        "section intro\n  t | C5/1 |\n"
        "section A\n  t | A4/1 | [E4 A4]/1 |\n"
        "form intro |: A :|\n";
    const auto channel = Play(score);
    // Two seconds a bar: the intro, then A twice over.
    const std::vector<float> out = Render(size_t(9.5 * rate));
    const auto pitch_at = [&](double seconds) {
        return test_sounds::Pitch(out, rate, size_t(seconds * rate), rate / 4, 300.0, 600.0);
    };
    EXPECT_NEAR(Cents(pitch_at(1.0), 523.25), 0.0, 5.0) << "the introduction";
    EXPECT_NEAR(Cents(pitch_at(3.0), 440.0), 0.0, 5.0) << "the repeat";
    EXPECT_NEAR(Cents(pitch_at(7.0), 440.0), 0.0, 5.0) << "the repeat again, not the introduction";
    const size_t turn = size_t(6.0 * rate);
    EXPECT_GT(test_sounds::Rms(out, turn - rate / 50, rate / 25), 0.5 * test_sounds::Rms(out, turn - rate, rate / 2))
        << "the chord is cut at the turn";
    // No more of a step than where A first began, or than anywhere in its chord.
    EXPECT_LE(test_sounds::LargestStep(out, turn - rate / 100, rate / 50),
              1.5f * std::max(test_sounds::LargestStep(out, 2 * rate - rate / 100, rate / 50),
                              test_sounds::LargestStep(out, size_t(4.5 * rate), rate)))
        << "a jump at the turn";
}

// However softly or loudly it is written, and however many play, a score comes out at the level
// all the game's music shares.
TEST_F(Musgen, EveryScoreComesOutAtOneLevel)
{
    const std::string chords = "[C4 E4 G4]/2 [D4 F4 A4]/2";
    const std::string two_tracks =
        "title test\ntempo 60\ninstrument o organ\ninstrument f flute\ntrack low o voices=3\n"
        "track tune f\nsection A\n  low | mp " + chords + " |\n  tune | f C5/4 E5/4 G5/4 C6/4 |\nform A\n";
    std::vector<double> levels;
    for (const std::string& score : {OneTrack("organ", "pp " + chords, "", "voices=3"),
                                     OneTrack("organ", "ff " + chords, "", "voices=3"), two_tracks}) {
        const auto channel = Play(score);
        levels.push_back(20.0 * std::log10(test_sounds::Rms(Render(size_t(4 * rate)))));
        channel->Stop();
    }
    for (const double level : levels)
        EXPECT_NEAR(level, levels.front(), 1.0);
}

// What a score gets wrong is refused, with its line and why, and no module is written.
TEST_F(Musgen, FaultyScoresAreRefusedWithTheirLineAndReason)
{
    const struct Case {
        std::string score;
        const char* says;
    } cases[] = {
        {OneTrack("organ", "C4/2 D4/4"), ":6: a bar of 12 rows where the meter needs 16"},
        {OneTrack("organ", "C4/2 D4/3"), ":6: \"3\" is shorter than a row or falls between rows"},
        {OneTrack("organ", "H4/1"), ":6: no note H4"},
        {OneTrack("organ", "C4/2~ D4/2"), "a tie must go on to the same notes"},
        {OneTrack("organ", "[C4 E4]/1"), "track t has 1 voices for a chord of 2"},
        {OneTrack("organ", "C9/1"), "no note C9"},
        {OneTrack("organ", "C4/1", "shine=1"), "voice organ has no setting shine"},
        {OneTrack("organ", "C4/1", "bright=7"), "bright must lie in 0 to 1"},
        {OneTrack("kazoo", "C4/1"), "no voice kazoo"},
        {OneTrack("organ", "% C4/1"), "% stands for a whole bar"},
        {"title t\ninstrument i organ\ntrack t i\nsection A\n  t C4/1\n", "the score has no form"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(PathOf("music.xm"));
        const ProgramRun run = Make(c.score);
        EXPECT_EQ(run.code, 1) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(PathOf("music.xm"))) << c.says;
    }
}

// The preview is the music as the game plays it, once through and on past its turn.
TEST_F(Musgen, ThePreviewPlaysOnceThroughAndTenSecondsMore)
{
    const ProgramRun run = Make(OneTrack("organ", "C4/1"), {"--wav", PathOf("preview.wav")});
    ASSERT_EQ(run.code, 0) << run.err;
    std::ifstream file(PathOf("preview.wav"), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<float> stereo = test_sounds::DecodeFloat(bytes);
    EXPECT_NEAR(double(stereo.size() / 2) / 44100.0, 4.0 + 10.0, 0.05);
}

} // namespace
