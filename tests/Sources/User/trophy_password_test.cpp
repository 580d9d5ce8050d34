#include "User/trophy_password.h"

#include "game/game_objects_fixture.h"
#include "report_recorder.h"
#include "scoped_temp_folder.h"
#include "silent_session_bus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

// The keeper's next answer, waited for a while.
std::optional<CTrophyPasswordKeeper::Answer> NextAnswer(CTrophyPasswordKeeper& keeper)
{
    for (int i = 0; i < 1000; ++i) {
        if (auto answer = keeper.TakeAnswer())
            return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

// A session bus that is not there: no secret service answers.
class TrophyPasswordWithoutSecretService : public GameObjectsFixture {
protected:
    scoped_env _bus{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"};
    ReportRecorder _reports;
};

TEST_F(TrophyPasswordWithoutSecretService, ThePasswordIsNeitherKeptNorReported)
{
    CTrophyPasswordKeeper keeper;
    keeper.Keep("s3cret-Pass", "");
    const auto kept = NextAnswer(keeper);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->kind, CTrophyPasswordKeeper::Answer::KEPT);
    EXPECT_EQ(kept->text, "");
    EXPECT_EQ(ProtectPassword("s3cret-Pass", ""), "");
    EXPECT_TRUE(_reports.Has(ovra::core::report_warning, "not saved"));
    EXPECT_FALSE(_reports.Mentions("s3cret-Pass"));
}

TEST_F(TrophyPasswordWithoutSecretService, ASavedValueThatIsNoReferenceIsNoPassword)
{
    CTrophyPasswordKeeper keeper;
    for (const char* saved : {"plain-password", "secret-service:", "", "secret-service"}) {
        SCOPED_TRACE(saved);
        EXPECT_EQ(UnprotectPassword(saved), std::nullopt);
        keeper.LookUp(saved);
        const auto looked_up = NextAnswer(keeper);
        ASSERT_TRUE(looked_up);
        EXPECT_EQ(looked_up->kind, CTrophyPasswordKeeper::Answer::LOOKED_UP);
        EXPECT_EQ(looked_up->text, "");
    }
    EXPECT_FALSE(_reports.Mentions("plain-password"));
}

// No caller waits for the secret service: the requests wait on the keeper's worker, and the
// keeper's end cancels the one under way and drops the other, never answered.
TEST(TrophyPasswordWithSilentService, RequestsWaitOnTheWorkerAndTheKeepersEndCancelsThem)
{
    SilentSessionBus bus;
    const scoped_env address("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
    ReportRecorder reports;
    {
        CTrophyPasswordKeeper keeper;
        keeper.LookUp("secret-service:0f1e2d3c");
        keeper.Keep("s3cret-Pass", "secret-service:0f1e2d3c");
        EXPECT_TRUE(keeper.IsBusy());
        ASSERT_TRUE(bus.WaitForClient());
        EXPECT_TRUE(keeper.IsBusy());
        EXPECT_FALSE(keeper.TakeAnswer());
    }
    EXPECT_FALSE(reports.Mentions("s3cret-Pass"));
}

} // namespace
