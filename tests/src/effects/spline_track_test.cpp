/*
 * Checks SSplineTrack, a one-dimensional track of keyed values whose form is made by a
 * TrackBuilder, and STransformPath, which gives a point by the fraction of its length walked. Most
 * tests run with both kBuilders entries, linear and cubic, so the shared rules hold for either.
 * Two keys give a straight line extended past both ends, fewer give a constant, keys at one time
 * jump to the later value, and a value does not depend on earlier evaluations. The cubic builder
 * gets its own smoothness checks at the keys, and the path tests cover even speed and paths with
 * no length.
 */
#include "effects/spline_track.h"
#include "effects/transform_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ovra;

namespace {

struct Builder {
    const char* name;
    TrackBuilder build;
};
// Tests that loop over this table run once per builder; the name labels failures.
const Builder kBuilders[] = {{"linear", BuildLinearTrack}, {"cubic", BuildCubicTrack}};

// Returned by value, so each call gives a new track with no evaluation history.
SSplineTrack MakeTrack(const std::vector<float>& t, const std::vector<float>& y,
                       TrackBuilder builder)
{
    SSplineTrack track;
    track.Set(t, y, builder);
    return track;
}

TEST(SplineTrack, TwoKeysAreTheStraightLineThroughThemWithEitherBuilder)
{
    for (const Builder& b : kBuilders) {
        SSplineTrack track = MakeTrack({1, 3}, {10, 20}, b.build);
        for (float t : {-1.0f, 1.0f, 2.0f, 2.5f, 3.0f, 5.0f})
            EXPECT_FLOAT_EQ(track.Evaluate(t), 10 + 5 * (t - 1)) << b.name << " at " << t;
    }
}

TEST(SplineTrack, FewerThanTwoKeysGiveAConstant)
{
    SSplineTrack track;
    // A track with no keys reads 0.
    EXPECT_EQ(track.Evaluate(0.5f), 0.0f);
    track.Set({0.3f}, {7}, BuildCubicTrack);
    // One key holds its value at every time.
    EXPECT_EQ(track.Evaluate(-10), 7.0f);
    EXPECT_EQ(track.Evaluate(10), 7.0f);
    track.Set({}, {}, BuildCubicTrack);
    EXPECT_EQ(track.Evaluate(0), 7.0f) << "no keys keep the last constant";
    track.Set({0, 1}, {0, 1}, BuildCubicTrack);
    track.Set({}, {}, BuildCubicTrack);
    EXPECT_EQ(track.Evaluate(0.5f), 7.0f) << "a built form is dropped";
}

// Numeric derivatives of a track on either side of a time.
struct Sides {
    float left, right;
};
// Backward and forward difference quotients; at a smooth key they agree.
Sides Slopes(SSplineTrack& track, float t, float e)
{
    return {(track.Evaluate(t) - track.Evaluate(t - e)) / e,
            (track.Evaluate(t + e) - track.Evaluate(t)) / e};
}
// Second differences one step before and one step after t, so each samples only one side of t,
// touching t itself.
Sides Curvatures(SSplineTrack& track, float t, float e)
{
    const auto second = [&](float at) {
        return (track.Evaluate(at + e) - 2 * track.Evaluate(at) + track.Evaluate(at - e)) / (e * e);
    };
    return {second(t - e), second(t + e)};
}

TEST(SplineTrack, CubicTrackPassesTheKeysSmoothlyWithQuadraticEnds)
{
    const std::vector<float> t{0, 1, 3, 4, 7}, y{0, 2, -1, 5, 5};
    SSplineTrack track = MakeTrack(t, y, BuildCubicTrack);
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_NEAR(track.Evaluate(t[i]), y[i], 1e-4f) << "key " << i;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        const Sides slope = Slopes(track, t[i], 1e-2f);
        EXPECT_NEAR(slope.left, slope.right, 0.15f) << "slope at key " << i;
        const Sides curvature = Curvatures(track, t[i], 0.01f);
        EXPECT_NEAR(curvature.left, curvature.right, 0.3f) << "curvature at key " << i;
    }
    // The end pieces have no cubic term: their curvature is the same all along.
    const Sides first = Curvatures(track, 0.5f, 0.2f);
    EXPECT_NEAR(first.left, first.right, 1e-2f);
    // At 5.0 and 6.0, both in the last piece, 4 to 7.
    const Sides last = Curvatures(track, 5.5f, 0.5f);
    EXPECT_NEAR(last.left, last.right, 1e-2f);
    // At 1.7 and 2.3, both in the piece 1 to 3, they differ, so that piece has a cubic term.
    EXPECT_GT(std::fabs(Curvatures(track, 2.0f, 0.3f).left -
                        Curvatures(track, 2.0f, 0.3f).right),
              0.1f)
        << "an inner piece does bend";
}

TEST(SplineTrack, KeysAtOneTimeJumpToTheLaterValueAndStayFinite)
{
    struct Case {
        std::vector<float> t, y;
        float at;
        float expected;
    };
    // First three cases: keys 1 and 5 share t = 0.5, where the later 5 wins. Before it the piece
    // runs 0 to 1, so 0.25 gives 0.5; after it the piece runs 5 to 6, so 0.75 gives 5.5.
    const Case cases[] = {
        {{0, 0.5f, 0.5f, 1}, {0, 1, 5, 6}, 0.5f, 5},
        {{0, 0.5f, 0.5f, 1}, {0, 1, 5, 6}, 0.25f, 0.5f},
        {{0, 0.5f, 0.5f, 1}, {0, 1, 5, 6}, 0.75f, 5.5f},
        {{0, 0, 1}, {3, 4, 6}, 0, 4},
        {{0, 0, 1}, {3, 4, 6}, 1, 6},
        {{0, 1, 1}, {3, 4, 6}, 1, 6},
        {{0, 1, 1}, {3, 4, 6}, 2, 6},
        {{2, 2}, {1, 9}, 2, 9},
    };
    for (const Builder& b : kBuilders)
        for (const Case& c : cases) {
            SSplineTrack track = MakeTrack(c.t, c.y, b.build);
            EXPECT_NEAR(track.Evaluate(c.at), c.expected, 1e-5f) << b.name << " at " << c.at;
            // Zero-length pieces give no infinity or NaN anywhere from -1 to 3.
            for (float at = -1; at <= 3; at += 0.125f)
                EXPECT_TRUE(std::isfinite(track.Evaluate(at))) << b.name << " at " << at;
        }
}

