#pragma once

#include "objects/gfx_object.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <vector>

namespace ovra {
class CSprite;
class AEmitter;
} // namespace ovra

class CFieldObjectsDepot;
struct FieldObjectStateDesc;

// The picture of one thing on the playing field: a type (which ball, lock level, freeze level
// or tile) shown in a state (FieldObjectState). The field-objects depot of the kind describes,
// per type and state, up to two sprite layers and an emitter; the object builds them when its
// state changes, hands them its own position, transparency, scale and angle, and updates and
// draws them. Sounds and explosions of a state are played by the object's owner.
class AFieldObject : public ovra::AGfxObject {
public:
    AFieldObject();
    AFieldObject(int type, float x, float y, float angle);
    // The copy shows the same sprite and emitter objects as the source, and clones its effects.
    AFieldObject(const AFieldObject& other);
    ~AFieldObject() override;

    // Switches the picture to a state; true when it now shows the state, or was cleared (-1).
    // A state the type does not describe leaves the object cleared and answers false.
    bool SetState(int state);
    // A new type releases the layers first.
    bool Set(int type, int state);
    // Drops the layers and the emitter, winds running effects to their ends, clears the state.
    void ReleaseLayers();
    bool IsStateDefined(int state) const;
    void CollectSprites(std::vector<boost::shared_ptr<ovra::CSprite>>& list) const;

    int GetType() const { return _type; }
    int GetState() const { return _state; }
    bool HasLayers() const { return _has_layers; }
    // The description of a type in a state, from the object's depot.
    const FieldObjectStateDesc& GetDescription(int type, int state) const;

    bool IsAnimating() override;
    // Field objects are copied whole, never cloned as graphic objects.
    boost::shared_ptr<ovra::AGfxObject> Clone() override { return {}; }

protected:
    virtual const CFieldObjectsDepot* GetDepot() const = 0;

    void OnPositionChanged() override;
    void OnPositionChangedAsWhole() override;
    void OnTransparencyChanged() override;
    void OnScaleChanged() override;
    void OnAngleChanged() override;
    void OnUpdate(float dt) override;
    void OnRender() override;

private:
    // Runs the operation on each layer and the emitter that exist.
    template <class Operation>
    void ForEachPart(Operation&& operation);
    void BuildLayers(const FieldObjectStateDesc& desc);

    int _type = -1;
    int _state = -1;
    bool _has_layers = false;
    std::array<boost::shared_ptr<ovra::CSprite>, 2> _layers;
    boost::shared_ptr<ovra::AEmitter> _emitter;
};

// The ball of a chip.
class CChipFieldObject : public AFieldObject {
public:
    using AFieldObject::AFieldObject;

protected:
    const CFieldObjectsDepot* GetDepot() const override;
};

// The lock of a chip; its type is the lock level.
class CLockFieldObject : public AFieldObject {
public:
    using AFieldObject::AFieldObject;

protected:
    const CFieldObjectsDepot* GetDepot() const override;
};

// The cover of a cell: type 0 a switched-off cell, n >= 1 freeze level n.
class CFreezeFieldObject : public AFieldObject {
public:
    using AFieldObject::AFieldObject;

protected:
    const CFieldObjectsDepot* GetDepot() const override;
};

// A layer of a puzzle tile, or a border tile of the field.
class CTileFieldObject : public AFieldObject {
public:
    using AFieldObject::AFieldObject;

protected:
    const CFieldObjectsDepot* GetDepot() const override;
};
