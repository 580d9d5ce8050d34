#pragma once

namespace ovra {
class AGfxObject;
}

// True while one of the object's attached effects runs. Unlike AGfxObject::IsBusy it ignores
// the object's own animation, which for a looping ball never ends.
bool HasRunningEffect(const ovra::AGfxObject& object);
