/*
 * Builds the pictures of field objects from their depot descriptions, and passes the object's own
 * transform, updates and drawing on to them. Set and SetState release the old sprites, emitter and
 * effects before BuildLayers makes the ones for the new state. Each kind of object answers
 * GetDepot with its own depot holder. All passing on runs through ForEachPart, which does nothing
 * while the object has no sprite layers.
 */
#include "Scenes/Game/GameField/field_object.h"

#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/field_objects_depot.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"

#include <boost/make_shared.hpp>

AFieldObject::AFieldObject() : AGfxObject(0, 0, 0, 0, 0, 0, nullptr) {}

AFieldObject::AFieldObject(int type, float x, float y, float angle)
    : AGfxObject(x, y, 0, 0, 0, angle, nullptr), _type(type)
{
}

AFieldObject::AFieldObject(const AFieldObject& other)
    : AGfxObject(other), _type(other._type), _state(other._state),
      _has_layers(other._has_layers), _layers(other._layers), _emitter(other._emitter)
{
}

AFieldObject::~AFieldObject() = default;

const FieldObjectStateDesc& AFieldObject::GetDescription(int type, int state) const
{
    // Without a depot, every state reads as this default description.
    static const FieldObjectStateDesc none;
    const CFieldObjectsDepot* depot = GetDepot();
    return depot ? depot->GetStateDesc(type, state) : none;
}

bool AFieldObject::IsStateDefined(int state) const
{
    return GetDescription(_type, state).defined;
}

bool AFieldObject::Set(int type, int state)
{
    // Changing type releases the layers, which also clears the state, so SetState below rebuilds
    // even when the state number is the same.
    if (type != _type) {
        ReleaseLayers();
        _type = type;
    }
    return SetState(state);
}

bool AFieldObject::SetState(int state)
{
    // No type, or the state already shown, changes nothing and answers false.
    if (_type == -1 || state == _state)
        return false;
    // The old picture goes before any new one is built, so an undefined state leaves the object
    // cleared.
    if (_state != -1)
        ReleaseLayers();
    if (state == -1)
        return true;
    const FieldObjectStateDesc& desc = GetDescription(_type, state);
    if (!desc.defined)
        return false;
    _state = state;
    _has_layers = !desc.sprites.empty();
    BuildLayers(desc);
    return true;
}

void AFieldObject::BuildLayers(const FieldObjectStateDesc& desc)
{
    const ovra::core::point& at = GetPosition();
    // Only as many sprites as there are layers are built; any further sprites in the description
    // are ignored.
    const size_t count = std::min(desc.sprites.size(), _layers.size());
    for (size_t i = 0; i < count; ++i) {
        const ovra::SSpriteDesc& sprite_desc =
            ovra::resources::sprite_cache->GetSprite(desc.sprites[i]);
        auto sprite = boost::make_shared<ovra::CSprite>(sprite_desc, at.x, at.y, desc.size.x,
                                                        desc.size.y, GetAngle());
        if (sprite->GetHotSpot() == ovra::core::invalid_point) {
            // A sprite without a hot spot of its own turns about the middle of a cell.
            const CGameCommonDepot* common = common_depot_holder.Get();
            // The hot spot is set only when the common depot is loaded; otherwise it stays as the
            // sprite left it.
            if (common)
                sprite->SetHotSpot({common->_cell_width / 2, common->_cell_height / 2});
        }
        if (sprite->GetAnimation())
            sprite->StartAnimation();
        _layers[i] = std::move(sprite);
    }
    if (!desc.emitter.empty())
        _emitter = ovra::engine::particles->CreateEmitter(desc.emitter, at.x, at.y, true);
}

void AFieldObject::ReleaseLayers()
{
    // The shared pointers are dropped here, and the sprites remain only where CollectSprites or a
    // copy still holds them.
    _layers = {};
    _emitter.reset();
    _has_layers = false;
    // Effects still running end at once, so the object is left as they would leave it.
    ForEachEffect(-1, [](ovra::AEffect& effect) {
        if (effect.IsActive())
            effect.Finish();
    });
    // The cleared state lets the next SetState build, even for the state that was just shown.
    _state = -1;
}

void AFieldObject::CollectSprites(std::vector<boost::shared_ptr<ovra::CSprite>>& list) const
{
    // Appends only the layers that exist, and none while the object has no sprite layers.
    if (!_has_layers)
        return;
    for (const auto& layer : _layers)
        if (layer)
            list.push_back(layer);
}

template <class Operation>
void AFieldObject::ForEachPart(Operation&& operation)
{
    if (!_has_layers)
        return;
    for (const auto& layer : _layers)
        if (layer)
            operation(static_cast<ovra::AGfxObject&>(*layer));
    // The emitter comes after the layers.
    if (_emitter)
        operation(static_cast<ovra::AGfxObject&>(*_emitter));
}

void AFieldObject::OnPositionChanged()
{
    const ovra::core::point at = GetPosition();
    ForEachPart([&](ovra::AGfxObject& part) { part.SetPosition(at.x, at.y); });
}

void AFieldObject::OnPositionChangedAsWhole()
{
    const ovra::core::point at = GetPosition();
    ForEachPart([&](ovra::AGfxObject& part) { part.SetPositionAsWhole(at.x, at.y); });
}

void AFieldObject::OnTransparencyChanged()
{
    const float transparency = GetTransparency();
    ForEachPart([&](ovra::AGfxObject& part) { part.SetTransparency(transparency); });
}

void AFieldObject::OnScaleChanged()
{
    const ovra::core::point scale = GetScale();
    ForEachPart([&](ovra::AGfxObject& part) { part.SetScale(scale.x, scale.y); });
}

void AFieldObject::OnAngleChanged()
{
    const float angle = GetAngle();
    ForEachPart([&](ovra::AGfxObject& part) { part.SetAngle(angle); });
}

// True while any sprite layer plays an animation; the emitter is not asked.
bool AFieldObject::IsAnimating()
{
    if (!_has_layers)
        return false;
    for (const auto& layer : _layers)
        if (layer && layer->IsAnimationPlaying())
            return true;
    return false;
}

void AFieldObject::OnUpdate(float dt)
{
    // Updates reach the layers and the emitter only while sprite layers exist.
    ForEachPart([dt](ovra::AGfxObject& part) { part.Update(dt); });
}

void AFieldObject::OnRender()
{
    if (!_has_layers)
        return;
    // The emitter is drawn first, so the sprite layers appear above its particles.
    if (_emitter)
        _emitter->Render();
    for (const auto& layer : _layers)
        if (layer)
            layer->Render();
}

// Each kind reads its descriptions from its own depot holder, and GetDescription handles an empty
// holder.
const CFieldObjectsDepot* CChipFieldObject::GetDepot() const
{
    return field_balls_depot_holder.Get();
}

const CFieldObjectsDepot* CLockFieldObject::GetDepot() const { return locks_depot_holder.Get(); }

const CFieldObjectsDepot* CFreezeFieldObject::GetDepot() const
{
    return freezes_depot_holder.Get();
}

const CFieldObjectsDepot* CTileFieldObject::GetDepot() const { return tiles_depot_holder.Get(); }
