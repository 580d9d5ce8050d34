#pragma once

#include <string>

// A sample by alias, played now or queued after the one playing. An empty alias, or no media
// system (a panel in a test), plays nothing.
void PlayPanelSound(const std::string& alias);
void QueuePanelSound(const std::string& alias);
