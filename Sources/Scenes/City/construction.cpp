/*
 * A city construction is read from XML as layers of graphics, one container per layer, each tied
 * to an upgrade level and a layer type. It also reads the upgrades, with the user events each
 * upgrade enables, and its fireworks widgets. SetLevel picks the layers that show and, on an
 * animated first build, starts a build show. The show runs on two timers that Update later fires
 * for the salvo and the acquire emitters. While any effect, firework, emitter or timer is running
 * the construction counts as busy. During that time its highlight and any hover report are held
 * back, and Update delivers them once the construction is no longer busy. Hit tests use only the
 * highlight sprites. Every construction shares the highlight fade times.
 */
#include "Scenes/City/construction.h"

#include "Scenes/City/constructions.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"
#include "fade_effects.h"
#include "wait_ms.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "core/parsers.h"
#include "effects/effect.h"
#include "engine/locale.h"
#include "engine/particles.h"
#include "kernel/input.h"
#include "objects/emitter.h"
#include "objects/gfx_object_container.h"
#include "objects/label.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

// Passed to HitTest, so nearly transparent pixels of a highlight sprite do not count as a hit.
constexpr int hit_alpha_threshold = 2;
constexpr int right_button = 1;

// Shared by every construction and set through SetHighlightTimes; both stay 0 until it is called.
float highlight_enter_time = 0.0f;
float highlight_leave_time = 0.0f;

// An absent or unknown word gives a normal layer.
int layer_type(const std::string& word)
{
    if (word == "highlight")
        return ConstructionLayer::highlight;
    if (word == "temp")
        return ConstructionLayer::temp;
    if (word == "acquire")
        return ConstructionLayer::acquire;
    return ConstructionLayer::normal;
}

void start_effects(ovra::AGfxObject& object) { object.ForEachEffect(-1, &ovra::AEffect::Start); }

// An item without "alias" gives null and is left out of the layer. Width, height and angle count
// as 0 when absent, and an animated sprite starts playing at once.
boost::shared_ptr<ovra::CSprite> make_sprite(const ovra::CXmlNode& item,
                                             const ovra::core::point& offset)
{
    const std::string alias = item.GetString("alias");
    if (alias.empty())
        return {};
    auto sprite = boost::make_shared<ovra::CSprite>(
        ovra::resources::sprite_cache->GetSprite(alias), offset.x, offset.y,
        item.GetFloat("width", 0.0f), item.GetFloat("height", 0.0f), item.GetFloat("angle", 0.0f));
    if (sprite->GetAnimation())
        sprite->StartAnimation();
    return sprite;
}

// An item with an empty "string" gives null and is left out.
boost::shared_ptr<ovra::CLabel> make_label(const ovra::CXmlNode& item,
                                           const ovra::core::point& offset)
{
    const std::string text = item.GetString("string");
    if (text.empty())
        return {};
    return boost::make_shared<ovra::CLabel>(
        text, ovra::engine::locale->GetStyle(item.GetString("style")), offset.x, offset.y);
}

} // namespace

void CConstruction::SetHighlightTimes(float enter, float leave)
{
    highlight_enter_time = enter;
    highlight_leave_time = leave;
}

// The construction starts hidden and unbuilt. The common appear settings are copied first and then
// read over by the node's own, and the layers' position is taken from the node's position.
CConstruction::CConstruction(const ovra::CXmlNode& node, IConstructionEvent* listener,
                             const boost::shared_ptr<ovra::AEffect>& appear_effect,
                             const HighlightLayerAppear& common_appear,
                             const CFireworksWidget::FireworkList& default_fireworks)
    : AWidget(node, ovra::WIDGET_HIDDEN, ovra::KEYBOARD_NONE, ovra::MOUSE_TAKES),
      _appear(common_appear), _position_of_layers(GetPosition()), _listener(listener)
{
    // The layers are loaded before the fireworks; both are placed from the widget's left and top.
    Load(node, appear_effect);
    LoadFireworks(node.SelectNodes("Fireworks"), default_fireworks);
}

