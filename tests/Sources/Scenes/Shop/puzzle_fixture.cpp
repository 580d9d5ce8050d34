/*
 * Implements the shared puzzle fixture. SetUp adds the test effects, two 96 x 64 sprites and a
 * shown host dialog, which also becomes the driven tree. Open builds a kind through the factory,
 * attaches it and starts it. RunUntil and the click helpers step or poke whatever tree driven
 * points to, so a derived fixture that resets driven after this SetUp redirects all of them.
 */
#include "puzzle_fixture.h"

#include "Scenes/Shop/Puzzles/move_puzzle_widget.h"
#include "Scenes/Shop/Puzzles/puzzle_factory.h"
#include "Scenes/Shop/Puzzles/puzzle_widget.h"
#include "game/test_particle_effects.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

void PuzzleTest::SetUp()
{
    // The base set-up runs first, so the effects and sprites are added after it.
    MenuDialogTest::SetUp();
    LoadEffects(ovra::test::kTestParticleEffects);
    AddSolidSprite("plan", 96, 64, kRed);
    AddSolidSprite("solved", 96, 64, kGreen);
    host = boost::make_shared<ovra::CGuiDialog>(Element("<Dialog id='host'/>"), nullptr,
                                                ovra::WIDGET_SHOWN);
    driven = host.get();
}

void PuzzleTest::TearDown()
{
    host.reset();
    MenuDialogTest::TearDown();
}

boost::shared_ptr<APuzzleWidget> PuzzleTest::Open(const std::string& type,
                                                  const std::string& settings,
                                                  const PuzzleDescription& description)
{
    // The settings are wrapped in a Puzzles element because the factory is given the parent and
    // picks the kind's own child node from it.
    auto puzzle = CreatePuzzleWidget(type, Element("<Puzzles>" + settings + "</Puzzles>"),
                                     &listener);
    if (!puzzle)
        return puzzle;
    puzzle->SetParent(host.get());
    puzzle->Show();
    // A kind that fails to start is detached and an empty pointer returned, so a caller sees null
    // for both an unknown type and a failed start.
    if (!puzzle->Start(description)) {
        puzzle->RemoveFromParent();
        return {};
    }
    return puzzle;
}

bool PuzzleTest::RunUntil(const std::function<bool()>& condition, int frames)
{
    // The condition is checked before each frame and once more after the last one. If it already
    // holds, no frame runs; with frames = 0 it is only checked once.
    for (int frame = 0; frame < frames; ++frame) {
        if (condition())
            return true;
        Frame(*driven);
    }
    return condition();
}

void PuzzleTest::ClickAt(const ovra::core::point& at)
{
    // std::lround rounds halves away from zero, so a centre at 266.5 is clicked at 267.
    Click(*driven, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
}

// Cells are fixed in index order. The search for the tile showing part home can start at 0,
// because every earlier cell already holds its own part. Example: parts [1, 0, 2] give one swap of
// cells 0 and 1.
void PuzzleTest::SolveByClicks(const CMovePuzzleWidget& puzzle)
{
    const auto& tiles = puzzle.GetTiles();
    for (int home = 0; home < static_cast<int>(tiles.size()); ++home) {
        if (tiles[home].part == home)
            continue;
        int from = 0;
        while (tiles[from].part != home)
            ++from;
        ClickAt(puzzle.GetCellCenter(home));
        ClickAt(puzzle.GetCellCenter(from));
        // The lambda reads the live tile vector through its reference on every frame. A failed
        // ASSERT here only returns from this helper, not from the calling test.
        ASSERT_TRUE(RunUntil([&] { return tiles[home].part == home; }));
    }
}
