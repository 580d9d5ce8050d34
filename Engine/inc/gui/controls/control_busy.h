#pragma once

#include <boost/shared_ptr.hpp>

namespace ovra {

class AWidget;

// True while the control's graphic objects are still at work: an image's sprite runs an effect
// or plays its animation, a label's text runs an effect. False for every other control and for
// an empty pointer.
bool IsControlBusy(const boost::shared_ptr<AWidget>& control);

} // namespace ovra
