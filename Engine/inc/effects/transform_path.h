#pragma once

#include "core/geometry.h"
#include "effects/spline_track.h"

#include <vector>

namespace ovra {

// A path through points, walked at even speed: x and y are tracks over the chord length, and
// an arc table maps arc length back to the chord parameter, so a walk fraction from 0 to 1
// covers equal distances in equal steps whatever the spacing of the points.
struct STransformPath {
    // One point at (0, 0), cubic.
    STransformPath();

    // Sets and builds the path; an empty list changes nothing. The tolerance is how unevenly
    // one piece of the arc table may sample the curve; it is never below 0.001.
    void SetPoints(const std::vector<core::point>& points, TrackBuilder builder, float tolerance);
    // The point at the fraction walk of the arc length; outside 0..1 the end pieces extrapolate.
    core::point PointAt(float walk);

    float GetLength() const { return _length; }

private:
    // One piece of the map from arc length s to chord parameter u = slope * s + offset.
    struct SArcPiece {
        float _s_start;
        float _slope;
        float _offset;
    };

    void Build();
    void BuildArcTable(float chord_length);

    std::vector<core::point> _points;
    TrackBuilder _track_builder = BuildCubicTrack;
    float _tolerance = 0.05f;
    std::vector<SArcPiece> _arc_table;
    SSplineTrack _x;
    SSplineTrack _y;
    float _length = 0.0f;
    int _arc_index = 0;
};

} // namespace ovra
