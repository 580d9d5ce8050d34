// The widgets' common XML attributes. Kept apart so that widgets made in code do not need the
// XML library.

#include "gui/widget/widget_container.h"

#include "xml/xml_node.h"

namespace ovra {

// The code-built widget is made first; its fields are then overwritten from the XML attributes.
AWidget::AWidget(int32_t initial_state, const CXmlNode& node, int32_t keyboard_mode,
                 int32_t mouse_mode)
    : AWidget(keyboard_mode, mouse_mode, initial_state)
{
    LoadCommonAttributes(node, initial_state);
}

// The tree modes come from the modes given, after the base has read the node.
AWidgetContainer::AWidgetContainer(int32_t initial_state, const CXmlNode& node,
                                   int32_t keyboard_mode, int32_t mouse_mode)
    : AWidget(initial_state, node, keyboard_mode, mouse_mode),
      _tree_keyboard_mode(_keyboard_mode), _tree_mouse_mode(_mouse_mode)
{
}

// An invalid node leaves every field as the constructor set it. _id is set directly, with no
// parent rename, since no parent exists yet. The visible attribute yields only shown or hidden:
// any initial state other than WIDGET_SHOWN becomes hidden when the attribute is absent.
void AWidget::LoadCommonAttributes(const CXmlNode& node, int32_t initial_state)
{
    if (!node.IsValid())
        return;
    _id = node.GetString("id", "");
    _order = node.GetInt("order", 0);
    _position.Set(node.GetFloat("left", 0.0f), node.GetFloat("top", 0.0f));
    _size.Set(node.GetFloat("width", 0.0f), node.GetFloat("height", 0.0f));
    _enabled = node.GetBool("enabled", true);
    _modal = node.GetBool("modal", false);
    _mouse_hold_delay = node.GetFloat("mouse_hold_delay", 0.6f);
    _state = node.GetBool("visible", initial_state == WIDGET_SHOWN) ? WIDGET_SHOWN : WIDGET_HIDDEN;
}

} // namespace ovra
