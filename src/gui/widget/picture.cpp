/*
 * Builds a picture widget out of XML: each "Layer" node becomes a graphics container of items
 * (sprites, particle emitters or text labels), and the item's "type" attribute picks the helper
 * that makes it. Each item gets its transformation and scrolling effects as it is made. The
 * constructor runs Load and then SetObserver, so the observer reaches the layers and items Load
 * made. After that the widget passes moves, origin, target flags, updates and rendering on to each
 * layer in load order. A layer sits at the widget's position and its items keep their offsets
 * inside it.
 */
#include "gui/widget/picture.h"

#include "core/accessors.h"
#include "effects/scroll_effect.h"
#include "effects/transform_effect.h"
#include "engine/locale.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "objects/label.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

#include <string>

namespace ovra {
namespace {

// Returns empty when the sprite cache is not available, and LoadLayer then skips the item. Absent
// width, height and angle attributes read as 0. The sprite starts animating as soon as it is made,
// before any layer owns it.
boost::shared_ptr<AGfxObject> make_sprite(const std::string& alias, const CXmlNode& item,
                                          const core::point& offset)
{
    if (!resources::sprite_cache.IsValid())
        return {};
    auto sprite = boost::make_shared<CSprite>(
        resources::sprite_cache->GetSprite(alias), offset.x, offset.y,
        item.GetFloat("width", 0.0f), item.GetFloat("height", 0.0f), item.GetFloat("angle", 0.0f));
    sprite->StartAnimation();
    return sprite;
}

// Returns empty without a particle engine. The loop mode changes only when the item gives a
// readable "loop" value and the emitter is a CMagicEmitter; otherwise it keeps the mode
// CreateEmitter gave it.
boost::shared_ptr<AGfxObject> make_emitter(const std::string& alias, const CXmlNode& item,
                                           const core::point& offset)
{
    if (!engine::particles.IsValid())
        return {};
    boost::shared_ptr<AEmitter> emitter =
        engine::particles->CreateEmitter(alias, offset.x, offset.y, true);
    bool loop = false;
    if (item.ReadBool("loop", loop, false))
        if (auto* magic = dynamic_cast<CMagicEmitter*>(emitter.get()))
            magic->SetLoopMode(loop);
    return emitter;
}

boost::shared_ptr<AGfxObject> make_label(const std::string& alias, const CXmlNode& item,
                                         const core::point& offset)
{
    // Without a locale the label gets a default-built style. Unlike sprites and emitters, a label
    // is therefore made even when its engine service is absent.
    const STextStyle style = engine::locale.IsValid() ? engine::locale->GetStyle(alias)
                                                      : STextStyle();
    return boost::make_shared<CLabel>(item.GetString("string"), style, offset.x, offset.y);
}

// The graphic object an "Item" describes, or empty when it describes none.
boost::shared_ptr<AGfxObject> make_item(const CXmlNode& item)
{
    // "alias" wins, and "style" is read only when alias is empty, so an item with both uses alias.
    // With neither, nothing is made.
    std::string alias = item.GetString("alias");
    if (alias.empty())
        alias = item.GetString("style");
    if (alias.empty())
        return {};
    const std::string type = item.GetString("type");
    const core::point offset = item.GetPoint("offset", core::point());
    // Any other type value, an empty one included, gives empty and the item is skipped.
    if (type == "sprite")
        return make_sprite(alias, item, offset);
    if (type == "emitter")
        return make_emitter(alias, item, offset);
    if (type == "label")
        return make_label(alias, item, offset);
    return {};
}

void add_transformations(AGfxObject& object, const CXmlNode& node)
{
    // Adds one transform effect per "Transformation" child, in document order, to the object's
    // effects.
    const CXmlNodeList transformations = node.SelectNodes("Transformation");
    for (unsigned i = 0; i < transformations.GetCount(); ++i)
        object.AddEffect(boost::make_shared<CTransformEffect>(transformations.GetItem(i)));
}

// Scrolls run from the moment they are given; an object without a free slot goes without.
void add_running(AGfxObject& object, const boost::shared_ptr<AEffect>& effect)
{
    // A negative slot means the effect was not added, and then nothing is started.
    const int slot = object.AddEffect(effect);
    if (slot >= 0)
        object.ForEachEffect(slot, &AEffect::Start);
}

} // namespace

// Built visible, taking the mouse but not the keyboard. The XML base constructor has already read
// the position Load places layers at. Load must run before SetObserver, because the observer is
// handed only to layers and items that already exist.
CPicture::CPicture(const CXmlNode& node, IEffectObserver* observer)
    : AWidget(WIDGET_SHOWN, node, KEYBOARD_NONE, MOUSE_TAKES)
{
    Load(node);
    SetObserver(observer);
}

void CPicture::Load(const CXmlNode& node)
{
    // Clearing first lets Load be called again to rebuild; layers from an earlier load are
    // dropped, not merged.
    _layers.clear();
    const CXmlNodeList layers = node.SelectNodes("Layer");
    for (unsigned i = 0; i < layers.GetCount(); ++i) {
        boost::shared_ptr<CGfxObjectContainer> layer = LoadLayer(layers.GetItem(i));
        if (!layer)
            continue;
        // Items are laid out from the widget's corner, so that moves carry them by as much.
        layer->SetPosition(_position.x, _position.y);
        _layers.push_back(std::move(layer));
    }
}

// The layer's own transformations go on the container. Its Scrolling node is never run on the
// layer itself; it serves as a template that is copied onto each item.
boost::shared_ptr<CGfxObjectContainer> CPicture::LoadLayer(const CXmlNode& node)
{
    auto layer = boost::make_shared<CGfxObjectContainer>();
    add_transformations(*layer, node);
    boost::shared_ptr<CScrollEffect> layer_scroll;
    if (const CXmlNode scrolling = node.SelectNode("Scrolling"); scrolling.IsValid())
        layer_scroll = boost::make_shared<CScrollEffect>(scrolling);

    const CXmlNodeList items = node.SelectNodes("Item");
    for (unsigned i = 0; i < items.GetCount(); ++i) {
        const CXmlNode item_node = items.GetItem(i);
        const boost::shared_ptr<AGfxObject> item = make_item(item_node);
        if (!item)
            continue;
        // Only a scale that differs from the default point is applied, so items without one keep
        // the scale they were made with.
        if (const core::point scale = item_node.GetScale("scale", core::point());
            scale != core::point())
            item->SetScale(scale.x, scale.y);
        add_transformations(*item, item_node);
        // The item's own scroll is added before the layer's copy, so it takes the earlier effect
        // slot. Each item gets a separate Clone rather than the one layer_scroll object.
        if (const CXmlNode scrolling = item_node.SelectNode("Scrolling"); scrolling.IsValid())
            add_running(*item, boost::make_shared<CScrollEffect>(scrolling));
        if (layer_scroll)
            add_running(*item, layer_scroll->Clone());
        layer->AddChild(item);
    }
    // Set after all children are in. SetOrigin later moves the origin of every layer.
    layer->SetScaleAboutOrigin(true);
    return layer;
}

void CPicture::SetObserver(IEffectObserver* observer)
{
    // The layer and each of its items get the same observer pointer; a null observer is passed on
    // as is.
    for (const boost::shared_ptr<CGfxObjectContainer>& layer : _layers) {
        layer->SetObserver(observer);
        for (const boost::shared_ptr<AGfxObject>& item : layer->GetChildren())
            item->SetObserver(observer);
    }
}

void CPicture::SetTargetAllowed(bool allowed)
{
    for (const boost::shared_ptr<CGfxObjectContainer>& layer : _layers)
        layer->SetTargetAllowed(allowed);
}

void CPicture::SetOrigin(float x, float y)
{
    for (const boost::shared_ptr<CGfxObjectContainer>& layer : _layers)
        layer->SetOrigin(x, y);
}

// Each layer takes the new position directly. For example, a move from (0, 0) to (40, 10) puts
// every layer's corner at (40, 10), and the items keep their offsets from it. Returning true lets
// the base SetPosition store the point.
bool CPicture::OnMove(float* x, float* y)
{
    for (const boost::shared_ptr<CGfxObjectContainer>& layer : _layers)
        layer->SetPosition(*x, *y);
    return true;
}

// Always returns true, so a shown picture keeps being updated; layers update in the order Load
// added them.
bool CPicture::Update(float dt)
{
    for (const boost::shared_ptr<CGfxObjectContainer>& layer : _layers)
        layer->Update(dt);
    return true;
}

void CPicture::Render()
{
    for (const boost::shared_ptr<CGfxObjectContainer>& layer : _layers)
        layer->Render();
}

} // namespace ovra
