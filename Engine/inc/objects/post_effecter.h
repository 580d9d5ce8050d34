#pragma once

namespace ovra {

class AGfxObject;
struct STransformState;

// A parent that post-processes the transform of a child graphic object.
class IPostEffecter {
public:
    // mask holds the ETransformChange bits of the child's change.
    virtual void OnChildTransform(AGfxObject* child, STransformState& state, int mask) = 0;
    virtual ~IPostEffecter() = default;
};

} // namespace ovra
