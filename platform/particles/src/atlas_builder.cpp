/*
 * Gathers the frames of every particle type, walking emitters, then sub-emitters, then types, as
 * one packing group per type. It packs them all in one call, then writes each frame's placement
 * and a texture id back into its type, and names the emitter of each frame that fit nowhere.
 */
#include "particles/atlas.h"

#include "particles/emitter.h"

namespace particles {

AtlasBuild build_atlases(std::span<Emitter* const> emitters, int page_width, int page_height, int padding)
{
    struct TypeRef {
        Emitter* emitter;
        std::size_t sub;
        std::size_t type;
    };
    // Kept in step with `groups`: index g into `layout.groups` or an `UnfitFrame::group` is found
    // again as `refs[g]`.
    std::vector<std::vector<FrameDesc>> groups;
    std::vector<TypeRef> refs;
    for (Emitter* emitter : emitters)
        for (std::size_t s = 0; s < emitter->sub_emitter_count(); ++s)
            for (std::size_t t = 0; t < emitter->sub_emitter(s).type_count(); ++t) {
                groups.push_back(emitter->sub_emitter(s).type(t).desc().frames);
                refs.push_back({emitter, s, t});
            }

    AtlasLayout layout = pack_atlases(groups, page_width, page_height, padding);

    for (std::size_t g = 0; g < refs.size(); ++g) {
        ParticleType& type = refs[g].emitter->sub_emitter(refs[g].sub).type(refs[g].type);
        int page = -1;
        for (std::size_t f = 0; f < type.frame_count(); ++f) {
            const FramePlacement& placement = layout.groups[g][f];
            type.set_frame_placement(f, placement);
            // The texture id is the first placed frame's page, since unplaced frames report -1;
            // pages -1, 2, 2 give 2.
            if (page < 0)
                page = placement.page;
        }
        type.set_texture_id(page);
    }

    AtlasBuild build;
    build.pages = std::move(layout.pages);
    for (const UnfitFrame& unfit : layout.unfit) {
        const TypeRef& ref = refs[unfit.group];
        build.unfit.push_back({ref.emitter->name(), ref.sub, ref.type, unfit.frame, unfit.desc});
    }
    return build;
}

} // namespace particles
