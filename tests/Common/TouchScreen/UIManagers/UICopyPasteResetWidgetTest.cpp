// The copy/paste/reset manager with a real highlight widget: connected with
// no task pending it is hidden; the pending task shows it with the task's
// text, a paste narrows it to the copied target, and its touch becomes the
// surface request on the next tick.
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

namespace
{
using tManager = cUICopyPasteResetManager;
using namespace nCopyPasteReset;

class cUICopyPasteResetWidgetTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        {
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<tManager>(tManager::kName, nullptr, "");
        }
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        mRequests = MakeRecorder("Request Watcher");
        Subscribe(*mManager, kLocalConnection, mRequests->GetHandle(), tManager::RESET_PARAMETER,
                  tManager::RESET_PARAMETER);
        mWindow.resize(200, 100);
        mWindow.show();
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mManager->DestroyDrivers();
            mManager.reset();
        }
        mRequests.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    void Pending(eTask task)
    {
        Deliver(kLocalConnection, mRequests->GetHandle(), mManager->GetHandle(), tManager::PENDING_TASK_PARAMETER,
                Bytes({int(task)}));
        QCoreApplication::processEvents();
    }

    QWidget mWindow;
    cControlData mScreen;
    std::unique_ptr<tManager> mManager;
    std::unique_ptr<cRecordingObject> mRequests;
};

TEST_F(cUICopyPasteResetWidgetTest, TheWidgetFollowsThePendingTaskAndItsTouchIsSent)
{
    // Metering ballistics needs no channel or permission, so only the task decides.
    auto* const widget =
        new cCPRHighlightWidget(mScreen, &mWindow, METERING_BALLISTICS_TARGET, QString(), QString(), Qt::green);
    widget->show();
    sChannelStripKey key;
    key.mChannelStripType = INPUT_CHANNEL;
    key.mChannelStripTypeNumber = 6;
    widget->SetChannelLocked(key);
    mManager->ConnectCPRHighlightWidget(widget);
    EXPECT_TRUE(widget->isHidden()) << "no task pending";

    Pending(RESET_TASK);
    EXPECT_FALSE(widget->isHidden());
    EXPECT_EQ(widget->GetBaseColour(), tManager::GetColourForTask(RESET_TASK));

    // A paste with another copied target hides it.
    Deliver(kLocalConnection, mRequests->GetHandle(), mManager->GetHandle(), tManager::ACTION_DONE_PARAMETER,
            Bytes({COPY_TASK, GATE_TARGET, INPUT_CHANNEL, 1}));
    Pending(PASTE_TASK);
    EXPECT_TRUE(widget->isHidden());

    Pending(RESET_TASK);
    ASSERT_FALSE(widget->isHidden());
    emit widget->MousePressed(METERING_BALLISTICS_TARGET, key);
    Tick();
    DeliverAll();
    const std::vector<QByteArray> sent = DataOf(TakeParameters(*mRequests), tManager::RESET_PARAMETER);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Bytes({METERING_BALLISTICS_TARGET, INPUT_CHANNEL, 6}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget->IsHighlighted()) << "the target just sent is the active one";

    Pending(NO_TASK);
    EXPECT_TRUE(widget->isHidden());
}
} // namespace
