#pragma once

#include "Scenes/City/construction_parts.h"
#include "Scenes/City/fireworks_widget.h"

#include "core/geometry.h"
#include "core/timer.h"
#include "effects/effect_observer.h"
#include "gui/widget/widget.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ovra {
class AEffect;
class AEmitter;
class AGfxObject;
class AWidgetContainer;
class CSprite;
class CXmlNode;
class CXmlNodeList;
} // namespace ovra

// One building of the city view, drawn in layers of sprites, particle emitters and labels: the
// layers of its current level show. Its first build plays a show (sound, appearing layers,
// temporary layers, delayed emitters and a salute of fireworks); while that runs it is busy and
// neither highlights nor reports hovers. Under the mouse its highlight layers fade in; their
// sprites are its clickable shape. Not built (level -1), it is hidden and takes no input.
class CConstruction : public ovra::AWidget, public ovra::IEffectObserver {
public:
    // The fade times of every construction's highlight, in seconds; the container sets them.
    static void SetHighlightTimes(float enter, float leave);

    // The appear effect (may be empty) is copied into every normal layer.
    CConstruction(const ovra::CXmlNode& node, IConstructionEvent* listener,
                  const boost::shared_ptr<ovra::AEffect>& appear_effect,
                  const HighlightLayerAppear& common_appear,
                  const CFireworksWidget::FireworkList& default_fireworks);
    ~CConstruction() override;

    // False, changing nothing, for a level the construction does not have. Only a first build
    // (from -1) can be animated; every other change is immediate.
    bool SetLevel(int level, bool immediately);
    int GetLevel() const { return _level; }
    bool IsBusy() const;
    // Ends the build show at once.
    void StopEffects();

    // The containers of this construction's layers that are drawn after the construction `id`.
    void CollectAfterLayers(const std::string& id,
                            std::vector<boost::shared_ptr<ovra::AGfxObject>>& out) const;
    void SetAfterLayers(std::vector<boost::shared_ptr<ovra::AGfxObject>>& layers);
    void AttachFireworks(ovra::AWidgetContainer& container) const;

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float x, float y) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseHold() override;
    void OnLeftDown() override;
    void OnLeftUp() override;
    bool Update(float dt) override;
    void Render() override;
    // The usual drawing, then the layers of others drawn after this construction, whatever
    // this construction's own state.
    void IRenderableRender() override;
    void OnEffectEvent(int, const ovra::core::variant&, const ovra::core::variant&) override {}

private:
    using LevelObject = std::pair<int, boost::shared_ptr<ovra::CSprite>>;
    using LevelEmitter = std::pair<int, boost::shared_ptr<ovra::AEmitter>>;

    void Load(const ovra::CXmlNode& node, const boost::shared_ptr<ovra::AEffect>& appear_effect);
    void LoadLayer(const ovra::CXmlNode& node,
                   const boost::shared_ptr<ovra::AEffect>& appear_effect);
    boost::shared_ptr<ovra::AGfxObject> LoadItem(const ovra::CXmlNode& item,
                                                 const ConstructionLayer& layer);
    void LoadFireworks(const ovra::CXmlNodeList& nodes,
                       const CFireworksWidget::FireworkList& defaults);
    void StartBuildShow(const ConstructionUpgrade& upgrade);
    void ShowLayers(bool immediately);
    void StartAcquireEmitters();
    // Fades the highlight layers of the level from where they stand.
    void FadeHighlight(bool in, float time);
    bool KeepsHighlightForInfo() const;

    std::map<int, ConstructionUpgrade> _upgrades;
    HighlightLayerAppear _appear;
    int _level = -1;
    ovra::core::point _position_of_layers;
    std::vector<ConstructionLayer> _layers; // in file order
    std::vector<LevelObject> _highlight_sprites;
    std::vector<LevelEmitter> _acquire_emitters;
    std::vector<boost::shared_ptr<ovra::AGfxObject>> _after_layers;
    std::vector<boost::shared_ptr<CFireworksWidget>> _fireworks;
    IConstructionEvent* _listener; // not owned; may be null
    int _highlight_effect = -1;
    bool _highlighted = false;
    ovra::core::timer<ovra::core::loop_clock> _salute_timer;
    ovra::core::timer<ovra::core::loop_clock> _emitter_timer;
    bool _hover_pending = false;
};
