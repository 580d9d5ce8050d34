// savekill: starts the built game over and over on one save folder and kills it in the middle
// of its saves, then checks that no player was lost. Three kinds of saves are killed:
//  - the save its end makes (content unchanged): at any moment up to the end of its save of the
//    players, or a random few hundred microseconds after a temporary file shows that a write
//    has begun (every other round each);
//  - a save made during play whose content changes: another player made current in the menu
//    (Change player, a player, OK), killed at the same two kinds of moments;
//  - the rewrite at the start of a players' file that read only in part (its last player
//    damaged, no backup): killed, under ptrace, at the entry of each system call from the
//    file's first open to the end of its replacement, one run a call;
//  - the save after the question about players only the backup holds, answered Bring back (the
//    file of the earlier layout holds one player, its backup all): killed at each system call
//    from the open of its temporary file to the end of its replacement;
//  - the save at the start that writes the players of a copy kept aside ("profiles.xml.damaged",
//    with neither the file nor its backup there): killed at each call in the same way;
//  - the display, not the game: an X server of the round's own killed 0-20 ms after a temporary
//    file shows that the save of another player made current has begun. The game must then
//    end by itself with code 0 after its exit save, which rewrites the settings.
// After each kill every player that was whole must still read from the players' file (and the
// file must be whole, after the first two); after a kill in the last two, the next start must
// have every player or offer them back. The next start must leave no temporary file behind.
// Prints the figures of each kind and ends with 1 when a player was lost.
//
//   savekill --game build/release/Sources/tessaron2 [--kills 100] [--players 100] [--seed 1]
//            [--display-kills 20] [--only display]
//
// Runs on the display of its environment (tools/kill-saves.sh gives it one of its own).

#include "game_process.h"
#include "players_file.h"
#include "traced_run.h"
#include "virtual_display.h"

#include "option_pairs.h"

#include "core/accessors.h"
#include "kernel/log_manager.h"
#include "os/replacing_file.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto start_limit = 120s;
constexpr auto exit_limit = 60s;
const char* const menu_entered = "Menu scene entered";
const char* const display_kind = "display lost in a play save";

struct Options {
    std::string game;
    int kills = 100;
    int players = 100;
    unsigned seed = 1;
    int display_kills = 20;
    bool only_display = false; // the display's kills alone
};

struct Figures {
    const char* kind = "";
    int kills = 0;
    int kills_in_a_write = 0; // the kill left a temporary file: it came mid-write
    int intact = 0;
    int lost = 0; // kills after which a player was missing or the file was damaged
    int temporaries_after_start = 0;
    // For the display's kills: ends without code 0 or without the exit save within the limit.
    int unclean_ends = 0;

    void Print() const
    {
        std::printf("%s: kills: %d (in a write: %d), intact: %d, lost: %d, temporaries left "
                    "after a start: %d\n",
                    kind, kills, kills_in_a_write, intact, lost, temporaries_after_start);
        if (std::string_view(kind) == display_kind)
            std::printf("%s: ended with code 0 after the exit save: %d, otherwise: %d\n", kind,
                        kills - unclean_ends, unclean_ends);
    }
};

std::vector<std::string> PlayerNames(int count)
{
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n)
        names.push_back("Player " + std::to_string(n));
    return names;
}

// Waits until the file is replaced (or the limit passes); how long that took.
std::chrono::microseconds WaitForReplacement(const std::string& file,
                                             std::chrono::milliseconds limit)
{
    const auto start = std::chrono::steady_clock::now();
    const auto before = std::filesystem::last_write_time(file);
    std::error_code error;
    while (std::filesystem::last_write_time(file, error) == before &&
           std::chrono::steady_clock::now() - start < limit)
        std::this_thread::sleep_for(100us);
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
}

// Waits until a temporary file shows in the folder (or the limit passes); whether one showed.
bool WaitForAWrite(const std::string& folder, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (CountTemporaries(folder) == 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(100us);
    }
    return true;
}

