#pragma once

namespace ovra {

// Steps through the frames of a 3D object's mesh under the animation modes (EAniMode bits).
struct SMeshFrameAnimator {
    SMeshFrameAnimator(unsigned count, float frames_per_second)
        : _count(count), _period(1.0f / frames_per_second)
    {
    }

    // The first frame of a pass under the current mode; a random start frame is drawn anew
    // only when allowed.
    void Rewind(bool random_allowed);
    void Start();
    // Seconds of one pass at the current speed; 0 at speed 0.
    float GetDuration() const;
    unsigned GetCurrentFrame() const { return _current; }
    void Update(float dt);

    unsigned _count = 0; // 0: the animator does nothing
    int _mode = 0;
    unsigned _loops = 1; // passes to play with FINITELOOP
    unsigned _start_frame = 0;
    float _speed = 1.0f;
    bool _playing = false;
    bool _paused = false;
    bool _stop_requested = false;
    unsigned _passes = 0;
    int _direction = 0;
    unsigned _current = 0;
    float _time = 0.0f; // seconds into the current frame
    float _period = 0.0f; // seconds a frame

private:
    bool HasStartFrame() const;
    unsigned FirstFrame() const;
    // Whether leaving the current frame ends a pass; turns a ping-pong at either end.
    bool AtPassEnd();
    void StopHere();
};

} // namespace ovra
