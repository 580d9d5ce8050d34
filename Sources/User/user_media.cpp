/*
 * Keeps the adventure's media history as entries sorted by starting level, each in force from its
 * level up to the level before the next entry. A media level marks how far the applied changes
 * reach. AddMediaHistory merges a change in at a level and drops later entries that the change
 * passes over. MediaAtLevel finds the entry in force for a mode's level, mapping extras levels
 * onto the adventure's range. RandomizeMedia sometimes picks a random background or a music
 * already in the history and records it at the current adventure level.
 */
#include "User/user.h"

#include "Scenes/Game/Depots/game_data_common.h"
#include "depot_providers.h"

#include "core/random.h"
#include "core/report.h"

#include <algorithm>

// The media history: which background and music the adventure's levels get. Each entry holds
// from its level up to the level before the next one.

namespace {

// An extras level looked up on the adventure's levels, spread over the same range.
unsigned ExtrasOnAdventure(unsigned level)
{
    const unsigned adventure = static_cast<unsigned>(CommonLevelCount(GAME_MODE_ADVENTURE));
    const unsigned extras = static_cast<unsigned>(CommonLevelCount(GAME_MODE_EXTRAS));
    // With no extras levels, the level is only capped at the adventure's count.
    if (extras == 0)
        return std::min(adventure, level);
    // Example: with 60 adventure and 20 extras levels, extras level 5 maps to 4 * 60 / 20 + 1 =
    // 13.
    return std::min(adventure, (level - 1u) * adventure / extras + 1u);
}

} // namespace

void CUser::AddMediaHistory(unsigned level, int background, const std::string& music)
{
    if (_media_history.empty()) {
        // The first entry takes the values as given, since there is no earlier entry to inherit
        // from.
        _media_history.push_back({level, static_cast<unsigned>(background), music});
        _media_level = level;
        return;
    }
    // Entries past the media level belong to progress that was undone (an epoch played
    // again): those this change passes are dropped.
    std::vector<MediaHistory> merged;
    auto old = _media_history.begin();
    for (; old != _media_history.end() && old->level <= _media_level; ++old)
        merged.push_back(*old);
    // Entries starting up to and including the new level are skipped so that the change replaces
    // them; entries past it are appended after the merge.
    while (old != _media_history.end() && old->level <= level)
        ++old;

    // Only when every entry starts past the media level does the change begin the list afresh.
    if (merged.empty()) {
        merged.push_back({level, static_cast<unsigned>(background), music});
    } else {
        MediaHistory& last = merged.back();
        const unsigned new_background =
            background == -1 ? last.background : static_cast<unsigned>(background);
        const std::string& new_music = music.empty() ? last.music : music;
        // Example: with the last kept entry at level 5 and background 2, a change at level 8 to
        // background 3 adds an entry at 8, the same change at level 5 rewrites the entry, and a
        // change back to background 2 adds nothing.
        if (last.background == new_background && last.music == new_music) {
            // The change repeats the media in force.
        } else if (last.level == level) {
            last.background = new_background;
            last.music = new_music;
        } else if (last.level < level) {
            merged.push_back({level, new_background, new_music});
        }
    }
    merged.insert(merged.end(), old, _media_history.end());
    _media_history = std::move(merged);
    // The media level moves to the change even when no entry was added.
    _media_level = level;
}

const CUser::MediaHistory* CUser::MediaAtLevel(int mode) const
{
    if (_media_history.empty())
        return nullptr;
    if (mode == GAME_MODE_NONE)
        mode = _game_mode;
    unsigned level = GetLevel(mode, 0);
    if (mode == GAME_MODE_EXTRAS)
        level = ExtrasOnAdventure(level);
    size_t i = 0;
    // Finds the last entry that starts at or before the level; a level before the first entry
    // still gets the first entry.
    while (i + 1 < _media_history.size() && _media_history[i + 1].level <= level)
        ++i;
    return &_media_history[i];
}

std::string CUser::GetLevelMusic(int mode) const
{
    const MediaHistory* media = MediaAtLevel(mode);
    return media ? media->music : std::string();
}

unsigned CUser::GetLevelBackground(int mode) const
{
    const MediaHistory* media = MediaAtLevel(mode);
    return media ? media->background : 0u;
}

void CUser::RandomizeMedia()
{
    int background = static_cast<int>(GetLevelBackground(GAME_MODE_ADVENTURE));
    std::string music = GetLevelMusic(GAME_MODE_ADVENTURE);
    bool changed = false;
    // Each of the two changes happens with a chance of 1 in 4, independently of the other.
    if (ovra::core::random(1, 4) == 1) {
        const CGameCommonDepot* common = common_depot_holder.Get();
        const int backgrounds = common ? common->_n_backgrounds : 0;
        if (backgrounds > 0) {
            background = ovra::core::random(0, backgrounds - 1);
            changed = true;
        } else {
            OVRA_REPORT(ovra::core::report_warning,
                        "CUser::RandomizeMedia: no backgrounds to choose from");
        }
    }
    if (ovra::core::random(1, 4) == 1) {
        if (!_media_history.empty()) {
            const int pick = ovra::core::random(0, static_cast<int>(_media_history.size()) - 1);
            // Any entry's music may be picked, including the one in force; with an unchanged
            // background, the merge then adds nothing.
            music = _media_history[static_cast<size_t>(pick)].music;
            changed = true;
        } else {
            OVRA_REPORT(ovra::core::report_warning,
                        "CUser::RandomizeMedia: no music in the media history to choose from");
        }
    }
    if (changed)
        AddMediaHistory(GetLevel(GAME_MODE_ADVENTURE, 0), background, music);
}
