/*
 * Makes the text system singleton, whose processing always reports false.
 */
#include "systems/text/impl/text_system_impl.h"

namespace ovra::engine_impl {

core::singleton_ref<ITextProvider> CreateTextSystem()
{
    return core::make_singleton<CTextSystem, ITextProvider>();
}

} // namespace ovra::engine_impl
