/*
 * Captures core reports in one list shared by the whole program while a ReportRecorder lives. It
 * does this by swapping its own callback in and putting the previous one back. The list is cleared
 * when a recorder is made and when it goes, so each recorder sees only its own reports.
 */
#include "report_recorder.h"

namespace {

std::vector<ReportRecorder::Report> recorded;

int Record(int kind, bool, const char*, unsigned, const char* text)
{
    // A null text is kept as empty, and 0 is returned for every report.
    recorded.push_back({kind, text ? text : ""});
    return 0;
}

} // namespace

ReportRecorder::ReportRecorder() : _previous(ovra::core::get_report_callback())
{
    recorded.clear();
    ovra::core::set_report_callback(&Record);
}

ReportRecorder::~ReportRecorder()
{
    ovra::core::set_report_callback(_previous);
    recorded.clear();
}

const std::vector<ReportRecorder::Report>& ReportRecorder::Reports() const { return recorded; }

bool ReportRecorder::Has(int kind, const std::string& text) const
{
    for (const Report& report : recorded)
        if (report.kind == kind && report.text.find(text) != std::string::npos)
            return true;
    return false;
}

bool ReportRecorder::Mentions(const std::string& text) const
{
    for (const Report& report : recorded)
        if (report.text.find(text) != std::string::npos)
            return true;
    return false;
}
