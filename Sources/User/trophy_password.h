#pragma once

#include <optional>
#include <string>

// The trophy service password never goes into the player's save: the desktop's secret service
// keeps it, and the save holds only a reference to that entry. Without a secret service nothing
// is kept, and the player types the password again when trophies are sent.

// Keeps the password and answers the reference to save, after forgetting the entry of the
// previous reference. Empty for an empty password or when no secret service answers.
std::string ProtectPassword(const std::string& password, const std::string& previous_reference);

// The password behind a reference. Nothing for a text that is not such a reference (a password
// saved in clear is never taken as one) or when the secret service does not have it.
std::optional<std::string> UnprotectPassword(const std::string& reference);
