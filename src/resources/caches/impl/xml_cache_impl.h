#pragma once

#include "core/ref_ptr.h"
#include "engine/engine_desc.h"
#include "resources/caches/impl/cache_handles.h"
#include "resources/xml_cache.h"

#include <map>
#include <memory>
#include <string>

namespace ovra::resources_impl {

// Reads script documents through the file system. With keep set, a parsed document is kept
// under its normalised path and handed out again; without, every Get parses anew.
class CXmlCache : public IXmlCache {
public:
    explicit CXmlCache(bool keep) : _keep(keep) {}

    void Clear() override { _files.clear(); }
    core::ref_ptr<CXmlFile> Get(const char* path) override;

private:
    bool _keep;
    std::map<std::string, core::ref_ptr<CXmlFile>> _files;
};

std::unique_ptr<IXmlCache> CreateXmlCache(const ResourcesDesc& desc, const SCacheHandles& handles);

} // namespace ovra::resources_impl
