/*
 * Drives Emitter through its public controls and checks particle counts, timing and particle state
 * against worked numbers. Most tests build a one-type effect through single, call update or
 * advance, and read the particles of the first sub-emitter's first type. Parameterized suites
 * cover births from burst, rate and max, lifetimes, fixed-step advancing, and colour, frame and
 * size over life. Plain tests cover looping, one-shot ends, interruption, stop and restart, start
 * points, duplicates, random modes, moving and turning, and the corner order of a Particle.
 */
#include "effect_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace particles {
namespace {

using test::effect_document;
using test::load_emitter;
using test::single_type_effect;

// Opens a one-type effect and loads its emitter fx, with the seed defaulting to 7.
Emitter single(const std::string& emitter_attributes, const std::string& type_attributes,
               const std::string& type_children = "", uint32_t seed = 7)
{
    return load_emitter(single_type_effect(emitter_attributes, type_attributes, type_children), "fx", seed);
}

// Only the first particle type of the first sub-emitter; a single-type effect has just that one.
std::span<const Particle> particles_of(const Emitter& emitter)
{
    return emitter.sub_emitter(0).type(0).particles();
}

// Counts after each of a run of equal updates.
std::vector<std::size_t> counts_over(Emitter& emitter, float step, int updates)
{
    std::vector<std::size_t> counts;
    for (int i = 0; i < updates; ++i) {
        emitter.update(step);
        counts.push_back(emitter.particle_count());
    }
    return counts;
}

// An ended emitter stays ended until a restart, which plays it afresh.
void expect_ended_until_restart(Emitter& emitter, float step, std::size_t first_count)
{
    EXPECT_FALSE(emitter.in_interval());
    EXPECT_FALSE(emitter.update(step)) << "an ended emitter stays ended";
    emitter.restart();
    EXPECT_TRUE(emitter.in_interval());
    EXPECT_FALSE(emitter.is_interrupted());
    EXPECT_TRUE(emitter.update(step));
    // A restart plays afresh, so its first update gives the same count as the run's first update,
    // for example 2 births from rate 100 over 20 ms.
    EXPECT_EQ(emitter.particle_count(), first_count);
}

// Particle type attributes, the update length in ms and the expected live count after each of four
// updates.
struct BirthCase {
    const char* type_attributes;
    float step;
    std::vector<std::size_t> counts;
};

class Births : public ::testing::TestWithParam<BirthCase> {};

TEST_P(Births, FollowBurstAndRate)
{
    // A 10000 ms life keeps every particle alive over the four updates, so counts only grow or hit
    // the cap.
    Emitter emitter = single("duration=\"10000\"", GetParam().type_attributes, "<Life min=\"10000\"/>");
    EXPECT_EQ(counts_over(emitter, GetParam().step, 4), GetParam().counts);
}

// Rate is per second and fractions carry over. Rate 30 over 50 ms gives 1.5 per update, so the
// totals 1.5, 3, 4.5 and 6 round down to counts 1, 3, 4 and 6. Burst fires once at the start and
// max caps the live count. A burst at the int limit plus 33 births per 33 ms update holds at 500
// throughout.
INSTANTIATE_TEST_SUITE_P(Cases, Births,
                         ::testing::Values(BirthCase{"burst=\"20\"", 10.0f, {20, 20, 20, 20}},
                                           BirthCase{"burst=\"20\" max=\"12\"", 10.0f, {12, 12, 12, 12}},
                                           BirthCase{"rate=\"100\"", 10.0f, {1, 2, 3, 4}},
                                           BirthCase{"rate=\"30\"", 50.0f, {1, 3, 4, 6}},
                                           BirthCase{"rate=\"100\" burst=\"5\" max=\"8\"", 10.0f, {6, 7, 8, 8}},
                                           BirthCase{"burst=\"2147483647\" rate=\"1000\"", 33.0f, {500, 500, 500, 500}}));

// A particle life in ms, the update length and the expected count after each of five updates of a
// 5-particle burst.
struct LifeCase {
    float life;
    float step;
    std::vector<std::size_t> counts;
};

class Lifetimes : public ::testing::TestWithParam<LifeCase> {};

TEST_P(Lifetimes, ParticlesDieWhenTheirAgeReachesTheirLife)
{
    const std::string life = "<Life min=\"" + std::to_string(GetParam().life) + "\"/>";
    Emitter emitter = single("duration=\"10000\"", "burst=\"5\"", life);
    EXPECT_EQ(counts_over(emitter, GetParam().step, 5), GetParam().counts);
}

// A particle has age 0 after the update that births it, so at 25 ms per update its ages run 0, 25,
// 50, 75, 100. A 100 ms life ends at the fifth update, 60 at the fourth and 10 at the second.
INSTANTIATE_TEST_SUITE_P(Cases, Lifetimes,
                         ::testing::Values(LifeCase{100.0f, 25.0f, {5, 5, 5, 5, 0}},
                                           LifeCase{60.0f, 25.0f, {5, 5, 5, 0, 0}},
                                           LifeCase{10.0f, 25.0f, {5, 0, 0, 0, 0}}));

TEST(Emitter, LifetimesSpreadOverTheirRange)
{
    // 200 lives drawn between 100 and 300 must stay in [100, 300) and reach within 20 of each end,
    // so the draws cover the whole range.
    Emitter emitter = single("duration=\"10000\"", "burst=\"200\"", "<Life min=\"100\" max=\"300\"/>");
    emitter.update(1.0f);
    float shortest = 1e9f, longest = 0.0f;
    for (const Particle& p : particles_of(emitter)) {
        shortest = std::min(shortest, p.life);
        longest = std::max(longest, p.life);
    }
    EXPECT_GE(shortest, 100.0f);
    EXPECT_LT(longest, 300.0f);
    EXPECT_LT(shortest, 120.0f);
    EXPECT_GT(longest, 280.0f);
}

TEST(Emitter, AOneShotEndsWhenItsTimelineAndItsParticlesAreOver)
{
    // With a 120 ms life the ages run 0, 50, 100, 150. The third update still has 3 particles
    // although time stopped at the 100 ms duration; the fourth kills them and reports the end.
    Emitter emitter = single("duration=\"100\" loop=\"0\"", "burst=\"3\"", "<Life min=\"120\"/>");
    EXPECT_TRUE(emitter.update(50.0f));
    EXPECT_TRUE(emitter.update(50.0f)) << "the timeline is over but the particles still live";
    EXPECT_EQ(emitter.time(), 100.0);
    EXPECT_TRUE(emitter.update(50.0f));
    EXPECT_EQ(emitter.particle_count(), 3u) << "no new burst after the end";
    EXPECT_FALSE(emitter.update(50.0f));
    expect_ended_until_restart(emitter, 50.0f, 3);
}

TEST(Emitter, ALoopingEmitterStartsItsTimelineAgain)
{
    // A burst with a 40 ms life is gone one update after its birth. Reaching 100 ms restarts the
    // timeline, so a new burst of 3 comes every second update.
    Emitter emitter = single("duration=\"100\"", "burst=\"3\"", "<Life min=\"40\"/>");
    EXPECT_EQ(counts_over(emitter, 50.0f, 4), (std::vector<std::size_t>{3, 0, 3, 0}));
    EXPECT_TRUE(emitter.update(50.0f));
    EXPECT_TRUE(emitter.in_interval());

    // With looping off, the update that crosses the end with no particles left returns false.
    emitter.set_loop(false);
    EXPECT_FALSE(emitter.update(60.0f)) << "looping switched off: the next end is final";
}

TEST(Emitter, OneLongUpdateRunsEveryCycleItCrosses)
{
    Emitter emitter = single("duration=\"100\"", "burst=\"2\"", "<Life min=\"1000\"/>");
    emitter.update(350.0f); // bursts at 0, 100, 200 and 300
    // Every crossed cycle's burst lives 1000 ms, so 4 bursts of 2 give 8, and 350 ms wraps to 50
    // ms into the fourth cycle.
    EXPECT_EQ(emitter.particle_count(), 8u);
    EXPECT_EQ(emitter.time(), 50.0);
}

TEST(Emitter, AnInterruptedEmitterLetsItsParticlesFinishThenEnds)
{
    // Rate 100 gives 2 births per 20 ms update and each particle lives 40 ms, so after two updates
    // the 4 particles are aged 20 and 0.
    Emitter emitter = single("duration=\"1000\"", "rate=\"100\"", "<Life min=\"40\"/>");
    emitter.update(20.0f);
    emitter.update(20.0f);
    ASSERT_EQ(emitter.particle_count(), 4u);
    emitter.set_interrupt(true);
    EXPECT_TRUE(emitter.update(20.0f));
    EXPECT_EQ(emitter.particle_count(), 2u) << "the older two died, none was born";
    // The last two reach 40 ms here, and with no births the emitter ends.
    EXPECT_FALSE(emitter.update(20.0f));
    expect_ended_until_restart(emitter, 20.0f, 2);
}

TEST(Emitter, ClearingAnInterruptionResumesBirths)
{
    // Births stop while interrupted and the paused 20 ms is not made up: 2 before, 0 during and 2
    // after give 4, not 6.
    Emitter emitter = single("duration=\"1000\"", "rate=\"100\"", "<Life min=\"1000\"/>");
    emitter.update(20.0f);
    emitter.set_interrupt(true);
    emitter.update(20.0f);
    emitter.set_interrupt(false);
    emitter.update(20.0f);
    EXPECT_EQ(emitter.particle_count(), 4u);
}

TEST(Emitter, StopHoldsTheEmitterRewoundUntilRestarted)
{
    Emitter emitter = single("duration=\"1000\"", "burst=\"4\"");
    emitter.update(30.0f);
    // stop drops every particle and rewinds to 0; neither update nor advance moves it again until
    // restart.
    emitter.stop();
    EXPECT_TRUE(emitter.is_stopped());
    EXPECT_FALSE(emitter.in_interval());
    EXPECT_EQ(emitter.particle_count(), 0u);
    EXPECT_FALSE(emitter.update(30.0f));
    EXPECT_FALSE(emitter.advance(100.0f, 3));
    EXPECT_EQ(emitter.time(), 0.0);
    emitter.restart();
    EXPECT_TRUE(emitter.update(30.0f));
    EXPECT_EQ(emitter.particle_count(), 4u);
}

TEST(Emitter, SubEmittersShowOnlyWithinTheirWindowOrWhileTheirParticlesLive)
{
    Emitter emitter = load_emitter(effect_document(R"(
        <Emitter name="fx" duration="1000">
          <SubEmitter start="100" end="200"><ParticleType burst="1"><Life min="150"/></ParticleType></SubEmitter>
        </Emitter>)"),
                                   "fx", 1);
    const SubEmitter& sub = emitter.sub_emitter(0);
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i) {
        emitter.update(100.0f);
        // The sub-emitter's own in_interval, read after each 100 ms update at times 100 to 600.
        shown.push_back(sub.in_interval());
    }
    // At 100 the window is open, at 200 it has closed on a particle born at its start, which
    // lives until 350.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false}));
}

