#pragma once

#include "engine/magic.h"
#include "systems/particles/impl/magic_emitter_impl.h"
#include "systems/particles/impl/magic_quads.h"
#include "xml/xml_node_list.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ovra::engine_impl {

// Reads the particle script, opens its effect files in portions, packs every texture frame
// into atlas textures, keeps the loaded emitters as prototypes and hands out playing copies.
class CMagicSystem : public IMagic, public core::managed_singleton<CMagicSystem, IMagicProvider> {
public:
    explicit CMagicSystem(const MagicDesc& desc);

    void Load(const char* script) override;
    int OpenScript(const char* script) override;
    int LoadFiles(int upto) override;
    using IMagic::CreateEmitter;
    IMagicEmitter* CreateEmitter(const char* name) override;
    using IMagic::HasEmitter;
    bool HasEmitter(const char* name) override;
    char GetSignature() const override { return _signature; }

    core::singleton_ref<IMagic> GetMagic() override { return interface_ref<IMagic>(this); }

    // Null for an id that names no list (a type without texture).
    SMagicQuadList* GetQuadList(int id) const;
    // The registered state a type's particles draw in: added up or blended over what lies below.
    int GetRenderState(bool additive) const { return additive ? _additive_state : _blended_state; }

private:
    bool LoadEffectFile(const std::string& file);
    void FinishLoading();
    void BuildAtlases();
    void BuildQuadLists();

    std::vector<std::unique_ptr<CMagicEmitterImpl>> _prototypes;
    std::map<std::string, std::size_t> _names;
    std::vector<std::unique_ptr<SMagicQuadList>> _quad_lists;
    std::vector<std::unique_ptr<SMagicAtlas>> _atlases;
    int _interpolation = 0;
    bool _loop = false;
    int _position_mode = 0;
    core::ipoint _atlas_size{1024, 1024};
    int _blended_state = 0;
    int _additive_state = 0;
    std::string _texture_folder;
    char _signature = 0;
    CXmlNodeList _files;
    int _files_done = 0;
};

} // namespace ovra::engine_impl
