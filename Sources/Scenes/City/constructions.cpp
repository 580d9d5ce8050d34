/*
 * Builds the container of the city's constructions from the view's XML. The shared settings under
 * "Common" are read first, because every construction is created from them. Then each
 * "Construction" element becomes a child widget, and its id is kept in file order. Once all exist,
 * each construction gathers, from every construction, the layers that name it in "show_after", and
 * its fireworks are attached to this container. The public calls look a child up by id and forward
 * to it, doing nothing or returning false when no child matches.
 */
#include "Scenes/City/constructions.h"

#include "Scenes/City/construction.h"

#include "effects/transform_effect.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

CConstructions::CConstructions(const ovra::CXmlNode& node, IConstructionEvent* listener)
    : AWidgetContainer(ovra::WIDGET_SHOWN, node, ovra::KEYBOARD_NONE, ovra::MOUSE_TAKES)
{
    Load(node, listener);
    if (node.GetBool("show_immediately", false))
        BuildAll(0);
}

CConstructions::~CConstructions() = default;

void CConstructions::Load(const ovra::CXmlNode& node, IConstructionEvent* listener)
{
    const ovra::CXmlNode common = node.SelectNode("Common");
    // Every load sets the fade times, to 0 when the view names none.
    const ovra::CXmlNode highlight = common.SelectNode("HighlightTime");
    CConstruction::SetHighlightTimes(highlight.GetFloat("enter", 0.0f),
                                     highlight.GetFloat("leave", 0.0f));
    // An absent element leaves the previous appear effect in place; a new container starts with
    // none.
    if (const ovra::CXmlNode appear = common.SelectNode("LayerAppearTransformation");
        appear.IsValid())
        _appear_effect = boost::make_shared<ovra::CTransformEffect>(appear);
    if (const ovra::CXmlNode appear = common.SelectNode("HighlightLayerAppear"); appear.IsValid())
        _common_appear.Read(appear);
    // Cleared so that a view without "Fireworks" gives no defaults; when the element exists,
    // ReadFireworks resizes the list itself.
    _default_fireworks.clear();
    if (const ovra::CXmlNode fireworks = common.SelectNode("Fireworks"); fireworks.IsValid())
        CFireworksWidget::ReadFireworks(fireworks.SelectNodes("Firework"), _default_fireworks);

    // The constructions are created with the shared settings as they stand here, so those settings
    // must be read before this loop.
    const ovra::CXmlNodeList nodes = node.SelectNodes("Construction");
    std::vector<boost::shared_ptr<CConstruction>> constructions;
    for (unsigned i = 0; i < nodes.GetCount(); ++i) {
        constructions.push_back(boost::make_shared<CConstruction>(
            nodes.GetItem(i), listener, _appear_effect, _common_appear, _default_fireworks));
        _ids.push_back(constructions.back()->GetId());
        constructions.back()->SetParent(this);
    }
    // Runs only after the loop, because a construction's after-layers can come from constructions
    // later in the file.
    ArrangeAfterLayers(constructions);
}

void CConstructions::ArrangeAfterLayers(
    const std::vector<boost::shared_ptr<CConstruction>>& constructions)
{
    for (const auto& construction : constructions) {
        std::vector<boost::shared_ptr<ovra::AGfxObject>> after;
        // Every construction, including the one being served, is asked for layers naming it, so
        // the list follows the owners' file order. Example: with A, B and C, where C has a layer
        // with show_after="A", A receives C's container.
        for (const auto& owner : constructions)
            owner->CollectAfterLayers(construction->GetId(), after);
        construction->SetAfterLayers(after);
        construction->AttachFireworks(*this);
    }
}

void CConstructions::BuildAll(int level)
{
    for (const std::string& id : _ids)
        SetConstructionLevel(id, level, false);
}

bool CConstructions::SetConstructionLevel(const std::string& id, int level, bool immediately)
{
    const auto construction = FindChild<CConstruction>(id);
    return construction && construction->SetLevel(level, immediately);
}

bool CConstructions::IsConstructionBusy(const std::string& id) const
{
    const auto construction = FindChild<CConstruction>(id);
    return construction && construction->IsBusy();
}

void CConstructions::StopConstructionEffects(const std::string& id)
{
    if (const auto construction = FindChild<CConstruction>(id))
        construction->StopEffects();
}
