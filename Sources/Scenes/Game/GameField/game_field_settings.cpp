/*
 * Reads the field's tuning from the "Common" XML element into a local GameFieldSettings, then
 * move-assigns it over the single file-scope instance that GetGameFieldSettings returns by
 * reference. Each sub-element is looked up by name, and each absent value takes a default. The
 * no-moves values default to whatever the held instance already carries, so a second read keeps
 * them. LoadFieldCommonSettings runs this read first, then lets the tiles layer, chips settings,
 * bounce effect and move hint read their own parts of the same element.
 */
#include "Scenes/Game/GameField/game_field_settings.h"

#include "Scenes/Game/GameField/avail_move_hint.h"
#include "Scenes/Game/GameField/bounce_effect.h"
#include "Scenes/Game/GameField/chips_settings.h"
#include "Scenes/Game/GameField/tiles_field.h"

#include "core/accessors.h"
#include "resources/texture_cache.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <algorithm>

namespace {

// The one instance that every field reads through GetGameFieldSettings. It holds the struct's
// defaults until ReadGameFieldSettings assigns over it, so references to it keep pointing at the
// same object while its contents change.
GameFieldSettings field_settings;

// Fills a caption's alias and its three offsets; an absent offset becomes a default-constructed
// point.
LabelCaption ReadCaption(const ovra::CXmlNode& node)
{
    LabelCaption caption;
    caption.alias = node.GetString("alias");
    caption.offset = node.GetPoint("offset", {});
    caption.first_digit_offset = node.GetPoint("first_digit_offset", {});
    caption.next_digit_offset = node.GetPoint("next_digit_offset", {});
    return caption;
}

// An absent type gives -1, the same as BorderTile's default, and an absent angle gives 0.
BorderTile ReadBorderTile(const ovra::CXmlNode& node)
{
    return {node.GetInt("type", -1), node.GetFloat("angle", 0.0f)};
}

} // namespace

// Every member is reassigned, so loading a desc twice keeps nothing from the earlier load.
// back_texture is cleared first and fetched only when a name is given and the texture cache
// exists; otherwise it stays null and DrawFramePicture leaves background cells empty.
void TransitionDesc::Load(const ovra::CXmlNode& node)
{
    sound = node.GetString("sound");
    ani_file = node.GetString("ani_file");
    plane_file = node.GetString("plane_file");
    bounding_box_file = node.GetString("bounding_box_file");
    back_texture = {};
    const std::string texture = node.GetString("back_texture");
    if (!texture.empty() && ovra::resources::texture_cache.IsValid())
        back_texture = ovra::resources::texture_cache->GetTexture(texture, 0);
    chips_delay = node.GetFloat("chips_delay", 0.0f);
    chips_time_correction = node.GetFloat("chips_time_correction", 0.0f);
    // alpha_time is in seconds; the transitions turn it into milliseconds for the picture fade
    // timer.
    alpha_time = node.GetFloat("alpha_time", 0.0f);
    skip_ani_frames = node.GetInt("skip_ani_frames", 0);
}

const std::string& GameFieldSettings::FallSound(unsigned cascade) const
{
    static const std::string none;
    if (fall_sounds.empty())
        return none;
    // Clamps the cascade to the last entry: with three sounds, cascades 0 to 2 get their own and
    // cascade 5 gets index 2. The static empty string gives a reference that outlives the call.
    return fall_sounds[std::min<size_t>(cascade, fall_sounds.size() - 1)];
}