CConstruction::~CConstruction() = default;

void CConstruction::Load(const ovra::CXmlNode& node,
                         const boost::shared_ptr<ovra::AEffect>& appear_effect)
{
    if (const ovra::CXmlNode appear = node.SelectNode("HighlightLayerAppear"); appear.IsValid())
        _appear.Read(appear);
    const ovra::CXmlNode upgrades = node.SelectNode("Upgrades");
    // A construction without "Upgrades" loads no layers either, and SetLevel then always fails
    // because no level exists.
    if (!upgrades.IsValid())
        return;
    const ovra::CXmlNodeList levels = upgrades.SelectNodes("Upgrade");
    for (unsigned i = 0; i < levels.GetCount(); ++i) {
        const ovra::CXmlNode level = levels.GetItem(i);
        // An Upgrade without "id" counts as level 0. Its user event ids are split on spaces and
        // commas.
        ovra::core::tokenize(level.GetString("enable_user_events"),
                             _upgrades[level.GetInt("id", 0)].enable_user_events, " ,");
    }
    const ovra::CXmlNodeList layers = node.SelectNodes("Layer");
    for (unsigned i = 0; i < layers.GetCount(); ++i)
        LoadLayer(layers.GetItem(i), appear_effect);
}

void CConstruction::LoadLayer(const ovra::CXmlNode& node,
                              const boost::shared_ptr<ovra::AEffect>& appear_effect)
{
    ConstructionLayer layer;
    layer.type = layer_type(node.GetString("type"));
    layer.show_after = node.GetString("show_after");
    // An absent "upgrade" gives -1, the value the hit test also accepts for every level.
    layer.upgrade = node.GetInt("upgrade", -1);
    layer.container = boost::make_shared<ovra::CGfxObjectContainer>();
    const ovra::CXmlNodeList items = node.SelectNodes("Item");
    for (unsigned i = 0; i < items.GetCount(); ++i) {
        const boost::shared_ptr<ovra::AGfxObject> item = LoadItem(items.GetItem(i), layer);
        if (!item)
            continue;
        item->SetVisible(true);
        layer.container->AddChild(item);
    }
    // Each container sits at the widget's top-left, and its items are placed by their offsets
    // inside it.
    layer.container->SetPosition(GetLeft(), GetTop());
    // Every layer starts hidden; ShowLayers reveals the layers of the level that is set.
    layer.container->SetVisible(false);
    // Highlight layers start at transparency 1, and FadeHighlight fades them in and out from
    // there.
    if (layer.type == ConstructionLayer::highlight)
        layer.container->SetTransparency(1.0f);
    // Each normal layer gets its own clone of the appear effect, so layers do not share the state
    // of one effect.
    if (layer.type == ConstructionLayer::normal && appear_effect)
        layer.container->AddEffect(appear_effect->Clone());
    _layers.push_back(std::move(layer));
}

boost::shared_ptr<ovra::AGfxObject> CConstruction::LoadItem(const ovra::CXmlNode& item,
                                                            const ConstructionLayer& layer)
{
    const std::string type = item.GetString("type");
    const ovra::core::point offset = item.GetPoint("offset", ovra::core::point());
    if (type == "sprite") {
        boost::shared_ptr<ovra::CSprite> sprite = make_sprite(item, offset);
        // Only sprites of highlight layers are hit-tested, each tagged with its layer's upgrade
        // level.
        if (sprite && layer.type == ConstructionLayer::highlight)
            _highlight_sprites.emplace_back(layer.upgrade, sprite);
        return sprite;
    }
    if (type == "emitter") {
        const std::string alias = item.GetString("alias");
        if (alias.empty())
            return {};
        // Acquire emitters wait, unstarted and hidden, for the build show to start them: one
        // started now would keep the construction busy before it was ever built.
        const bool acquire = layer.type == ConstructionLayer::acquire;
        boost::shared_ptr<ovra::AEmitter> emitter =
            ovra::engine::particles->CreateEmitter(alias, offset.x, offset.y, !acquire);
        if (emitter && acquire)
            _acquire_emitters.emplace_back(layer.upgrade, emitter);
        return emitter;
    }
    if (type == "label")
        return make_label(item, offset);
    return {};
}

