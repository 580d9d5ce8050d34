/*
 * Plays panel samples by alias through the media system, checking for an empty alias or missing
 * media before each call.
 */
#include "Scenes/Common/panel_sounds.h"

#include "core/accessors.h"
#include "engine/media.h"

namespace {

// The sound's own volume, pan and speed.
constexpr int own_volume = -200;
// Negative sentinels ask the media system to use the sample's own settings instead of overriding
// them.
constexpr int own_pan = -201;
constexpr float own_speed = -202.0f;

} // namespace

void PlayPanelSound(const std::string& alias)
{
    if (!alias.empty() && ovra::engine::media.IsValid())
        ovra::engine::media->PlaySound(alias);
}

void QueuePanelSound(const std::string& alias)
{
    if (!alias.empty() && ovra::engine::media.IsValid())
        ovra::engine::media->QueueSound(alias);
}

ovra::core::ref_ptr<ovra::IChannel> PlayTrackedSound(const std::string& alias)
{
    if (alias.empty() || !ovra::engine::media.IsValid())
        return {};
    // Only this variant returns the channel, so the caller can poll it for the end of the sample.
    return ovra::engine::media->PlaySound(alias, own_volume, false, own_pan, own_speed, nullptr,
                                          true);
}
