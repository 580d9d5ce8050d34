#pragma once

#include "User/profiles.h"

#include <memory>

class CGame;

// Whether every object the save tree holds exists yet: only then may it be written or read.
bool SaveTreeObjectsExist();

// The profiles' serializer of this archive type over the save tree rooted in the application;
// null for an unknown archive type.
std::unique_ptr<CUserProfiles::ISerializable> MakeGameSerializer(unsigned archive_type,
                                                                 CGame& game);
