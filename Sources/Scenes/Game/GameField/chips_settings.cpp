/*
 * Holds one set of chip timings for the whole program and overwrites it from the attributes of a
 * settings node. Each read falls back to the value already held, so reading again changes only
 * what the node names.
 */
#include "Scenes/Game/GameField/chips_settings.h"

#include "xml/xml_node.h"

namespace {

ChipsSettings chips_settings;

} // namespace

void ReadChipsSettings(const ovra::CXmlNode& common)
{
    ChipsSettings& s = chips_settings;
    s.n_falls_for_kill_freeze = common.GetInt("n_falls_for_kill_freeze", s.n_falls_for_kill_freeze);
    s.ball_fall_time_per_cell = common.GetFloat("ball_fall_time_per_cell", s.ball_fall_time_per_cell);
    s.ball_create_time = common.GetFloat("ball_grow_time", s.ball_create_time);
    // The dying shrink has no attribute of its own; it always lasts as long as the fade-in just
    // read.
    s.ball_dead_time = s.ball_create_time;
    s.ball_mix_time = common.GetFloat("ball_mix_time", s.ball_mix_time);
    s.delay_before_fall = common.GetFloat("delay_before_fall", s.delay_before_fall);
    const ovra::CXmlNode swap = common.SelectNode("SwapBalls");
    // The swap timings and sound come from the SwapBalls child, not from the common node itself.
    s.swap_time = swap.GetFloat("time", s.swap_time);
    s.swap_back_time = swap.GetFloat("back_time", s.swap_back_time);
    s.mismatch_sound = swap.GetString("mismatch_sound", s.mismatch_sound.c_str());
    s.delay_after_break_freeze =
        common.GetFloat("delay_after_break_freeze", s.delay_after_break_freeze);
    s.delay_after_break_lock = common.GetFloat("delay_after_break_lock", s.delay_after_break_lock);
}

const ChipsSettings& GetChipsSettings() { return chips_settings; }

