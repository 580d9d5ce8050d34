/*
 * Serves as both the log manager singleton and the log it hands out, so code that holds an ILog
 * can call it freely when no log file is kept.
 */
#pragma once

#include "kernel/log_manager.h"

namespace ovra::kernel_impl {

// The log of a run that keeps none: the level works, nothing is written or counted.
class CEmptyLog : public ILog, public core::managed_singleton<CEmptyLog, ILogManager> {
public:
    core::singleton_ref<ILog> GetLog() override { return interface_ref<ILog>(this); }

    void SetLevel(int level) override { _level = level; }
    int GetLevel() const override { return _level; }
    // Every kind reads 0, including the kinds above 6 that the HTML log answers with a total.
    int GetCount(int) const override { return 0; }
    void Error(int, const char*, const char*, ...) override {}
    void Error(const char*, ...) override {}
    void Warning(int, const char*, const char*, ...) override {}
    void Warning(const char*, ...) override {}
    void Info(int, const char*, const char*, ...) override {}
    void Info(const char*, ...) override {}
    void Debug(const char*, ...) override {}
    void DebugBold(const char*, ...) override {}
    void Print(int, bool, const char*, ...) override {}
    void Separator() override {}

private:
    // Starts at 4, the debug level, the same as the HTML log.
    int _level = 4;
};

} // namespace ovra::kernel_impl
