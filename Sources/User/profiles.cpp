#include "profiles.h"

#include "profile_names.h"
#include "profiles_file.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/log.h"

#include <algorithm>
#include <sstream>

namespace {

const std::string no_name;

// A player's saved game takes a few tens of kilobytes, a level in play included; room for a few
// hundred players. A longer file is no file of ours and is kept aside unread.
constexpr size_t profiles_max_bytes = 16 * 1024 * 1024;

std::vector<char> bytes_of(const std::ostringstream& stream)
{
    const std::string text = stream.str();
    return {text.begin(), text.end()};
}

} // namespace

CUserProfiles::CUserProfiles(unsigned archive_type, const char* path, DataFilter save_filter,
                             DataFilter load_filter, size_t interrupt_writes_after)
    : _archive_type(archive_type),
      _file(path ? path : "", save_filter, load_filter,
            archive_type == 1 ? LooksLikeXmlProfiles : LooksLikeBinaryProfiles, profiles_max_bytes)
{
    _file.InterruptWritesAfter(interrupt_writes_after);
    Load();
}

CUserProfiles::~CUserProfiles() = default;

void CUserProfiles::Load()
{
    _loaded = _file.Load([this](const std::vector<char>& plain) { return ReadImage(plain); });
    if (_loaded == CSaveFile::ELoaded::NEWER) {
        // Nothing of a newer build's file is trusted; the player plays on unsaved or quits.
        _profiles.clear();
        _stored_cur_name.reset();
        _newer_file_question = true;
        _newer_file_backup_whole = BackupReadsWhole();
        return;
    }
    if (_loaded == CSaveFile::ELoaded::LINK_MISSING) {
        // The link is kept for the day its target is back; the player chooses how to play.
        _profiles.clear();
        _stored_cur_name.reset();
        _missing_link_question = true;
        _missing_link_backup_whole = BackupReadsWhole();
        return;
    }
    if (_loaded == CSaveFile::ELoaded::NOTHING_SAVED && !_file.CreateEmptyIfMissing())
        OVRA_REPORT(ovra::core::report_crush,
                    "CUserProfiles: can not open user profiles file: " + _file.GetPath());
    TakeStoredCurrent();
    if (_loaded == CSaveFile::ELoaded::FILE && _read_unended)
        FindPlayersOnlyInBackup();
    SaveWhatTheBackupFilledIn();
}

// A player is current whenever there are players: when the stored one is gone (their record did
// not read) the first takes over, so no one plays or saves without a player.
void CUserProfiles::TakeStoredCurrent()
{
    _cur_profile.reset();
    if (_stored_cur_name && !_stored_cur_name->empty()) {
        if (const Profile* stored = FindProfile(*_stored_cur_name))
            _cur_profile = static_cast<size_t>(stored - _profiles.data());
    }
    if (!_cur_profile && !_profiles.empty())
        _cur_profile = 0;
    _stored_cur_name.reset();
}

void CUserProfiles::SaveWhatTheBackupFilledIn()
{
    // The players that did load go into a whole file at once. Until that save is committed the
    // file that did not load wholly stays in place (and is kept aside too), so a failed or
    // killed save leaves every player where the next start reads them.
    if (_loaded == CSaveFile::ELoaded::BACKUP || _loaded == CSaveFile::ELoaded::PART ||
        _loaded == CSaveFile::ELoaded::KEPT_COPY)
        Save();
    else
        _file.CheckWritable(); // a folder that takes no file is told before any play is lost
}

bool CUserProfiles::BackupReadsWhole() const
{
    return _file.ReadBackup([this](const std::vector<char>& plain) {
        const ProfilesImage backup = ReadLayout(plain);
        return backup.newer     ? CSaveFile::ERead::NEWER
               : backup.damaged ? CSaveFile::ERead::PARTLY
                                : CSaveFile::ERead::WHOLE;
    }) == CSaveFile::ERead::WHOLE;
}

