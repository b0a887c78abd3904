// The surface's IP-controller holder and its managers in the console stand-in,
// reached from a second unit over TCP by name: the holder's statuses and unit
// requests, one manager of each type, and a host name that survives a restart.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

namespace
{
class cConsoleStandInIPCtlrHolderTest : public cConsoleStandInHarness
{
protected:
    // Refusals are part of what is tried.
    cConsoleStandInIPCtlrHolderTest()
        : cConsoleStandInHarness("Stand-in IP Ctlr Test Recorder", "Stand-in IP Ctlr Test Finder", true)
    {
    }
    QByteArray Request(const sRemote& to, UWORD method, const QByteArray& data, UWORD answer)
    {
        const size_t before = mRecorder->From(to.mHandle, answer).size();
        Send(to, method, data);
        return Next(to, answer, before);
    }
};

constexpr const char* kHolderPath = "127.0.0.1/Surface IP Ctlr Manager Holder";
constexpr UWORD kSetHostName = 256;
constexpr UWORD kGetHostName = 257;
constexpr UWORD kGetUnitName = 261;
constexpr UWORD kInhibit = 0x1038;

QByteArray Text(const char* text)
{
    return QByteArray(text, int(strlen(text) + 1));
}

TEST_F(cConsoleStandInIPCtlrHolderTest, TheHolderAndAManagerOfEachTypeAnswerByNameAndAHostNameIsKept)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote holder = Find(kHolderPath);
    ASSERT_NE(holder.mHandle, kNoHandle);
    // Connections start inhibited; an unconnected unit's status is two zero bytes and two empty names.
    EXPECT_EQ(Subscribe(holder, kInhibit), Bytes({1}));
    EXPECT_EQ(Subscribe(holder, 0x1000 + 31), Bytes({0, 0, 0, 0}));

    const struct
    {
        const char* mPath;
        UBYTE mType;
        UBYTE mIndex;
        const char* mHostName;
    } kManagers[] = {
        {"127.0.0.1/Surface CY6 Manager 01", 0, 0, "cy6-first"},
        {"127.0.0.1/Surface CY8 Manager 16", 1, 15, "cy8-last"},
        {"127.0.0.1/Surface CY1 Manager 08", 2, 7, "cy1-eight"},
        {"127.0.0.1/Surface CY GPIO Manager 08", 3, 7, "gpio-last"},
    };
    for (const auto& manager : kManagers)
    {
        const sRemote remote = Find(manager.mPath);
        ASSERT_NE(remote.mHandle, kNoHandle) << manager.mPath;
        EXPECT_EQ(Subscribe(remote, 0x1000), Bytes({0})) << manager.mPath;
        Send(holder, kSetHostName, Bytes({manager.mType, manager.mIndex}) + Text(manager.mHostName));
        // The manager takes the name and tells its own subscribers.
        EXPECT_EQ(Next(remote, 0x1000, 1), Text(manager.mHostName)) << manager.mPath << mStandIn.Dump();
        EXPECT_EQ(Request(holder, kGetHostName, Bytes({manager.mType, manager.mIndex}), M_REPLY_OK),
                  Text(manager.mHostName));
    }
    // The changed status reaches the holder's parameter of the slot on a tick.
    EXPECT_EQ(Next(holder, 0x1000 + 31, 1), Bytes({0, 0}) + Text("cy8-last") + Bytes({0})) << mStandIn.Dump();
    // A unit that does not exist is refused.
    EXPECT_EQ(Request(holder, kGetUnitName, Bytes({1, 16}), M_REPLY_FAIL), QByteArray());
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();

    // The managers find their blocks where they left them.
    ASSERT_TRUE(StartStandIn());
    const sRemote again = Find(kHolderPath);
    EXPECT_EQ(Request(again, kGetHostName, Bytes({3, 7}), M_REPLY_OK), Text("gpio-last")) << mStandIn.Dump();
    EXPECT_EQ(Request(again, kGetHostName, Bytes({1, 15}), M_REPLY_OK), Text("cy8-last")) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
