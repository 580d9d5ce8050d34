/*
 * Tests the observer hub: how every-kind (kind 0) and per-kind subscribers are ordered, the rules
 * for duplicates and removal, slot reuse, empty arguments, scoped observers, and what a
 * notification pass sees when receivers change subscriptions during it. Each test builds a fresh
 * hub through the provider and publishes it in the accessor cell that hub() reads. Every delivery
 * is written to a shared journal, whose order the test compares. The fixture owns the receivers,
 * so they outlive every pass.
 */
#include "engine/observers.h"

#include "core/accessors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ovra::core::variant;

// Every delivery as "<receiver>:<kind>", in order.
using Journal = std::vector<std::string>;

// Journals the delivery first and runs on_notify after, so a reaction always follows its own entry
// in the journal.
class Recorder : public ovra::IObserver {
public:
    Recorder(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}

    void OnNotify(int kind, const variant& a, const variant& b) override
    {
        _journal.push_back(_name + ":" + std::to_string(kind));
        last_a = a;
        last_b = b;
        if (on_notify)
            on_notify(kind);
    }

    // Empty unless a test sets it; tests use it to change subscriptions from inside a pass.
    std::function<void(int kind)> on_notify;
    variant last_a;
    variant last_b;

private:
    std::string _name;
    Journal& _journal;
};

// Passes its three kinds, repeats allowed, to the base; the tests below show it is subscribed
// while it exists.
class ScopedObserver : public ovra::AObserver {
public:
    ScopedObserver(int k1, int k2, int k3, Journal& journal)
        : AObserver(k1, k2, k3), _journal(journal)
    {
    }
    void OnNotify(int kind, const variant&, const variant&) override
    {
        _journal.push_back("scoped:" + std::to_string(kind));
    }

private:
    Journal& _journal;
};

class Observers : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a new hub, so no subscription carries over from another test.
        _holder = ovra::engine_impl::CreateObserversSystem();
        ASSERT_TRUE(_holder.IsValid());
        ovra::core::accessor<ovra::IObservers>::Fill(_holder->GetObservers());
    }
    void TearDown() override
    {
        // The cell is cleared before the provider is destroyed, so hub() never reaches a destroyed
        // hub.
        ovra::core::accessor<ovra::IObservers>::Clear();
        _holder->Destroy();
    }

    static ovra::IObservers& hub() { return *ovra::engine::observers.get(); }

    Recorder& make(const std::string& name)
    {
        // Recorders live on the heap, so the references handed out stay valid when the vector
        // grows.
        return *_recorders.emplace_back(std::make_unique<Recorder>(name, journal));
    }

    Journal journal;

private:
    std::vector<std::unique_ptr<Recorder>> _recorders;
    ovra::core::singleton_ref<ovra::engine_impl::IObserversProvider> _holder;
};

TEST_F(Observers, SubscribersOfEveryKindComeFirst)
{
    Recorder& single = make("single");
    Recorder& every = make("every");
    hub().AddObserver(&single, 5);
    // Added after single, yet every is heard first.
    hub().AddObserver(&every, 0);

    hub().Notify(5);
    // Kind 6 has no specific subscriber, so only every hears it.
    hub().Notify(6);
    EXPECT_EQ(journal, (Journal{"every:5", "single:5", "every:6"}));
}

TEST_F(Observers, SubscriberOfEveryKindHearsEachNotificationOnce)
{
    Recorder& it = make("it");
    hub().AddObserver(&it, 5);
    hub().AddObserver(&it, 7);
    hub().AddObserver(&it, 0);
    // Kind 5 given twice, plus 7 and 0, still gives one delivery per notification.
    hub().AddObserver(&it, 5);

    hub().Notify(5);
    hub().Notify(9);
    hub().RemoveObserver(&it, 5); // cannot drop a single kind
    hub().Notify(5);
    // Removing kind 0 ends the every-kind subscription and both single ones, so 5 and 7 are then
    // silent.
    hub().RemoveObserver(&it, 0);
    hub().Notify(5);
    hub().Notify(7);
    EXPECT_EQ(journal, (Journal{"it:5", "it:9", "it:5"}));
}

