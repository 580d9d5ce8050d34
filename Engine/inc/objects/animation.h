#pragma once

#include <algorithm>
#include <memory>

namespace ovra {

template <class T>
class AAnimation;

// Gives an animation the slot of the object that owns it.
template <class T>
class IAnimationBinder {
public:
    virtual std::unique_ptr<AAnimation<T>>& GetAnimationSlot() = 0;
    virtual ~IAnimationBinder() = default;
};

// The base of the animations of an object of type T: playing state, speed and the time spent
// in the current frame. The object calls Update once a frame.
template <class T>
class AAnimation {
public:
    AAnimation() = default;
    // Copies are not bound to any object.
    AAnimation(const AAnimation& other)
        : _frame_time_calls(other._frame_time_calls), _speed(other._speed),
          _playing(other._playing), _paused(other._paused),
          _stop_requested(other._stop_requested), _time(other._time),
          _frame_duration(other._frame_duration)
    {
    }
    AAnimation& operator=(const AAnimation&) = delete;
    virtual ~AAnimation() = default;

    virtual bool IsValid() const = 0;
    // Runs once the animation knows its object.
    virtual void OnBound() = 0;
    virtual void Rewind() = 0;
    virtual void OnFinished() = 0;
    // Moves to the next frame; false ends the animation.
    virtual bool NextFrame() = 0;
    virtual void OnFrameTime(float /*seconds*/) {}
    // A copy bound to nothing, or null for an animation that cannot be copied.
    virtual std::unique_ptr<AAnimation> Clone() const = 0;
    virtual void SetSpeed(float speed) { _speed = speed; }
    virtual void SetMode(int /*mode*/) {}
    virtual void SetLoops(int /*loops*/) {}
    virtual void SetFrame(unsigned /*index*/) {}
    virtual void SetStartFrame(unsigned /*index*/) {}
    virtual int GetMode() const { return 0; }
    virtual int GetLoops() const { return 1; }
    virtual int GetCurrentFrame() const = 0;
    virtual int GetFrameCount() const { return -1; }
    // Frames in one pass.
    virtual int GetLength() const { return -1; }
    // Seconds of one pass at the current speed.
    virtual float GetDuration() const { return 0.0f; }

    void Start()
    {
        if (!IsValid())
            return;
        _playing = true;
        _paused = false;
        _stop_requested = false;
        _time = 0.0f;
        Rewind();
    }

    // Stops at the end of the current pass.
    void RequestStop() { _stop_requested = true; }
    void Pause(bool paused) { _paused = paused; }

    // Clears the playing state and rewinds.
    void Stop()
    {
        _playing = false;
        _paused = false;
        _stop_requested = false;
        Rewind();
    }

    // Back to the start of the current frame's time.
    void ResetTime() { _time = 0.0f; }

    void Update(float dt)
    {
        if (!_playing || _paused)
            return;
        _time += _speed * dt;
        if (_frame_time_calls)
            OnFrameTime(std::min(_time, _frame_duration));
        bool finished = false;
        while (_time >= _frame_duration) {
            _time -= _frame_duration;
            if (!NextFrame()) {
                finished = true;
                break;
            }
            if (_frame_time_calls)
                OnFrameTime(_time);
            // A frame of no length would never let time run out.
            if (_frame_duration <= 0.0f)
                break;
        }
        if (finished && _playing) {
            _playing = false;
            _paused = false;
            _stop_requested = false;
            OnFinished();
        }
    }

    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }
    bool IsStopRequested() const { return _stop_requested; }
    float GetSpeed() const { return _speed; }
    T* GetObject() const { return _object; }

    // Links the animation to the object that owns it, once.
    void Bind(T* object)
    {
        if (_object)
            return;
        _object = object;
        OnBound();
    }

protected:
    void SetFrameDuration(float seconds) { _frame_duration = seconds; }

private:
    T* _object = nullptr;
    bool _frame_time_calls = false;
    float _speed = 1.0f;
    bool _playing = false;
    bool _paused = false;
    bool _stop_requested = false;
    float _time = 0.0f;
    float _frame_duration = 0.0f;
};

} // namespace ovra
