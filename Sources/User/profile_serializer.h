#pragma once

#include "profiles.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include "bounded_binary_iarchive.h"
#include "skip_xml_iarchive.h"

#include <exception>
#include <memory>

// Moves the save tree rooted in root between the game objects and a player's bytes, through one
// pair of archive kinds; a player's bytes never carry an archive header.
template <class Root, class IArchive, class OArchive>
class profile_serializer : public CUserProfiles::ISerializable {
public:
    explicit profile_serializer(Root* root) : _root(root) {}

    bool Load(std::istream& stream) override
    {
        try {
            IArchive archive(stream, boost::archive::no_header);
            archive >> boost::serialization::make_nvp("ProfileData", *_root);
            return true;
        } catch (const std::exception& failure) {
            ovra::kernel::log->Error("CUserProfiles: profile load failure - %s", failure.what());
        } catch (...) {
            ovra::kernel::log->Error("CUserProfiles: profile load unknown failure");
        }
        return false;
    }
    bool Save(std::ostream& stream) override
    {
        try {
            OArchive archive(stream, boost::archive::no_header);
            archive << boost::serialization::make_nvp("ProfileData", *_root);
            return true;
        } catch (const std::exception& failure) {
            ovra::kernel::log->Error("CUserProfiles: profile save failure - %s", failure.what());
        } catch (...) {
            ovra::kernel::log->Error("CUserProfiles: profile save unknown failure");
        }
        return false;
    }

private:
    Root* _root;
};

// The serializer of archive type 0 (binary) or 1 (XML, read by the tolerant reader); null for
// any other type.
template <class Root>
std::unique_ptr<CUserProfiles::ISerializable> MakeProfileSerializer(unsigned archive_type,
                                                                    Root* root)
{
    if (archive_type == 0)
        return std::make_unique<profile_serializer<Root, boost::archive::bounded_binary_iarchive,
                                                   boost::archive::binary_oarchive>>(root);
    if (archive_type == 1)
        return std::make_unique<profile_serializer<Root, boost::archive::skip_xml_iarchive,
                                                   boost::archive::xml_oarchive>>(root);
    return nullptr;
}
