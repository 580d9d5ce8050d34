#pragma once

#include "User/profiles.h"

#include <ostream>

// The players' saved games as the profiles move them, for tests where what they hold does not
// matter.
struct SavedGamesStub : CUserProfiles::ISerializable {
    bool Load(std::istream&) override { return true; }
    bool Save(std::ostream& stream) override { return bool(stream << "game"); }
};
