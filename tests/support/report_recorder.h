#pragma once

#include "core/report.h"

#include <string>
#include <vector>

// Keeps every report made while it lives (kind and text) in place of the report callback, and
// puts the previous callback back when it goes. One at a time.
class ReportRecorder {
public:
    struct Report {
        int kind;
        std::string text;
    };

    ReportRecorder();
    ~ReportRecorder();
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;

    const std::vector<Report>& Reports() const;
    // Whether a report of this kind holds the text.
    bool Has(int kind, const std::string& text) const;
    // Whether any report holds the text, whatever its kind.
    bool Mentions(const std::string& text) const;

private:
    ovra::core::report_callback _previous;
};
