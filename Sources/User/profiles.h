#pragma once

#include "save_data_filter.h"
#include "save_file.h"
#include "save_notices.h"

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The player profiles of the installation: the players by name, which one is current, and the
// saved game of each, all kept in "profiles.xml" in the save folder. The game objects move in
// and out of the current player's profile through the save tree, rooted in the application.
struct ProfilesImage;

class CUserProfiles {
public:
    struct Profile {
        std::string name;
        // The player's whole saved game: a header-less archive of the save tree's root.
        std::vector<char> data;

        template <class Archive>
        void serialize(Archive& ar, unsigned);
    };

    // Moves the save tree between the game objects and a player's bytes.
    class ISerializable {
    public:
        virtual bool Load(std::istream& stream) = 0;
        virtual bool Save(std::ostream& stream) = 0;
        virtual ~ISerializable() = default;
    };

    // archive_type 0: binary archives; 1: XML archives read by the tolerant reader. For tests of
    // a save cut short, interrupt_writes_after applies to every write of the file from the
    // first, the rewrite at the load included (see CSaveFile::InterruptWritesAfter).
    CUserProfiles(unsigned archive_type, const char* path, DataFilter save_filter,
                  DataFilter load_filter,
                  size_t interrupt_writes_after = std::numeric_limits<size_t>::max());
    CUserProfiles(const CUserProfiles&) = delete;
    CUserProfiles& operator=(const CUserProfiles&) = delete;
    ~CUserProfiles();

    // Attaches the save tree through its root's serializer of this archive type (see
    // MakeProfileSerializer), and captures the fresh game that a new player starts with: after
    // the start-up made every saved object, before LoadCurUser. A null serializer (an unknown
    // archive type) or a fresh game that cannot be saved is a crush report.
    void SetSerializable(std::unique_ptr<ISerializable> serializer);
    unsigned GetArchiveType() const { return _archive_type; }
    bool HasSerializable() const { return _profile_serializer != nullptr; }

    // A new player with the fresh game under the name without its end blanks; a name that is
    // blank or that another player has (see profile_names.h) is refused.
    bool AddUser(const std::string& name, bool save);
    bool DeleteUser(const std::string& name, bool save);
    // Saves the current player, then makes the named one current and loads it.
    bool SetCurUser(const std::string& name);
    // The game objects into the current player's profile, then the file.
    bool SaveCurUser();
    // The current player's profile into the game objects; when it does not load, the game gets
    // the fresh state and the player's bytes are kept untouched (see SaveCurUser).
    bool LoadCurUser();
    // Writes the file; false (logged) when it could not be replaced, which keeps the old one.
    bool Save();
    // The current player's saved game did not load: they play the fresh game, and nothing of
    // it is saved over theirs.
    bool IsCurUserUnreadable() const { return _cur_unloadable; }
    // True once after that happened: the player is yet to choose what becomes of their game.
    bool TakeUnreadGameQuestion() { return std::exchange(_unread_game_question, false); }
    // True once after the file proved a newer build's: it stays as it is, nothing is saved over
    // it, and the player is yet to choose whether to quit or play on without saving.
    bool TakeNewerFileQuestion() { return std::exchange(_newer_file_question, false); }
    // With that question: the backup beside the newer build's file is this build's and reads
    // whole, so the player may go back to it.
    bool NewerFileHasWholeBackup() const { return _newer_file_backup_whole; }
    // The players of that backup become the game's, and the current one's game is loaded; the
    // newer build's file is kept aside as it is (see CSaveFile::LoadBackupOverNewer). False, with
    // nothing changed and the question to be asked again, when it could not be kept aside.
    bool LoadBackupOverNewerFile();
    // With the newer file's question asked again: the backup stopped reading after it was
    // offered, and the newer file stayed in place.
    bool NewerFileBackupWentBad() const { return _newer_file_backup_gone; }
    // True once after the file proved a link whose target is missing (see CSaveFile): nothing is
    // saved, and the player is yet to choose whether to quit, play on without saving or, where
    // the backup beside the link reads whole, play from it.
    bool TakeMissingLinkQuestion() { return std::exchange(_missing_link_question, false); }
    bool MissingLinkHasWholeBackup() const { return _missing_link_backup_whole; }
    // The players of the backup beside the link become the game's, unsaved. False, with the
    // question to be asked again without the backup, when it no longer reads.
    bool LoadBackupBesideMissingLink();
    // That player starts their game afresh under the same name, once a copy of the file as it
    // stands, their old game in it, is kept beside it (see CSaveFile::KeepCopy). The copy's
    // path; empty when the current player's game did load, or when the copy could not be
    // written: then nothing changed, and the question is to be asked again.
    std::string StartCurUserAfresh();
    // The players that the backup holds and a file of the earlier layout (which could have been
    // cut between two players unseen) lacks, once after the start, for the player to choose
    // whether they come back; empty when there are none. Until then nothing is saved.
    std::vector<std::string> TakeMissingPlayersQuestion();
    // The players offered back join the others (unless the name is taken since), or are left
    // out; either way the file is saved. False when that save failed.
    bool SettleMissingPlayers(bool bring_back);
    // What the player has not been told yet about the file (see CSaveNotices).
    std::optional<SaveNotice> TakeNotice() { return _notices.TakeNew(_file, _loaded); }

