// An effect file: parsed, then its first emitters played (the warm-up to a start point, fixed
// steps, free updates, moves and turns of the whole effect, an interruption) and their frames
// packed into atlas pages.

#include "particles/atlas.h"
#include "particles/effect_file.h"
#include "particles/emitter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Gathers emitters depth-first from the folder tree, recursing into subfolders with the same
// vector, so the cap of three holds across all nesting levels and later entries are skipped once
// it is reached.
void collect(const particles::EffectFolder& folder, std::vector<particles::Emitter>& emitters)
{
    for (const particles::FolderEntry& entry : folder.entries) {
        if (emitters.size() >= 3)
            return;
        if (entry.is_emitter())
            emitters.emplace_back(entry.emitter, 7);
        else if (entry.folder)
            collect(*entry.folder, emitters);
    }
}

// Reads everything the engine reads to draw.
float touch(const particles::Emitter& emitter)
{
    float sum = 0.0f;
    // Walks every particle of every type of every sub-emitter and sums a corner, a colour bit and
    // the frame, so each value the drawing code needs is actually read.
    for (std::size_t s = 0; s < emitter.sub_emitter_count(); ++s)
        for (std::size_t t = 0; t < emitter.sub_emitter(s).type_count(); ++t)
            for (const particles::Particle& p : emitter.sub_emitter(s).type(t).particles())
                sum += p.corners()[2].x + static_cast<float>(p.argb & 1u) + static_cast<float>(p.frame);
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const particles::OpenResult opened = particles::open_effect_file(data, size);
    if (!opened.ok())
        return 0;
    std::vector<particles::Emitter> emitters;
    collect(opened.file->root(), emitters);
    // Volatile so the sums are stored and the reads inside touch are not dropped.
    volatile float sink = 0.0f;
    for (particles::Emitter& emitter : emitters) {
        // Only effects that declare a start point are warmed up to it.
        if (emitter.has_start_point())
            emitter.rewind_to_start_point();
        emitter.set_position_mode(particles::TransformMode::WholeEffect);
        emitter.set_direction_mode(particles::TransformMode::WholeEffect);
        // Six rounds: each advances in fixed steps, then moves, turns and rescales the whole
        // effect before reading it, so every round starts from a new transform.
        for (int i = 0; i < 6; ++i) {
            emitter.advance(40.0f, 2);
            emitter.set_position({3.0f * static_cast<float>(i), -1.0f});
            emitter.set_direction(45.0f * static_cast<float>(i));
            emitter.set_scale(0.5f + static_cast<float>(i));
            sink = sink + touch(emitter);
        }
        // An interpolated short update, then an interrupted long one, so the emitter also runs
        // while winding down.
        emitter.set_interpolation(true);
        emitter.update(16.5f);
        emitter.set_interrupt(true);
        emitter.update(250.0f);
        // The copy is read as well, so particles carried into a duplicate are checked.
        sink = sink + touch(emitter.duplicate(9));
    }
    // The pointers stay valid because the vector is not resized after this point.
    std::vector<particles::Emitter*> pointers;
    for (particles::Emitter& emitter : emitters)
        pointers.push_back(&emitter);
    particles::build_atlases(pointers, 256, 256);
    return 0;
}
