#pragma once

struct FieldObjectStateDesc;

// Plays a field object's state at a cell: queues the state's sound and shows its explosion at
// the cell through the level's explosion receiver, when the level has one.
void PlayCellStateEffects(const FieldObjectStateDesc& desc, int cell);
