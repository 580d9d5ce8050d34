/*
 * Checks how many format markers a label text holds and fills them from up to two variants;
 * format_label_text expects the count returned by count_label_params.
 */
#include "objects/label/label_params.h"

#include "core/parametric_format.h"
#include "core/report.h"
#include "core/strings.h"

namespace ovra::label_impl {
namespace {

const char* const label_report_path = "src/objects/label";

} // namespace

int count_label_params(const std::string& text, const std::string& alias)
{
    const int count = core::count_format_markers(text.c_str());
    // A negative count, as well as one above 2, falls through to the error report.
    if (count >= 0 && count <= 2)
        return count;
    core::report(core::report_error, false, label_report_path, __LINE__,
                 core::format("CLabel: label '%s' has %d params in text! Can be 0, 1 or 2 only.",
                              alias.c_str(), count));
    return 0;
}

std::string format_label_text(const std::string& text, int param_count,
                              const core::variant& first, const core::variant& second)
{
    std::string formatted;
    switch (param_count) {
    case 1:
        core::parametric_snprintf(formatted, first, text.c_str());
        return formatted;
    case 2:
        core::parametric_snprintf(formatted, first, second, text.c_str());
        return formatted;
    // A count of 0, or any count other than 1 or 2, returns the text unchanged with its markers as
    // written.
    default:
        return text;
    }
}

} // namespace ovra::label_impl
