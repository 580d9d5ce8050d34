#pragma once

#include "effects/label_effect.h"

namespace ovra {

// Reveals its label's text over a duration, as if typed. Attached to something other than a
// label it runs and ends without changing anything.
class CLabelTypingEffect : public ALabelEffect {
public:
    // typing_flag goes with every progress to the label (letters fade in while typed);
    // remove_when_done: the effect takes itself off its label when it ends.
    CLabelTypingEffect(float duration, bool typing_flag, bool remove_when_done);

    void Reset(int where) override;
    boost::shared_ptr<AEffect> Clone() const override;

protected:
    // Writes nothing into the transform record.
    void Apply(float dt, int mask, STransformState& state) override;

private:
    float _duration;
    bool _typing_flag;
    bool _remove_when_done;
    float _elapsed = 0.0f;
};

} // namespace ovra