void CConstruction::LoadFireworks(const ovra::CXmlNodeList& nodes,
                                  const CFireworksWidget::FireworkList& defaults)
{
    // The list is cleared so that every Fireworks element gives exactly one widget.
    _fireworks.clear();
    for (unsigned i = 0; i < nodes.GetCount(); ++i) {
        const ovra::CXmlNode node = nodes.GetItem(i);
        auto fireworks = boost::make_shared<CFireworksWidget>(
            node, defaults, 0, ovra::KEYBOARD_NONE, ovra::MOUSE_NONE, ovra::WIDGET_HIDDEN);
        // With "size", the fireworks get a target rectangle at the widget's top-left plus
        // "offset", rounded. For example, left 100.4 with offset x 20 gives 120, and size "64, 32"
        // gives right 184 and a height of 32.
        if (const std::string size = node.GetString("size"); !size.empty()) {
            const ovra::core::ipoint extent = ovra::core::parse_ipoint(size, ovra::core::ipoint());
            const ovra::core::point offset = node.GetPoint("offset", ovra::core::point());
            const int left = ovra::core::round(GetLeft() + offset.x);
            const int top = ovra::core::round(GetTop() + offset.y);
            ovra::core::irect rect;
            rect.left = left;
            rect.top = top;
            rect.right = left + extent.x;
            rect.bottom = top + extent.y;
            fireworks->SetDestRect(rect);
        }
        _fireworks.push_back(std::move(fireworks));
    }
}

bool CConstruction::SetLevel(int level, bool immediately)
{
    // A level that is not in the upgrades changes nothing and gives false.
    const auto upgrade = _upgrades.find(level);
    if (upgrade == _upgrades.end())
        return false;
    // A build show is possible only when the construction goes from unbuilt to a level. Any other
    // change, such as 0 to 1, is applied at once.
    if (_level == -1 && level != -1)
        Show();
    else
        immediately = true; // only a first build is ever animated
    _level = level;
    if (!immediately)
        StartBuildShow(upgrade->second);
    ShowLayers(immediately);
    // The acquire emitters stay hidden until the emitter timer starts them.
    for (const LevelEmitter& emitter : _acquire_emitters)
        emitter.second->SetVisible(false);
    return true;
}

void CConstruction::StartBuildShow(const ConstructionUpgrade& upgrade)
{
    // User events are enabled only on the animated first build, not when a saved city is applied
    // at once.
    if (CUserEventDepot* events = user_event_depot_holder.Get())
        for (const std::string& id : upgrade.enable_user_events)
            events->SetEventAvailable(id, true);
    // Update watches both timers and fires each one once it has expired.
    _emitter_timer.Resume();
    _emitter_timer.SetDuration(WaitMs(_appear.emitter_start_time));
    _salute_timer.Resume();
    _salute_timer.SetDuration(WaitMs(_appear.salut_start_time));
    QueuePanelSound(_appear.build_sound);
}

void CConstruction::ShowLayers(bool immediately)
{
    // Layer effects start only when the first animated build goes to level 0; an animated first
    // build straight to a higher level shows its layers without starting their effects.
    const bool first_build = !immediately && _level == 0;
    for (const ConstructionLayer& layer : _layers) {
        ovra::CGfxObjectContainer& container = *layer.container;
        if (!layer.ShowsAt(_level)) {
            container.SetVisible(false);
            continue;
        }
        // Normal layers stay shown and temp layers are shown only during an animated build. On an
        // immediate change, every layer that is not normal is hidden.
        const bool lasting = layer.type == ConstructionLayer::normal ||
                             (layer.type == ConstructionLayer::temp && !immediately);
        if (!lasting && immediately) {
            container.SetVisible(false);
            continue;
        }
        if (first_build)
            start_effects(container);
        container.SetVisible(true);
    }
}

