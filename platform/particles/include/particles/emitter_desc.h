#pragma once

#include "particles/curve.h"
#include "particles/vec2.h"

#include <string>
#include <vector>

namespace particles {

// How a particle type is blended over what lies below it.
enum class Blend { Alpha, Additive };

// How a particle chooses among its type's frames.
enum class FrameMode {
    Random, // one frame picked at birth and kept
    OverLife // the frames in turn, spread evenly over the particle's life
};

// Where a sub-emitter gives birth to its particles, around its origin.
enum class Area { Point, Circle, Rect };

// One texture frame: an image named by the effect file and the size in pixels that the
// frame takes in an atlas (the image is scaled to it when its own size differs).
struct FrameDesc {
    std::string image;
    int width = 0;
    int height = 0;

    bool operator==(const FrameDesc&) const = default;
};

struct Range {
    float min = 0.0f;
    float max = 0.0f;
};

// What a particle type is, as its effect file describes it. Times are milliseconds,
// distances pixels, angles degrees.
struct ParticleTypeDesc {
    std::string name;
    int max_particles = 500;
    Blend blend = Blend::Alpha;
    float rate = 0.0f; // births per second within the sub-emitter's window
    int burst = 0; // births at once when the window opens
    Range life{1000.0f, 1000.0f};
    Range speed{0.0f, 0.0f}; // pixels per second
    float angle = 0.0f; // emission angle, added to the emitter's direction
    float spread = 0.0f; // full width of the emission cone
    Vec2 gravity; // pixels per second squared
    Range rotation{0.0f, 0.0f}; // initial turn of the particle's quad
    Range spin{0.0f, 0.0f}; // degrees per second
    Range size{1.0f, 1.0f}; // factor picked at birth, times the size curve
    Curve size_over_life{1.0f}; // factor of the frame's pixel size
    Curve red{1.0f}, green{1.0f}, blue{1.0f}, alpha{1.0f}; // 0 to 1 over life
    FrameMode frame_mode = FrameMode::Random;
    std::vector<FrameDesc> frames;
};

// A sub-emitter: a source of particles with its own window within the effect's timeline.
struct SubEmitterDesc {
    std::string name;
    float start = 0.0f;
    float end = 0.0f; // exclusive; at most the effect's duration
    Vec2 offset; // from the emitter's position, turned and scaled with the emitter
    Area area = Area::Point;
    float radius = 0.0f; // Area::Circle
    Vec2 area_size; // Area::Rect, centred on the origin
    std::vector<ParticleTypeDesc> types;
};

struct EmitterDesc {
    std::string name;
    float duration = 1000.0f; // length of one run of the timeline
    bool loop = true;
    float start_point = 0.0f; // where playing begins when above 0: the state is warmed up to it
    float update_step = 33.0f; // fixed step the engine is meant to advance by
    bool interpolation = false; // the engine may advance by any time instead of fixed steps
    std::vector<SubEmitterDesc> sub_emitters;
};

} // namespace particles
