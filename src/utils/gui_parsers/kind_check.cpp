/*
 * Turns a failed kind-data check into a crush report at the caller's source location, naming the
 * expression, the kind and the file.
 */
#include "utils/gui_parsers/kind_check.h"

#include "core/report.h"
#include "core/strings.h"

namespace ovra::gui_parsers_impl {

void RequireKindData(bool condition, const char* expression, const CXmlNode& node,
                     const SGuiKindOrigin& origin, std::source_location where)
{
    if (condition)
        return;
    std::string kind = origin._kind;
    // Without a kind in the origin, the element's kind attribute names it, falling back to its id.
    if (kind.empty())
        kind = node.GetString("kind", node.GetString("id").c_str());
    const std::string text = core::format("%s (kind '%s' in '%s')", expression, kind.c_str(),
                                          origin._file.c_str());
    core::report(core::report_crush, true, where.file_name(), where.line(), text);
}

} // namespace ovra::gui_parsers_impl
