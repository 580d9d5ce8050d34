#pragma once

#include "core/ref_ptr.h"
#include "kernel/audio.h"

#include <string>

// A sample by alias, played now or queued after the one playing. An empty alias, or no media
// system (a panel in a test), plays nothing.
void PlayPanelSound(const std::string& alias);
void QueuePanelSound(const std::string& alias);
// Plays the sample once with its own volume, pan and speed and hands back its channel, so that
// the caller can wait for its end; none for an empty or unknown alias.
ovra::core::ref_ptr<ovra::IChannel> PlayTrackedSound(const std::string& alias);
