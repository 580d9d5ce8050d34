#pragma once

#include "core/accessors.h"
#include "engine/locale.h"

#include <string>

// The current locale's text of an alias; empty for an empty alias or without a locale.
inline std::string LocaleText(const std::string& alias)
{
    if (alias.empty() || !ovra::engine::locale.IsValid())
        return {};
    return ovra::engine::locale->GetText(alias);
}
