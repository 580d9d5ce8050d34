#include "effects/spline_track.h"

#include "core/float_utils.h"
#include "effects/interval_search.h"

#include <algorithm>

namespace ovra {

namespace {

constexpr int kHeader = 3; // length, degree, key count
constexpr int kCoefficients = 4;

// Sizes the form for the keys and writes its header and key times; returns the key count.
int start_form(const std::vector<float>& times, const std::vector<float>& values,
               std::vector<float>& form)
{
    const int n = static_cast<int>(std::min(times.size(), values.size()));
    form.assign(static_cast<size_t>(5 * n - 1), 0.0f);
    form[0] = static_cast<float>(5 * n - 1);
    form[1] = 3.0f;
    form[2] = static_cast<float>(n);
    std::copy_n(times.begin(), n, form.begin() + kHeader);
    return n;
}

float* piece_coefficients(std::vector<float>& form, int n, int piece)
{
    return form.data() + kHeader + n + kCoefficients * piece;
}

// A piece that does not move forward in time has no slope to speak of: it holds the later
// key's value, so a jump between two keys at one time never divides by zero.
bool is_jump(const std::vector<float>& times, int piece)
{
    return !(times[piece + 1] - times[piece] > 0.0f);
}

void write_jump(float* c, float later_value)
{
    c[0] = later_value;
    c[1] = c[2] = c[3] = 0.0f;
}

// Forward elimination and back substitution without pivoting; the solution replaces rhs.
void SolveTridiagonal(const std::vector<float>& lower, std::vector<float>& diagonal,
                      const std::vector<float>& upper, std::vector<float>& rhs)
{
    const size_t n = rhs.size();
    for (size_t j = 1; j < n; ++j) {
        const float w = lower[j] / diagonal[j - 1];
        diagonal[j] -= w * upper[j - 1];
        rhs[j] -= w * rhs[j - 1];
    }
    rhs[n - 1] /= diagonal[n - 1];
    for (size_t j = n - 1; j-- > 0;)
        rhs[j] = (rhs[j] - upper[j] * rhs[j + 1]) / diagonal[j];
}

// The cubic of one piece from its end values and slopes.
void HermiteCoefficients(float y0, float y1, float m0, float m1, float h, float* c)
{
    const float dy = y1 - y0;
    c[0] = y0;
    c[1] = m0;
    c[2] = (3 * dy - 2 * h * m0 - h * m1) / (h * h);
    c[3] = (-2 * dy + h * m0 + h * m1) / (h * h * h);
}

// The slopes at keys first..last, all pieces between them moving forward in time.
std::vector<float> spline_slopes(const std::vector<float>& t, const std::vector<float>& y,
                                 int first, int last)
{
    const int k = last - first + 1;
    const auto h = [&](int j) { return t[first + j + 1] - t[first + j]; };
    const auto q = [&](int j) { return (y[first + j + 1] - y[first + j]) / h(j); };
    std::vector<float> lower(k), diagonal(k), upper(k), rhs(k);
    if (k == 2) {
        diagonal = {2, 2};
        upper[0] = lower[1] = 1;
        rhs = {3 * q(0), 3 * q(0)};
    } else {
        diagonal[0] = upper[0] = 1;
        rhs[0] = 2 * q(0);
        for (int j = 1; j < k - 1; ++j) {
            lower[j] = h(j);
            diagonal[j] = 2 * (h(j - 1) + h(j));
            upper[j] = h(j - 1);
            rhs[j] = 3 * (h(j) * q(j - 1) + h(j - 1) * q(j));
        }
        lower[k - 1] = diagonal[k - 1] = 1;
        rhs[k - 1] = 2 * q(k - 2);
    }
    SolveTridiagonal(lower, diagonal, upper, rhs);
    return rhs;
}

} // namespace

void BuildLinearTrack(const std::vector<float>& times, const std::vector<float>& values,
                      std::vector<float>& form)
{
    const int n = start_form(times, values, form);
    for (int i = 0; i + 1 < n; ++i) {
        float* c = piece_coefficients(form, n, i);
        if (is_jump(times, i)) {
            write_jump(c, values[i + 1]);
            continue;
        }
        c[0] = values[i];
        c[1] = (values[i + 1] - values[i]) / (times[i + 1] - times[i]);
        c[2] = c[3] = 0.0f;
    }
}

void BuildCubicTrack(const std::vector<float>& times, const std::vector<float>& values,
                     std::vector<float>& form)
{
    const int n = start_form(times, values, form);
    // Each run of keys between jumps is a spline of its own.
    int first = 0;
    while (first + 1 < n) {
        if (is_jump(times, first)) {
            write_jump(piece_coefficients(form, n, first), values[first + 1]);
            ++first;
            continue;
        }
        int last = first + 1;
        while (last + 1 < n && !is_jump(times, last))
            ++last;
        const std::vector<float> slopes = spline_slopes(times, values, first, last);
        for (int i = first; i < last; ++i)
            HermiteCoefficients(values[i], values[i + 1], slopes[i - first],
                                slopes[i + 1 - first], times[i + 1] - times[i],
                                piece_coefficients(form, n, i));
        first = last;
    }
}

void SSplineTrack::Set(const std::vector<float>& times, const std::vector<float>& values,
                       TrackBuilder builder)
{
    _form.clear();
    const size_t keys = std::min(times.size(), values.size());
    if (keys == 0)
        return;
    if (keys == 1) {
        _value = values[0];
        return;
    }
    builder(times, values, _form);
    _breaks = core::round(_form[2]);
    SelectPiece(0);
}

void SSplineTrack::SelectPiece(int piece)
{
    _piece = piece;
    _piece_start = _form[kHeader + piece];
    _coef_index = kHeader + _breaks + kCoefficients * piece;
}

float SSplineTrack::Evaluate(float t)
{
    if (_form.empty())
        return _value;
    const int piece = effects_impl::find_interval(
        _breaks - 1, _piece, t, [this](int i) { return _form[kHeader + i]; });
    if (piece != _piece)
        SelectPiece(piece);
    const float s = t - _piece_start;
    const float* c = &_form[_coef_index];
    return c[0] + s * (c[1] + s * (c[2] + s * c[3]));
}

} // namespace ovra
