/*
 * Declares a text system whose three Process overloads do nothing and return false.
 */
#pragma once

#include "engine/text.h"

namespace ovra::engine_impl {

class CTextSystem : public IText, public core::managed_singleton<CTextSystem, ITextProvider> {
public:
    bool Process(const core::variant&, const core::variant&) override { return false; }
    bool Process(const core::variant&) override { return false; }
    bool Process() override { return false; }

    // Hands itself out as the IText interface.
    core::singleton_ref<IText> GetText() override { return interface_ref<IText>(this); }
};

} // namespace ovra::engine_impl
