// The advanced controller page's widgets while the controller UI manager announces setting changes
// and unit switch-overs from another thread, as the syscall thread does: the customise form made,
// switching the listening widget, and destroyed with its widgets, while the changes keep coming. Nothing may outlive them: the leak checker at exit is the judge, so the
// program runs with it on. The announcements still reach the widget that listens, queued.
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrAdvancedSetupWidget.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrCustomiseForm.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
using namespace nSyscallTest;

class IPCtlrAdvancedListenTest : public cTracedSyscallThreadFixture
{
protected:
    void SetUp() override
    {
        cTracedSyscallThreadFixture::SetUp();
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cIPCtlrUIManager>(false, mScreen, nullptr);
    }
    void DestroyNetObjects() override
    {
        if (mManager)
        {
            mManager->DestroyDrivers();
            mManager.reset();
        }
    }
    void TearDown() override
    {
        // The announcer is joined and the form goes before the poll lock is taken for the manager.
        StopAnnouncing();
        mForm.reset();
        cTracedSyscallThreadFixture::TearDown();
        QCoreApplication::sendPostedEvents();
        mScreen.DestroyControlData();
    }

    // Another thread announces switch, LED and controller changes and unit switch-overs until stopped.
    void StartAnnouncing()
    {
        mAnnouncer = std::thread([this] {
            cIPCtlrUIManager* const manager = mManager.get();
            for (UWORD i = 0; !mStop.load(); ++i)
            {
                emit manager->SwitchSettingChanged(0, UWORD(i % 19));
                emit manager->LEDSettingChanged(0, UWORD(i % 8));
                emit manager->CCSettingChanged(0, UWORD(i % 12));
                if (i % 64 == 0)
                {
                    emit manager->SelectedUnitChanged();
                    // Bounded, so that the queued calls do not outgrow what the GUI thread handles.
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
                mAnnounced.fetch_add(1);
            }
        });
    }
    void StopAnnouncing()
    {
        mStop.store(true);
        if (mAnnouncer.joinable())
        {
            mAnnouncer.join();
        }
    }
    // Lets the other thread run until it has announced some more, handling what it queued.
    void LetAnnounce(int more)
    {
        const int target = mAnnounced.load() + more;
        ASSERT_TRUE(SpinUntil([&] {
            QCoreApplication::processEvents();
            return mAnnounced.load() >= target;
        }));
    }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cIPCtlrUIManager> mManager;
    std::unique_ptr<cIPCtlrCustomiseForm> mForm;
    std::thread mAnnouncer;
    std::atomic<bool> mStop{false};
    std::atomic<int> mAnnounced{0};
};

// Each round the form is made, hands the listening over to every model's widget in turn and goes,
// each step while the changes keep coming.
TEST_F(IPCtlrAdvancedListenTest, FormsSwitchedAndDestroyedWhileChangesArriveLeaveNothingBehind)
{
    StartAnnouncing();
    for (int round = 0; round < 200; ++round)
    {
        mForm = std::make_unique<cIPCtlrCustomiseForm>(mManager.get(), mScreen, nullptr);
        for (int model = 0; model < NUMBER_OF_MANAGER_TYPES; ++model)
        {
            for (int other = 0; other < NUMBER_OF_MANAGER_TYPES; ++other)
            {
                mForm->GetWidget(other)->ListenToSignals(nullptr, false);
            }
            mForm->GetWidget(model)->ListenToSignals(nullptr, true);
            ASSERT_TRUE(mForm->GetWidget(model)->IsListening());
            LetAnnounce(5);
        }
        mForm.reset();
        QCoreApplication::processEvents();
    }
    StopAnnouncing();
}

TEST_F(IPCtlrAdvancedListenTest, AChangeFromAnotherThreadReachesTheListeningWidgetQueued)
{
    mForm = std::make_unique<cIPCtlrCustomiseForm>(mManager.get(), mScreen, nullptr);
    cIPCtlrAdvancedSetupWidget* const widget = mForm->GetWidget(CY6_CONTROLLER);
    widget->ListenToSignals(nullptr, true);
    int layersAnnounced = 0;
    QObject::connect(widget, &cIPCtlrAdvancedSetupWidget::numberOfLayersChanged, widget,
                     [&] { ++layersAnnounced; });
    std::thread([this] { emit mManager->SelectedUnitChanged(); }).join();
    EXPECT_EQ(layersAnnounced, 0) << "delivered on the announcing thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(layersAnnounced, 1);
}
} // namespace
