#include "hangup_signal.h"

#include <csignal>
#include <signal.h>
#include <unistd.h>

namespace {

// Only what is safe in a signal handler: the request goes on to whoever handles SIGTERM.
void forward_to_terminate(int) { kill(getpid(), SIGTERM); }

} // namespace

void TreatHangupAsTerminate()
{
    struct sigaction action {};
    // A start that asked to outlive its terminal (nohup) keeps ignoring the hang-up.
    if (sigaction(SIGHUP, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
        return;
    action = {};
    action.sa_handler = forward_to_terminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}
