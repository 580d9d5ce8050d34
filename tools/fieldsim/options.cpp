/*
 * Turns fieldsim's option pairs into an Options value and checks the set as a whole. The lambda
 * given to tools::read_option_pairs passes each name and value to apply, which parses numbers
 * strictly, bounds them, and sets or appends the matching field. parse_options then requires the
 * level, the seed and the frame time, and rejects options that belong to the other player.
 * Repeated --level, --swap and --built values collect in order; any other repeated option keeps
 * its last value.
 */
#include "options.h"

#include "option_pairs.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace fieldsim {
namespace {

// Frames longer than this would let chips skip cells of their fall; runs longer than an hour
// of field time are a typo, not a test.
constexpr float longest_frame = 1.0f;
constexpr float longest_run = 3600.0f;
// Swap cells must lie between 0 and this value, inclusive, before the field sees them.
constexpr int largest_cell = 10000;
// This is the upper bound of --seeds; 0 is refused too, so a level runs from 1 to 10000 seeds.
constexpr uint32_t most_seeds = 10000;

template <class Number>
std::optional<Number> parse_number(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x" stops at 'x' and fails, as do "-3" for an unsigned
    // type and any text with a leading space or '+'.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> parse_seconds(std::string_view text, float limit)
{
    const auto seconds = parse_number<float>(text);
    // The test is written as a negation so that a NaN, for which both comparisons are false, is
    // rejected. "inf" fails the limit and "0" fails the lower bound, so a dt of 0 can only mean
    // --dt was never given.
    if (!seconds || !(*seconds > 0.0f && *seconds <= limit))
        return std::nullopt;
    return seconds;
}

// "A,B": two different cells.
std::optional<std::pair<int, int>> parse_swap(std::string_view text)
{
    // "3,7" gives (3,7). "3" has no comma and fails, "3,7,9" fails because "7,9" is not a whole
    // number, and "-1,2" and "4,4" fail the range and distinct checks.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto a = parse_number<int>(text.substr(0, comma));
    const auto b = parse_number<int>(text.substr(comma + 1));
    if (!a || !b || *a < 0 || *b < 0 || *a > largest_cell || *b > largest_cell || *a == *b)
        return std::nullopt;
    return std::pair{*a, *b};
}

// Parses one option into its field; it returns false on an unknown name or a value it cannot take.
bool apply(std::string_view name, const std::string& value, Options& options)
{
    if (name == "--level") {
        options.level_files.push_back(value);
    } else if (name == "--seed") {
        const auto seed = parse_number<uint32_t>(value);
        if (!seed)
            return false;
        options.seed = *seed;
    } else if (name == "--dt") {
        const auto dt = parse_seconds(value, longest_frame);
        if (!dt)
            return false;
        options.dt = *dt;
    } else if (name == "--swap") {
        const auto swap = parse_swap(value);
        if (!swap)
            return false;
        options.swaps.push_back(*swap);
    } else if (name == "--data") {
        options.data_folder = value;
    } else if (name == "--max-seconds") {
        const auto seconds = parse_seconds(value, longest_run);
        if (!seconds)
            return false;
        options.max_seconds = *seconds;
    } else if (name == "--player") {
        if (value != "script" && value != "hints")
            return false;
        // Only "script" and "hints" get this far, so anything other than "hints" means script.
        options.player = value == "hints" ? Player::hints : Player::script;
    } else if (name == "--seeds") {
        const auto seeds = parse_number<uint32_t>(value);
        if (!seeds || *seeds == 0 || *seeds > most_seeds)
            return false;
        options.seeds = *seeds;
    } else if (name == "--report") {
        if (value == "json")
            options.report = Report::json;
        else if (value == "table")
            options.report = Report::table;
        else if (value == "payouts")
            options.report = Report::payouts;
        else
            return false;
    } else if (name == "--built") {
        options.built.push_back(value);
    } else {
        return false;
    }
    // Every recognised option reaches this line, so an empty value fails here even where nothing
    // above parsed it, as with --level, --data or --built.
    return !value.empty();
}

} // namespace

std::optional<Options> parse_options(int argc, const char* const argv[])
{
    Options options;
    // The seed is tracked apart from options.seed because 0 is a valid seed, so the field's
    // default cannot show whether --seed was given.
    bool has_seed = false;
    if (!tools::read_option_pairs("fieldsim", argc, argv, options.help,
                                  [&](std::string_view name, const std::string& value) {
                                      has_seed = has_seed || name == "--seed";
                                      return apply(name, value, options);
                                  }))
        return std::nullopt;
    // A help request skips the required-option and clash checks below.
    if (options.help)
        return options;
    // A run is reproduced from its seed and frame time: neither may be left to chance.
    for (const auto& [missing, option] : {std::pair{options.level_files.empty(), "--level"},
                                          std::pair{!has_seed, "--seed"},
                                          std::pair{options.dt == 0.0f, "--dt"}})
        if (missing) {
            // Only the first missing option in the list is reported before the parse gives up.
            std::fprintf(stderr, "fieldsim: %s is required\n", option);
            return std::nullopt;
        }
    // The hint follower makes its own moves; a script plays each level once, as written.
    for (const auto& [clash, why] :
         {std::pair{options.player == Player::hints && !options.swaps.empty(),
                    "--swap is for --player script"},
          std::pair{options.player == Player::script && options.seeds != 1,
                    "--seeds is for --player hints"},
          std::pair{options.player == Player::script && options.report != Report::json,
                    "--report table and payouts are for --player hints"}})
        if (clash) {
            // With the defaults (script, one seed, JSON) no clash can fire; each one needs an
            // option that belongs to the other player.
            std::fprintf(stderr, "fieldsim: %s\n", why);
            return std::nullopt;
        }
    return options;
}

const char* usage()
{
    // A string literal lives for the whole program, so callers may print the returned text at any
    // time.
    return "usage: fieldsim --level FILE --seed N --dt SECONDS [options]\n"
           "  --level FILE         the level document to play; repeat to play several in turn\n"
           "                       in one start of the engine, as in one game\n"
           "  --seed N             the random seed (0 to 4294967295)\n"
           "  --dt SECONDS         the fixed frame time (above 0, at most 1)\n"
           "  --swap A,B           swaps the chips of two neighbouring cells once the field is\n"
           "                       idle; repeat for more swaps, played in order\n"
           "  --data DIR           the game's data folder (default: the current folder)\n"
           "  --max-seconds S      field time allowed for each swap and for the end to settle\n"
           "                       (beyond the level's clock for --player hints; default 60,\n"
           "                       at most 3600)\n"
           "  --player script|hints  who plays: the swaps (default), or a player who makes\n"
           "                       the move the game's hint would show, at a person's pace,\n"
           "                       to the level's end\n"
           "  --seeds N            plays each level from N seeds, --seed on (hints only;\n"
           "                       default 1)\n"
           "  --report json|table|payouts  prints one JSON object a run (default), a table of\n"
           "                       the hint follower's wins a level, or a table of what each\n"
           "                       level paid its wins (hints only)\n"
           "  --built ID           the construction of the epochs bought before the levels\n"
           "                       play, with the ball it brings; repeat for more\n"
           "Prints for each run one JSON object: the seed, the result, the moves at the\n"
           "start, every cell and the level statistics.\n";
}

} // namespace fieldsim