bool CConstruction::IsBusy() const
{
    // A non-highlight layer counts as busy while its effect 0 is running.
    const bool appearing = std::ranges::any_of(_layers, [](const ConstructionLayer& layer) {
        return layer.type != ConstructionLayer::highlight && layer.container->IsEffectRunning(0);
    });
    const bool firing = std::ranges::any_of(
        _fireworks, [](const auto& fireworks) { return fireworks->HasRunningFireworks(); });
    const bool emitting = std::ranges::any_of(
        _acquire_emitters, [](const LevelEmitter& emitter) { return emitter.second->IsActive(); });
    // The result holds back the highlight and hover reports until every effect, firework, emitter
    // and timer has stopped.
    return appearing || firing || emitting ||
           _salute_timer.GetState() == ovra::core::timer<ovra::core::loop_clock>::running ||
           _emitter_timer.GetState() == ovra::core::timer<ovra::core::loop_clock>::running;
}

void CConstruction::StopEffects()
{
    for (const ConstructionLayer& layer : _layers) {
        // Effects are finished, not removed, so a layer ends in its final state. Only normal
        // layers stay visible.
        layer.container->ForEachEffect(-1, &ovra::AEffect::Finish);
        if (layer.type != ConstructionLayer::normal)
            layer.container->SetVisible(false);
    }
    for (const auto& fireworks : _fireworks)
        fireworks->Stop();
    for (const LevelEmitter& emitter : _acquire_emitters)
        emitter.second->SetVisible(false);
}

void CConstruction::CollectAfterLayers(
    const std::string& id, std::vector<boost::shared_ptr<ovra::AGfxObject>>& out) const
{
    // Layers with a show_after of that id are skipped by this construction's Render and drawn by
    // the construction that receives them through SetAfterLayers.
    for (const ConstructionLayer& layer : _layers)
        if (layer.show_after == id)
            out.push_back(layer.container);
}

void CConstruction::SetAfterLayers(std::vector<boost::shared_ptr<ovra::AGfxObject>>& layers)
{
    // Swapping hands the previous list back to the caller in the same vector.
    _after_layers.swap(layers);
}

void CConstruction::AttachFireworks(ovra::AWidgetContainer& container) const
{
    for (const auto& fireworks : _fireworks)
        fireworks->SetParent(&container);
}

bool CConstruction::OnMove(float* x, float* y)
{
    // The layers are shifted by how far the widget moved. For example, a move from (100, 50) to
    // (110, 45) shifts each container by (10, -5).
    const float dx = *x - _position_of_layers.x;
    const float dy = *y - _position_of_layers.y;
    for (const ConstructionLayer& layer : _layers)
        layer.container->SetPosition(dx, dy, true);
    _position_of_layers = ovra::core::point(*x, *y);
    return true;
}

bool CConstruction::IsPointInside(float x, float y)
{
    // An unbuilt construction is never hit. A built one is hit only on its highlight sprites for
    // any level or for the current level.
    if (_level == -1)
        return false;
    return std::ranges::any_of(_highlight_sprites, [this, x, y](const LevelObject& sprite) {
        return (sprite.first == -1 || sprite.first == _level) &&
               sprite.second->HitTest(x, y, hit_alpha_threshold);
    });
}

void CConstruction::OnMouseEnter()
{
    // No highlight starts while the construction is busy; Update starts it once it is idle.
    if (_highlighted || IsBusy())
        return;
    _highlighted = true;
    FadeHighlight(true, highlight_enter_time);
}

void CConstruction::OnMouseLeave()
{
    // The listener hears every leave, even one without a highlight, so the info box closes.
    if (_listener)
        _listener->OnConstructionLeave(*this);
    _hover_pending = false;
    // The highlight stays while this is the info box's current construction and the right button
    // is held.
    if (!_highlighted || KeepsHighlightForInfo())
        return;
    FadeHighlight(false, highlight_leave_time);
    _highlighted = false;
}

