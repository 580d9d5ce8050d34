/*
 * Keeps the start-up progress and parts records as function-local statics built on first call;
 * GetEngineStages gives progress read-only.
 */
#include "engine_parts.h"

namespace ovra::engine_impl {

SEngineStages& engine_stages()
{
    static SEngineStages stages;
    return stages;
}

SEngineParts& engine_parts()
{
    static SEngineParts parts;
    return parts;
}

const SEngineStages& GetEngineStages()
{
    return engine_stages();
}

} // namespace ovra::engine_impl