// Frame length in ms given to each advance, the cap on whole steps per call and the emitter time
// expected after each call.
struct StepCase {
    float frame;
    int max_steps;
    std::vector<double> times;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, AdvanceTakesWholeStepsUpToTheCap)
{
    Emitter emitter = single("duration=\"100000\" step=\"33\"", "rate=\"10\"");
    std::vector<double> times;
    for (std::size_t i = 0; i < GetParam().times.size(); ++i) {
        emitter.advance(GetParam().frame, GetParam().max_steps);
        times.push_back(emitter.time());
    }
    EXPECT_EQ(times, GetParam().times);
}

// Each advance adds its frame to the gathered time and takes as many whole 33 ms steps as fit, up
// to max_steps. Whole steps beyond the cap are dropped and the remainder below one step carries
// over. With frame 100 and cap 2, three steps fit, two are taken and 1 ms carries.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedSteps,
    ::testing::Values(StepCase{20.0f, 1, {0, 33, 33, 66, 99, 99}}, // gathered 20, 40, 27, 47, 34, 21
                      StepCase{50.0f, 5, {33, 99, 132, 198}}, // gathered 50, 67, 51, 68
                      StepCase{50.0f, 1, {33, 66, 99, 132}}, // the second whole step of 67 is dropped
                      StepCase{100.0f, 2, {66, 132, 198, 264}}, // a third step is dropped each time
                      StepCase{10.0f, 4, {0, 0, 0, 33}}));

