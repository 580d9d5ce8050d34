#pragma once

// The clock of a level, in seconds. The time left may dip below 0 between an AddTime and the
// next Update, which is where it is floored.
struct CPlayTimer {
    // Left 0 or below starts the clock full. A slow-down set before Start still applies.
    void Start(float max, float left);
    // Never above the full time; no lower bound until the next Update.
    void AddTime(float seconds);
    void Update(float dt);
    // The first frame runs at 1 / coeff of normal speed; the rate climbs back to 1 as the
    // slow-down time runs out.
    void SetSlowdown(float slow_time, float coeff);

    float _time_max = 600.0f;
    float _time_left = 600.0f;
    bool _is_started = false;
    float _play_time = 0.0f; // slowed as the clock is slowed
    // Not saved.
    float _slow_coeff = 1.0f;
    float _slow_time_left = 0.0f;
};
