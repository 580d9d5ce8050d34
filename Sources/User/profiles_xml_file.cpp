/*
 * Writes and reads the XML layout of the profiles file. Writing sends the current name and then
 * each player through a Boost XML output archive; CNameDataXmlSerializer writes the player's name
 * as an element and then puts the saved game's bytes straight into the same stream. Reading runs
 * skip_xml_iarchive over a stringstream copy of the image. For each player, the serializer notes
 * the stream position before and after the archive steps over "ProfileData" by way of a stub, then
 * seeks back and copies those bytes. The serializer must therefore be given the very stream its
 * archive uses.
 */
#include "profiles_file.h"

#include "save_tree.h"
#include "skip_xml_iarchive.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/split_member.hpp>

#include <cctype>
#include <sstream>

namespace {

// One player in the XML file: the name as an element, the saved game copied verbatim, since it
// already is an XML archive of its own.
class CNameDataXmlSerializer {
public:
    // Stands for the saved game's element, which the tolerant reader steps over whole.
    struct ProfileDataStub {
        // Reads nothing itself: only the check on the version written with the element is done
        // here.
        template <class Archive>
        void serialize(Archive& ar, unsigned version)
        {
            if (Archive::is_loading::value)
                RefuseNewerVersion<ProfileDataStub>(version);
            (void)ar;
        }
    };

    // Holds references only: the stream and the profile must outlive the serializer.
    CNameDataXmlSerializer(std::iostream& stream, CUserProfiles::Profile& profile)
        : _stream(stream), _profile(profile)
    {
    }

    template <class Archive>
    void save(Archive& ar, unsigned) const
    {
        ar << boost::serialization::make_nvp("UserName", _profile.name);
        const std::vector<char>& data = _profile.data;
        // Starts the copied element on a line of its own unless the data already begins with one;
        // empty data writes nothing at all.
        if (!data.empty() && data.front() != '\n')
            _stream.put('\n');
        _stream.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    template <class Archive>
    void load(Archive& ar, unsigned version)
    {
        // Only loading checks the version: a later serializer version fails the read of this
        // player.
        RefuseNewerVersion<CNameDataXmlSerializer>(version);
        ar >> boost::serialization::make_nvp("UserName", _profile.name);
        // The data's bounds come from the stream position around the stub's read. For example,
        // start 120 and end 450 copy 330 bytes, white space before the element included.
        const std::streampos start = _stream.tellg();
        ProfileDataStub stub;
        ar >> boost::serialization::make_nvp("ProfileData", stub);
        const std::streampos end = _stream.tellg();
        _profile.data.resize(static_cast<size_t>(end - start));
        // Reading end - start bytes from start leaves the stream at end again, where the archive
        // goes on with the next element.
        _stream.seekg(start);
        _stream.read(_profile.data.data(), static_cast<std::streamsize>(_profile.data.size()));
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    std::iostream& _stream;
    CUserProfiles::Profile& _profile;
};

// Whether only the archive's closing element follows `at`.
bool is_archive_end(const std::vector<char>& image, std::streampos at)
{
    // tellg gives -1 after a failure, and a position past the image has nothing after it: neither
    // is the archive's end.
    if (at < 0 || static_cast<size_t>(at) > image.size())
        return false;
    std::string_view rest(image.data() + static_cast<size_t>(at),
                          image.size() - static_cast<size_t>(at));
    // White space on both sides is trimmed, so any other text around the closing element makes
    // this false.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!rest.empty() && blank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && blank(rest.back()))
        rest.remove_suffix(1);
    return rest == "</boost_serialization>";
}

} // namespace

// These versions are written into each archive, and they are what the load checks compare against.
BOOST_CLASS_VERSION(CNameDataXmlSerializer, 0)
BOOST_CLASS_VERSION(CNameDataXmlSerializer::ProfileDataStub, profile_data_stub_version)

bool LooksLikeXmlProfiles(const std::vector<char>& image) { return LooksLikeXmlText(image); }

std::vector<char> WriteXmlProfiles(const std::string& cur_name,
                                   const std::vector<CUserProfiles::Profile>& profiles)
{
    std::stringstream stream;
    {
        // The archive lives in its own scope so that its destructor writes the closing element
        // before the text is taken.
        boost::archive::xml_oarchive archive(stream);
        stream.put('\n');
        archive << boost::serialization::make_nvp("CurUserName", cur_name);
        // Each profile is copied, because the serializer holds a non-const reference.
        for (CUserProfiles::Profile profile : profiles) {
            stream.put('\n');
            const CNameDataXmlSerializer player(stream, profile);
            archive << boost::serialization::make_nvp("UserProfile", player);
        }
    }
    const std::string text = stream.str();
    return {text.begin(), text.end()};
}

ProfilesImage ReadXmlProfiles(const std::vector<char>& image)
{
    ProfilesImage read;
    std::stringstream stream(std::string(image.begin(), image.end()));
    try {
        boost::archive::skip_xml_iarchive archive(stream, 0);
        const std::streampos head = stream.tellg();
        try {
            std::string name;
            // When the head does not read, cur_name stays empty and the stream is cleared and
            // rewound, so the players can still be tried.
            archive >> boost::serialization::make_nvp("CurUserName", name);
            read.cur_name = name;
        } catch (const boost::archive::archive_exception&) {
            stream.clear();
            stream.seekg(head);
        }
        // The archive's closing element ends the list as a failure to read one more player.
        for (;;) {
            // A fresh profile each time, so a player that fails halfway leaves nothing in the
            // list.
            CUserProfiles::Profile profile;
            const std::streampos start = stream.tellg();
            try {
                CNameDataXmlSerializer player(stream, profile);
                archive >> boost::serialization::make_nvp("UserProfile", player);
            } catch (const boost::archive::archive_exception& failure) {
                // Players after one that failed are lost with it, and a file cut short lacks
                // the closing element: either is damage.
                read.damaged = !is_archive_end(image, start);
                read.newer = IsNewerVersionFailure(failure);
                break;
            }
            read.profiles.push_back(std::move(profile));
        }
    } catch (const std::exception& failure) {
        ovra::kernel::log->Warning("CUserProfiles: user profiles file corrupted - %s",
                                   failure.what());
        read.damaged = true;
        read.newer = IsNewerVersionFailure(failure);
    }
    return read;
}
