#pragma once

#include "core/geometry.h"
#include "core/parsers.h"
#include "objects/gfx_object.h"
#include "resources/text_style.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {
class CLabel;
class CSprite;
} // namespace ovra

namespace ovra::gui_impl {

// The parts controls build from their kinds and own outside the widget tree.

// A sprite of the sprite cache's description of the alias at (x, y); a size of 0 takes the
// description's own.
boost::shared_ptr<CSprite> make_sprite(const std::string& alias, float x, float y,
                                       float width = 0, float height = 0);

// The text of a description: with no style, the locale's string entry of the alias (its own
// style); otherwise the alias's text in the named style. Empty while there is no locale.
SLabelText label_text(const LabelDesc& text);

// A label of a text description (label_text) at (x, y), turned by its angle.
boost::shared_ptr<CLabel> make_label(const LabelDesc& text, float x, float y);

// Bounds united over parts; parts without an extent are left out.
class bounds_union {
public:
    void Add(const core::rect& bounds)
    {
        if (bounds.GetWidth() < 0 || bounds.GetHeight() < 0)
            return;
        if (_empty)
            _bounds = bounds;
        else
            _bounds.Unite(bounds);
        _empty = false;
    }
    bool IsEmpty() const { return _empty; }
    const core::rect& Get() const { return _bounds; }

private:
    core::rect _bounds;
    bool _empty = true;
};

// Draws an object that is present and visible.
template <class Object>
void render_visible(const boost::shared_ptr<Object>& object)
{
    if (object && object->IsVisible())
        object->Render();
}

} // namespace ovra::gui_impl
