// The engine's configuration manager inside the in-process engine: its parameter interface is made
// and linked with the engine, brings it the automatic mic mixers' count at once and at every change,
// and drops a count message without its byte.
#include "CustomController/Global/ConfigManager.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/CustomController/ConfigManagerParamInterface.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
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
} // namespace
