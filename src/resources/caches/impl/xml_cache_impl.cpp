/*
 * Documents are looked up under their normalised path. A document not yet kept is read through the
 * file system and parsed, and it is kept for later calls only when the cache was made with keep
 * set. A failure at any step is logged and gives null.
 */
#include "resources/caches/impl/xml_cache_impl.h"

#include "core/accessors.h"
#include "core/strings.h"
#include "kernel/file_system.h"
#include "kernel/log.h"

#include <exception>
#include <new>

namespace ovra::resources_impl {

core::ref_ptr<CXmlFile> CXmlCache::Get(const char* path)
{
    // A null path is treated as an empty one.
    std::string normalised = path ? path : "";
    core::normalize_path(normalised);

    if (const auto kept = _files.find(normalised); kept != _files.end())
        return kept->second;

    core::ref_ptr<IReadData> stream;
    if (kernel::file_system.IsValid())
        stream = kernel::file_system->ReadFile(normalised.c_str());
    if (!stream || !stream->GetData()) {
        kernel::log->Warning("CXmlCache::Get file '%s'not found", normalised.c_str());
        return nullptr;
    }

    core::ref_ptr<CXmlFile> document = new (std::nothrow) CXmlFile(stream);
    if (!document) {
        kernel::log->Warning("CXmlCache::Get new failed");
        return nullptr;
    }

    // If keeping the document fails, the failure is logged and null is returned rather than the
    // parsed document.
    if (_keep) {
        try {
            _files.emplace(normalised, document);
        } catch (const std::exception& e) {
            kernel::log->Warning("CXmlCache::Get insert failed: %s", e.what());
            return nullptr;
        } catch (...) {
            kernel::log->Warning("CXmlCache::Get insert failed");
            return nullptr;
        }
    }
    return document;
}

std::unique_ptr<IXmlCache> CreateXmlCache(const ResourcesDesc& desc, const SCacheHandles&)
{
    return std::make_unique<CXmlCache>(desc._xml_flag);
}

} // namespace ovra::resources_impl
