#pragma once

#include <vector>

namespace ovra {

// Writes the piecewise-cubic form of a track from key times (ascending) and values of equal
// count, at least two keys.
using TrackBuilder = void (*)(const std::vector<float>& times, const std::vector<float>& values,
                              std::vector<float>& form);

// Straight pieces between the keys.
void BuildLinearTrack(const std::vector<float>& times, const std::vector<float>& values,
                      std::vector<float>& form);
// A C2 cubic spline through the keys; its end pieces have no cubic term.
void BuildCubicTrack(const std::vector<float>& times, const std::vector<float>& values,
                     std::vector<float>& form);

// A one-dimensional keyed track. The form for n keys holds 5n - 1 floats: its length, the
// degree 3, n, the n key times, then c0..c3 of each piece; on piece i the value at t is
// c0 + s (c1 + s (c2 + s c3)) with s = t - t_i. Two keys at the same time make a jump: the
// track takes the later key's value from that time on.
struct SSplineTrack {
    // No keys keep the last constant value; one key is a constant track.
    void Set(const std::vector<float>& times, const std::vector<float>& values,
             TrackBuilder builder);
    // Outside the keys the end pieces extrapolate. Times that move a little between calls
    // reuse the piece found last.
    float Evaluate(float t);

private:
    void SelectPiece(int piece);

    std::vector<float> _form;
    float _value = 0.0f;
    int _breaks = 0;
    int _piece = 0;
    float _piece_start = 0.0f;
    int _coef_index = 0;
};

} // namespace ovra
