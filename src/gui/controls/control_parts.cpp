#include "gui/controls/control_parts.h"

#include "core/accessors.h"
#include "engine/locale.h"
#include "objects/label.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"

namespace ovra::gui_impl {

boost::shared_ptr<CSprite> make_sprite(const std::string& alias, float x, float y, float width,
                                       float height)
{
    static const SSpriteDesc none;
    const SSpriteDesc& desc =
        resources::sprite_cache.IsValid() ? resources::sprite_cache->GetSprite(alias) : none;
    return boost::shared_ptr<CSprite>(new CSprite(desc, x, y, width, height));
}

boost::shared_ptr<CLabel> make_label(const LabelDesc& text, float x, float y)
{
    if (!engine::locale.IsValid())
        return boost::shared_ptr<CLabel>(new CLabel(SLabelText{}, x, y, 0, 0, text._angle));
    if (text._style.empty())
        return boost::shared_ptr<CLabel>(
            new CLabel(engine::locale->GetString(text._string), x, y, 0, 0, text._angle));
    return boost::shared_ptr<CLabel>(new CLabel(
        text._string, engine::locale->GetStyle(text._style), x, y, 0, 0, text._angle));
}

} // namespace ovra::gui_impl
