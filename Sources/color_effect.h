#pragma once

#include "effects/label_effect.h"
#include "effects/spline_track.h"

#include <array>
#include <vector>

// Plays a label's colour along four keyed tracks, alpha, red, green and blue (0 to 255 each,
// keyed at fractions 0..1 of the pass), over a pass of its duration in seconds, as the
// animation-mode bits say (BACKWARD, PINGPONG, LOOP, AUTOSTART). A channel without keys stays
// 0. It writes none of the transform's properties.
class CColorEffect : public ovra::ALabelEffect {
public:
    enum EChannel : int { ALPHA = 0, RED = 1, GREEN = 2, BLUE = 3 };

    CColorEffect(int ani_mode, float duration, ovra::IEffectTarget* target = nullptr);
    // The description; the copy is detached, not running and at the start of its pass.
    CColorEffect(const CColorEffect& other);

    void SetTrack(EChannel channel, const std::vector<float>& times,
                  const std::vector<float>& values, bool linear);

    void OnAttached() override;
    // The start: the pass's beginning in the starting direction; the end: the other way round.
    void Reset(int to_end) override;
    boost::shared_ptr<ovra::AEffect> Clone() const override;

protected:
    void Apply(float dt, int mask, ovra::STransformState& state) override;

private:
    void WriteColor();

    int _ani_mode;
    float _duration;
    float _progress = 0.0f; // the time run, as a fraction of the duration
    int _direction = 1;
    std::array<ovra::SSplineTrack, 4> _tracks;
};
