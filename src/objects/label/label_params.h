#pragma once

#include "core/variant.h"

#include <string>

namespace ovra::label_impl {

// The parameters a raw text asks for. Texts come from locale data: a count outside 0..2 is
// reported as an error in that data and gives 0, so the text is shown as written.
int count_label_params(const std::string& text, const std::string& alias);

// The raw text with its parameters filled in through the checked formatter.
std::string format_label_text(const std::string& text, int param_count,
                              const core::variant& first, const core::variant& second);

} // namespace ovra::label_impl
