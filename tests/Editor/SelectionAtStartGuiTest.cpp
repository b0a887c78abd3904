// A channel selected on the left screen as soon as it shows after the start, while the selector's
// value from the screen's link to it may still be on its way: the selection must stay once the
// links are made and for a while after.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIChannelSelectListener.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <thread>

namespace
{
cChannel* Input(int number)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (channels == nullptr)
    {
        return nullptr;
    }
    sChannelStripKey key;
    key.mChannelStripType = INPUT_CHANNEL;
    key.mChannelStripTypeNumber = UBYTE(number);
    return channels->GetChannel(key);
}

// Runs the event loop for the whole period; false as soon as the condition fails.
bool HoldsFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
    {
        if (!condition())
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

using cSelectionAtStartTest = cOfflineLeftScreenTest;

TEST_F(cSelectionAtStartTest, AChannelSelectedAsTheScreenShowsStaysSelected)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    cChannel* const input = Input(5);
    ASSERT_NE(input, nullptr);
    left->RequestChannelChange(input);
    ASSERT_EQ(left->GetSelectedChannel(), input);

    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        const UWORD parameter = cUIChannelSelectListener::kSelectionParameter;
        return left->GetChannelSelectListener()->GetNumberOfInformListItems(parameter) > 0 &&
               !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0;
    }));
    EXPECT_TRUE(HoldsFor([&] { return left->GetSelectedChannel() == input; }, 3000))
        << "now " << (left->GetSelectedChannel() != nullptr ? left->GetSelectedChannel()->GetIndex() : -1);
}
} // namespace
