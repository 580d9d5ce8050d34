#pragma once

// A value that runs back and forth between two bounds at a fixed rate per second until it is
// stopped: the beat of a blinking highlight.
struct CValueSlide {
    // Starts at `from`, heading for `to`. No time (seconds 0 or below) leaves it stopped at
    // the upper bound: a blink of no period is a steady light.
    void Start(int from, int to, float seconds);
    void Update(float dt);
    // Rests at the upper bound.
    void Stop();

    bool running = false;
    float low = 0.0f;
    float current = 0.0f;
    float high = 0.0f;
    float rate = 0.0f; // its sign is the direction
};
