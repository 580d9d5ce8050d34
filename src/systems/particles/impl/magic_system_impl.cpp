/*
 * Loads particle effects in stages. OpenScript reads the resource script's settings and its Data
 * list. LoadFiles opens those files a portion at a time and makes each emitter found into a
 * prototype. The last portion packs all frames into atlas pages, builds one quad list per particle
 * type and indexes prototypes by name. CreateEmitter then copies a prototype with a new seed, and
 * emitters reach the shared quads and render states through GetQuadList and GetRenderState while
 * drawing.
 */
#include "systems/particles/impl/magic_system_impl.h"

#include "core/accessors.h"
#include "core/random.h"
#include "core/strings.h"
#include "engine/engine_desc.h"
#include "kernel/data_streams.h"
#include "kernel/file_system.h"
#include "kernel/graphics.h"
#include "kernel/log.h"
#include "kernel/render_state.h"
#include "resources/xml_cache.h"
#include "systems/particles/impl/magic_atlas_builder.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <particles/effect_file.h>

#include <algorithm>
#include <cstdio>

namespace ovra::engine_impl {

namespace {

// Log level at or above which FinishLoading reports atlas count and memory.
constexpr int debug_level = 5;

uint32_t NewSeed()
{
    // Each prototype and each copy draws its own seed.
    return static_cast<uint32_t>(core::random(1, 0x7FFFFFFF));
}

// "W H" or "W, H"; anything short of two integers keeps the current size.
core::ipoint ParseAtlasSize(const std::string& text, core::ipoint current)
{
    // Example: "512, 256" or "512 256" gives 512x256, while "512" or "0 256" keeps the current
    // size; at least one space or comma must separate the numbers.
    int width = 0, height = 0;
    if (std::sscanf(text.c_str(), "%d%*[ ,]%d", &width, &height) == 2 && width > 0 &&
        height > 0)
        return {width, height};
    return current;
}

} // namespace

CMagicSystem::CMagicSystem(const MagicDesc& desc)
    : _interpolation(desc._interpolation),
      _loop(desc._magic_option_1 == 1),
      _position_mode(desc._magic_option_2),
      _atlas_size(desc._atlas_size)
{
    // Registered states are shared by everyone who registers the same record (the default one
    // is every sprite's), so each blend has its own record, never changed once registered.
    _blended_state = kernel::graphics->RegisterRenderState(SRenderState{});
    SRenderState additive;
    additive._dest_blend = BLEND_ONE;
    _additive_state = kernel::graphics->RegisterRenderState(additive);
    if (!desc._script.empty())
        Load(desc._script.c_str());
}

void CMagicSystem::Load(const char* script)
{
    // Loads every file at once, with OpenScript's count as the upper bound for LoadFiles.
    LoadFiles(OpenScript(script));
}

int CMagicSystem::OpenScript(const char* script)
{
    _files = CXmlNodeList{};
    _files_done = 0;
    std::string path = script ? script : "";
    core::normalize_path(path);
    core::ref_ptr<CXmlFile> document = resources::xml_cache->Get(path.c_str());
    if (!document) {
        kernel::log->Warning("Particles (magic): can't open resource script %s",
                             script ? script : "");
        return 0;
    }
    // Without the element every attribute reads empty: no signature, no folder, no files.
    const CXmlNode magic = document->SelectNode("//ResourceScript/Particles/Magic");
    const std::string signature = magic.GetString("signature");
    // Only the first character of the signature is kept; an empty one gives 0.
    _signature = signature.empty() ? 0 : signature[0];
    _atlas_size = ParseAtlasSize(magic.GetString("atlas_size"), _atlas_size);
    _texture_folder = magic.GetString("texture_folder");
    _files = magic.SelectNodes("Data");
    // The count lets callers spread LoadFiles over frames; a missing script gives 0.
    return _files.IsValid() ? static_cast<int>(_files.GetCount()) : 0;
}

int CMagicSystem::LoadFiles(int upto)
{
    const int count = _files.IsValid() ? static_cast<int>(_files.GetCount()) : 0;
    // With no files pending, nothing loads and FinishLoading is not reached; after a finish the
    // list is reset, so a repeat call returns 0.
    if (_files_done >= count)
        return _files_done;
    // Example: with 5 files and 2 done, LoadFiles(10) loads items 2 to 4 and finishes, and
    // LoadFiles(1) clamps to 2 and loads nothing.
    const int last = std::clamp(upto, _files_done, count);
    for (int i = _files_done; i < last; ++i) {
        const std::string file = _files.GetItem(static_cast<unsigned>(i)).GetString("file");
        // A Data entry without a file attribute is skipped silently; a failing file is logged and
        // the rest still load.
        if (!file.empty() && !LoadEffectFile(file))
            kernel::log->Warning("Particles (magic): can't open file %s", file.c_str());
    }
    _files_done = last;
    if (_files_done == count)
        FinishLoading();
    return last;
}

bool CMagicSystem::LoadEffectFile(const std::string& file)
{
    core::ref_ptr<IReadData> data = kernel::file_system->ReadFile(file.c_str());
    if (!data)
        return false;
    const void* bytes = data->GetData();
    const int size = data->GetSize();
    particles::OpenResult opened =
        particles::open_effect_file(bytes, bytes && size > 0 ? static_cast<std::size_t>(size) : 0);
    if (!opened.ok()) {
        kernel::log->Warning("Particles (magic): file %s has incorrect format.", file.c_str());
        return false;
    }
    // Depth first, in document order, as the file lists them.
    auto walk = [this](const particles::EffectFolder& folder, auto& self) -> void {
        for (const particles::FolderEntry& entry : folder.entries) {
            if (entry.folder) {
                self(*entry.folder, self);
                continue;
            }
            if (!entry.emitter)
                continue;
            particles::Emitter emitter(entry.emitter, NewSeed());
            // Interpolation 0 keeps the library's setting, 1 turns it on, and any other value
            // turns it off.
            if (_interpolation != 0)
                emitter.set_interpolation(_interpolation == 1);
            emitter.set_loop(_loop);
            // One option sets both position and direction: when it is 1 they transform the whole
            // effect, otherwise only new particles.
            const auto mode = _position_mode == 1 ? particles::TransformMode::WholeEffect
                                                  : particles::TransformMode::NewParticles;
            emitter.set_position_mode(mode);
            emitter.set_direction_mode(mode);
            _prototypes.push_back(std::make_unique<CMagicEmitterImpl>(std::move(emitter), this));
        }
    };
    walk(opened.file->root(), walk);
    return true;
}

void CMagicSystem::FinishLoading()
{
    BuildAtlases();
    // Names are indexed only after all files are in; on a duplicate name the earlier prototype
    // keeps it, since emplace does not replace.
    _names.clear();
    for (std::size_t i = 0; i < _prototypes.size(); ++i)
        _names.emplace(_prototypes[i]->GetLibraryEmitter().name(), i);
    _files = CXmlNodeList{};
    _files_done = 0;
    if (kernel::log->GetLevel() >= debug_level) {
        // Memory is estimated at 4 bytes per texel of every atlas texture that was made.
        std::size_t bytes = 0;
        for (const auto& atlas : _atlases)
            if (atlas->_texture)
                bytes += static_cast<std::size_t>(atlas->_texture->GetWidth()) *
                         static_cast<std::size_t>(atlas->_texture->GetHeight()) * 4;
        kernel::log->Debug("Particles (magic): total atlases %u, size %dK",
                           static_cast<unsigned>(_atlases.size()),
                           static_cast<int>(bytes / 1024));
    }
}

void CMagicSystem::BuildAtlases()
{
    // The packer works on the prototypes' own library emitters; BuildQuadLists then reads their
    // frame placements.
    std::vector<particles::Emitter*> emitters;
    emitters.reserve(_prototypes.size());
    for (const auto& prototype : _prototypes)
        emitters.push_back(&prototype->GetLibraryEmitter());
    const particles::AtlasBuild build =
        particles::build_atlases(emitters, _atlas_size.x, _atlas_size.y);
    for (const particles::UnfitParticleFrame& unfit : build.unfit)
        kernel::log->Warning("Particles (magic): frame %u (%s, %dx%d) of emitter %s fits no "
                             "%dx%d atlas page and is not drawn.",
                             static_cast<unsigned>(unfit.frame), unfit.desc.image.c_str(),
                             unfit.desc.width, unfit.desc.height, unfit.emitter.c_str(),
                             _atlas_size.x, _atlas_size.y);
    _atlases = BuildAtlasTextures(build.pages, _texture_folder);
    // Quad lists need the atlas textures, so they are built last.
    BuildQuadLists();
}

void CMagicSystem::BuildQuadLists()
{
    // Lists are rebuilt from scratch: one per particle type, sub-emitter by sub-emitter, prototype
    // by prototype.
    _quad_lists.clear();
    for (const auto& prototype : _prototypes) {
        particles::Emitter& emitter = prototype->GetLibraryEmitter();
        for (std::size_t s = 0; s < emitter.sub_emitter_count(); ++s) {
            particles::SubEmitter& sub = emitter.sub_emitter(s);
            for (std::size_t t = 0; t < sub.type_count(); ++t) {
                particles::ParticleType& type = sub.type(t);
                auto list = std::make_unique<SMagicQuadList>();
                const int page = type.texture_id();
                // A texture id outside the page range leaves the list without an atlas, and all
                // its quads unplaced.
                if (page >= 0 && static_cast<std::size_t>(page) < _atlases.size())
                    list->_atlas = _atlases[static_cast<std::size_t>(page)].get();
                for (std::size_t f = 0; f < type.frame_count(); ++f) {
                    const particles::FramePlacement& placement = type.frame_placement(f);
                    SMagicQuad quad;
                    // A quad is drawn only when the packer placed the frame and its page exists.
                    quad._placed = placement.placed() && list->_atlas;
                    if (list->_atlas)
                        quad._quad._texture = list->_atlas->_texture;
                    quad._quad._render_state = _blended_state;
                    // Corners run top-left, top-right, bottom-right, bottom-left in texture space,
                    // matching the vertices Render fills.
                    const float u[4] = {placement.left, placement.right, placement.right,
                                        placement.left};
                    const float v[4] = {placement.top, placement.top, placement.bottom,
                                        placement.bottom};
                    for (int i = 0; i < 4; ++i) {
                        quad._quad._vertices[i].u = u[i];
                        quad._quad._vertices[i].v = v[i];
                        quad._quad._vertices[i].z = 0.5f;
                    }
                    list->_quads.push_back(std::move(quad));
                }
                // The type's texture id now holds its quad list's index, which GetQuadList
                // resolves when drawing.
                type.set_texture_id(static_cast<int>(_quad_lists.size()));
                _quad_lists.push_back(std::move(list));
            }
        }
    }
}

SMagicQuadList* CMagicSystem::GetQuadList(int id) const
{
    // A negative or too-large id gives null, so Render skips the type.
    if (id < 0 || static_cast<std::size_t>(id) >= _quad_lists.size())
        return nullptr;
    return _quad_lists[static_cast<std::size_t>(id)].get();
}

IMagicEmitter* CMagicSystem::CreateEmitter(const char* name)
{
    const auto found = _names.find(name ? name : "");
    if (found == _names.end()) {
        kernel::log->Warning("Particles (magic): emitter %s not found.", name ? name : "");
        return nullptr;
    }
    const particles::Emitter& prototype = _prototypes[found->second]->GetLibraryEmitter();
    // The copy is made with new and a fresh seed; the system keeps no pointer to it.
    return new CMagicEmitterImpl(prototype.duplicate(NewSeed()), this);
}

bool CMagicSystem::HasEmitter(const char* name)
{
    // The lookup is exact and case-sensitive, over the names indexed when loading finished.
    return _names.count(name ? name : "") != 0;
}

core::singleton_ref<IMagicProvider> CreateMagicSystem(const MagicDesc& desc)
{
    return core::make_singleton<CMagicSystem, IMagicProvider>(desc);
}

} // namespace ovra::engine_impl
