// The console stand-in announces itself as a console does, under its unit name, and a rename over
// TCP changes what it announces: a unit finder in this process hears the new name at once and
// loses the old one once it is no longer heard. The stand-in shares this test's network namespace,
// where a veth pair gives it a subnet to announce on.
#include "JVNet/QT/MultiUnitFinder.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/NetworkNamespace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace
{
const char* gOwnNetworkFailure = nullptr;
constexpr UWORD kSetUnitName = 0x104;
// Announcements stay heard this long after the last one, and come once a second.
constexpr int kLostMilliseconds = (cMultiUnitFinder::UNIT_LIFE_IN_TIMER_PERIODS + 3) * 1000;

class cConsoleStandInAnnouncementTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInAnnouncementTest()
        : cConsoleStandInHarness("Stand-in Announcement Recorder", "Stand-in Announcement Finder")
    {
    }
    void SetUp() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            SKIP_WITHOUT_ISOLATION("no network namespace of its own: " << gOwnNetworkFailure);
        }
        std::string why;
        if (!RunIp({"link", "add", "vAnnounce", "type", "veth", "peer", "name", "vHear"}, why))
        {
            SKIP_WITHOUT_ISOLATION("no veth pair: " << why);
        }
        ASSERT_TRUE(RunIp({"addr", "add", "10.213.0.1/24", "dev", "vAnnounce"}, why)) << why;
        ASSERT_TRUE(RunIp({"link", "set", "vAnnounce", "up"}, why)) << why;
        ASSERT_TRUE(RunIp({"link", "set", "vHear", "up"}, why)) << why;
        cConsoleStandInHarness::SetUp();
        mUnits = std::make_unique<cMultiUnitFinder>();
        mUnits->StartFindingUnits(QStringLiteral("Trelon Find"), false);
    }
    void TearDown() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            return;
        }
        mUnits.reset();
        cConsoleStandInHarness::TearDown();
        std::string why;
        RunIp({"link", "del", "vAnnounce"}, why);
    }
    bool Heard(const QString& name)
    {
        for (const sUnit& unit : mUnits->GetFoundUnitsOfFindString(QStringLiteral("Trelon Find")))
        {
            if (unit.mUnitName == name)
            {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<cMultiUnitFinder> mUnits;
};

TEST_F(cConsoleStandInAnnouncementTest, ARenameOverTCPChangesTheNameTheConsoleAnnounces)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    StartTicks();
    const sRemote identification = Find("127.0.0.1/VX Box Identification");
    ASSERT_NE(identification.mHandle, kNoHandle);
    ASSERT_TRUE(WaitUntil([&] { return Heard("Trelon Editor"); }, kAnswerTimeOutMilliseconds)) << mStandIn.Dump();

    Send(identification, kSetUnitName, QByteArray("Stage Left", 11));
    EXPECT_TRUE(WaitUntil([&] { return Heard("Stage Left"); }, kAnswerTimeOutMilliseconds)) << mStandIn.Dump();
    EXPECT_TRUE(WaitUntil([&] { return !Heard("Trelon Editor"); }, kLostMilliseconds));
    EXPECT_TRUE(Heard("Stage Left"));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // First of all, while this is the only thread.
    gOwnNetworkFailure = MakeOwnNetwork();
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