bool CUserProfiles::LoadBackupBesideMissingLink()
{
    if (!std::exchange(_missing_link_backup_whole, false))
        return false;
    _profiles.clear();
    _cur_profile.reset();
    if (_file.LoadBackupBesideMissingLink([this](const std::vector<char>& plain) {
            return ReadImage(plain);
        }) != CSaveFile::ELoaded::BACKUP) {
        _profiles.clear();
        _stored_cur_name.reset();
        _missing_link_question = true;
        return false;
    }
    TakeStoredCurrent();
    _cur_in_game = false;
    LoadCurUser();
    return true;
}

bool CUserProfiles::LoadBackupOverNewerFile()
{
    if (!std::exchange(_newer_file_backup_whole, false))
        return false;
    // The backup may have changed since it was offered: nothing is moved for one that no longer
    // reads, and the player is asked again, told so.
    if (!BackupReadsWhole()) {
        ovra::kernel::log->Warning("Save file: the backup of %s no longer reads; the newer file "
                                   "stays in place.",
                                   _file.GetPath().c_str());
        _newer_file_question = _newer_file_backup_gone = true;
        return false;
    }
    _profiles.clear();
    _cur_profile.reset();
    const CSaveFile::ELoaded loaded = _file.LoadBackupOverNewer(
        [this](const std::vector<char>& plain) { return ReadImage(plain); });
    if (loaded == CSaveFile::ELoaded::NEWER || loaded == CSaveFile::ELoaded::NONE) {
        _profiles.clear();
        _stored_cur_name.reset();
        _newer_file_question = _newer_file_backup_whole = loaded == CSaveFile::ELoaded::NEWER;
        return false;
    }
    _loaded = loaded;
    TakeStoredCurrent();
    SaveWhatTheBackupFilledIn();
    _cur_in_game = false;
    LoadCurUser();
    return true;
}

ProfilesImage CUserProfiles::ReadLayout(const std::vector<char>& plain) const
{
    return _archive_type == 1 ? ReadXmlProfiles(plain) : ReadBinaryProfiles(plain);
}

CSaveFile::ERead CUserProfiles::ReadImage(const std::vector<char>& plain)
{
    ProfilesImage image = ReadLayout(plain);
    _read_unended = image.unended;
    if (image.newer)
        return CSaveFile::ERead::NEWER;
    // A backup read after a damaged file only brings back the players the file lost. A player
    // twice in one image is a block the disk repeated: damage, and the first one counts.
    const size_t known = _profiles.size();
    for (Profile& profile : image.profiles) {
        const auto end = _profiles.begin() + static_cast<ptrdiff_t>(known);
        const auto same = [&](const Profile& p) { return p.name == profile.name; };
        if (std::any_of(end, _profiles.end(), same))
            image.damaged = true;
        else if (std::none_of(_profiles.begin(), end, same))
            _profiles.push_back(std::move(profile));
    }
    if (!_stored_cur_name && image.cur_name)
        _stored_cur_name = image.cur_name;
    if (!image.damaged)
        return CSaveFile::ERead::WHOLE;
    if (!image.cur_name && image.profiles.empty()) {
        ovra::kernel::log->Warning("CUserProfiles: user profiles file corrupted - %s",
                                   "nothing in it reads");
        return CSaveFile::ERead::FAILED;
    }
    ovra::kernel::log->Warning("CUserProfiles: user profiles file corrupted - %s",
                               "some players did not read");
    return CSaveFile::ERead::PARTLY;
}