// The menu's Change player, a player of the list's first six (as many as it shows), then OK:
// the game saves with that player current. The points are those of the top panel's button and
// of the players' dialog (UserSelectDialog in "Settings/Scenes/Menu/menu.xml"): its rows from
// (412, 262) 36 apart, its OK at (232, 508), 136 x 40.
bool ChoosePlayer(int row)
{
    if (!ClickAt(448, 32))
        return false;
    std::this_thread::sleep_for(1s); // the list opens
    if (!ClickAt(432, 278 + 36 * row))
        return false;
    std::this_thread::sleep_for(500ms);
    return ClickAt(300, 528);
}

// A first start names its player; the file then gets that player's game under every name. The
// time from the request to end to the end of the save of the players, which the kills are
// spread over.
bool SeedPlayers(const Options& options, const std::string& home,
                 const std::vector<std::string>& names, std::chrono::microseconds& saved)
{
    const std::string file = GameProcess::SaveFolder(home) + "profiles.xml";
    {
        GameProcess game(options.game, home);
        if (!game.WaitForLog(menu_entered, start_limit))
            return false;
        for (int tries = 0; tries < 20 && ReadPlayersFile(file).names.empty(); ++tries) {
            TypeLine("First");
            std::this_thread::sleep_for(1s);
        }
        game.AskToEnd();
        if (!game.WaitForExit(exit_limit))
            return false;
    }
    if (!CopyFirstPlayer(file, names))
        return false;
    GameProcess game(options.game, home);
    if (!game.WaitForLog(menu_entered, start_limit))
        return false;
    game.AskToEnd();
    saved = WaitForReplacement(file, exit_limit);
    return game.WaitForExit(exit_limit) && ReadPlayersFile(file).names == names;
}

// Sleeps to the moment of a round's kill: every other round any moment of the save's usual
// length, the others a little after a write has begun.
void WaitForTheKill(int round, const std::string& folder, std::chrono::microseconds saved,
                    std::mt19937& random)
{
    if (round % 2 == 0) {
        std::uniform_int_distribution<long> any_moment(0, saved.count());
        std::this_thread::sleep_for(std::chrono::microseconds(any_moment(random)));
    } else {
        std::uniform_int_distribution<long> into_the_write(0, 500);
        WaitForAWrite(folder, exit_limit);
        std::this_thread::sleep_for(std::chrono::microseconds(into_the_write(random)));
    }
}

// After a kill: every one of the names must read from the file, which must be whole unless it
// was the damaged one it replaces.
void Count(Figures& figures, const std::string& folder, const std::vector<std::string>& names,
           bool whole_before = true)
{
    ++figures.kills;
    figures.kills_in_a_write += CountTemporaries(folder) > 0;
    const PlayersFile read = ReadPlayersFile(folder + "profiles.xml");
    const bool all_there = std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::find(read.names.begin(), read.names.end(), name) != read.names.end();
    });
    if ((read.whole || !whole_before) && all_there) {
        ++figures.intact;
        return;
    }
    ++figures.lost;
    std::fprintf(stderr, "savekill: %s, kill %d: %zu players of %zu, file %s\n", figures.kind,
                 figures.kills, read.names.size(), names.size(), read.whole ? "whole" : "damaged");
}

// The save the game's end makes: the content is the same each time.
bool KillExitSaves(const Options& options, const std::string& home,
                   const std::vector<std::string>& names, std::chrono::microseconds saved,
                   Figures& figures)
{
    const std::string folder = GameProcess::SaveFolder(home);
    std::mt19937 random(options.seed);
    for (int round = 0; figures.kills < options.kills && round < 3 * options.kills; ++round) {
        GameProcess game(options.game, home);
        if (!game.WaitForLog(menu_entered, start_limit)) {
            std::fprintf(stderr, "savekill: round %d: the game did not start\n", round);
            return false;
        }
        figures.temporaries_after_start += CountTemporaries(folder);
        game.AskToEnd();
        WaitForTheKill(round, folder, saved, random);
        if (game.Kill())
            Count(figures, folder, names);
    }
    return true;
}

