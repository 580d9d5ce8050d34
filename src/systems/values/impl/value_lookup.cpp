/*
 * Looks up a game value and logs an error for an unknown name when a log exists; the result may be
 * null.
 */
#include "engine/values.h"

#include "core/accessors.h"
#include "kernel/log.h"

namespace ovra {

CGameValue* IValues::GetValueOrNull(const std::string& name) const
{
    CGameValue* value = FindValue(name);
    if (!value && kernel::log.IsValid())
        kernel::log->Error("Try to obtain uncreated game value %s.", name.c_str());
    return value;
}

} // namespace ovra
