// The east and west panels of both screens in the editor's window in a real X
// server, reached as a user reaches them (an offline run, then "Continue"):
// each panel drawn from its screen's back ends, the PAFL clear key pressed,
// and the east popout opening when the offline surface's soft rotary beside
// the screen is turned, for the surface's time-out; the view key held beside
// the right screen opens its brightness set-up.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/Drivers/RotaryDrivers.h"
#include "Surface/Core/Drivers/RotaryUSBDriver.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Forms/Setup/Control/BrightnessSetupBackend.h"
#include "TouchScreen/Core/EastFormBackend.h"
#include "TouchScreen/Core/EastPopoutBackend.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Core/WestFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QTimer>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Object;
using nImageContent::DistinctColours;

QQuickItem* Below(QQuickItem* item, const QString& name)
{
    if (item == nullptr)
    {
        return nullptr;
    }
    for (QQuickItem* child : item->childItems())
    {
        if (child->objectName() == name)
        {
            return child;
        }
        if (QQuickItem* const found = Below(child, name))
        {
            return found;
        }
    }
    return nullptr;
}

class cEastWestPanelsTest : public ::testing::Test
{
protected:
    void SetUp() override { mProgram.Start(); }
    void TearDown() override { mProgram.ShutDown(); }
    cMainWidget& Window() { return *mProgram.GetMainWindow(); }

    bool ReachTheSurfaceInterface()
    {
        mProgram.GetLauncher()->runOfflineSlot(TRELON_FULL);
        if (!nEditorWindowItems::ShowRecallQuestionOpens(Window()) ||
            !QMetaObject::invokeMethod(Object(Window(), "showRecallContinue"), "clicked"))
        {
            return false;
        }
        return WaitUntil([&] { return Item(Window(), "surfaceInterface")->property("status").toInt() == 1; });
    }
    QQuickItem* ScreenItem(const char* screen, const char* name)
    {
        return Below(Item(Window(), screen), QString::fromLatin1(name));
    }
    // The part of the window's frame that an item covers.
    QImage Grab(QQuickItem* item)
    {
        const QImage frame = Window().grabFramebuffer();
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return frame.copy(area.toAlignedRect());
    }
    // A turn of the offline surface's soft rotary (0 to 5), as its board reports one.
    static void TurnSoftRotary(UBYTE rotary, SBYTE detents)
    {
        cSyscallMessagesPollLocker pollLock;
        cRotaryUSBDriver* const rotaries = cApplication::Instance()->GetSurface()->GetRotaryDriver();
        rotaries->AddRotaryDelta(rotaries->GetSoftRotary(rotary)->GetDeltaIndex(), detents);
    }

    cEditorProgram mProgram;
};