// A save during play that changes the file: each round makes another player current in the
// menu. Every player must be there after the kill.
bool KillPlaySaves(const Options& options, const std::string& home,
                   const std::vector<std::string>& names, Figures& figures)
{
    const std::string folder = GameProcess::SaveFolder(home);
    const std::string file = folder + "profiles.xml";
    std::mt19937 random(options.seed + 1);
    std::chrono::microseconds saved = 100ms;
    for (int round = 0; figures.kills < options.kills && round < 3 * options.kills; ++round) {
        GameProcess game(options.game, home);
        if (!game.WaitForLog(menu_entered, start_limit)) {
            std::fprintf(stderr, "savekill: play round %d: the game did not start\n", round);
            return false;
        }
        figures.temporaries_after_start += CountTemporaries(folder);
        // The menu's panels come in after the scene is entered.
        std::this_thread::sleep_for(2s);
        if (!ChoosePlayer(round % 6)) {
            std::fprintf(stderr, "savekill: play round %d: the menu could not be worked\n", round);
            return false;
        }
        // The first round measures how long the save takes from the click on OK.
        if (round == 0) {
            saved = WaitForReplacement(file, exit_limit);
        } else {
            WaitForTheKill(round, folder, saved, random);
        }
        if (!game.Kill())
            continue;
        if (round > 0)
            Count(figures, folder, names);
    }
    return true;
}

// The display killed in a save during play: each round on an X server of its own, another
// player made current in the menu, the server killed 0-20 ms after the save's temporary file
// shows. The game must end by itself, code 0, after its exit save (the settings rewritten), and
// every player must be whole.
bool KillDisplayInPlaySaves(const Options& options, const std::string& home,
                            const std::vector<std::string>& names, Figures& figures)
{
    const std::string folder = GameProcess::SaveFolder(home);
    const std::string settings = folder + "config.xml";
    std::mt19937 random(options.seed + 2);
    std::uniform_int_distribution<int> into_the_save(0, 20);
    for (int round = 0; figures.kills < options.display_kills && round < 3 * options.display_kills;
         ++round) {
        VirtualDisplay display;
        if (!display.IsUp()) {
            std::fprintf(stderr, "savekill: display round %d: no X server\n", round);
            return false;
        }
        GameProcess game(options.game, home);
        if (!game.WaitForLog(menu_entered, start_limit)) {
            std::fprintf(stderr, "savekill: display round %d: the game did not start\n", round);
            return false;
        }
        std::this_thread::sleep_for(2s);
        if (!ChoosePlayer(round % 6)) {
            std::fprintf(stderr, "savekill: display round %d: the menu could not be worked\n",
                         round);
            return false;
        }
        const bool in_a_save = WaitForAWrite(folder, exit_limit);
        std::this_thread::sleep_for(std::chrono::milliseconds(into_the_save(random)));
        std::error_code error;
        const auto before = std::filesystem::last_write_time(settings, error);
        display.Kill();
        const bool ended = game.WaitForExit(exit_limit);
        const bool exit_saved = std::filesystem::last_write_time(settings, error) != before;
        // Here "in a write" counts the kills that came once the save's temporary file showed.
        const int in_a_write = figures.kills_in_a_write + (in_a_save ? 1 : 0);
        Count(figures, folder, names);
        figures.kills_in_a_write = in_a_write;
        if (!ended || !exit_saved) {
            ++figures.unclean_ends;
            std::fprintf(stderr, "savekill: display round %d: %s\n", round,
                         !ended ? "the game did not end by itself with code 0"
                                : "the exit save did not rewrite the settings");
        }
    }
    return true;
}

// After a kill in a save the start or a question made: every one of the names must come back at
// the next start, from the file, its backup or a copy kept aside, or be offered back.
void CountNextStart(Figures& figures, const std::string& folder,
                    const std::vector<std::string>& names)
{
    ++figures.kills;
    figures.kills_in_a_write += CountTemporaries(folder) > 0;
    const std::vector<std::string> back = PlayersOfTheNextStart(folder + "profiles.xml");
    const auto missing = std::count_if(names.begin(), names.end(), [&](const std::string& name) {
        return std::find(back.begin(), back.end(), name) == back.end();
    });
    if (missing == 0) {
        ++figures.intact;
        return;
    }
    ++figures.lost;
    std::fprintf(stderr, "savekill: %s, kill %d: %ld of %zu players missing at the next start\n",
                 figures.kind, figures.kills, static_cast<long>(missing), names.size());
}

