#pragma once

#include "core/ref_ptr.h"
#include "gui/widget/scene.h"
#include "kernel/audio.h"

// What the application asks of the main menu scene: it takes over the splash music, which
// fades out under the menu. The menu scene builds on this.
class CMenuScene : public ovra::AScene {
public:
    using AScene::AScene;

    void SetMusicChannel(const ovra::core::ref_ptr<ovra::IChannel>& channel)
    {
        _music_channel = channel;
    }
    const ovra::core::ref_ptr<ovra::IChannel>& GetMusicChannel() const { return _music_channel; }

protected:
    ovra::core::ref_ptr<ovra::IChannel> _music_channel;
};
