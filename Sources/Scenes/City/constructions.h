#pragma once

#include "Scenes/City/construction_parts.h"
#include "Scenes/City/fireworks_widget.h"

#include "gui/widget/widget_container.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ovra {
class AEffect;
class CXmlNode;
} // namespace ovra

class CConstruction;

// Every construction of the city view, from the "Constructions" element of the view: the
// settings they share ("Common": highlight fade times, the appear transformation of their
// layers, the build sound and timings, the default fireworks) and one "Construction" each. It
// draws layers that belong above other constructions right after those, and holds the
// constructions' fireworks. With "show_immediately" every construction is built at creation.
class CConstructions : public ovra::AWidgetContainer {
public:
    CConstructions(const ovra::CXmlNode& node, IConstructionEvent* listener);
    ~CConstructions() override;

    // Builds every construction at the level with its show, in file order.
    void BuildAll(int level);
    // False, or nothing, for an id that names no construction.
    bool SetConstructionLevel(const std::string& id, int level, bool immediately);
    bool IsConstructionBusy(const std::string& id) const;
    void StopConstructionEffects(const std::string& id);

    // The construction whose information the city shows; kept and cleared by the city.
    CConstruction* GetCurrentConstruction() const { return _current_construction; }
    void SetCurrentConstruction(CConstruction* construction)
    {
        _current_construction = construction;
    }

    // The children are updated and drawn by the container's own entries.
    bool Update(float) override { return true; }
    void Render() override {}

private:
    void Load(const ovra::CXmlNode& node, IConstructionEvent* listener);
    // In file order: the layers that name a construction in "show_after" are drawn after it.
    void ArrangeAfterLayers(const std::vector<boost::shared_ptr<CConstruction>>& constructions);

    std::vector<std::string> _ids; // in file order
    boost::shared_ptr<ovra::AEffect> _appear_effect;
    HighlightLayerAppear _common_appear;
    CFireworksWidget::FireworkList _default_fireworks;
    CConstruction* _current_construction = nullptr;
};
