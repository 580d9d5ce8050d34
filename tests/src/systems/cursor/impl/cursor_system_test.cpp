#include "../../../kernel/input/impl/input_fixture.h"
#include "../../../objects/emitter/emitter_draw_fixture.h"

#include "core/parsers.h"
#include "kernel/input.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "systems/cursor/impl/cursor_system_impl.h"
#include "systems/particles/impl/particles_system_impl.h"

using namespace ovra;

namespace {

constexpr uint32_t red = 0xFFFF0000u;
constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t black = 0xFF000000u;

// A 16 x 16 red sprite, "arrow", and "blink", the same picture with two frames of 0.25 s.
class OneSpriteCache : public ISpriteCache {
public:
    SSpriteDesc arrow;
    SSpriteDesc blink;

    int LoadScript(const char*) override { return 0; }
    bool UnloadScript(int) override { return false; }
    bool UnloadScript(const char*) override { return false; }
    void Clear() override {}
    bool LoadResources(const char*) override { return true; }
    bool FreeResources(const char*) override { return true; }
    bool Purge() override { return false; }
    const SSpriteDesc& GetSprite(const char* alias) override
    {
        static const SSpriteDesc empty;
        if (!HasSprite(alias))
            return empty;
        return std::string(alias) == "blink" ? blink : arrow;
    }
    using ISpriteCache::HasSprite;
    bool HasSprite(const char* alias) const override
    {
        return alias && (std::string(alias) == "arrow" || std::string(alias) == "blink");
    }
};

// The cursor system over the real window, graphics device and input (the OS pointer faked),
// with the particle back end of the emitter tests.
class CursorSystemTest : public emitter_test::EmitterDrawTest {
protected:
    void SetUp() override
    {
        EmitterDrawTest::SetUp();
        core::accessor<IOsMouse>::Fill({&_os_mouse, &_alive});
        _input = kernel_impl::CreateInput(InputDesc{});
        kernel::mouse.Fill(_input->GetMouse());
        kernel::input_internal.Fill(_input->GetInputInternal());
        _sprites.arrow._quad._texture = SolidTexture(16, 16, red);
        _sprites.arrow._texture_size = {16, 16};
        _sprites.arrow._texture_rect = {0, 0, 16, 16};
        _sprites.blink = _sprites.arrow;
        _sprites.blink._frames.assign(2, SSpriteFrame{{0, 0, 16, 16}, {}, 0.25f});
        _sprites.blink._loops = 1; // one pass, then the animation ends
        resources::sprite_cache.Fill({&_sprites, &_alive});
        engine::particles.Fill({&_particles, &_alive});
        EngineDesc desc;
        desc._custom_cursor = true;
        _cursor = engine_impl::CreateCursorSystem(desc);
    }
    void TearDown() override
    {
        _cursor->Destroy();
        engine::particles.Clear();
        resources::sprite_cache.Clear();
        kernel::mouse.Clear();
        kernel::input_internal.Clear();
        _input->Destroy();
        core::accessor<IOsMouse>::Clear();
        EmitterDrawTest::TearDown();
    }

    engine_impl::CCursorSystem& Cursor() { return *core::singleton<engine_impl::CCursorSystem>::instance; }

    // Runs frames at the point until the cursor's emitter has taken its first update step.
    core::point Settle(int x, int y)
    {
        MoveTo(x, y);
        MoveTo(x, y);
        return MoveTo(x, y);
    }

    // Moves the OS pointer, runs one input and cursor frame; returns the logical point.
    core::point MoveTo(int x, int y, bool inside = true, float dt = 0.016f)
    {
        _os_mouse.cursor = {x, y};
        _os_mouse.inside = inside;
        kernel::input_internal->Update();
        Cursor().Update(dt);
        return kernel::mouse->GetPosition();
    }

    uint32_t DrawnAt(const core::point& at)
    {
        graphics->BeginScene(nullptr);
        graphics->Clear(black, 1);
        Cursor().Render();
        const uint32_t pixel = PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
        graphics->EndScene();
        return pixel | 0xFF000000u;
    }

    // Runs a quarter-second frame with the mouse at (x, 200); whether the sprite then animates.
    bool AnimatesAfterFrameAt(int x)
    {
        MoveTo(x, 200, true, 0.25f);
        return Cursor().GetSprite()->IsAnimationPlaying();
    }

    static SCursorDesc Blink(int mode, float pause)
    {
        SCursorDesc desc = Sprite("blink");
        desc._sprite_mode = mode;
        desc._ani_pause = pause;
        return desc;
    }

