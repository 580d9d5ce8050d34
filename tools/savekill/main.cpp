// savekill: starts the built game over and over on one save folder, asks it to end, and kills it
// at a random moment of the saves its end makes: every other round at any moment up to the end
// of its save of the players, the others a random few hundred microseconds after a temporary file
// shows that a write has begun. After each kill every player must still be whole in the players'
// file, and the next start must leave no temporary file behind. Prints the figures and ends with
// 1 when a player was lost.
//
//   savekill --game build/release/Sources/tessaron2 [--kills 100] [--players 100] [--seed 1]
//
// Runs on the display of its environment (tools/kill-saves.sh gives it one of its own).

#include "game_process.h"
#include "players_file.h"

#include "option_pairs.h"

#include "core/accessors.h"
#include "kernel/log_manager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto start_limit = 120s;
constexpr auto exit_limit = 60s;
const char* const menu_entered = "Menu scene entered";

struct Options {
    std::string game;
    int kills = 100;
    int players = 100;
    unsigned seed = 1;
};

struct Figures {
    int kills = 0;
    int kills_in_a_write = 0; // the kill left a temporary file: it came mid-write
    int intact = 0;
    int lost = 0; // kills after which a player was missing or the file was damaged
    int temporaries_after_start = 0;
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

// Waits until a temporary file shows in the folder (or the limit passes).
void WaitForAWrite(const std::string& folder, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (CountTemporaries(folder) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100us);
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

bool Run(const Options& options, Figures& figures)
{
    std::string home = (std::filesystem::temp_directory_path() / "savekill-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return false;
    const std::string folder = GameProcess::SaveFolder(home);
    const std::vector<std::string> names = PlayerNames(options.players);
    std::chrono::microseconds saved{};
    if (!SeedPlayers(options, home, names, saved)) {
        std::fprintf(stderr, "savekill: the players could not be made in %s\n", home.c_str());
        return false;
    }
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<long> any_moment(0, saved.count());
    std::uniform_int_distribution<long> into_the_write(0, 500);
    for (int round = 0; figures.kills < options.kills && round < 3 * options.kills; ++round) {
        GameProcess game(options.game, home);
        if (!game.WaitForLog(menu_entered, start_limit)) {
            std::fprintf(stderr, "savekill: round %d: the game did not start\n", round);
            return false;
        }
        figures.temporaries_after_start += CountTemporaries(folder);
        game.AskToEnd();
        if (round % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(any_moment(random)));
        } else {
            WaitForAWrite(folder, exit_limit);
            std::this_thread::sleep_for(std::chrono::microseconds(into_the_write(random)));
        }
        if (!game.Kill())
            continue; // it had ended already: no kill this round
        ++figures.kills;
        figures.kills_in_a_write += CountTemporaries(folder) > 0;
        const PlayersFile read = ReadPlayersFile(folder + "profiles.xml");
        if (read.whole && read.names == names) {
            ++figures.intact;
        } else {
            ++figures.lost;
            std::fprintf(stderr, "savekill: kill %d: %zu of %zu players, file %s\n",
                         figures.kills, read.names.size(), names.size(),
                         read.whole ? "whole" : "damaged");
        }
    }
    std::filesystem::remove_all(home);
    return true;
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
            else
                return false;
            return true;
        });
    if (!read || help || options.game.empty() || options.kills < 1 || options.players < 1) {
        std::fprintf(stderr, "usage: savekill --game PROGRAM [--kills N] [--players N] "
                             "[--seed N]\n");
        return help ? 0 : 2;
    }
    // The players' file is read as the game reads it, whose readers report to the log.
    const auto log = ovra::kernel_impl::CreateEmptyLog();
    ovra::kernel::log.Fill(log->GetLog());
    Figures figures;
    const bool ran = Run(options, figures);
    ovra::kernel::log.Clear();
    log->Destroy();
    std::printf("kills: %d (in a write: %d), intact: %d, lost: %d, temporaries left after a "
                "start: %d\n",
                figures.kills, figures.kills_in_a_write, figures.intact, figures.lost,
                figures.temporaries_after_start);
    return ran && figures.lost == 0 && figures.temporaries_after_start == 0 ? 0 : 1;
}
