/*
 * Builds a level's XML text from a LevelPlan in one pass. It writes a comment naming the table,
 * shape and puzzle pattern, then the settings and one Puzzle element per entry of puzzle_tiles in
 * their order. Last comes the Field, with a Cell line for each in-play cell, rows from top to
 * bottom and each row left to right.
 */
#include "level_writer.h"

#include <sstream>

namespace levelgen {

std::string level_text(const LevelPlan& plan, const std::string& table_name)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n"
        << "<!-- Made by levelgen from " << table_name << ": the " << plan.shape
        << " shape, puzzles in the " << plan.puzzle << " pattern. -->\n"
        << "<Level>\n"
        << "  <Settings play_time=\"" << plan.play_time << "\" allow_ball_types=\""
        << plan.ball_types << "\"/>\n"
        << "  <Puzzles>\n";
    for (const int tile : plan.puzzle_tiles)
        out << "    <Puzzle tile=\"" << tile << "\"/>\n";
    out << "  </Puzzles>\n"
        << "  <Field width=\"" << plan.width << "\" height=\"" << plan.height << "\" pos_x=\""
        << plan.pos_x << "\" pos_y=\"" << plan.pos_y << "\">\n";
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x) {
            const PlannedCell& cell = plan.At(x, y);
            if (!cell.in_play)
                continue;
            out << "    <Cell x=\"" << x << "\" y=\"" << y << "\"><Tile type=\"0\"";
            // Optional attributes appear only when set: puzzle_count, lock (with its type) and
            // freeze when positive, generator when true. A plain cell is therefore a type 0 tile
            // under an active ball.
            if (cell.layers > 0)
                out << " puzzle_count=\"" << cell.layers << "\"";
            out << "/><Ball active=\"1\"";
            if (cell.lock > 0)
                out << " type=\"" << cell.lock_type << "\" lock=\"" << cell.lock << "\"";
            if (cell.generator)
                out << " generator=\"1\"";
            if (cell.freeze > 0)
                out << " freeze=\"" << cell.freeze << "\"";
            out << "/></Cell>\n";
        }
    out << "  </Field>\n"
        << "</Level>\n";
    return out.str();
}

} // namespace levelgen
