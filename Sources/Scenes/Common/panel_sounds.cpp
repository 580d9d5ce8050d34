#include "Scenes/Common/panel_sounds.h"

#include "core/accessors.h"
#include "engine/media.h"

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
