#pragma once

#include "core/ref_ptr.h"
#include "engine/controls.h"
#include "gui/controls/sprite_control.h"
#include "kernel/audio.h"

#include <string>

namespace ovra {

// "VIDEO": the picture of a video file ("video") with an optional sound track (the sample
// alias "audio"). While the sound plays, the video advances by exactly as much as the sound
// did, so both stay together however long a frame takes; a video with sound plays forwards
// only. Restarted at its first picture, the video starts its sound again.
class CGuiVideo : public AGuiSpriteControl, public GuiControlCreator<CGuiVideo> {
public:
    CGuiVideo(const CXmlNode& node, IGuiEventReceiver* receiver);
    ~CGuiVideo() override;

    bool Update(float dt) override;
    std::string GetDebugInfo(const CXmlNode& node) const override;

private:
    void Load(const CXmlNode& node);
    // The step the video takes: the sound track's progress while it plays.
    float FollowSoundTrack(float dt);

    std::string _audio;
    core::ref_ptr<IChannel> _channel;
    float _audio_position = 0.0f;
};

} // namespace ovra
