#pragma once

#include <memory>
#include <optional>
#include <string>

// The trophy service password never goes into the player's save: the desktop's secret service
// keeps it, and the save holds only a reference to that entry. Without a secret service nothing
// is kept, and the player types the password again when trophies are sent.

// Keeps the password and answers the reference to save, then forgets the entry of the previous
// reference. Empty for an empty password or when no secret service answers.
std::string ProtectPassword(const std::string& password, const std::string& previous_reference);

// The password behind a reference. Nothing for a text that is not such a reference (a password
// saved in clear is never taken as one) or when the secret service does not have it.
std::optional<std::string> UnprotectPassword(const std::string& reference);

// Looks the password up and keeps it on a worker of its own: a secret service may answer
// slowly, or wait for the desktop's keyring to be unlocked, and no frame waits for it. The
// requests run one after another in the order made; the owner polls for their answers.
// Destroying the keeper cancels the request under way and drops the rest, then waits for the
// worker, which the cancel ends at once.
class CTrophyPasswordKeeper {
public:
    struct Answer {
        enum Kind { LOOKED_UP, KEPT };
        Kind kind = LOOKED_UP;
        // LOOKED_UP: the password, empty when there was none; KEPT: the reference to save,
        // empty when nothing was kept.
        std::string text;
    };

    CTrophyPasswordKeeper();
    ~CTrophyPasswordKeeper();
    CTrophyPasswordKeeper(const CTrophyPasswordKeeper&) = delete;
    CTrophyPasswordKeeper& operator=(const CTrophyPasswordKeeper&) = delete;

    // UnprotectPassword, answered by LOOKED_UP.
    void LookUp(const std::string& reference);
    // ProtectPassword, answered by KEPT.
    void Keep(const std::string& password, const std::string& previous_reference);
    // Whether a request is waiting or running.
    bool IsBusy() const;
    // The oldest answer not yet taken.
    std::optional<Answer> TakeAnswer();

private:
    class Worker;
    std::unique_ptr<Worker> _worker;
};
