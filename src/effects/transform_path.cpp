#include "effects/transform_path.h"

#include "effects/interval_search.h"

#include <algorithm>
#include <cmath>

namespace ovra {

namespace {

constexpr float kDefaultTolerance = 0.05f;
constexpr float kMinimumTolerance = 0.001f;
// Beyond about eight million pixels the sampling step grows, so that the build always ends
// (a float u stops moving when the step falls below its precision).
constexpr float kMaximumArcSamples = 1 << 20;

} // namespace

STransformPath::STransformPath() : _points{core::point()}, _tolerance(kDefaultTolerance)
{
    Build();
}

void STransformPath::SetPoints(const std::vector<core::point>& points, TrackBuilder builder,
                               float tolerance)
{
    if (points.empty())
        return;
    _points = points;
    _track_builder = builder;
    _tolerance = tolerance > kMinimumTolerance ? tolerance : kMinimumTolerance;
    Build();
}

void STransformPath::Build()
{
    std::vector<float> u, x, y;
    float chord_length = 0.0f;
    for (size_t i = 0; i < _points.size(); ++i) {
        const core::point& p = _points[i];
        if (i > 0) {
            if (p == _points[i - 1])
                continue;
            chord_length += p.Distance(_points[i - 1]);
        }
        u.push_back(chord_length);
        x.push_back(p.x);
        y.push_back(p.y);
    }
    _arc_table.clear();
    _arc_index = 0;
    _length = 0.0f;
    if (!(chord_length > 0.0f && std::isfinite(chord_length))) {
        // A single point, or points too far out to measure: the path stays at its first point.
        _x.Set({0.0f}, {x[0]}, _track_builder);
        _y.Set({0.0f}, {y[0]}, _track_builder);
        return;
    }
    _x.Set(u, x, _track_builder);
    _y.Set(u, y, _track_builder);
    BuildArcTable(chord_length);
}

void STransformPath::BuildArcTable(float chord_length)
{
    const float step =
        std::max(std::clamp(chord_length / 100, 2.0f, 8.0f), chord_length / kMaximumArcSamples);
    const auto append = [this](float s_run, float u_run, float s_end, float u_end) {
        const float slope = s_end > s_run ? (u_end - u_run) / (s_end - s_run) : 0.0f;
        _arc_table.push_back({s_run, slope, u_run - s_run * slope});
    };

    // Runs of samples whose step lengths stay within the tolerance of each other share one
    // straight map from arc length to chord parameter.
    float u = 0.0f, s = 0.0f, u_run = 0.0f, s_run = 0.0f, d = 0.0f;
    float shortest = 0.0f, longest = 0.0f;
    bool has_range = false;
    core::point previous(_x.Evaluate(0.0f), _y.Evaluate(0.0f));
    do {
        const float u_next = u + step;
        const core::point p(_x.Evaluate(u_next), _y.Evaluate(u_next));
        d = p.Distance(previous);
        shortest = has_range ? std::min(shortest, d) : d;
        longest = has_range ? std::max(longest, d) : d;
        has_range = true;
        if ((longest - shortest) * 2 / (longest + shortest) > _tolerance && s > s_run) {
            append(s_run, u_run, s, u);
            u_run = u, s_run = s;
            shortest = longest = d;
        }
        u = u_next, s += d, previous = p;
    } while (u < chord_length);
    // The last step overshoots the end; it counts in proportion.
    _length = s - d * (u - chord_length) / step;
    append(s_run, u_run, _length, chord_length);
}

core::point STransformPath::PointAt(float walk)
{
    if (_arc_table.empty())
        return {_x.Evaluate(0.0f), _y.Evaluate(0.0f)};
    const float s = _length * walk;
    _arc_index = effects_impl::find_interval(static_cast<int>(_arc_table.size()), _arc_index, s,
                                             [this](int i) { return _arc_table[i]._s_start; });
    const SArcPiece& piece = _arc_table[_arc_index];
    const float u = piece._slope * s + piece._offset;
    return {_x.Evaluate(u), _y.Evaluate(u)};
}

} // namespace ovra
