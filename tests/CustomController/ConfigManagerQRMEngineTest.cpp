// The engine's configuration manager inside the in-process engine: its parameter interface is made
// and linked with the engine, brings it the automatic mic mixers' count at once and at every change,
// and drops a count message without its byte; the user questions offer profiles 0 to 9 and answer
// one beyond them with the default profile and a trace; the tap tempo interface is made with it.
#include "CustomController/Global/ConfigManager.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/CustomController/ConfigManagerParamInterface.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "JVNet/Core/Encryption.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/PollLockWait.h"

namespace
{
using CustomController::cConfigManagerParamInterface;
using CustomController::cConfigManagerQRM;

class ConfigManagerQRMEngineTest : public cOfflineEngineFixture
{
protected:
    cConfigManagerQRM* Manager() const { return mApplication->GetBox()->GetCustomControllerManager(); }
    bool NumberOfAMMsBecomes(UBYTE count)
    {
        return WaitUnderLock([&] { return Manager()->GetNumberOfAMMs() == count; });
    }
};

TEST_F(ConfigManagerQRMEngineTest, TheParamInterfaceBringsTheAutomaticMicMixersCountNowAndAtEachChange)
{
    ASSERT_TRUE(StartEngine());
    ASSERT_NE(Manager(), nullptr);
    {
        cSyscallMessagesPollLocker pollLock;
        ASSERT_NE(nVXBoxTest::FindLocal(cConfigManagerParamInterface::kName), nullptr);
    }
    // The mixers' default count of two comes with the link, before any change.
    EXPECT_TRUE(NumberOfAMMsBecomes(2)) << int(Manager()->GetNumberOfAMMs());
    // The mixers take one, two or four.
    for (UBYTE count : {UBYTE(4), UBYTE(1)})
    {
        ASSERT_TRUE(SendFromNowhere(cAutoMicMixer::kName, cAutoMicMixer::NUMBER_OF_AMMS, QByteArray(1, char(count))));
        EXPECT_TRUE(NumberOfAMMsBecomes(count)) << int(count) << " became " << int(Manager()->GetNumberOfAMMs());
    }
    // A count message without its byte changes nothing.
    ASSERT_TRUE(SendFromNowhere(cConfigManagerParamInterface::kName, cConfigManagerParamInterface::M_NUMBER_OF_AMMS,
                                QByteArray()));
    EXPECT_TRUE(WaitUntil([&] { return mLog.HasErrorContaining("Short message 0x1000"); }));
    EXPECT_EQ(1, Manager()->GetNumberOfAMMs());
}

TEST_F(ConfigManagerQRMEngineTest, UserQuestionsOfferTenProfilesAndAnswerOneBeyondWithTheDefaultProfile)
{
    ASSERT_TRUE(StartEngine());
    cSyscallMessagesPollLocker pollLock;
    cConfigManagerQRM& manager = *Manager();
    EXPECT_NE(nVXBoxTest::FindLocal(cConfigManagerQRM::kTapTempoInterfaceName), nullptr);
    EXPECT_EQ(10, manager.NumberOfUserProfiles());
    // The administrator, with the blank password, whose hash stands for it.
    EXPECT_EQ("Admin", manager.UserName(0));
    EXPECT_TRUE(manager.UserIsActive(0));
    EXPECT_FALSE(manager.UserHasPassword(0));
    EXPECT_EQ(std::to_string(cEncryption::BlankPasswordHash()), manager.UserPassword(0));
    EXPECT_NE(0u, cEncryption::BlankPasswordHash());
    EXPECT_FALSE(mLog.HasErrorContaining("Invalid User ID"));
    EXPECT_EQ("", manager.UserName(11));
    EXPECT_FALSE(manager.UserIsActive(11));
    EXPECT_FALSE(manager.UserHasPassword(11));
    EXPECT_EQ(std::to_string(cEncryption::BlankPasswordHash()), manager.UserPassword(11));
    EXPECT_TRUE(mLog.HasErrorContaining("Invalid User ID 11"));
}
} // namespace
