#pragma once

// Told by the chips layer when a cell's wait or a chip's effect has ended (a removal, a dying
// chip's shrink, a freeze or lock break), so the field can go on with its step.
class IChipEffectFinish {
public:
    virtual void OnChipEffectFinish(int cell) = 0;

protected:
    ~IChipEffectFinish() = default;
};