void ReadGameFieldSettings(const ovra::CXmlNode& common)
{
    // Built in a local, so GetGameFieldSettings keeps returning the old values until the final
    // move; the no-moves defaults below depend on that.
    GameFieldSettings s;
    const ovra::CXmlNode appear = common.SelectNode("FieldAppear");
    s.appear.Load(appear.SelectNode("Appear"));
    s.disappear.Load(appear.SelectNode("Disappear"));

    const ovra::CXmlNode fill = common.SelectNode("FillTiles");
    // The names follow BorderTileSlot order, so fill_tiles[i] lands in the slot that
    // DrawBorderTile indexes; fill_tiles has BORDER_TILE_COUNT entries, one for each of the five
    // names.
    const char* const border_names[] = {"LeftTile", "LeftTopTile", "TopTile", "RightTopTile",
                                        "RightTile"};
    for (size_t i = 0; i < s.fill_tiles.size(); ++i)
        s.fill_tiles[i] = ReadBorderTile(fill.SelectNode(border_names[i]));

    const ovra::CXmlNode hide = common.SelectNode("ChipsHideMode");
    // The XML gives seconds; WaitMs turns them into the millisecond lengths that StartFadeOutTimer
    // uses.
    s.hide_time_ms = WaitMs(hide.GetFloat("hide_time", 0.0f));
    s.show_time_ms = WaitMs(hide.GetFloat("show_time", 0.0f));

    const ovra::CXmlNode start = common.SelectNode("LevelStart");
    s.level_start_emitter = start.GetString("emitter");
    s.level_start_offset = start.GetPoint("offset", {});
    s.level_start_sound = start.GetString("sound");

    const ovra::CXmlNode selections = common.SelectNode("Selections");
    s.selected_cell_sprite = selections.GetString("selected_cell_sprite");
    s.mouse_over_sprite = selections.GetString("mouse_over_sprite");
    s.bonus_over_sprite = selections.GetString("bonus_over_sprite");
    s.hinted_move_sprite = selections.GetString("hinted_move_sprite");

    const ovra::CXmlNode score = common.SelectNode("ScoreEmitterLabel");
    s.score_label.digit_width = score.GetFloat("digit_width", 0.0f);
    s.score_label.offset = score.GetPoint("offset", {});
    s.score_label.digits = ReadDigitEmitterNames(score.SelectNode("DigitEmitters"));

    s.pos_combo_match_diff = common.GetFloat("pos_combo_match_diff", 0.0f);
    const ovra::CXmlNode labels = common.SelectNode("MatchAndComboEmitterLabel");
    s.match_combo_labels.digits = ReadDigitEmitterNames(labels.SelectNode("DigitEmitters"));
    s.match_combo_labels.match = ReadCaption(labels.SelectNode("MatchEmitter"));
    s.match_combo_labels.combo = ReadCaption(labels.SelectNode("ComboEmitter"));

    // The no-moves rules default to the values in force (the built-in ones at first).
    const GameFieldSettings& old = field_settings;
    const ovra::CXmlNode no_moves = common.SelectNode("NoMoves");
    // The held delay is in milliseconds, so it is divided by 1000 to give a default in the same
    // seconds unit as the element's value before WaitMs converts it back.
    s.no_moves_delay_ms = WaitMs(no_moves.GetFloat(
        "delay", static_cast<float>(old.no_moves_delay_ms) / 1000.0f));
    s.no_moves_kill_chips = no_moves.GetInt("kill_chips", old.no_moves_kill_chips);
    s.min_moves_count =
        common.SelectNode("NoMovesAtStart").GetInt("min_moves_count", old.min_moves_count);

    LoadCellShape(common.SelectNode("MultichipExplosion"), s.multichip_explosion);
    LoadCellShape(common.SelectNode("BombchipExplosion"), s.bombchip_explosion);

    // One alias for each FallSound child, in document order; with none, the list stays empty and
    // FallSound returns its empty string.
    const ovra::CXmlNodeList sounds = common.SelectNodes("FallSounds/FallSound");
    for (unsigned i = 0; i < sounds.GetCount(); ++i)
        s.fall_sounds.push_back(sounds.GetItem(i).GetString("alias"));

    field_settings = std::move(s);
}

const GameFieldSettings& GetGameFieldSettings() { return field_settings; }

// The field's own values are read first, then each layer reads its settings from the same node.
void LoadFieldCommonSettings(const ovra::CXmlNode& common)
{
    ReadGameFieldSettings(common);
    CTilesField::ReadSettings(common);
    ReadChipsSettings(common);
    ReadBounceSettings(common);
    CAvailMoveHint::ReadSettings(common);
}
