#pragma once

#include "core/geometry.h"
#include "effects/effect.h"
#include "xml/xml_node.h"

namespace ovra {

// Moves its object at a constant speed and, once the object has left a wrap rectangle on the
// side it moves to, puts it back just outside the opposite side, so that it scrolls endlessly.
// It never ends by itself.
class CScrollEffect : public AEffect {
public:
    explicit CScrollEffect(const CXmlNode& node);
    // The description; the movement starts again from the start offset. Detached, not running.
    CScrollEffect(const CScrollEffect& other);

    // "offset" (bool: move as a whole), "speed" and "start_pos" (points), "rect" (x, y, w, h).
    void ReadDesc(const CXmlNode& node);

    void Reset(int where) override;
    boost::shared_ptr<AEffect> Clone() const override;

protected:
    // Always writes the position, whatever the mask.
    void Apply(float dt, int mask, STransformState& state) override;

private:
    // The movement accumulated in doubles, so that a long scroll does not drift.
    struct SOffset {
        double x = 0.0;
        double y = 0.0;
    };

    core::point _speed;
    core::rect _wrap_rect;
    int _change_mask = POSITION;
    SOffset _offset;
    core::point _start_pos;
};

} // namespace ovra
