/*
 * Instantiates the media system on the system clock and creates it as the media provider
 * singleton.
 */
#include "systems/media/impl/media_system_impl.h"

namespace ovra::engine_impl {

template class basic_media_system<core::system_clock>;

core::singleton_ref<IMediaProvider> CreateMediaSystem()
{
    return core::make_singleton<CMediaSystem, IMediaProvider>();
}

} // namespace ovra::engine_impl
