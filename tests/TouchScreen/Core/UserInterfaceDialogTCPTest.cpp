// A screen's user-interface dialog as another unit reaches it: the test host
// (tests/JVNet/QT/JVNetTestHost.cpp), a second process on 127.0.0.1, finds the
// dialog's channel-select listener by name over TCP 51321 and sends it the
// selections a console's channel selector would; the dialog follows them on
// the GUI thread, except during a show recall and after lost comms. Once the
// dialog is stopped and gone, the name answers no more.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIChannelSelectListener.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SilentEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "tests/Support/TestHostProcess.h"
#include "tests/TouchScreen/Core/DialogOverTCPFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr const char* kListenerName = "UI Channel Select Listener 1";

class cDialogOverTCPTest : public nDialogOverTCP::cDialogOverTCPFixture
{
protected:
    bool FindListener(unsigned& connection, unsigned& handle) { return Find(kListenerName, connection, handle); }
    // What a console's channel selector sends: strip type and number, over TCP.
    void SendSelection(unsigned connection, unsigned handle, int stripType, int number)
    {
        mHost.Send("SEND " + std::to_string(connection) + " " + std::to_string(handle) + " 0 " +
                   std::to_string((stripType << 8) | number));
    }
    static bool IsKey(cChannel* channel, int stripType, int number)
    {
        return channel != nullptr && int(channel->GetKey().mChannelStripType) == stripType &&
               channel->GetKey().mChannelStripTypeNumber == number;
    }
};

TEST_F(cDialogOverTCPTest, SelectionsAPeerSendsByNameAreFollowedAndTheNameGoesWithTheDialog)
{
    unsigned connection = 0;
    unsigned handle = 0;
    ASSERT_TRUE(FindListener(connection, handle)) << mHost.Dump();

    struct sRow
    {
        int mStripType;
        int mNumber;
        bool mChannel; // false: the dialog has no channel selected afterwards
    };
    // Input 4, DCA 2, the wedge, nothing, a type the channel model does not have, input 0.
    const sRow rows[] = {{1, 3, true}, {12, 2, true}, {13, 0, true}, {0, 0, false}, {99, 1, false}, {1, 0, true}};
    cChannel* const other = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, 7);
    ASSERT_NE(other, nullptr);
    for (const sRow& row : rows)
    {
        // From a known other channel, so that each row is seen to arrive.
        mDialog->ChangeChannel(other);
        SendSelection(connection, handle, row.mStripType, row.mNumber);
        ASSERT_TRUE(WaitUntil([&] {
            return row.mChannel ? IsKey(mDialog->GetSelectedChannel(), row.mStripType, row.mNumber)
                                : mDialog->GetSelectedChannel() == nullptr;
        })) << row.mStripType << " " << row.mNumber << " " << mHost.Dump();
    }

    // During a show recall a selection waits for its end.
    cUIManagerHolder::Instance()->EnactRecallingShowSlot();
    SendSelection(connection, handle, 1, 5);
    ASSERT_TRUE(WaitUntil([&] { return IsKey(mDialog->GetPendingChannel(), 1, 5); }));
    EXPECT_EQ(mDialog->GetSelectedChannel(), nullptr);
    cUIManagerHolder::Instance()->RecallShowFinished();
    EXPECT_TRUE(IsKey(mDialog->GetSelectedChannel(), 1, 5));

    // After lost comms nothing the selector sends changes the selection.
    mDialog->ShowLostCommsScreen(false, false, false);
    SendSelection(connection, handle, 12, 1);
    SendSelection(connection, handle, 1, 6);
    unsigned again = 0;
    unsigned againHandle = 0;
    // A find behind the selections on the same connection: once answered, they have arrived too.
    ASSERT_TRUE(FindListener(again, againHandle));
    for (int round = 0; round < 20; ++round)
    {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(IsKey(mDialog->GetSelectedChannel(), 1, 5));

    // Stopped and gone: the name answers no more.
    mDialog->DestroyDrivers();
    delete mDialog;
    mDialog = nullptr;
    EXPECT_FALSE(FindListener(again, againHandle)) << mHost.Dump();
    EXPECT_FALSE(mHost.LinesStartingWith("NOT FOUND 127.0.0.1/" + std::string(kListenerName)).empty()) << mHost.Dump();
}
} // namespace

// The font library keeps its caches, the offscreen platform its screen, for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}