void CUserProfiles::FindPlayersOnlyInBackup()
{
    size_t in_backup = 0;
    std::vector<Profile> missing;
    _file.ReadBackup([&](const std::vector<char>& plain) {
        ProfilesImage backup = ReadLayout(plain);
        in_backup = backup.profiles.size();
        for (Profile& profile : backup.profiles)
            if (!FindProfile(profile.name))
                missing.push_back(std::move(profile));
        return CSaveFile::ERead::WHOLE;
    });
    if (in_backup <= _profiles.size() || missing.empty())
        return;
    ovra::kernel::log->Warning("CUserProfiles: %s holds %u players, its backup %u; the %u "
                               "missing are offered back.",
                               _file.GetPath().c_str(), static_cast<unsigned>(_profiles.size()),
                               static_cast<unsigned>(in_backup),
                               static_cast<unsigned>(missing.size()));
    _only_in_backup = std::move(missing);
    _missing_players_question = true;
    // The backup alone holds them: it stays until a file that holds them too is committed.
    _file.KeepBackupAtNextSave();
}

std::vector<std::string> CUserProfiles::TakeMissingPlayersQuestion()
{
    std::vector<std::string> names;
    if (std::exchange(_missing_players_question, false))
        for (const Profile& profile : _only_in_backup)
            names.push_back(profile.name);
    return names;
}

bool CUserProfiles::SettleMissingPlayers(bool bring_back)
{
    std::vector<Profile> offered = std::move(_only_in_backup);
    _only_in_backup.clear();
    if (offered.empty())
        return true;
    if (bring_back)
        for (Profile& profile : offered)
            if (!FindProfile(profile.name))
                _profiles.push_back(std::move(profile));
    // Written in the present layout, so that the choice holds at the next start.
    return Save();
}

std::vector<char> CUserProfiles::WriteImage() const
{
    return _archive_type == 1 ? WriteXmlProfiles(GetCurUserName(), _profiles)
                              : WriteBinaryProfiles(GetCurUserName(), _profiles);
}

bool CUserProfiles::Save()
{
    // The file and its backup stay as they are until the player has chosen, at this start or
    // the next, whether the players only the backup holds come back.
    if (!_only_in_backup.empty()) {
        ovra::kernel::log->Warning("CUserProfiles: not saved while players are offered back");
        return false;
    }
    std::vector<char> image;
    try {
        image = WriteImage();
    } catch (const std::exception& failure) {
        ovra::kernel::log->Warning("CUserProfiles: user profiles file write failure - %s",
                                   failure.what());
        return false;
    }
    if (_file.Save(std::move(image)))
        return true;
    ovra::kernel::log->Warning("CUserProfiles: user profiles file write failure");
    return false;
}

void CUserProfiles::SetSerializable(std::unique_ptr<ISerializable> serializer)
{
    if (!serializer)
        OVRA_REPORT(ovra::core::report_crush,
                    "CUserProfiles: unknown archive type: " + std::to_string(_archive_type));
    _profile_serializer = std::move(serializer);
    if (!CreateEmptyProfile())
        OVRA_REPORT(ovra::core::report_crush, "CUserProfiles: create empty profile failure.");
}

bool CUserProfiles::CreateEmptyProfile()
{
    std::ostringstream stream(std::ios::binary);
    if (!_profile_serializer->Save(stream))
        return false;
    _empty_profile_data = bytes_of(stream);
    return true;
}

CUserProfiles::Profile* CUserProfiles::FindProfile(const std::string& name)
{
    const auto found = std::find_if(_profiles.begin(), _profiles.end(),
                                    [&](const Profile& p) { return p.name == name; });
    return found == _profiles.end() ? nullptr : &*found;
}

CUserProfiles::Profile* CUserProfiles::CurProfile()
{
    return _cur_profile ? &_profiles[*_cur_profile] : nullptr;
}

bool CUserProfiles::AddUser(const std::string& name, bool save)
{
    const std::string trimmed = TrimmedProfileName(name);
    if (trimmed.empty() || std::any_of(_profiles.begin(), _profiles.end(), [&](const Profile& p) {
            return IsSameProfileName(p.name, trimmed);
        }))
        return false;
    _profiles.push_back({trimmed, _empty_profile_data});
    return save ? Save() : true;
}

