#pragma once

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <boost/serialization/version.hpp>

#include <exception>
#include <typeinfo>

// Class versions of the saved game's classes: the game's own classes, and the stub that
// stands for a player's whole data in the XML profiles file.
constexpr unsigned save_tree_class_version = 98;
constexpr unsigned profile_data_stub_version = 255;

// The serialization library no longer refuses a stored class version above the program's own,
// so every class of the save tree calls this first when it loads: a save of a newer build fails
// to load rather than being read as something it is not.
template <class T>
void RefuseNewerVersion(unsigned file_version)
{
    if (file_version > boost::serialization::version<T>::value)
        boost::serialization::throw_exception(boost::archive::archive_exception(
            boost::archive::archive_exception::unsupported_class_version, typeid(T).name()));
}

// Whether a load failed because a newer build wrote what it read: a class version above the
// program's own, or an archive of a later library version.
inline bool IsNewerVersionFailure(const std::exception& failure)
{
    const auto* archive = dynamic_cast<const boost::archive::archive_exception*>(&failure);
    return archive &&
           (archive->code == boost::archive::archive_exception::unsupported_class_version ||
            archive->code == boost::archive::archive_exception::unsupported_version);
}