    const std::string& GetCurUserName() const;
    const std::string& GetUserName(unsigned index) const;
    void GetUserNames(std::vector<std::string>& names) const;
    unsigned GetUserCount() const { return static_cast<unsigned>(_profiles.size()); }

    // How the file loaded at the start, what was kept aside and why the last save failed, for
    // the player to be told. Also for tests that cut a save short
    // (CSaveFile::InterruptWritesAfter).
    CSaveFile::ELoaded GetLoaded() const { return _loaded; }
    const CSaveFile& GetSaveFile() const { return _file; }
    CSaveFile& GetSaveFile() { return _file; }

private:
    void Load();
    void TakeStoredCurrent();
    // After a file that did not load wholly: the players that did load go into a whole file.
    void SaveWhatTheBackupFilledIn();
    ProfilesImage ReadLayout(const std::vector<char>& plain) const;
    // Reads one file image; from the backup only the players the file lacked are taken.
    CSaveFile::ERead ReadImage(const std::vector<char>& plain);
    // After a file of the earlier layout loaded: the players only its backup holds.
    void FindPlayersOnlyInBackup();
    // Whether the backup reads whole as this build's, without taking anything of it.
    bool BackupReadsWhole() const;
    std::vector<char> WriteImage() const;
    bool CreateEmptyProfile();
    Profile* FindProfile(const std::string& name);
    Profile* CurProfile();

    unsigned _archive_type = 0;
    CSaveFile _file;
    CSaveFile::ELoaded _loaded = CSaveFile::ELoaded::NOTHING_SAVED;
    CSaveNotices _notices;
    std::vector<Profile> _profiles;
    std::optional<size_t> _cur_profile;
    // The stored current name while the file loads.
    std::optional<std::string> _stored_cur_name;
    std::unique_ptr<ISerializable> _profile_serializer;
    std::vector<char> _empty_profile_data;
    // The game objects hold the current player's game: only then may it be saved over theirs.
    bool _cur_in_game = false;
    // The current player's saved game did not load; their bytes are kept as they are, not
    // replaced by the fresh game they now play.
    bool _cur_unloadable = false;
    bool _unread_game_question = false;
    bool _newer_file_question = false;
    bool _newer_file_backup_whole = false;
    bool _newer_file_backup_gone = false;
    bool _missing_link_question = false;
    bool _missing_link_backup_whole = false;
    // The last image read was of the earlier layout.
    bool _read_unended = false;
    std::vector<Profile> _only_in_backup;
    bool _missing_players_question = false;
};
