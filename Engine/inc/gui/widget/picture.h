#pragma once

#include "core/noncopyable.h"
#include "gui/widget/widget.h"
#include "objects/gfx_object_container.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace ovra {

class IEffectObserver;

// A composed picture from XML: a stack of layers, each a container of sprites, particle
// emitters and labels at offsets, with transform and scroll effects on whole layers or single
// items. It takes no input of its own; it updates and draws its layers and carries them along
// when it moves.
//
//   <Picture left="0" top="0">
//     <Layer>
//       <Transformation .../>              transform effects of the whole layer
//       <Scrolling .../>                   a running copy is given to every item
//       <Item type="sprite" alias="sky" offset="0, 0" width="0" height="0" angle="0"/>
//       <Item type="emitter" alias="smoke" offset="40, 30" loop="true"/>
//       <Item type="label" style="title" string="HELLO" offset="400, 20" scale="0.5"/>
//     </Layer>
//   </Picture>
//
// An item without alias (nor "style") or of another type is skipped. Items keep at most three
// effects: their own transformations, their own "Scrolling", then the layer's, in that order.
class CPicture : public AWidget, private core::noncopyable {
public:
    // The observer hears the events of every effect of the picture; it may be null.
    CPicture(const CXmlNode& node, IEffectObserver* observer);

    // Replaces the layers with those of the node's "Layer" children, placed at the widget.
    void Load(const CXmlNode& node);
    // Empty when no container could be made.
    boost::shared_ptr<CGfxObjectContainer> LoadLayer(const CXmlNode& layer);
    // Layers first, each followed by its items.
    void SetObserver(IEffectObserver* observer);

    // Calls a member operation of a graphic object on every layer in order; setters with a
    // "relative" flag take it as the last value.
    template <class Operation, class Value>
    void ForEachObject1(Operation operation, const Value& value)
    {
        for (const boost::shared_ptr<CGfxObjectContainer>& layer : _layers)
            std::invoke(operation, *layer, value);
    }
    template <class Operation, class Value1, class Value2>
    void ForEachObject2(Operation operation, const Value1& first, const Value2& second)
    {
        for (const boost::shared_ptr<CGfxObjectContainer>& layer : _layers)
            std::invoke(operation, *layer, first, second);
    }
    // A partly transparent layer of several items is then drawn through a render target.
    void SetTargetAllowed(bool allowed);
    // The point about which the layers' scale spreads their items.
    void SetOrigin(float x, float y);

    const std::vector<boost::shared_ptr<CGfxObjectContainer>>& GetLayers() const
    {
        return _layers;
    }

    bool OnMove(float* x, float* y) override;
    bool Update(float dt) override;
    void Render() override;
    // Free for derived pictures; the engine never calls it.
    virtual void OnPictureEvent(int32_t a, int32_t b, int32_t c) { (void)a, (void)b, (void)c; }

private:
    std::vector<boost::shared_ptr<CGfxObjectContainer>> _layers;
};

} // namespace ovra