// The folder's files as they were before a traced run, put back before each.
class FolderState {
public:
    explicit FolderState(const std::string& folder) : _folder(folder)
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (IsPlayersFile(entry.path()))
                _files.emplace_back(entry.path().filename().string(), Read(entry.path()));
    }
    void Restore() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(_folder))
            if (IsPlayersFile(entry.path()))
                std::filesystem::remove(entry.path());
        for (const auto& [name, bytes] : _files)
            std::ofstream(_folder + name, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    static bool IsPlayersFile(const std::filesystem::path& path)
    {
        return path.filename().string().rfind("profiles.xml", 0) == 0;
    }
    static std::vector<char> Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::string _folder;
    std::vector<std::pair<std::string, std::vector<char>>> _files;
};

// Clicks at the point every so often while the run lasts: a question the traced game asks once
// its menu is in, answered however slowly the tracing lets it come.
class RepeatedClick {
public:
    RepeatedClick(int x, int y)
        : _thread([this, x, y] {
              while (!_over) {
                  std::this_thread::sleep_for(1500ms);
                  if (!_over)
                      ClickAt(x, y);
              }
          })
    {
    }
    ~RepeatedClick()
    {
        _over = true;
        _thread.join();
    }
    RepeatedClick(const RepeatedClick&) = delete;
    RepeatedClick& operator=(const RepeatedClick&) = delete;

private:
    std::atomic<bool> _over{false};
    std::thread _thread;
};

// One save, from the folder as it stands: a run to count its system calls, then one run killed
// at each, every one from the folder as it stood. answer: a point clicked while a run lasts
// (none when x is negative). check: what the kill must have kept.
bool KillEachCall(const Options& options, const std::string& home, const TraceStart& start,
                  std::pair<int, int> answer, const std::function<void()>& check, Figures& figures)
{
    const FolderState before(GameProcess::SaveFolder(home));
    const auto run = [&](int kill_at) {
        before.Restore();
        std::optional<RepeatedClick> clicks;
        if (answer.first >= 0)
            clicks.emplace(answer.first, answer.second);
        return RunTraced(options.game, home, start, kill_at, start_limit);
    };
    const TracedRun counting = run(0);
    if (!counting.started || counting.calls_to_replacement == 0) {
        std::fprintf(stderr, "savekill: %s: the save was not seen\n", figures.kind);
        return false;
    }
    for (int call = 1; call <= counting.calls_to_replacement; ++call)
        if (run(call).killed)
            check();
    return true;
}

bool IsPlayersFile(const std::string& path) { return NamesFile(path, "/profiles.xml"); }

// Whether path is a temporary file of the players' file.
bool IsPlayersTemporary(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return name.rfind("profiles.xml.tmp", 0) == 0 && ovra::os::is_temporary_name(name);
}

// The rewrite at the start of a file whose last player is damaged, and no backup.
bool KillDamagedFileRewrite(const Options& options, const std::string& home, Figures& figures)
{
    const std::string folder = GameProcess::SaveFolder(home);
    const std::string file = folder + "profiles.xml";
    std::filesystem::remove(file + ".bak");
    const std::vector<std::string> readable = DamageLastPlayer(file);
    if (readable.empty())
        return false;
    return KillEachCall(
        options, home, {IsPlayersFile, 0, "/profiles.xml"}, {-1, -1},
        [&] { Count(figures, folder, readable, false); }, figures);
}

// The save after the question about players only the backup holds, answered Bring back: the
// file of the earlier layout holds the first player, its backup all of them.
bool KillBringBackSave(const Options& options, const std::string& home, Figures& figures)
{
    const std::string folder = GameProcess::SaveFolder(home);
    const std::vector<std::string> names = CutToEarlierLayout(folder + "profiles.xml", 1);
    if (names.empty())
        return false;
    // The start's check that the folder takes a file opens a temporary file first.
    return KillEachCall(
        options, home, {IsPlayersTemporary, 1, "/profiles.xml"}, {432, 466},
        [&] { CountNextStart(figures, folder, names); }, figures);
}

