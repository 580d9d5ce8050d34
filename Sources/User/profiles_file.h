#pragma once

#include "profiles.h"
#include "save_tree.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <optional>
#include <string>
#include <vector>

// A player of a later version is a newer build's, never read as this build's.
template <class Archive>
void CUserProfiles::Profile::serialize(Archive& ar, unsigned version)
{
    if (Archive::is_loading::value)
        RefuseNewerVersion<CUserProfiles::Profile>(version);
    ar& boost::serialization::make_nvp("name", name);
    ar& boost::serialization::make_nvp("data", data);
}

// The two layouts of the profiles file: what one file image holds.
struct ProfilesImage {
    // Absent when the file's head did not read.
    std::optional<std::string> cur_name;
    std::vector<CUserProfiles::Profile> profiles;
    // Whether some part of the image did not read.
    bool damaged = false;
    // Whether the image is of a newer build's layout (a later mark, a record or class version
    // this build does not know): nothing of it is to be trusted or written over.
    bool newer = false;
    // Whether the image is of the first binary layout, which has no end record: a file of it cut
    // between two records reads as whole, so only a comparison with its backup can tell.
    bool unended = false;
};

// Binary layout: a mark, then one checksummed record for the current name (an archive with its
// header) and one for each player (name and saved game), so one damaged player costs only that
// player and no damaged length is ever trusted.
bool LooksLikeBinaryProfiles(const std::vector<char>& image);
std::vector<char> WriteBinaryProfiles(const std::string& cur_name,
                                      const std::vector<CUserProfiles::Profile>& profiles);
ProfilesImage ReadBinaryProfiles(const std::vector<char>& image);

// XML layout: one XML archive holding "CurUserName" and a "UserProfile" per player, each with
// its "UserName" and its saved game's "ProfileData" element copied verbatim. Reading stops at
// the first player that does not read.
bool LooksLikeXmlProfiles(const std::vector<char>& image);
std::vector<char> WriteXmlProfiles(const std::string& cur_name,
                                   const std::vector<CUserProfiles::Profile>& profiles);
ProfilesImage ReadXmlProfiles(const std::vector<char>& image);
