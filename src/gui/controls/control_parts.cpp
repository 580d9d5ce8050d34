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

SLabelText label_text(const LabelDesc& text)
{
    if (!engine::locale.IsValid())
        return {};
    if (text._style.empty())
        return engine::locale->GetString(text._string);
    // A style without text is a caption whose text comes later (an item's name and the like):
    // there is nothing to look up.
    const std::string shown =
        text._string.empty() ? std::string() : engine::locale->GetText(text._string);
    return {text._string, shown, engine::locale->GetStyle(text._style)};
}

boost::shared_ptr<CLabel> make_label(const LabelDesc& text, float x, float y)
{
    return boost::shared_ptr<CLabel>(new CLabel(label_text(text), x, y, 0, 0, text._angle));
}

} // namespace ovra::gui_impl