TEST(Emitter, TimesThatAreNotAPositiveNumberChangeNothing)
{
    const float bad[] = {0.0f, -5.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (const bool interpolation : {false, true}) {
        Emitter emitter = single("duration=\"100\" step=\"10\"", "rate=\"100\"");
        emitter.set_interpolation(interpolation);
        emitter.update(10.0f);
        for (const float ms : bad) {
            // Each bad time still reports the emitter as running, but moves no time, births
            // nothing and adds nothing to the gathered time, with or without interpolation.
            EXPECT_TRUE(emitter.update(ms)) << ms;
            EXPECT_TRUE(emitter.advance(ms, 3)) << ms;
        }
        // Only the first 10 ms update counts: time 10 and the one particle that rate 100 gives
        // over 10 ms.
        EXPECT_EQ(emitter.time(), 10.0);
        EXPECT_EQ(emitter.particle_count(), 1u);
        emitter.advance(10.0f, 3);
        EXPECT_EQ(emitter.time(), 20.0) << "nothing was gathered from them";
    }
}

TEST(Emitter, InterpolationAdvancesByTheTimeGiven)
{
    Emitter emitter = single("duration=\"100000\" step=\"33\" interpolation=\"1\"", "rate=\"10\"");
    // With interpolation on, advance moves time by exactly the frame given, 20 then 5, without
    // gathering whole steps.
    emitter.advance(20.0f, 1);
    emitter.advance(5.0f, 1);
    EXPECT_EQ(emitter.time(), 25.0);
    emitter.set_interpolation(false);
    // With it off, 20 ms is less than one 33 ms step, so time stays at 25.
    emitter.advance(20.0f, 1);
    EXPECT_EQ(emitter.time(), 25.0);
}

TEST(Emitter, StartPointWarmsUpAsIfPlayedFromTheBeginning)
{
    const std::string xml = single_type_effect("duration=\"1000\" start_at=\"200\" step=\"50\"",
                                               "rate=\"40\"", "<Speed min=\"10\" max=\"90\"/><Direction spread=\"360\"/>");
    // Rate 40 over 50 ms steps gives 2 births per step, so warming to 200 ms yields 8 particles.
    // The same seed played by four 50 ms updates must put all 8 in the same places.
    Emitter warmed = load_emitter(xml, "fx", 11);
    Emitter played = load_emitter(xml, "fx", 11);
    ASSERT_TRUE(warmed.has_start_point());
    warmed.rewind_to_start_point();
    for (int i = 0; i < 4; ++i)
        played.update(50.0f);
    EXPECT_EQ(warmed.time(), 200.0);
    ASSERT_EQ(warmed.particle_count(), 8u);
    ASSERT_EQ(played.particle_count(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(particles_of(warmed)[i].position, particles_of(played)[i].position) << i;

    // An emitter without start_at has no start point.
    EXPECT_FALSE(single("", "rate=\"1\"").has_start_point());
}

// A late start point with a tiny step and many long-lived particles would take minutes to
// warm up step by step; the warm-up stops at its work bound with the particles it has.
TEST(Emitter, AWarmUpIsBoundedInWork)
{
    Emitter emitter = load_emitter(
        R"(<ParticleEffects version="1"><Emitter name="slow" duration="600000" start_at="600000" step="1">)"
        R"(<SubEmitter><ParticleType max="65536" burst="65536"><Life min="600000"/></ParticleType>)"
        R"(</SubEmitter></Emitter></ParticleEffects>)",
        "slow", 3);
    emitter.rewind_to_start_point();
    // The full burst of 65536 is there although time stopped well short of the 600000 ms start
    // point.
    EXPECT_EQ(emitter.particle_count(), 65536u);
    EXPECT_GT(emitter.time(), 0.0);
    EXPECT_LT(emitter.time(), 1000.0);
    EXPECT_TRUE(emitter.update(1.0f)) << "playing goes on from there";
}

// Positions of the single type's particles in stored order, for comparing runs.
std::vector<Vec2> positions(const Emitter& emitter)
{
    std::vector<Vec2> out;
    for (const Particle& p : particles_of(emitter))
        out.push_back(p.position);
    return out;
}

// One-type effect shared by several tests: 100 births per second, 1000 ms lives, speeds of 20 to
// 80 and a 180 degree spread.
const std::string spray = single_type_effect(
    "duration=\"1000\"", "rate=\"100\"", "<Life min=\"1000\"/><Speed min=\"20\" max=\"80\"/><Direction spread=\"180\"/>");

TEST(Emitter, ADuplicateIsRewoundAndKeepsTheSettings)
{
    Emitter source = load_emitter(spray, "fx", 3);
    source.set_position({40.0f, 50.0f});
    source.set_direction(90.0f);
    source.set_scale(2.0f);
    source.set_loop(false);
    source.set_position_mode(TransformMode::WholeEffect);
    source.sub_emitter(0).type(0).set_texture_id(17);
    // 100 ms at rate 100 gives the source 10 particles, which the copy does not take.
    source.update(100.0f);

    const Emitter copy = source.duplicate(4);
    EXPECT_EQ(copy.particle_count(), 0u);
    EXPECT_EQ(copy.time(), 0.0);
    EXPECT_EQ(copy.position(), (Vec2{40.0f, 50.0f}));
    EXPECT_EQ(copy.direction(), 90.0f);
    EXPECT_EQ(copy.scale(), 2.0f);
    EXPECT_FALSE(copy.loops());
    EXPECT_EQ(copy.position_mode(), TransformMode::WholeEffect);
    EXPECT_EQ(copy.sub_emitter(0).type(0).texture_id(), 17);
    EXPECT_EQ(source.particle_count(), 10u);
}

TEST(Emitter, DuplicatesPlayIndependentlyOfTheirSource)
{
    Emitter source = load_emitter(spray, "fx", 3);
    // Seed 3 matches the source's own seed and seed 4 does not.
    Emitter twin = source.duplicate(3);
    Emitter other = source.duplicate(4);
    for (int i = 0; i < 5; ++i) {
        source.update(30.0f);
        twin.update(30.0f);
        other.update(30.0f);
    }
    EXPECT_EQ(positions(twin), positions(source)) << "the same seed plays the same";
    EXPECT_NE(positions(other), positions(source)) << "another seed plays differently";

    // Playing, moving, changing the mode of and stopping the twin must leave the source's
    // particles untouched and the source still running.
    const std::vector<Vec2> before = positions(source);
    twin.update(30.0f);
    twin.set_position_mode(TransformMode::WholeEffect);
    twin.set_position({500.0f, 0.0f});
    twin.stop();
    EXPECT_EQ(positions(source), before);
    EXPECT_TRUE(source.update(30.0f));
}

TEST(Emitter, RepeatModeReplaysTheSameRunAfterARestart)
{
    // Under Repeat a restart replays the same random draws, so the positions after two 50 ms
    // updates repeat; under Continue the draws go on and the positions differ.
    for (RandomMode mode : {RandomMode::Repeat, RandomMode::Continue}) {
        Emitter emitter = load_emitter(spray, "fx", 9);
        emitter.set_random_mode(mode);
        emitter.restart();
        emitter.update(50.0f);
        emitter.update(50.0f);
        const std::vector<Vec2> first = positions(emitter);
        emitter.restart();
        emitter.update(50.0f);
        emitter.update(50.0f);
        EXPECT_EQ(positions(emitter) == first, mode == RandomMode::Repeat);
    }
}

TEST(Emitter, MovingTheEmitterMovesLiveParticlesOnlyAsAWhole)
{
    for (TransformMode mode : {TransformMode::NewParticles, TransformMode::WholeEffect}) {
        // Rate 20 per second adds one birth per 50 ms update on top of the single burst.
        Emitter emitter = single("duration=\"1000\"", "burst=\"1\" rate=\"20\"", "<Life min=\"1000\"/>");
        emitter.set_position({10.0f, 20.0f});
        emitter.update(50.0f);
        emitter.set_position_mode(mode);
        emitter.set_position({110.0f, 20.0f});
        const Vec2 old_one = particles_of(emitter)[0].position;
        // Under WholeEffect the 100 px move carries the live particle along; under NewParticles it
        // stays at 10, 20.
        EXPECT_EQ(old_one, mode == TransformMode::WholeEffect ? (Vec2{110.0f, 20.0f}) : (Vec2{10.0f, 20.0f}));
        emitter.update(50.0f);
        EXPECT_EQ(particles_of(emitter).back().position, (Vec2{110.0f, 20.0f})) << "births follow either way";
    }
}

TEST(Emitter, TurningAsAWholeTurnsLiveParticlesAboutTheEmitter)
{
    // At speed 100 per second, the particle is born with age 0 at the first 100 ms update and has
    // moved 10 px along +x after the second.
    Emitter emitter = single("duration=\"1000\"", "burst=\"1\"", "<Life min=\"1000\"/><Speed min=\"100\"/>");
    emitter.set_position({50.0f, 50.0f});
    emitter.update(100.0f);
    emitter.update(100.0f); // 10 px along +x
    const Particle& p = particles_of(emitter)[0];
    EXPECT_EQ(p.position, (Vec2{60.0f, 50.0f}));

    emitter.set_direction(30.0f);
    EXPECT_EQ(particles_of(emitter)[0].position, (Vec2{60.0f, 50.0f})) << "only new particles turn";
    // A whole-effect turn rotates live particles by the change in direction, 120 minus 30 = 90
    // degrees, about the emitter at 50, 50. The offset (10, 0) becomes (0, 10) and the velocity
    // (100, 0) becomes (0, 100).
    emitter.set_direction_mode(TransformMode::WholeEffect);
    emitter.set_direction(120.0f);
    EXPECT_NEAR(particles_of(emitter)[0].position.x, 50.0f, 1e-4f);
    EXPECT_NEAR(particles_of(emitter)[0].position.y, 60.0f, 1e-4f);
    EXPECT_NEAR(particles_of(emitter)[0].velocity.y, 100.0f, 1e-3f);
}

TEST(Emitter, BirthsFollowDirectionScaleAndSubEmitterOffset)
{
    Emitter emitter = load_emitter(effect_document(R"(
        <Emitter name="fx" duration="1000">
          <SubEmitter x="10"><ParticleType burst="1"><Speed min="100"/><Direction angle="0"/>
            <Frame image="a.png" width="8" height="4"/></ParticleType></SubEmitter>
        </Emitter>)"),
                                   "fx", 1);
    // The offset (10, 0) turned 90 degrees is (0, 10) and scaled by 2 is (0, 20), so the birth is
    // at 100, 120; speed 100 scaled by 2 runs along +y at 200.
    emitter.set_position({100.0f, 100.0f});
    emitter.set_direction(90.0f);
    emitter.set_scale(2.0f);
    emitter.update(10.0f);
    const Particle& p = particles_of(emitter)[0];
    EXPECT_NEAR(p.position.x, 100.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, 120.0f, 1e-4f) << "the offset turns and scales with the emitter";
    EXPECT_NEAR(p.velocity.y, 200.0f, 1e-3f);
    // Half of the 16 by 8 frame, unaffected by the emitter scale of 2.
    EXPECT_EQ(p.half_extent, (Vec2{8.0f, 4.0f}));
}

// Age in ms at which the first particle is read, with the colour, frame index and half extent
// expected then.
struct StyleCase {
    float age; // after updates of 25 ms from birth
    uint32_t argb;
    int frame;
    Vec2 half_extent;
};

class Style : public ::testing::TestWithParam<StyleCase> {};

TEST_P(Style, ColourFrameAndSizeFollowTheParticlesLife)
{
    Emitter emitter = single("duration=\"1000\"", "burst=\"1\" frames=\"life\"", R"(
        <Life min="100"/>
        <Size><Key t="0" value="1"/><Key t="1" value="3"/></Size>
        <Alpha><Key t="0" value="1"/><Key t="1" value="0"/></Alpha>
        <Color><Key t="0" rgb="FF0000"/><Key t="1" rgb="0000FF"/></Color>
        <Frame image="a.png" width="16" height="8"/>
        <Frame image="b.png" width="4" height="4"/>)");
    // The 1 ms update births the particle with age 0; each 25 ms update then adds to its age until
    // the case's age.
    emitter.update(1.0f);
    for (float age = 0.0f; age < GetParam().age; age += 25.0f)
        emitter.update(25.0f);
    const Particle& p = particles_of(emitter)[0];
    EXPECT_EQ(p.argb, GetParam().argb);
    EXPECT_EQ(p.frame, GetParam().frame);
    EXPECT_EQ(p.half_extent, GetParam().half_extent);
}

INSTANTIATE_TEST_SUITE_P(Cases, Style,
                         ::testing::Values(StyleCase{0.0f, 0xFFFF0000u, 0, {8.0f, 4.0f}},
                                           StyleCase{25.0f, 0xBFBF0040u, 0, {12.0f, 6.0f}},
                                           StyleCase{50.0f, 0x80800080u, 1, {4.0f, 4.0f}},
                                           StyleCase{75.0f, 0x404000BFu, 1, {5.0f, 5.0f}}));

// Keys near the float limit: values between them overflow a float, and far outside 0 to 1
// the channel holds at 0 or 255 rather than becoming undefined.
TEST(Emitter, AlphaKeysNearTheFloatLimitHoldAtTheEnds)
{
    Emitter emitter = single("duration=\"100000\" step=\"17\"", "burst=\"1\"", R"(
        <Life min="340" max="340"/>
        <Alpha><Key t="0" value="0"/><Key t="0.5" value="-3e38"/><Key t="1" value="3e38"/></Alpha>)");
    std::vector<uint32_t> alphas;
    // Nineteen 17 ms updates over a 340 ms life read ages 0 to 306, so t 0 to 0.9, crossing the
    // -3e38 key at t 0.5.
    for (int i = 0; i < 19; ++i) {
        emitter.update(17.0f);
        alphas.push_back(particles_of(emitter)[0].argb >> 24);
    }
    EXPECT_EQ(alphas.front(), 0u);
    EXPECT_EQ(alphas.back(), 255u);
    EXPECT_TRUE(std::all_of(alphas.begin(), alphas.end(), [](uint32_t a) { return a == 0 || a == 255; }));
}

TEST(Particle, CornersRunClockwiseFromTheLeftTopAndTurnWithTheParticle)
{
    Particle p;
    p.position = {100.0f, 50.0f};
    p.half_extent = {10.0f, 5.0f};
    // Corners run left top, right top, right bottom, left bottom: with half extent 10 by 5 around
    // 100, 50, x is 90 or 110 and y is 45 or 55.
    const auto straight = p.corners();
    EXPECT_EQ(straight[0], (Vec2{90.0f, 45.0f}));
    EXPECT_EQ(straight[1], (Vec2{110.0f, 45.0f}));
    EXPECT_EQ(straight[2], (Vec2{110.0f, 55.0f}));
    EXPECT_EQ(straight[3], (Vec2{90.0f, 55.0f}));

    // At 90 degrees each corner offset (x, y) becomes (-y, x): the left top offset (-10, -5)
    // becomes (5, -10), giving 105, 40.
    p.angle = 90.0f;
    const auto turned = p.corners();
    const Vec2 expected[] = {{105.0f, 40.0f}, {105.0f, 60.0f}, {95.0f, 60.0f}, {95.0f, 40.0f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(turned[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(turned[i].y, expected[i].y, 1e-4f) << i;
    }
}

} // namespace
} // namespace particles