TEST_F(Observers, RemoveOfEveryKindEndsSingleSubscriptions)
{
    Recorder& it = make("it");
    hub().AddObserver(&it, 5);
    // The duplicate add still yields a single delivery of kind 5.
    hub().AddObserver(&it, 5);
    hub().AddObserver(&it, 7);
    hub().Notify(5);
    hub().RemoveObserver(&it, 0);
    hub().Notify(5);
    hub().Notify(7);
    EXPECT_EQ(journal, (Journal{"it:5"}));
}

TEST_F(Observers, NewSubscriberTakesTheFirstFreeSlot)
{
    Recorder& a = make("A");
    Recorder& b = make("B");
    Recorder& c = make("C");
    Recorder& d = make("D");
    for (Recorder* r : {&a, &b, &c})
        hub().AddObserver(r, 5);
    // B's removal leaves a free slot between A and C; D fills it instead of going to the end.
    hub().RemoveObserver(&b, 5);
    hub().AddObserver(&d, 5);

    hub().Notify(5);
    EXPECT_EQ(journal, (Journal{"A:5", "D:5", "C:5"}));
}

TEST_F(Observers, MissingArgumentsArriveEmpty)
{
    Recorder& it = make("it");
    hub().AddObserver(&it, 101);

    hub().Notify(101, variant("trophy"), variant(3));
    EXPECT_EQ(it.last_a, variant("trophy"));
    EXPECT_EQ(it.last_b, variant(3));

    // Arguments not passed arrive as variants of type none and replace the earlier values.
    hub().Notify(101, variant(-1));
    EXPECT_EQ(it.last_a, variant(-1));
    EXPECT_EQ(it.last_b.GetType(), variant::none);

    hub().Notify(101);
    EXPECT_EQ(it.last_a.GetType(), variant::none);
    EXPECT_EQ(it.last_b.GetType(), variant::none);
}

TEST_F(Observers, ScopedObserverHearsItsKindsForItsLifetime)
{
    {
        // Subscribed to 1, 100 and 101 while in scope, so 2 and 102 are not heard.
        ScopedObserver scene(1, 100, 101, journal);
        for (int kind : {1, 2, 100, 101, 102})
            hub().Notify(kind);
    }
    // After destruction, its kinds reach nobody.
    hub().Notify(1);
    hub().Notify(100);
    EXPECT_EQ(journal, (Journal{"scoped:1", "scoped:100", "scoped:101"}));
}

TEST_F(Observers, ScopedObserverWithKindZeroHearsEverything)
{
    // Kind 0 covers everything, and the repeated 4 still gives one delivery.
    ScopedObserver all(0, 4, 4, journal);
    hub().Notify(4);
    hub().Notify(8);
    EXPECT_EQ(journal, (Journal{"scoped:4", "scoped:8"}));
}

TEST_F(Observers, ScopedObserverOutlivingTheHubIsHarmless)
{
    auto late = std::make_unique<ScopedObserver>(3, 0, 0, journal);
    // With the cell cleared, destroying one scoped observer and building another find no hub;
    // neither fails nor records anything.
    ovra::core::accessor<ovra::IObservers>::Clear();
    late.reset();
    ScopedObserver without_hub(3, 4, 5, journal);
    EXPECT_TRUE(journal.empty());
}

// Changes a receiver makes to the subscriptions while a kind-5 pass over A, B, C runs (B acts).
struct ReentrancyCase {
    const char* name;
    std::function<void(ovra::IObservers&, Recorder& a, Recorder& c, Recorder& d)> act;
    Journal expected;
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const ReentrancyCase& c) { return out << c.name; }

class ObserversReentrancy : public Observers,
                            public testing::WithParamInterface<ReentrancyCase> {};

