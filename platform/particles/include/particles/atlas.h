#pragma once

#include "particles/emitter_desc.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace particles {

class Emitter;

// Where one frame sits in the atlas pages: pixels, and the same as texture coordinates.
struct FramePlacement {
    int page = -1; // -1: not placed
    int x = 0, y = 0, width = 0, height = 0;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;

    bool placed() const { return page >= 0; }
};

// One image to copy into a page, scaled to width by height when its own size differs.
struct AtlasImage {
    std::string image;
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<AtlasImage> images;
};

// A frame that fits in no page (larger than a page, or its group does not fit in one).
struct UnfitFrame {
    std::size_t group = 0;
    std::size_t frame = 0;
    FrameDesc desc;
};

struct AtlasLayout {
    std::vector<AtlasPage> pages;
    std::vector<std::vector<FramePlacement>> groups; // per group given, per frame
    std::vector<UnfitFrame> unfit;
};

// Packs groups of frames into pages of the given size. The frames of a group share one page;
// equal frames (same image and size) in a page are stored once. Frames keep `padding`
// pixels between them. Pages with a side of 0 or less, or above 65536, take no frame.
AtlasLayout pack_atlases(std::span<const std::vector<FrameDesc>> groups, int page_width,
                         int page_height, int padding = 1);

struct UnfitParticleFrame {
    std::string emitter;
    std::size_t sub_emitter = 0;
    std::size_t type = 0;
    std::size_t frame = 0;
    FrameDesc desc;
};

struct AtlasBuild {
    std::vector<AtlasPage> pages;
    std::vector<UnfitParticleFrame> unfit;
};

// Packs the frames of every particle type of the emitters. Each type then reports its page
// as its texture id (-1 when it has no placed frame) and each frame's placement.
AtlasBuild build_atlases(std::span<Emitter* const> emitters, int page_width, int page_height,
                         int padding = 1);

} // namespace particles
