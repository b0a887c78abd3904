// A channel selected on the left screen as soon as the screen can select, while the start's links
// are still being made: the screen's channel-select listener links to the engine's channel selector
// later and the selector's value then is the old one. The selection must stay, on the screen and
// on the selector, once the links are made and for a while after.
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
    }
    return condition();
}

using cSelectionAtStartTest = cOfflineLeftScreenTest;

TEST_F(cSelectionAtStartTest, AChannelSelectedWhileTheStartsLinksAreMadeStaysSelected)
{
    using nEditorWindowItems::Object;
    mProgram.GetLauncher()->runOfflineSlot(TRELON_FULL);
    ASSERT_TRUE(WaitUntil([&] {
        QObject* const popup = Object(Window(), "showRecallPopup");
        return popup != nullptr && popup->property("opened").toBool();
    }));
    ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "showRecallContinue"), "clicked"));
    // The first moment the screen can select: its listener exists and the channels are there.
    cUserInterfaceDialog* left = nullptr;
    cChannel* input = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        left = cApplication::Instance() != nullptr ? cApplication::Instance()->GetLeftUserInterfaceDialog() : nullptr;
        input = Input(5);
        return left != nullptr && left->GetChannelSelectListener() != nullptr && input != nullptr;
    }));
    bool linked = false;
    {
        cSyscallMessagesPollLocker pollLock;
        linked = left->GetChannelSelectListener()->HasSubscribers(cUIChannelSelectListener::kSelectionParameter);
    }
    // Not a condition of the test, but what makes it one of the start.
    EXPECT_FALSE(linked) << "the listener was linked before the selection";
    left->RequestChannelChange(input);
    ASSERT_EQ(left->GetSelectedChannel(), input);

    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        return left->GetChannelSelectListener()->HasSubscribers(cUIChannelSelectListener::kSelectionParameter) &&
               !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0;
    }));
    EXPECT_TRUE(HoldsFor([&] { return left->GetSelectedChannel() == input; }, 3000))
        << "now " << (left->GetSelectedChannel() != nullptr ? left->GetSelectedChannel()->GetIndex() : -1);
}
} // namespace