TEST_P(ObserversReentrancy, PassSeesOnlyWhatIsSubscribedWhenItsSlotIsReached)
{
    Recorder& a = make("A");
    Recorder& b = make("B");
    Recorder& c = make("C");
    Recorder& d = make("D");
    for (Recorder* r : {&a, &b, &c})
        hub().AddObserver(r, 5);
    bool acted = false;
    b.on_notify = [&](int) {
        // std::exchange lets the action run only once, which also ends the recursion in the
        // nested-notify case.
        if (!std::exchange(acted, true))
            GetParam().act(hub(), a, c, d);
    };

    hub().Notify(5);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObserversReentrancy,
    testing::Values(
        ReentrancyCase{"removes_later_one",
                       [](ovra::IObservers& h, Recorder&, Recorder& c, Recorder&) {
                           // C's slot is reached after B removes it, so C is skipped.
                           h.RemoveObserver(&c, 5);
                       },
                       {"A:5", "B:5"}},
        ReentrancyCase{"removes_itself_and_earlier_one",
                       [](ovra::IObservers& h, Recorder& a, Recorder&, Recorder&) {
                           // A has already been called when it is dropped; C, still ahead, is
                           // called.
                           h.RemoveObserver(&a, 0);
                       },
                       {"A:5", "B:5", "C:5"}},
        ReentrancyCase{"appended_is_not_called",
                       [](ovra::IObservers& h, Recorder&, Recorder&, Recorder& d) {
                           // D goes to the end and is not reached by this pass.
                           h.AddObserver(&d, 5);
                       },
                       {"A:5", "B:5", "C:5"}},
        ReentrancyCase{"takes_free_slot_ahead",
                       [](ovra::IObservers& h, Recorder&, Recorder& c, Recorder& d) {
                           // C's freed slot lies ahead, so D takes it and is called in C's place.
                           h.RemoveObserver(&c, 5);
                           h.AddObserver(&d, 5);
                       },
                       {"A:5", "B:5", "D:5"}},
        ReentrancyCase{"takes_free_slot_behind",
                       [](ovra::IObservers& h, Recorder& a, Recorder&, Recorder& d) {
                           // A's freed slot is behind the pass, so D waits for the next pass while
                           // C is still called.
                           h.RemoveObserver(&a, 5);
                           h.AddObserver(&d, 5);
                       },
                       {"A:5", "B:5", "C:5"}},
        ReentrancyCase{"nested_post_completes_first",
                       [](ovra::IObservers& h, Recorder&, Recorder&, Recorder&) {
                           // The inner pass runs A, B (its action already spent) and C to the end
                           // before the outer pass reaches C.
                           h.Notify(5);
                       },
                       {"A:5", "B:5", "A:5", "B:5", "C:5", "C:5"}},
        ReentrancyCase{"subscribes_to_every_kind",
                       [](ovra::IObservers& h, Recorder&, Recorder&, Recorder& d) {
                           // A subscriber to every kind added during the pass is not called in it.
                           h.AddObserver(&d, 0);
                       },
                       {"A:5", "B:5", "C:5"}}),
    [](const testing::TestParamInfo<ReentrancyCase>& info) { return std::string(info.param.name); });

TEST_F(Observers, PassSurvivesTheListGrowingUnderIt)
{
    Recorder& first = make("first");
    Recorder& last = make("last");
    std::vector<Recorder*> added;
    // Forty subscribers added from inside first's call grow the list mid-pass; the pass still ends
    // with last and calls none of them.
    for (int i = 0; i < 40; ++i)
        added.push_back(&make("added"));
    hub().AddObserver(&first, 5);
    hub().AddObserver(&last, 5);
    first.on_notify = [&](int) {
        // The guard fires again on the second pass, but the re-adds are duplicates, which give no
        // extra deliveries, so the count is 2 + 40.
        if (journal.size() == 1) {
            for (Recorder* r : added)
                hub().AddObserver(r, 5);
        }
    };

    hub().Notify(5);
    EXPECT_EQ(journal, (Journal{"first:5", "last:5"}));
    journal.clear();
    hub().Notify(5);
    EXPECT_EQ(journal.size(), 2u + added.size());
}

TEST_F(Observers, KindListMadeDuringTheFirstPassIsServed)
{
    Recorder& every = make("every");
    Recorder& late = make("late");
    hub().AddObserver(&every, 0);
    // Kind 42 has no subscribers when the pass starts; the subscription made by the every-kind
    // receiver is still served in the same pass.
    every.on_notify = [&](int) { hub().AddObserver(&late, 42); };

    hub().Notify(42);
    EXPECT_EQ(journal, (Journal{"every:42", "late:42"}));
}

TEST_F(Observers, ScopedObserverDestroyedDuringAPassIsSkipped)
{
    Recorder& a = make("A");
    auto doomed = std::make_unique<ScopedObserver>(5, 5, 5, journal);
    hub().AddObserver(&a, 0);
    // A, subscribed to every kind, runs first and destroys the scoped observer before its slot is
    // reached, so the pass skips it.
    a.on_notify = [&](int) { doomed.reset(); };

    hub().Notify(5);
    EXPECT_EQ(journal, (Journal{"A:5"}));
}

} // namespace
