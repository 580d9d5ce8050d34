#pragma once

#include "core/ref_ptr.h"
#include "core/timer.h"
#include "engine/media.h"

#include <cstdint>

namespace ovra::engine_impl {

// One named music item: its music, its playback and the fade and delayed restore running on
// it. Clock is the millisecond clock the fades run on (real time in the engine).
template <class Clock>
struct SMusicItem {
    explicit SMusicItem(core::ref_ptr<IMusic> music) : _music(std::move(music)) {}

    bool IsPlaying() const { return _state >= EMusicState::PLAYING; }
    bool IsFading() const
    {
        return _state == EMusicState::FADING_DOWN || _state == EMusicState::FADING_UP;
    }

    // Heads for volume, over fade_ms when that is above 0 and the volume differs, else at
    // once; end_state is the state the item then takes. True when a fade started.
    bool FadeTo(int fade_ms, int volume, EMusicState end_state)
    {
        const bool fade = fade_ms > 0 && volume != _volume;
        _state = !fade              ? end_state
                 : _volume < volume ? EMusicState::FADING_UP
                                    : EMusicState::FADING_DOWN;
        _target = volume;
        _action = end_state;
        if (fade) {
            _step = static_cast<float>(volume - _volume) / static_cast<float>(fade_ms);
            _fade_timer.Start(static_cast<uint32_t>(fade_ms));
        } else {
            _volume = volume;
            _step = 0.0f;
        }
        return fade;
    }

    // Moves a running fade on to the clock's time. The volume is measured back from the target
    // by the time still to go, so the fade lands on the target whatever the frame times.
    void StepFade()
    {
        if (!IsFading())
            return;
        const int before = _volume;
        if (_fade_timer.IsExpired()) {
            _state = _action;
            _volume = _target;
            if (_state == EMusicState::STOPPED || _state == EMusicState::CLOSING)
                StopChannel();
        } else {
            const uint32_t remaining = _fade_timer.GetDuration() - _fade_timer.GetElapsed();
            _volume = _target - static_cast<int>(static_cast<float>(remaining) * _step);
        }
        if (_volume != before)
            ApplyVolume();
    }

    // The first arming remembers where the item was heading, so repeated temporary changes
    // all go back to the volume before the first one.
    void ArmRestore(int fade_ms, int delay_ms)
    {
        if (!_restore) {
            _restore = true;
            _restore_volume = _target;
        }
        _restore_fade = fade_ms;
        _restore_timer.Start(static_cast<uint32_t>(delay_ms > fade_ms ? delay_ms - fade_ms : 0));
    }

    void DisarmRestore()
    {
        _restore = false;
        _restore_timer.Stop();
    }

    bool IsRestoreDue() const { return _restore && _restore_timer.IsExpired(); }

    // From the start, looping, at the current volume.
    void StartChannel() { _channel = _music->PlayChannel(_volume, true, true); }

    void StopChannel()
    {
        if (_channel)
            _channel->Stop();
        _channel = nullptr;
    }

    void ApplyVolume()
    {
        if (_channel)
            _channel->SetVolume(_volume);
    }

    core::ref_ptr<IMusic> _music;
    core::ref_ptr<IChannel> _channel; // null while the item does not play
    EMusicState _state{};             // 0 until first played
    int _volume = 0;
    int _target = 0;                  // where the running fade ends
    EMusicState _action{};            // the state taken when the fade ends
    float _step = 0.0f;               // volume change per millisecond of the fade
    core::timer<Clock> _fade_timer;
    bool _restore = false;            // a temporary volume change will be undone
    int _restore_volume = 0;
    int _restore_fade = 0;
    core::timer<Clock> _restore_timer; // runs until the restore starts
};

} // namespace ovra::engine_impl
