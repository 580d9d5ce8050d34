/*
 * Scans the object's effect slots in order, stopping at the first running effect.
 */
#include "running_effects.h"

#include "objects/gfx_object.h"

bool HasRunningEffect(const ovra::AGfxObject& object)
{
    for (int slot = 0; slot < ovra::AGfxObject::kEffectSlots; ++slot)
        if (object.IsEffectRunning(slot))
            return true;
    return false;
}
