#pragma once

#include "effects/effect.h"
#include "objects/label.h"

namespace ovra {

// The base of the effects that drive a label's text or colours. Attached to anything other
// than a label, the effect has no label and writes nothing to one.
class ALabelEffect : public ASpecEffect<CLabel> {
public:
    using ASpecEffect::ASpecEffect;

    CLabel* GetLabel() const { return GetSpecific(); }
};

} // namespace ovra
