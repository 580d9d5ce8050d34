/*
 * Busy frames mark the field changed, and the first idle frame after enough elapsed time asks for
 * a save.
 */
#include "Scenes/Game/settled_saves.h"

bool CSettledSaves::IsDue(float dt, bool field_idle)
{
    _since_saved += dt;
    if (!field_idle) {
        _changed = true;
        return false;
    }
    return _changed && _since_saved >= min_seconds_between;
}

void CSettledSaves::Saved()
{
    _changed = false;
    _since_saved = 0.0f;
}
