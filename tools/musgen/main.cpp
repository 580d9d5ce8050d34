// musgen <score.txt> <music.xm> [--wav <preview.wav>]: writes the music of a score (FORMAT.md) as
// an extended module whose instruments its voices synthesise, at the loudness all the game's
// music shares. The preview plays the music once and on past its turn back to the repeat.

#include "arrangement.h"
#include "rendering.h"
#include "score.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Every piece is brought to this loudness (RMS of the whole), its peaks kept under the ceiling.
constexpr double target_rms = 0.125;
constexpr double peak_ceiling = 0.89;
constexpr double preview_after_turn = 10.0;
constexpr double clipped = 0.999;

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// Seconds from the start of the form to its entry `end`.
double seconds_to(const musgen::Score& score, size_t end)
{
    int rows = 0;
    for (size_t entry = 0; entry < end; ++entry)
        rows += score.sections[static_cast<size_t>(score.form[entry])].rows;
    return rows * (24.0 / score.steps) * 2.5 / score.tempo;
}

} // namespace

int main(int argc, char** argv)
{
    const bool preview = argc == 5 && std::string(argv[3]) == "--wav";
    if (argc != 3 && !preview) {
        std::fprintf(stderr, "usage: musgen <score.txt> <music.xm> [--wav <preview.wav>]\n");
        return 2;
    }
    const auto score = musgen::read_score(argv[1]);
    if (!score)
        return 1;
    musgen::xm::Module module;
    try {
        module = musgen::arrange(*score);
    } catch (const musgen::ArrangementError& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    const double seconds = seconds_to(*score, score->form.size());
    musgen::Measure level = musgen::measure(musgen::xm::write(module), seconds);
    if (level.rms <= 0.0) {
        std::fprintf(stderr, "%s: the module plays nothing\n", argv[1]);
        return 1;
    }
    // A mix past full scale is clipped where it is heard: softer until it is not, to measure it.
    while (level.peak >= clipped) {
        musgen::scale_samples(module, 0.5);
        level = musgen::measure(musgen::xm::write(module), seconds);
    }
    const auto wanted = [&level] { return std::min(target_rms / level.rms, peak_ceiling / level.peak); };
    // Louder by the notes' volumes, so that the samples keep their full scale; softer by the
    // samples.
    if (wanted() > 1.0) {
        musgen::scale_volumes(module, wanted());
        level = musgen::measure(musgen::xm::write(module), seconds);
    }
    const double gain = musgen::scale_samples(module, wanted());
    const std::vector<uint8_t> bytes = musgen::xm::write(module);
    if (!write_file(argv[2], bytes)) {
        std::fprintf(stderr, "musgen: cannot write %s\n", argv[2]);
        return 1;
    }
    if (preview && !musgen::write_wav(argv[4], musgen::render(bytes, seconds + preview_after_turn))) {
        std::fprintf(stderr, "musgen: cannot write %s\n", argv[4]);
        return 1;
    }
    std::printf("musgen: %s: %.1f s, repeats from %.1f s, %d channels, %zu bytes, level %.1f dB\n",
                score->title.c_str(), seconds, seconds_to(*score, static_cast<size_t>(score->loop_start)), module.channels,
                bytes.size(), 20.0 * std::log10(level.rms * gain));
    return 0;
}