TEST(SplineTrack, ValuesDoNotDependOnTheOrderOfEvaluation)
{
    const std::vector<float> t{0, 0.1f, 0.25f, 0.3f, 0.5f, 0.55f, 0.7f, 0.8f, 0.95f, 1};
    const std::vector<float> y{0, 3, -2, 4, 4, 1, 0, 7, 2, 5};
    const float times[] = {0.0f,  0.02f, 0.04f, 0.12f, 0.3f,  0.29f, 0.24f, 0.9f, 0.05f,
                           1.2f,  0.99f, -0.3f, 0.5f,  0.55f, 0.54f, 0.8f,  0.7f, 0.1f};
    for (const Builder& b : kBuilders) {
        // walked is evaluated at the listed times out of order, forwards and backwards. A fresh
        // track per time gives the value without history, and the two must be exactly equal.
        SSplineTrack walked = MakeTrack(t, y, b.build);
        for (float at : times) {
            SSplineTrack fresh = MakeTrack(t, y, b.build);
            EXPECT_EQ(walked.Evaluate(at), fresh.Evaluate(at)) << b.name << " at " << at;
        }
    }
}

core::point PathPoint(const std::vector<core::point>& points, float walk,
                      TrackBuilder builder = BuildCubicTrack)
{
    STransformPath path;
    path.SetPoints(points, builder, 0.05f);
    return path.PointAt(walk);
}

TEST(TransformPath, WalkIsAFractionOfTheLengthWhateverThePointSpacing)
{
    struct Case {
        std::vector<core::point> points;
        float walk;
        core::point expected;
    };
    // Walk is taken along the length. On 0, 10, 100, half is 50 though the middle point is at 10,
    // and repeated points add no length. A path 10 + 90 = 100 long puts a quarter from (20, 20) at
    // (20, 45). Past 1 or below 0 the end direction continues, so 1.5 of (30, 40) is (45, 60).
    const Case cases[] = {
        {{{0, 0}, {10, 0}, {100, 0}}, 0.5f, {50, 0}},
        {{{0, 0}, {0, 0}, {10, 0}, {10, 0}, {100, 0}}, 0.5f, {50, 0}},
        {{{20, 20}, {20, 30}, {20, 120}}, 0.25f, {20, 45}},
        {{{0, 0}, {30, 40}}, 0.0f, {0, 0}},
        {{{0, 0}, {30, 40}}, 1.0f, {30, 40}},
        {{{0, 0}, {30, 40}}, 1.5f, {45, 60}},
        {{{0, 0}, {30, 40}}, -1.0f, {-30, -40}},
    };
    for (const Builder& b : kBuilders)
        for (const Case& c : cases) {
            const core::point p = PathPoint(c.points, c.walk, b.build);
            EXPECT_NEAR(p.x, c.expected.x, 0.2f) << b.name << " walk " << c.walk;
            EXPECT_NEAR(p.y, c.expected.y, 0.2f) << b.name << " walk " << c.walk;
        }
}

TEST(TransformPath, CurvedPathIsWalkedAtEvenSpeedFromEndToEnd)
{
    // Points close together at one end and far apart at the other.
    const std::vector<core::point> points{{0, 0}, {20, 30}, {50, 40}, {200, 150}, {400, 0}};
    STransformPath path;
    path.SetPoints(points, BuildCubicTrack, 0.05f);
    // The ends map to the first and last points within half a unit.
    const core::point start = path.PointAt(0), end = path.PointAt(1);
    EXPECT_NEAR(start.x, 0, 0.5f);
    EXPECT_NEAR(start.y, 0, 0.5f);
    EXPECT_NEAR(end.x, 400, 0.5f);
    EXPECT_NEAR(end.y, 0, 0.5f);

    constexpr int steps = 40;
    // Even speed: each of 40 equal walk steps should cover about a fortieth of the length, within
    // 8 percent.
    const float expected = path.GetLength() / steps;
    core::point previous = start;
    for (int i = 1; i <= steps; ++i) {
        const core::point p = path.PointAt(static_cast<float>(i) / steps);
        EXPECT_NEAR(p.Distance(previous), expected, expected * 0.08f) << "step " << i;
        previous = p;
    }
}

TEST(TransformPath, DegeneratePathsStayAtTheirPoint)
{
    STransformPath path;
    // With no points set, the path sits at (0, 0).
    EXPECT_EQ(path.PointAt(0.7f), core::point(0, 0)) << "default path";
    path.SetPoints({{5, 6}, {5, 6}, {5, 6}}, BuildCubicTrack, 0.05f);
    for (float walk : {-1.0f, 0.0f, 0.5f, 2.0f})
        EXPECT_EQ(path.PointAt(walk), core::point(5, 6)) << walk;
    // Identical points give no length, and any walk, even outside 0 to 1, gives that point.
    EXPECT_EQ(path.GetLength(), 0.0f);
    path.SetPoints({}, BuildLinearTrack, 0.05f);
    EXPECT_EQ(path.PointAt(1), core::point(5, 6)) << "an empty list changes nothing";
}

} // namespace
