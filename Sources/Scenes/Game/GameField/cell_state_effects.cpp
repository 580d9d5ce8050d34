/*
 * Plays a field object state at a cell given by index: the sound goes to the media queue and the
 * explosion to the current level's explosion receiver, which places it by cell rather than by
 * screen point.
 */
#include "Scenes/Game/GameField/cell_state_effects.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/explosion_container.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/media.h"

void PlayCellStateEffects(const FieldObjectStateDesc& desc, int cell)
{
    if (!desc.sound.empty())
        ovra::engine::media->QueueSound(desc.sound);
    // Without a level in the holder, or without a receiver, only the sound plays.
    const CLevelDepot* level = level_depot_holder.Get();
    IExplosionContainer* explosions = level ? level->_explosion_receiver : nullptr;
    if (explosions && !desc.explosion.empty())
        explosions->AddExplosionAtCell(desc.explosion, cell, 0.0f);
}