bool CUserProfiles::DeleteUser(const std::string& name, bool save)
{
    Profile* profile = FindProfile(name);
    if (!profile)
        return false;
    const size_t index = static_cast<size_t>(profile - _profiles.data());
    if (_cur_profile == index) {
        _cur_profile.reset();
        _cur_in_game = false;
        _cur_unloadable = false;
    } else if (_cur_profile && *_cur_profile > index) {
        --*_cur_profile;
    }
    _profiles.erase(_profiles.begin() + static_cast<ptrdiff_t>(index));
    return save ? Save() : true;
}

bool CUserProfiles::SetCurUser(const std::string& name)
{
    if (name.empty())
        return false;
    Profile* profile = FindProfile(name);
    if (!profile) {
        ovra::kernel::log->Warning("CUserProfiles::SetCurUser failed - no user \"%s\" found",
                                   name.c_str());
        return false;
    }
    const size_t index = static_cast<size_t>(profile - _profiles.data());
    SaveCurUser();
    _cur_profile = index;
    _cur_in_game = false;
    _cur_unloadable = false;
    return LoadCurUser();
}

bool CUserProfiles::SaveCurUser()
{
    Profile* profile = CurProfile();
    if (!_profile_serializer || !profile)
        return false;
    if (_cur_unloadable)
        ovra::kernel::log->Error("CUserProfiles: the saved game of \"%s\" did not load; it is "
                                 "kept as it was and this session is not saved over it.",
                                 profile->name.c_str());
    // Until the player's game is in the game objects, they hold someone else's or a fresh one.
    if (!_cur_in_game)
        return false;
    std::ostringstream stream(std::ios::binary);
    if (!_profile_serializer->Save(stream))
        return false;
    profile->data = bytes_of(stream);
    return Save();
}

bool CUserProfiles::LoadCurUser()
{
    Profile* profile = CurProfile();
    if (!_profile_serializer || !profile)
        return false;
    {
        std::istringstream stream(std::string(profile->data.begin(), profile->data.end()),
                                  std::ios::binary);
        if (_profile_serializer->Load(stream)) {
            _cur_in_game = true;
            _cur_unloadable = false;
            _unread_game_question = false;
            return true;
        }
    }
    _cur_in_game = false;
    _cur_unloadable = true;
    _unread_game_question = true;
    ovra::kernel::log->Error("CUserProfiles: the saved game of \"%s\" did not load; the player "
                             "goes on with a fresh game.",
                             profile->name.c_str());
    std::istringstream fresh(std::string(_empty_profile_data.begin(), _empty_profile_data.end()),
                             std::ios::binary);
    _profile_serializer->Load(fresh);
    return false;
}

std::string CUserProfiles::StartCurUserAfresh()
{
    Profile* profile = CurProfile();
    if (!_profile_serializer || !profile || !_cur_unloadable)
        return {};
    std::string kept;
    try {
        kept = _file.KeepCopy(WriteImage(), "kept");
    } catch (const std::exception& failure) {
        ovra::kernel::log->Warning("CUserProfiles: user profiles file write failure - %s",
                                   failure.what());
    }
    if (kept.empty()) {
        _unread_game_question = true;
        return {};
    }
    profile->data = _empty_profile_data;
    LoadCurUser();
    SaveCurUser();
    _notices.Add({SaveNotice::COPY_KEPT, kept, profile->name});
    return kept;
}

const std::string& CUserProfiles::GetCurUserName() const
{
    return _cur_profile ? _profiles[*_cur_profile].name : no_name;
}

const std::string& CUserProfiles::GetUserName(unsigned index) const
{
    return index < _profiles.size() ? _profiles[index].name : no_name;
}

void CUserProfiles::GetUserNames(std::vector<std::string>& names) const
{
    names.clear();
    for (const Profile& profile : _profiles)
        names.push_back(profile.name);
}
