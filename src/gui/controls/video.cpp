/*
 * Plays a sprite animation as a video whose frames can follow an optional audio track. Load reads
 * the audio name, builds the sprite and sets its animation mode. Update steps the sprite by the
 * time FollowSoundTrack returns. Once the sound plays, that time is how far the sound's position
 * moved, not the frame's dt, so picture and sound stay in step. _channel and _audio_position carry
 * this between frames.
 */
#include "gui/controls/video.h"

#include "core/accessors.h"
#include "core/parsers.h"
#include "engine/media.h"
#include "objects/animation.h"
#include "objects/sprite.h"
#include "xml/xml_node.h"

#include <algorithm>

namespace ovra {

CGuiVideo::CGuiVideo(const CXmlNode& node, IGuiEventReceiver* receiver)
    : AGuiSpriteControl(node, receiver)
{
    Load(node);
}

CGuiVideo::~CGuiVideo() = default;

void CGuiVideo::Load(const CXmlNode& node)
{
    _audio = node.GetString("audio");
    TakeSprite(MakeVideoSprite(node.GetString("video"), node));
    if (const std::string text = node.GetString("mode"); !text.empty()) {
        int mode = ParseAniMode(text);
        // With audio set, the BACKWARD and PINGPONG bits are cleared, because the sprite is
        // stepped by a sound position whose steps are never negative.
        if (!_audio.empty())
            mode &= ~(BACKWARD | PINGPONG);
        _sprite->SetAnimationMode(mode);
    }
    FinishLook();
}

float CGuiVideo::FollowSoundTrack(float dt)
{
    const AAnimation<CSprite>* animation = _sprite->GetAnimation();
    const bool sound_playing = _channel && _channel->IsPlaying();
    // The sound starts only while the animation sits on frame 0 and no sound plays. dt becomes 0
    // so the sprite does not run ahead of the sound's start.
    if (_sprite->IsAnimationPlaying() && animation && animation->GetCurrentFrame() == 0 &&
        !sound_playing && !_audio.empty() && engine::media.IsValid()) {
        _channel = engine::media->PlaySound(_audio, -200, false, -201, -202.0f, nullptr, true);
        _audio_position = 0.0f;
        dt = 0.0f;
    }
    if (!_channel)
        return dt;
    // A finished sound drops its channel, and the sprite falls back to the frame's own dt. The
    // next pass through frame 0 starts the sound again.
    if (!_channel->IsPlaying()) {
        _channel = nullptr;
        return dt;
    }
    // For example, a position of 1.25 after 1.20 steps the sprite by 0.05 s.
    const float position = _channel->GetPosition();
    // A sound that went back (a restart) gives no step back in time.
    dt = std::max(0.0f, position - _audio_position);
    _audio_position = position;
    return dt;
}

bool CGuiVideo::Update(float dt)
{
    if (!_sprite)
        return false;
    _sprite->Update(FollowSoundTrack(dt));
    return true;
}

std::string CGuiVideo::GetDebugInfo(const CXmlNode& node) const
{
    return Describe("video", node, "video");
}

} // namespace ovra
