#pragma once

#include "engine/engine_desc.h"
#include "resources/caches/impl/cache_handles.h"

#include <memory>

namespace ovra::resources_impl {

std::unique_ptr<IFontCache> CreateFontCache(const ResourcesDesc& desc,
                                            const SCacheHandles& handles);

} // namespace ovra::resources_impl