TEST_F(cEastWestPanelsTest, BothScreensDrawTheirPanelsAndATurnedSoftRotaryOpensItsScreensPopout)
{
    ASSERT_TRUE(ReachTheSurfaceInterface());
    cApplication* const application = cApplication::Instance();
    cUserInterfaceDialog* const left = application->GetLeftUserInterfaceDialog();
    cUserInterfaceDialog* const right = application->GetRightUserInterfaceDialog();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return left->IsReady() && right->IsReady(); }));
    const struct
    {
        const char* mScreen;
        cUserInterfaceDialog* mDialog;
    } screens[] = {{"leftScreenPage", left}, {"rightScreenPage", right}};
    for (const auto& screen : screens)
    {
        ASSERT_TRUE(WaitUntil([&] { return Item(Window(), screen.mScreen)->isVisible(); })) << screen.mScreen;
        QQuickItem* const west = ScreenItem(screen.mScreen, "westForm");
        QQuickItem* const east = ScreenItem(screen.mScreen, "eastForm");
        ASSERT_NE(west, nullptr) << screen.mScreen;
        ASSERT_NE(east, nullptr) << screen.mScreen;
        EXPECT_EQ(west->property("backend").value<QObject*>(), screen.mDialog->GetWestFormBackend());
        EXPECT_EQ(east->property("backend").value<QObject*>(), screen.mDialog->GetEastFormBackend());
        // The scene choice reads its current row once the rows are in, whichever came first.
        QQuickItem* const scenes = Below(east, QStringLiteral("eastSceneSelection"));
        ASSERT_NE(scenes, nullptr) << screen.mScreen;
        EXPECT_TRUE(WaitUntil([&] { return scenes->property("displayText").toString() == QLatin1String("No Scene"); }))
            << screen.mScreen << " \"" << scenes->property("displayText").toString().toStdString() << "\"";
        for (const char* meter : {"leftPAFLMeter", "rightPAFLMeter"})
        {
            ASSERT_NE(Below(west, QString::fromLatin1(meter)), nullptr) << screen.mScreen << " " << meter;
            EXPECT_TRUE(Below(west, QString::fromLatin1(meter))->isVisible()) << screen.mScreen << " " << meter;
        }
        // The offline engine's mains have a third leg exactly when the mono meter shows.
        EXPECT_EQ(Below(west, QStringLiteral("monoPAFLMeter"))->isVisible(),
                  screen.mDialog->GetWestFormBackend()->showMonoMeter());
        QQuickItem* const popout = ScreenItem(screen.mScreen, "eastPopout");
        ASSERT_NE(popout, nullptr);
        EXPECT_EQ(popout->property("backend").value<QObject*>(),
                  screen.mDialog->GetEastFormBackend()->GetPopoutBackend());
        EXPECT_FALSE(popout->property("opened").toBool()) << screen.mScreen;
    }

    // Drawn: each panel shows more than its background.
    QImage westImage;
    QImage eastImage;
    ASSERT_TRUE(WaitUntil([&] {
        westImage = Grab(ScreenItem("leftScreenPage", "westForm"));
        eastImage = Grab(ScreenItem("leftScreenPage", "eastForm"));
        return DistinctColours(westImage) > 3 && DistinctColours(eastImage) > 3;
    })) << DistinctColours(westImage) << " " << DistinctColours(eastImage);
    Window().grabFramebuffer().save(EditorTestFolder() + "/east-west-panels.png");

    // The clear key as a user presses it.
    QQuickItem* const clear = Below(ScreenItem("leftScreenPage", "westForm"), QStringLiteral("paflClearButton"));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->property("enabled").toBool());
    EXPECT_TRUE(QMetaObject::invokeMethod(clear, "clicked"));

    // The right screen's soft rotary 5 turned: its popout opens (a shown block, the surface's time-out),
    // the left screen's stays shut.
    cEastPopoutBackend* const rightPopout = right->GetEastFormBackend()->GetPopoutBackend();
    ASSERT_TRUE(WaitUntil([&] { return rightPopout->GetPopoutTimeout() > 0; })) << "the surface's time-out";
    // Its blocks shown (they are rebuilt as the offline surface's blocks and configurations arrive).
    const auto showBlocks = [rightPopout] {
        for (int row = 0; row < rightPopout->GetControlBlocks()->count(); ++row)
        {
            rightPopout->GetControlBlocks()->at(row)->SetControlVisibility(true);
        }
    };
    // Each open restarts the popout's time-out, so the closing is timed from the last one: a turn of the
    // loop below may reach the popout only after a later turn opened it. A timer of the same time-out,
    // restarted beside the popout's on the GUI thread, marks when it is due however far that thread lags.
    int opened = 0;
    QTimer due;
    due.setSingleShot(true);
    const QMetaObject::Connection counting =
        QObject::connect(rightPopout, &cEastPopoutBackend::openPopupOnValueChange, [&opened, &due, rightPopout] {
            ++opened;
            due.start(rightPopout->GetPopoutTimeout());
        });
    // Turned again, a detent each time, until the listener's link to the rotary is there.
    bool reached = false;
    int turns = 0;
    for (; turns < 40 && !reached; ++turns)
    {
        showBlocks();
        TurnSoftRotary(4, 1);
        reached = WaitUntil([&] { return opened > 0; }, 500);
    }
    ASSERT_TRUE(reached) << "all hidden " << rightPopout->AreAllHidden() << ", time-out "
                         << rightPopout->GetPopoutTimeout() << ", listener "
                         << rightPopout->GetRotaryListener()->GetObjectName();
    QQuickItem* const rightShown = ScreenItem("rightScreenPage", "eastPopout");
    ASSERT_TRUE(WaitUntil([&] { return rightShown->property("opened").toBool() && rightShown->isVisible(); }));
    EXPECT_FALSE(ScreenItem("leftScreenPage", "eastPopout")->property("opened").toBool());
    QImage popoutImage;
    ASSERT_TRUE(WaitUntil([&] {
        popoutImage = Grab(rightShown);
        return DistinctColours(popoutImage) > 3;
    })) << DistinctColours(popoutImage);
    Window().grabFramebuffer().save(EditorTestFolder() + "/east-popout-open.png");
    // It closes by itself within 5 s of its last open's time-out being due; no open comes but of a turn.
    const auto closesInTime = [&] {
        QElapsedTimer sinceDue;
        while (rightShown->property("opened").toBool() && opened <= turns)
        {
            if (due.isActive())
            {
                sinceDue.invalidate();
            }
            else if (!sinceDue.isValid())
            {
                sinceDue.start();
            }
            else if (sinceDue.elapsed() > 5000)
            {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return opened <= turns;
    };
    EXPECT_TRUE(closesInTime()) << "opened " << opened << " times for " << turns << " turns";
    QObject::disconnect(counting);

    // The view key held: on a full-size console only the right screen's opens its brightness set-up.
    cEastFormBackend* const leftEast = left->GetEastFormBackend();
    cEastFormBackend* const rightEast = right->GetEastFormBackend();
    ASSERT_EQ(rightEast->GetUnitType(), TRELON_FULL);
    const int leftTab = int(left->GetTFTState());
    leftEast->viewButtonHeld(false);
    rightEast->viewButtonHeld(false);
    EXPECT_EQ(int(left->GetTFTState()), leftTab);
    QSignalSpy leftBrightness(left->GetSetupFormBackend()->GetControlFormBackend()->GetBrightnessSetupBackend(),
                              &cBrightnessSetupBackend::connectTouchScreenBacklightBrightnessControl);
    QSignalSpy rightBrightness(right->GetSetupFormBackend()->GetControlFormBackend()->GetBrightnessSetupBackend(),
                               &cBrightnessSetupBackend::connectTouchScreenBacklightBrightnessControl);
    rightEast->viewButtonHeld(true);
    EXPECT_EQ(int(right->GetTFTState()), cEastFormBackend::kBrightnessTab);
    // The Setup screen's Control tab, and its "Dimmer" there.
    EXPECT_EQ(right->GetSetupFormBackend()->GetTabModel()->currentTab()->tabId(), int(cSetupFormBackend::CONTROL));
    EXPECT_EQ(right->GetSetupFormBackend()->GetControlFormBackend()->GetTabModel()->currentTab()->tabId(),
              int(cControlFormBackend::DIMMER));
    EXPECT_EQ(leftBrightness.count(), 0);
    EXPECT_EQ(rightBrightness.count(), 1);
    EXPECT_EQ(int(left->GetTFTState()), leftTab);
    ASSERT_TRUE(WaitUntil([&] { return ScreenItem("rightScreenPage", "setupPage") != nullptr; }));
}
} // namespace