    static SCursorDesc Sprite(const char* alias, int system = SYSTEM_CURSOR_NONE)
    {
        SCursorDesc desc;
        desc._sprite = alias;
        desc._system = system;
        return desc;
    }

    input_test::FakeOsMouse _os_mouse;
    OneSpriteCache _sprites;
    engine_impl::CParticlesSystem _particles{ParticlesDesc{}};
    core::singleton_ref<kernel_impl::IInputManager> _input;
    core::singleton_ref<engine_impl::ICursorProvider> _cursor;
    static inline const bool _alive = true;
};

TEST_F(CursorSystemTest, TheSpriteFollowsTheMouseAndHidesTheSystemPointer)
{
    Cursor().SetCursor(Sprite("arrow", SYSTEM_CURSOR_ARROW));
    EXPECT_EQ(Cursor().GetSystemPointer().GetImage(), SYSTEM_CURSOR_NONE);
    const core::point first = MoveTo(200, 150);
    EXPECT_EQ(DrawnAt({first.x + 8, first.y + 8}), red);
    const core::point second = MoveTo(400, 300);
    EXPECT_EQ(DrawnAt({second.x + 8, second.y + 8}), red);
    EXPECT_EQ(DrawnAt({first.x + 8, first.y + 8}), black);

    MoveTo(400, 300, false); // outside the window: nothing drawn, the system pointer shows
    EXPECT_EQ(DrawnAt({second.x + 8, second.y + 8}), black);
    Cursor().ApplySystemCursor();
    EXPECT_EQ(Cursor().GetSystemPointer().GetImage(), SYSTEM_CURSOR_ARROW);
}

TEST_F(CursorSystemTest, TheEmitterFollowsAtItsOffsetUnderTheSprite)
{
    SCursorDesc desc = Sprite("arrow");
    desc._emitter = "dot";
    desc._emitter_offset = {40.0f, 0.0f};
    Cursor().SetCursor(desc);
    ASSERT_TRUE(Cursor().GetEmitter());
    const core::point at = Settle(300, 200);
    EXPECT_EQ(DrawnAt({at.x + 40, at.y}), white);
    // Where emitter and sprite overlap, the sprite is drawn over it unless the emitter is on top.
    desc._emitter_offset = {4.0f, 4.0f};
    Cursor().SetCursor(desc);
    Settle(300, 200);
    EXPECT_EQ(DrawnAt({at.x + 6, at.y + 6}), red);
    desc._emitter_mode = CURSOR_EMITTER_ONTOP;
    Cursor().SetCursor(desc);
    Settle(300, 200);
    EXPECT_EQ(DrawnAt({at.x + 6, at.y + 6}), white);
}

TEST_F(CursorSystemTest, WithoutADrawnCursorTheSystemPointerShows)
{
    const struct {
        SCursorDesc desc;
        int image;
        const char* warning;
    } cases[] = {
        {Sprite("nosuch", SYSTEM_CURSOR_HAND), SYSTEM_CURSOR_HAND,
         "Cursor: unknown sprite nosuch, the system cursor is used instead."},
        {Sprite(""), SYSTEM_CURSOR_ARROW,
         "Cursor set failed: no cursor data in desc, base default cursor is used instead."},
        {Sprite("", SYSTEM_CURSOR_CROSS), SYSTEM_CURSOR_HELP, nullptr},
    };
    for (const auto& c : cases) {
        _log.lines.clear();
        Cursor().SetCursor(c.desc);
        EXPECT_FALSE(Cursor().GetSprite());
        EXPECT_EQ(Cursor().GetSystemPointer().GetImage(), c.image) << c.desc._system;
        if (c.warning)
            EXPECT_TRUE(_log.HasWarning(c.warning)) << c.warning;
        else
            EXPECT_TRUE(_log.lines.empty());
    }
}

TEST_F(CursorSystemTest, SwitchingTheDrawnCursorOffKeepsASpriteWithoutSystemShape)
{
    Cursor().SetCursor(Sprite("arrow", SYSTEM_CURSOR_WAIT));
    Cursor().SetCustomCursor(false);
    EXPECT_EQ(Cursor().GetSystemPointer().GetImage(), SYSTEM_CURSOR_WAIT);
    const core::point at = MoveTo(100, 100);
    EXPECT_EQ(DrawnAt({at.x + 8, at.y + 8}), black);

    Cursor().SetCursor(Sprite("arrow"));
    const core::point moved = MoveTo(120, 120);
    EXPECT_EQ(DrawnAt({moved.x + 8, moved.y + 8}), red);
    EXPECT_EQ(Cursor().GetSystemPointer().GetImage(), SYSTEM_CURSOR_NONE);
}

TEST_F(CursorSystemTest, HidesAndShowsNestAndAnAttachedObjectCanHideTheCursor)
{
    Cursor().SetCursor(Sprite("arrow"));
    const core::point at = MoveTo(200, 200);
    const std::pair<char, bool> steps[] = {{'h', false}, {'h', false}, {'s', false},
                                           {'s', true},  {'s', true},  {'h', true}};
    for (const auto& [step, visible] : steps) {
        step == 'h' ? Cursor().Hide() : Cursor().Show();
        EXPECT_EQ(Cursor().IsVisible(), visible);
        EXPECT_EQ(DrawnAt({at.x + 8, at.y + 8}), visible ? red : black);
    }
    auto object = boost::make_shared<CMagicEmitter>("dot", 0.0f, 0.0f, true);
    Cursor().SetAttachedObject(object, CURSOR_ATTACH_HIDE_CURSOR, {60.0f, 0.0f});
    Settle(200, 200);
    EXPECT_FALSE(Cursor().IsSystemPointerShown());
    EXPECT_EQ(DrawnAt({at.x + 8, at.y + 8}), black);
    EXPECT_EQ(DrawnAt({at.x + 60, at.y}), white);
    Cursor().SetAttachedObject(nullptr, 0, {});
    MoveTo(200, 200);
    EXPECT_TRUE(Cursor().IsSystemPointerShown());
    EXPECT_EQ(DrawnAt({at.x + 8, at.y + 8}), red);
}

// ANIMATE plays the animation through, waits the pause once it has ended (moves or not) and
// plays it again; a pause of 0 restarts it in the first frame after it ends.
TEST_F(CursorSystemTest, AnimateReplaysTheSpriteAfterItsPause)
{
    const struct {
        float pause;
        std::vector<bool> animating; // after each frame, the mouse moving every frame
    } cases[] = {
        {0.0f, {true, false, true, false, true}},
        {0.5f, {true, false, false, true, false, false, true}},
    };
    for (const auto& c : cases) {
        MoveTo(200, 200);
        Cursor().SetCursor(Blink(CURSOR_SPRITE_ANIMATE, c.pause));
        ASSERT_TRUE(Cursor().GetSprite());
        EXPECT_TRUE(Cursor().GetSprite()->IsAnimationPlaying());
        int x = 200;
        for (std::size_t frame = 0; frame < c.animating.size(); ++frame)
            EXPECT_EQ(AnimatesAfterFrameAt(x += 10), c.animating[frame])
                << c.pause << " frame " << frame;
    }
}

// ANIMATEIDLE plays only while the mouse stands still: a move stops and rewinds the
// animation, and the pause counts still time only, starting again after every move.
TEST_F(CursorSystemTest, AnimateIdlePlaysOnlyAfterThePauseOfStillness)
{
    _sprites.blink._ani_mode = LOOP;
    MoveTo(200, 200);
    Cursor().SetCursor(Blink(CURSOR_SPRITE_ANIMATEIDLE, 0.5f));
    ASSERT_TRUE(Cursor().GetSprite());
    EXPECT_TRUE(AnimatesAfterFrameAt(200));
    EXPECT_EQ(Cursor().GetSprite()->GetAnimation()->GetCurrentFrame(), 1);

    const std::pair<int, bool> frames[] = {
        {210, false}, // moved: stopped and rewound
        {210, false}, {220, false}, {220, false}, // still time before a move does not count
        {220, true}, {220, true}, {230, false}};
    for (const auto& [x, animating] : frames) {
        EXPECT_EQ(AnimatesAfterFrameAt(x), animating) << x;
        if (!animating) {
            EXPECT_EQ(Cursor().GetSprite()->GetAnimation()->GetCurrentFrame(), 0) << x;
        }
    }
}

// Switching the drawn cursor back on starts an animated cursor's animation again.
TEST_F(CursorSystemTest, SwitchingTheDrawnCursorOnStartsItsAnimation)
{
    Cursor().SetCursor(Blink(CURSOR_SPRITE_ANIMATE, 0.0f));
    Cursor().SetCustomCursor(false);
    Cursor().GetSprite()->StopAnimation();
    Cursor().SetCustomCursor(true);
    EXPECT_TRUE(Cursor().GetSprite()->IsAnimationPlaying());
}

} // namespace