bool CConstruction::KeepsHighlightForInfo() const
{
    const auto* constructions = dynamic_cast<const CConstructions*>(GetParent());
    return constructions && constructions->GetCurrentConstruction() == this &&
           ovra::kernel::mouse->IsDown(right_button);
}

void CConstruction::FadeHighlight(bool in, float time)
{
    // The slot of the last highlight layer's effect is kept; the next fade uses it to find a
    // running fade on each layer.
    int slot = -1;
    for (const ConstructionLayer& layer : _layers) {
        if (layer.type != ConstructionLayer::highlight || !layer.ShowsAt(_level))
            continue;
        ovra::CGfxObjectContainer& container = *layer.container;
        if (in)
            container.SetVisible(true);
        // A fade still running is taken over from where it stands.
        float from = in ? 1.0f : 0.0f;
        if (_highlight_effect >= 0 && container.IsEffectRunning(_highlight_effect)) {
            container.RemoveEffectAt(_highlight_effect);
            // For example, a fade-out that stands at transparency 0.4 when the mouse comes back
            // gives a fade-in that starts at 0.4 rather than at 1.
            from = container.GetTransparency();
        }
        slot = container.AddEffect(boost::make_shared<CMouseInOutEffect>(from, in, time));
    }
    _highlight_effect = slot;
}

void CConstruction::OnMouseHold()
{
    // The hover report waits until Update finds the construction idle.
    if (IsBusy())
        _hover_pending = true;
    else if (_listener)
        _listener->OnConstructionHover(*this);
}

void CConstruction::OnLeftDown()
{
    if (_listener)
        _listener->OnConstructionPress(*this);
}

void CConstruction::OnLeftUp()
{
    if (_listener)
        _listener->OnConstructionRelease(*this);
}

bool CConstruction::Update(float dt)
{
    // An unbuilt construction updates nothing, so its timers never fire.
    if (_level == -1)
        return true;
    for (const ConstructionLayer& layer : _layers) {
        // Only the current level's layers advance. A temp layer hides itself once it is no longer
        // busy.
        if (!layer.ShowsAt(_level))
            continue;
        layer.container->Update(dt);
        if (layer.type == ConstructionLayer::temp && layer.container->IsVisible() &&
            !layer.container->IsBusy())
            layer.container->SetVisible(false);
    }
    if (_salute_timer.IsExpired()) {
        // One salvo of twice each widget's count, without relaunching.
        for (const auto& fireworks : _fireworks) {
            fireworks->Restart();
            fireworks->Finish();
        }
        // Stopping the timer keeps the salvo from firing again on the next frame.
        _salute_timer.Stop();
    }
    if (_emitter_timer.IsExpired()) {
        StartAcquireEmitters();
        _emitter_timer.Stop();
    }
    // A mouse that rested on the construction during its build show gets the highlight, and its
    // deferred hover, once the show ends.
    if (!_highlighted && IsHovered() && !IsBusy()) {
        OnMouseEnter();
        if (_hover_pending && _listener)
            _listener->OnConstructionHover(*this);
        _hover_pending = false;
    }
    return true;
}

void CConstruction::StartAcquireEmitters()
{
    QueuePanelSound(_appear.emitter_sound);
    for (const LevelEmitter& emitter : _acquire_emitters) {
        // Only emitters for every level (-1) or the current level are started.
        if (emitter.first != -1 && emitter.first != _level)
            continue;
        emitter.second->SetVisible(true);
        emitter.second->Start(true);
    }
}

void CConstruction::Render()
{
    if (_level == -1)
        return;
    // Layers with a show_after are drawn after another construction, by that construction's
    // IRenderableRender.
    for (const ConstructionLayer& layer : _layers)
        if (layer.show_after.empty())
            layer.container->Render();
}

void CConstruction::IRenderableRender()
{
    AWidget::IRenderableRender();
    // Borrowed layers are drawn after this widget's own drawing, so they appear above it.
    for (const auto& layer : _after_layers)
        layer->Render();
}