// The save at the start that writes the players of a copy kept aside, with neither the file nor
// its backup there: the file whose last player is damaged, kept as "profiles.xml.damaged".
bool KillKeptCopySave(const Options& options, const std::string& home, Figures& figures)
{
    const std::string folder = GameProcess::SaveFolder(home);
    const std::string file = folder + "profiles.xml";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("profiles.xml.", 0) == 0)
            std::filesystem::remove(entry.path());
    const std::vector<std::string> readable = DamageLastPlayer(file);
    if (readable.empty())
        return false;
    std::filesystem::rename(file, file + ".damaged");
    return KillEachCall(
        options, home, {IsPlayersTemporary, 0, "/profiles.xml"}, {-1, -1},
        [&] { CountNextStart(figures, folder, readable); }, figures);
}

bool Run(const Options& options, std::vector<Figures>& figures)
{
    std::string home = (std::filesystem::temp_directory_path() / "savekill-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return false;
    const std::vector<std::string> names = PlayerNames(options.players);
    std::chrono::microseconds saved{};
    if (!SeedPlayers(options, home, names, saved)) {
        std::fprintf(stderr, "savekill: the players could not be made in %s\n", home.c_str());
        return false;
    }
    // The whole file of every player, which each kind of the traced saves starts from.
    const FolderState seeded(GameProcess::SaveFolder(home));
    const auto from_seeded = [&](auto kill_kind, Figures& kind) {
        seeded.Restore();
        return kill_kind(options, home, kind);
    };
    figures = {{display_kind}};
    bool ran = KillDisplayInPlaySaves(options, home, names, figures[0]);
    if (!options.only_display) {
        figures.insert(figures.begin(), {{"exit saves"},
                                         {"play saves"},
                                         {"damaged file's rewrite, each call"},
                                         {"bring-back save, each call"},
                                         {"save after a kept copy is read, each call"}});
        seeded.Restore();
        ran = ran && KillExitSaves(options, home, names, saved, figures[0]) &&
              KillPlaySaves(options, home, names, figures[1]) &&
              from_seeded(KillDamagedFileRewrite, figures[2]) &&
              from_seeded(KillBringBackSave, figures[3]) &&
              from_seeded(KillKeptCopySave, figures[4]);
    }
    std::filesystem::remove_all(home);
    return ran;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    bool help = false;
    const bool read = tools::read_option_pairs(
        "savekill", argc, argv, help, [&](std::string_view name, const std::string& value) {
            if (name == "--game")
                options.game = value;
            else if (name == "--kills")
                options.kills = std::atoi(value.c_str());
            else if (name == "--players")
                options.players = std::atoi(value.c_str());
            else if (name == "--seed")
                options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
            else if (name == "--display-kills")
                options.display_kills = std::atoi(value.c_str());
            else if (name == "--only" && value == "display")
                options.only_display = true;
            else
                return false;
            return true;
        });
    if (!read || help || options.game.empty() || options.kills < 1 || options.players < 1 ||
        options.display_kills < 0) {
        std::fprintf(stderr, "usage: savekill --game PROGRAM [--kills N] [--players N] "
                             "[--seed N] [--display-kills N] [--only display]\n");
        return help ? 0 : 2;
    }
    // The players' file is read as the game reads it, whose readers report to the log.
    const auto log = ovra::kernel_impl::CreateEmptyLog();
    ovra::kernel::log.Fill(log->GetLog());
    std::vector<Figures> figures;
    const bool ran = Run(options, figures);
    ovra::kernel::log.Clear();
    log->Destroy();
    bool lost = false;
    for (const Figures& kind : figures) {
        kind.Print();
        lost |= kind.lost > 0 || kind.temporaries_after_start > 0 || kind.unclean_ends > 0;
    }
    return ran && !lost ? 0 : 1;
}
