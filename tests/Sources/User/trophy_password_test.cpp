#include "User/trophy_password.h"
#include "User/user.h"

#include "game/game_objects_fixture.h"
#include "report_recorder.h"
#include "scoped_temp_folder.h"

#include <gtest/gtest.h>

namespace {

// A session bus that is not there: no secret service answers.
class TrophyPasswordWithoutSecretService : public GameObjectsFixture {
protected:
    scoped_env _bus{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"};
    ReportRecorder _reports;
};

TEST_F(TrophyPasswordWithoutSecretService, ThePasswordIsNeitherKeptNorReported)
{
    CUser& user = MakeUser();
    user.SetTrophiesSendPassword("s3cret-Pass");
    EXPECT_EQ(user._trophies_send_password, "");
    EXPECT_EQ(user.GetTrophiesSendPassword(), "");
    EXPECT_TRUE(_reports.Has(ovra::core::report_warning, "not saved"));
    EXPECT_FALSE(_reports.Mentions("s3cret-Pass"));
}

TEST_F(TrophyPasswordWithoutSecretService, ASavedValueThatIsNoReferenceIsNoPassword)
{
    CUser& user = MakeUser();
    for (const char* saved : {"plain-password", "secret-service:", "", "secret-service"}) {
        SCOPED_TRACE(saved);
        user._trophies_send_password = saved;
        EXPECT_EQ(user.GetTrophiesSendPassword(), "");
        EXPECT_EQ(UnprotectPassword(saved), std::nullopt);
    }
    EXPECT_FALSE(_reports.Mentions("plain-password"));
}

} // namespace
