/*
 * Runs the rescue bonus in two phases that share one CStrikeSet. Activate starts the splash
 * emitter and chooses the strikes, which are held while a splash exists. Update plays the splash
 * to its end and releases the strikes, then lets the strike set run until every strike is done,
 * and resets the bonus.
 */
#include "Scenes/Game/GameField/Bonuses/last_chance_bonus.h"

#include "core/accessors.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "xml/xml_node.h"

CLastChanceBonus::CLastChanceBonus(const ovra::CXmlNode& node, int type) : TBonusKind(node, type)
{
    const ovra::CXmlNode splash = node.SelectNode("Splash");
    _splash_emitter = splash.GetString("emitter");
    _splash_offset = splash.GetPoint("offset", {});
    _settings.Load(node);
    LoadCellShape(node.SelectNode("Shape"), _shape);
}

CLastChanceBonus::CLastChanceBonus(const CLastChanceBonus& prototype, IBonusDataSource* source)
    : TBonusKind(prototype, source), _splash_emitter(prototype._splash_emitter),
      _splash_offset(prototype._splash_offset), _settings(prototype._settings),
      _shape(prototype._shape)
{
}

CLastChanceBonus::~CLastChanceBonus() = default;

bool CLastChanceBonus::Activate(int)
{
    // The offset is used as a field position, not as an offset from a cell.
    _splash = ovra::engine::particles->CreateEmitter(_splash_emitter, _splash_offset.x,
                                                     _splash_offset.y, true);
    // The strikes wait for the splash; without one there is nothing to wait for.
    _strikes.Choose(*_data_source, [this](int cell) { return IsStrikeCell(cell); }, _settings,
                    _splash != nullptr);
    return true;
}

void CLastChanceBonus::Strike(int cell)
{
    // Each shape offset around the chosen cell strikes with its own power; offsets that land on
    // non-strike cells are skipped.
    for (const ShapeCell& offset : _shape)
        if (const int target = ShapeCellAt(cell, offset); IsStrikeCell(target))
            _data_source->HitCell(target, offset.power);
}

void CLastChanceBonus::Update(float dt)
{
    if (!IsActive())
        return;
    if (_splash) {
        if (_splash->IsActive()) {
            _splash->Update(dt);
            return;
        }
        _splash.reset();
        // Release runs in the frame the splash ends, and the strikes already update in that same
        // frame.
        _strikes.Release();
    }
    if (_strikes.Update(dt, [this](int cell) { Strike(cell); }))
        Reset();
}

void CLastChanceBonus::Render()
{
    if (_splash && _splash->IsActive())
        _splash->Render();
    else
        _strikes.Render();
}
