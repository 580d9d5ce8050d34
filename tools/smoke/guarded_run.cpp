#include "guarded_run.h"

#include "core/accessors.h"
#include "core/report.h"
#include "engine/engine.h"
#include "engine/loop.h"
#include "kernel/log.h"
#include "os/os_sys.h"

#include <cstdio>
#include <exception>
#include <new>

namespace {

constexpr int crush_result = 3;

// A failure no report has shown yet: logged when the log lives, and shown.
void show_failure(const char* text)
{
    if (ovra::kernel::log.IsValid())
        ovra::kernel::log->Error("%s", text);
    if (ovra::os::sys.IsValid())
        ovra::os::sys->ShowMessage(2, text, "Error");
    else
        std::fprintf(stderr, "%s\n", text);
}

} // namespace

int guarded_run(const ovra::EngineDesc& desc, const std::shared_ptr<ovra::IRunnable>& app)
{
    try {
        ovra::InitEngine(desc);
        const int result = ovra::engine::loop->Run(app);
        ovra::ShutdownEngine();
        return result == crush_result ? 1 : 0;
    } catch (const ovra::core::crush_exception&) {
        // The report has already logged and shown it.
    } catch (const std::bad_alloc&) {
        show_failure("Out of memory.");
    } catch (const std::exception& e) {
        show_failure(e.what());
    } catch (...) {
        show_failure("Unknown exception.");
    }
    ovra::ShutdownEngine();
    return 1;
}
