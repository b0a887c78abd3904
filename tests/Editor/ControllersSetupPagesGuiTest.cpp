// The Controllers tab's "Advanced" and "Simulator" pages in the editor's window in a real X server, reached as a
// user reaches it: an offline run, the left screen's Setup tab, "Controllers", then "Simulator". The
// page shows the simulated controller of the unit the controller manager shows (the first CY6), a
// real press of its first key reaches the in-process surface's manager of that unit, and without
// the simulator permission the keys are blocked. The advanced page draws the same unit strip by
// strip, a key set through the controller manager comes back from the surface in its colour, and a
// touch on a strip header expands it. On the Device Manager page a unit announced on loopback is
// offered by the add-device pop-up, given to a slot of the surface's holder by a click and freed
// again; offline it also offers the switch that keeps every controller unconnected, which reaches
// the surface's holder. A touch on a key or a rotary of the advanced page opens its set-up pop-up,
// titled with the control's name, whose Apply sends the chosen function through the controller
// manager to the surface. While the unit shown is connected (a simulated unit on 127.0.0.2), the
// Device Manager page renames it, refusing a name in use, and sends it confirmed network settings
// through the surface's holder. A CY8 screen's change, sent by the surface's screen manager, draws the
// screen alone, over the page's picture at its place; the same value again draws nothing; the
// soft-rotary popout pinned over the page has the screens drawn in the page under it. Checked on
// screenshots.
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "JVNet/Core/Message.h"
#include "Common/SoftControls/IPCtlrLCDScreenManager.h"
#include "Common/SoftControls/IPCtlrLCDScreenTypes.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"
#include "Common/TouchScreen/UIManagers/IPStatus.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/IPCtlrUIUtility.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Forms/Setup/Controllers/ControllersFormBackend.h"
#include "JVNet/QT/UnitFinderDatagram.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrAvailableUnitsList.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrCustomiseForm.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimChannelStripBackend.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimWidget.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotLCDScreenDriver.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

class cControllersSetupPagesGuiTest : public cSetupPagesTest
{
protected:
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mProbe.reset();
        }
        cSetupPagesTest::TearDown();
    }
    cControllersFormBackend* OpenControllers()
    {
        RunOfflineToTheLeftScreen(mLeft, mScreen);
        if (::testing::Test::HasFatalFailure())
        {
            return nullptr;
        }
        EXPECT_TRUE(Press("tab6"));
        EXPECT_TRUE(Press("setupTab6"));
        cSetupFormBackend* const setup = mLeft->GetSetupFormBackend();
        return setup != nullptr ? setup->GetControllersFormBackend() : nullptr;
    }
    // Real typing into the named field, in place of what it held. The editor's widget takes the
    // keyboard as a user's click on its window gives it; the keys go to the window it draws into,
    // which hands them to the focused field.
    ::testing::AssertionResult Type(const char* name, const char* text)
    {
        Window().activateWindow();
        Window().setFocus(Qt::MouseFocusReason);
        const ::testing::AssertionResult pressed = Press(name);
        if (!pressed)
        {
            return pressed;
        }
        QQuickItem* const item = nEditorWindowItems::Named(mScreen, name);
        if (!WaitUntil([item] { return item->hasActiveFocus(); }))
        {
            return ::testing::AssertionFailure() << name << " takes no focus";
        }
        const auto key = [this](int code, Qt::KeyboardModifiers modifiers, const QString& character) {
            QKeyEvent press(QEvent::KeyPress, code, modifiers, character);
            QKeyEvent release(QEvent::KeyRelease, code, modifiers, character);
            QCoreApplication::sendEvent(Window().quickWindow(), &press);
            QCoreApplication::sendEvent(Window().quickWindow(), &release);
        };
        key(Qt::Key_A, Qt::ControlModifier, QString());
        key(Qt::Key_Backspace, Qt::NoModifier, QString());
        for (const QChar character : QString::fromLatin1(text))
        {
            key(0, Qt::NoModifier, QString(character));
        }
        if (!WaitUntil([&] { return item->property("text").toString() == text; }))
        {
            return ::testing::AssertionFailure()
                   << name << " holds \"" << item->property("text").toString().toStdString() << "\"";
        }
        return ::testing::AssertionSuccess();
    }
    // A probe that hears the in-process surface manager's key parameter from now on.
    void ListenToKey(const char* manager, UWORD parameter)
    {
        cSyscallMessagesPollLocker pollLock;
        mProbe = std::make_unique<nSyscallTest::cLockedRecordingObject>("Controllers Page Test Probe", mLog);
        sParameterLinkingCommand command;
        command.mSourceParameter = parameter;
        command.mDestinationParameter = parameter;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", manager);
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", "Controllers Page Test Probe");
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
    // Whether the probe's last value of the parameter is the byte.
    bool Heard(UWORD parameter, UBYTE byte)
    {
        return mLog->WaitUntil([&](const std::vector<nSyscallTest::sRecord>& records) {
            for (auto record = records.rbegin(); record != records.rend(); ++record)
            {
                if (record->mKind == nSyscallTest::sRecord::MESSAGE && record->mMethod == parameter)
                {
                    return record->mData == std::vector<UBYTE>{byte};
                }
            }
            return false;
        });
    }
    // Whether the probe has heard the parameter carry the bytes.
    bool HeardBytes(UWORD parameter, const QByteArray& bytes)
    {
        const std::vector<UBYTE> wanted(bytes.begin(), bytes.end());
        return mLog->WaitUntil([&](const std::vector<nSyscallTest::sRecord>& records) {
            for (const nSyscallTest::sRecord& record : records)
            {
                if (record.mKind == nSyscallTest::sRecord::MESSAGE && record.mMethod == parameter &&
                    record.mData == wanted)
                {
                    return true;
                }
            }
            return false;
        });
    }
    // The surface holder's inhibit switch as the holder itself answers a new link to it.
    int HolderInhibit()
    {
        static int asked = 0;
        const std::string name = "Controllers Inhibit Probe " + std::to_string(++asked);
        auto log = std::make_shared<nSyscallTest::cRecordLog>();
        std::unique_ptr<nSyscallTest::cLockedRecordingObject> probe;
        {
            cSyscallMessagesPollLocker pollLock;
            probe = std::make_unique<nSyscallTest::cLockedRecordingObject>(name.c_str(), log);
            sParameterLinkingCommand command;
            command.mSourceParameter = kInhibit;
            command.mDestinationParameter = kInhibit;
            command.mSync = true;
            std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", "Surface IP Ctlr Manager Holder");
            std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", name.c_str());
            gSystemBuilder->AddLinkCommandToList(command, false);
        }
        int value = -1;
        log->WaitUntil([&](const std::vector<nSyscallTest::sRecord>& records) {
            for (const nSyscallTest::sRecord& record : records)
            {
                if (record.mKind == nSyscallTest::sRecord::MESSAGE && record.mMethod == kInhibit &&
                    record.mData.size() == 1)
                {
                    value = record.mData[0];
                    return true;
                }
            }
            return false;
        });
        cSyscallMessagesPollLocker pollLock;
        probe.reset();
        return value;
    }
    // A real click at the centre of the named item below another, once it shows enabled.
    ::testing::AssertionResult PressIn(QQuickItem* below, const char* name)
    {
        QQuickItem* item = nullptr;
        if (below == nullptr || !WaitUntil([&] {
                item = Named(below, name);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    // The advanced page of the first CY6, its links made.
    cIPCtlrUIManager* OpenAdvanced()
    {
        cControllersFormBackend* const controllers = OpenControllers();
        cIPCtlrUIManager* const manager = controllers != nullptr ? controllers->GetIPCtlrManager() : nullptr;
        if (manager == nullptr || !Press("controllersTab2"))
        {
            ADD_FAILURE() << "no advanced page";
            return nullptr;
        }
        const bool shown = WaitUntil([&] {
            return manager->AreLinksMade() && manager->GetCurrentSettings() != nullptr &&
                   manager->GetCurrentSettings()->GetType() == CY6_CONTROLLER;
        });
        EXPECT_TRUE(shown && BuilderIdle());
        return shown ? manager : nullptr;
    }
    static QByteArray Packed(const cSoftSetting& setting)
    {
        cJVNetMessage message;
        setting.SetLengthAndPackMessage(message);
        return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    }
    static QByteArray Packed(const cIPCtlrContinuousControllerSetting& setting)
    {
        cJVNetMessage message;
        setting.SetLengthAndPackMessage(message);
        return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    }

    static constexpr UWORD kInhibit = 0x1038;

    static bool BuilderIdle()
    {
        return WaitUntil([] {
            cSyscallMessagesPollLocker pollLock;
            return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0;
        });
    }
    static void SetSimulatorPermission(bool allowed)
    {
        cUIManagerHolder::Instance()->GetUserProfileManager()->SetCurrentUserPermission(
            nPermissions::IP_CONTROLLER_SIMULATOR, allowed);
    }

    std::shared_ptr<nSyscallTest::cRecordLog> mLog = std::make_shared<nSyscallTest::cRecordLog>();
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mProbe;
};

TEST_F(cControllersSetupPagesGuiTest, TheSimulatorsFirstKeyReachesTheSurfacesManagerOfTheFirstCY6)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    ASSERT_NE(controllers->GetIPCtlrManager(), nullptr);
    EXPECT_FALSE(controllers->IsSimulatorFormBuilt());
    ASSERT_TRUE(Press("controllersTab3"));
    QQuickItem* const form = Shown("ipCtlrSimulatorForm");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(controllers->IsSimulatorFormBuilt());
    cIPCtlrSimulatorForm* const simulator = controllers->GetSimulatorFormBackend();
    EXPECT_EQ(form->property("backend").value<QObject*>(), static_cast<QObject*>(simulator));
    // The manager's first tick shows the first CY6; the page then shows its simulated controller.
    ASSERT_NE(Shown("simCY6Page"), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return simulator->GetLinkedModel() == int(CY6_CONTROLLER) && !simulator->IsWaitingForBuilder(); }));
    ASSERT_TRUE(BuilderIdle());
    ListenToKey("Surface CY6 Manager 01", 0x100B);
    ASSERT_TRUE(BuilderIdle());

    QQuickItem* const key = Shown("simStrip0Upper");
    ASSERT_NE(key, nullptr);
    const QPoint centre = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
    QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(Heard(0x100B, 1));
    Shot("setup-controllers-simulator.png");
    QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(Heard(0x100B, 0));
    EXPECT_NE(Shown("simStrip5Screen"), nullptr);
    EXPECT_NE(Shown("simViewKey"), nullptr);
}

// The first CY8's page lays out all eight strips and the utility strip inside itself, whatever the
// window's size: run at the large screen, where the window takes its designed 2404 x 1530, and at a
// 1920 x 1080 screen, where it takes 1634 x 1040 (the strips wider than the page were cut at its edges).
// Setup, Controllers and Simulator are reached by clicks on their tab buttons: at the smaller window the
// Setup tab's buttons once ran on past the page under the east panel and the right screen, where a
// click reached those instead.
TEST_F(cControllersSetupPagesGuiTest, TheCY8SimulatorLaysOutEveryStripWithinThePage)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Press("tab6"));
    cSetupFormBackend* const setup = mLeft->GetSetupFormBackend();
    ASSERT_NE(setup, nullptr);
    QQuickItem* const mainArea = Shown("mainArea");
    ASSERT_NE(mainArea, nullptr);
    const QRectF area = mainArea->mapRectToScene(QRectF(0, 0, mainArea->width(), mainArea->height()));
    // Every button of the bar lies within the screen's page area, and a click on the last one chooses it.
    const auto clickTheBar = [&](const std::string& prefix, cTabModel* model, int last) {
        const std::string name = prefix + "Tab" + std::to_string(last);
        ASSERT_NE(Shown(name.c_str()), nullptr);
        QImage drawn; // a frame drawn, so the bar has placed its buttons
        ASSERT_TRUE(Frame(drawn));
        for (int tab = 0; tab <= last; ++tab)
        {
            const std::string other = prefix + "Tab" + std::to_string(tab);
            QQuickItem* const button = Named(mScreen, QString::fromStdString(other));
            if (button == nullptr || !button->isVisible())
            {
                continue; // a tab this run hides
            }
            const QRectF at = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
            EXPECT_TRUE(area.contains(at)) << other << " at " << at.x() << "," << at.y() << " " << at.width() << " x "
                                           << at.height() << " is not within the page area at " << area.x() << ","
                                           << area.y() << " " << area.width() << " x " << area.height();
        }
        EXPECT_TRUE(Press(name.c_str()));
        EXPECT_TRUE(WaitUntil([&] { return CurrentTabId(model) == last; })) << name << " is not chosen by its click";
    };
    clickTheBar("setup", setup->GetTabModel(), cSetupFormBackend::CONTROLLERS);
    ASSERT_FALSE(HasFailure());
    cControllersFormBackend* const controllers = setup->GetControllersFormBackend();
    ASSERT_NE(controllers, nullptr);
    ASSERT_NE(controllers->GetIPCtlrManager(), nullptr);
    clickTheBar("controllers", controllers->GetTabModel(), 3);
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(Shown("ipCtlrSimulatorForm"), nullptr);
    cIPCtlrSimulatorForm* const simulator = controllers->GetSimulatorFormBackend();
    controllers->GetIPCtlrManager()->selectTarget(cIPCtlrUIManager::eIPControllerManagerTypeCopy(CY8_CONTROLLER), 0);
    ASSERT_TRUE(WaitUntil([&] { return simulator->GetLinkedModel() == int(CY8_CONTROLLER) && !simulator->IsWaitingForBuilder(); }));
    ASSERT_TRUE(BuilderIdle());
    QQuickItem* const page = Shown("simCY8Page");
    ASSERT_NE(page, nullptr);
    std::printf("window %d x %d, page %.0f x %.0f\n", Window().width(), Window().height(), page->width(), page->height());

    const QRectF inside = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
    const auto within = [&](const char* name) -> ::testing::AssertionResult {
        QQuickItem* const item = Shown(name);
        if (item == nullptr)
        {
            return ::testing::AssertionFailure() << name << " does not show";
        }
        const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (!inside.contains(at))
        {
            return ::testing::AssertionFailure() << name << " at " << at.x() << "," << at.y() << " " << at.width()
                                                 << " x " << at.height() << " is not within the page at " << inside.x()
                                                 << "," << inside.y() << " " << inside.width() << " x " << inside.height();
        }
        return ::testing::AssertionSuccess();
    };
    for (int strip = 0; strip < 8; ++strip)
    {
        for (const char* part : {"Screen", "Upper", "Lower", "Fader"})
        {
            const std::string name = "simStrip" + std::to_string(strip) + part;
            EXPECT_TRUE(within(name.c_str()));
        }
    }
    for (const char* name : {"simLayerKey0", "simLayerKey5", "simViewKey", "simDimmerKey"})
    {
        EXPECT_TRUE(within(name));
    }
    Shot("setup-controllers-simulator-cy8.png");
}

// A value the surface's screen manager sends that changes a CY8 LCD screen on the Simulator page is
// drawn by one frame, which draws the screen over the page area's picture without drawing that
// picture again; the same value sent again is not announced to the screen's items and draws
// nothing (the surface sends a screen's meter, fader and texts whether or not they changed). Each
// case first changes the screen, then sends the same again followed by a change on the next screen,
// which shows that the repeat has been handed over before it. The screen is drawn at its place in
// the strip, at the page's scale. The page reached by clicks on the Setup, Controllers and Simulator tabs.
TEST_F(cControllersSetupPagesGuiTest, AnLCDScreensChangeDrawsTheScreenAloneInOneFrameAndTheSameValueAgainNothing)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    ASSERT_NE(controllers->GetIPCtlrManager(), nullptr);
    ASSERT_TRUE(Press("controllersTab3"));
    ASSERT_NE(Shown("ipCtlrSimulatorForm"), nullptr);
    cIPCtlrSimulatorForm* const simulator = controllers->GetSimulatorFormBackend();
    controllers->GetIPCtlrManager()->selectTarget(cIPCtlrUIManager::eIPControllerManagerTypeCopy(CY8_CONTROLLER), 0);
    ASSERT_TRUE(WaitUntil([&] { return simulator->GetLinkedModel() == int(CY8_CONTROLLER) && !simulator->IsWaitingForBuilder(); }));
    ASSERT_TRUE(BuilderIdle());
    QQuickItem* const screenItem = Shown("simStrip0Screen");
    ASSERT_NE(screenItem, nullptr);
    cIPCtlrSimWidget* const cy8 = simulator->GetCY8Simulator();
    ASSERT_TRUE(cy8 != nullptr && cy8->GetChannelStrips()->count() >= 2);
    cQtSignalSlotLCDScreenDriver* const driver = cy8->GetChannelStrips()->at(0)->GetLCDScreenDriver();
    cQtSignalSlotLCDScreenDriver* const next = cy8->GetChannelStrips()->at(1)->GetLCDScreenDriver();
    cIPCtlrLCDScreenManager* managers[2] = {};
    {
        cSyscallMessagesPollLocker pollLock;
        for (UBYTE screen = 0; screen < 2; ++screen)
        {
            std::string path;
            ASSERT_TRUE(cIPCtlrSimulatorForm::GetLCDScreenManagerPath(path, CY8_CONTROLLER, 0, screen));
            const UWORD handle = gRegistryRouter->GetHandle(path.c_str());
            managers[screen] = handle == kNoHandle ? nullptr
                                                   : dynamic_cast<cIPCtlrLCDScreenManager*>(gRegistryRouter->GetObject(handle));
            ASSERT_NE(managers[screen], nullptr) << path;
        }
        managers[0]->SetEastWidgetType(LCD_EAST_FADER_AND_METER);
        managers[0]->SetSouthWidget(LCD_SOUTH_PAN);
        managers[1]->SetEastWidgetType(LCD_EAST_FADER_AND_METER);
    }
    const auto send = [](cIPCtlrLCDScreenManager* manager, const std::function<void(cIPCtlrLCDScreenManager&)>& set) {
        cSyscallMessagesPollLocker pollLock;
        set(*manager);
    };
    ASSERT_TRUE(WaitUntil([&] {
        return driver->GetEastWidgetType() == 3 && driver->GetSouthWidgetType() == 3 && next->GetEastWidgetType() == 3;
    }));

    // The page area's picture, made by the frames so far (the page area keeps it in an item of its
    // own, beside the Bank page's).
    QQuickItem* const area = Shown("pagePicture");
    ASSERT_NE(area, nullptr);
    QSGTexture* picture = nullptr;
    for (QQuickItem* const sibling : area->parentItem()->childItems())
    {
        if (sibling->inherits("QQuickShaderEffectSource") && sibling->property("sourceItem").value<QQuickItem*>() == area)
        {
            QSGTextureProvider* const provider = sibling->textureProvider();
            picture = provider != nullptr ? provider->texture() : nullptr;
        }
    }
    // Where the program's own scaling is on, the page area is drawn straight into the window: no
    // picture of it to draw again.
    if (mScreen->property("partsCached").toBool())
    {
        ASSERT_NE(picture, nullptr) << "the page area is not drawn into a picture of its own";
    }
    std::unique_ptr<QSignalSpy> areaPicture;
    if (picture != nullptr)
    {
        areaPicture = std::make_unique<QSignalSpy>(picture, SIGNAL(updateRequested()));
    }
    const auto areaDrawn = [&] { return areaPicture != nullptr ? areaPicture->count() : 0; };
    const auto areaCleared = [&] {
        if (areaPicture != nullptr)
        {
            areaPicture->clear();
        }
    };
    QSignalSpy frames(Window().quickWindow(), &QQuickWindow::frameSwapped);
    // The window at rest: no frame for longer than a screen manager takes to bring back the view a
    // value interrupted (its restore ticks), and the render loop's 5 ms wait after a change.
    constexpr qint64 kRestMilliseconds = nIPCtlrLCDScreen::kRestoreTicks * 20 + 300;
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    const QMetaObject::Connection resting =
        QObject::connect(Window().quickWindow(), &QQuickWindow::frameSwapped, &Window(), [&] { sinceFrame.start(); });
    const auto atRest = [&] { return WaitUntil([&] { return sinceFrame.elapsed() > kRestMilliseconds; }); };
    // The glyphs of the cases' texts drawn once, and each bar and text shown: a glyph's first
    // drawing, or an item's, can take the window a frame more (Qt's nodes and glyph cache).
    for (const char* text : {"0123", "456789", "-.+ dBInf", "-10.0"})
    {
        for (cIPCtlrLCDScreenManager* const manager : managers)
        {
            send(manager, [text](cIPCtlrLCDScreenManager& m) {
                m.SetMidAreaText2(text);
                m.SetChannelMeter(-15000);
                m.SetEastWidgetFaderValue(nIPCtlrLCDScreen::FaderByte(0x2000));
                m.SetSouthPanWidgetValue(nIPCtlrLCDScreen::PanValue(10));
            });
        }
        ASSERT_TRUE(WaitUntil([&] { return next->GetMidAreaText2() == QString::fromLatin1(text); }));
        ASSERT_TRUE(atRest());
    }
    ASSERT_TRUE(atRest()) << "the window keeps drawing frames with nothing changed";
    // The window's first frames after the page shows can each draw twice (layers made meanwhile ask
    // for frames of their own until the window, looking for them at most once a second, finds
    // them): repainted until a repaint draws one frame.
    bool settled = false;
    for (int repaint = 0; repaint < 5 && !settled; ++repaint)
    {
        frames.clear();
        Window().quickWindow()->update();
        ASSERT_TRUE(WaitUntil([&] { return frames.count() > 0; }));
        ASSERT_TRUE(atRest());
        settled = frames.count() == 1;
    }
    ASSERT_TRUE(settled) << "each repaint of the window draws more than one frame";

    const QRectF place = screenItem->mapRectToScene(QRectF(0, 0, screenItem->width(), screenItem->height()));
    QObject* const popup = screenItem->findChild<QObject*>(QStringLiteral("simStrip0ScreenPopup"));
    ASSERT_NE(popup, nullptr);
    QQuickItem* const drawn = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(drawn, nullptr);
    const QRectF drawnAt = drawn->mapRectToScene(QRectF(0, 0, drawn->width(), drawn->height()));
    EXPECT_LT((drawnAt.topLeft() - place.topLeft()).manhattanLength(), 1.0)
        << "drawn at " << drawnAt.x() << "," << drawnAt.y() << ", its place at " << place.x() << "," << place.y();
    EXPECT_NEAR(drawnAt.width(), place.width(), 1.0);
    EXPECT_NEAR(drawnAt.height(), place.height(), 1.0);
    // The scene's frame is read at the window's device pixels.
    const qreal ratio = Window().devicePixelRatioF();
    const QRect screenRect =
        QRectF(place.topLeft() * ratio, place.size() * ratio).toAlignedRect();
    const auto drawnPixels = [&](QRgb colour) {
        const QImage frame = Window().grabFramebuffer().copy(screenRect);
        int count = 0;
        for (int y = 0; y < frame.height(); ++y)
        {
            for (int x = 0; x < frame.width(); ++x)
            {
                count += (frame.pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
            }
        }
        return count;
    };
    constexpr QRgb kMeterGreen = 0x2ecc71;
    constexpr QRgb kPanYellow = 0xfff200;
    struct sCase
    {
        const char* mName;
        std::function<void(cIPCtlrLCDScreenManager&)> mSet;
        std::function<bool()> mShown;
        void (cQtSignalSlotLCDScreenDriver::*mAnnounced)();
        // The colour the change draws on the screen, where it draws one of its own, and how much at
        // the least (at the smaller window's scale too).
        QRgb mColour;
        int mLeast;
    };
    const sCase cases[] = {
        {"meter at the top", [](cIPCtlrLCDScreenManager& m) { m.SetChannelMeter(0); },
         [&] { return driver->GetEastMeterWidgetValue() == 1.0; },
         &cQtSignalSlotLCDScreenDriver::EastMeterWidgetValueChanged, kMeterGreen, 40},
        {"meter half way", [](cIPCtlrLCDScreenManager& m) { m.SetChannelMeter(-10240); },
         [&] { return driver->GetEastMeterWidgetValue() == 127 / 255.0; },
         &cQtSignalSlotLCDScreenDriver::EastMeterWidgetValueChanged, kMeterGreen, 20},
        {"fader at 0 dB", [](cIPCtlrLCDScreenManager& m) { m.SetEastWidgetFaderValue(nIPCtlrLCDScreen::FaderByte(0x8000)); },
         [&] { return driver->GetEastFaderWidgetValue() == nIPCtlrLCDScreen::FaderByte(0x8000) / 255.0; },
         &cQtSignalSlotLCDScreenDriver::EastFaderWidgetValueChanged, 0, 0},
        {"level text", [](cIPCtlrLCDScreenManager& m) { m.SetMidAreaText2(nIPCtlrLCDScreen::LevelText(0x7000).c_str()); },
         [&] { return driver->GetMidAreaText2() == QString::fromStdString(nIPCtlrLCDScreen::LevelText(0x7000)); },
         &cQtSignalSlotLCDScreenDriver::MidAreaText2Changed, 0, 0},
        {"pan right", [](cIPCtlrLCDScreenManager& m) { m.SetSouthPanWidgetValue(nIPCtlrLCDScreen::PanValue(74)); },
         [&] { return driver->GetSouthPanWidgetValue() > 0.9; },
         &cQtSignalSlotLCDScreenDriver::SouthPanWidgetValueChanged, kPanYellow, 200},
    };
    // The next screen's meter, at a new height for each case: a change that comes after the repeat.
    SWORD marker = -20480;
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        ASSERT_TRUE(atRest());
        frames.clear();
        areaCleared();
        send(managers[0], test.mSet);
        ASSERT_TRUE(WaitUntil(test.mShown));
        ASSERT_TRUE(WaitUntil([&] { return frames.count() > 0; }));
        ASSERT_TRUE(atRest());
        EXPECT_EQ(frames.count(), 1);
        EXPECT_EQ(areaDrawn(), 0);

        // The same again, then the next screen's meter, which comes after it.
        frames.clear();
        areaCleared();
        QSignalSpy announced(driver, test.mAnnounced);
        send(managers[0], test.mSet);
        marker = SWORD(marker + 2048);
        const double markerShown = nIPCtlrLCDScreen::MeterByte(marker) / 255.0;
        send(managers[1], [marker](cIPCtlrLCDScreenManager& m) { m.SetChannelMeter(marker); });
        ASSERT_TRUE(WaitUntil([&] { return next->GetEastMeterWidgetValue() == markerShown; }));
        ASSERT_TRUE(WaitUntil([&] { return frames.count() > 0; }));
        ASSERT_TRUE(atRest());
        EXPECT_EQ(announced.count(), 0);
        EXPECT_TRUE(test.mShown());
        // The next screen's meter alone.
        EXPECT_EQ(frames.count(), 1);
        EXPECT_EQ(areaDrawn(), 0);
        // Drawn at the screen's place (a read of the scene renders it once more, out of the count).
        if (test.mLeast > 0)
        {
            EXPECT_GE(drawnPixels(test.mColour), test.mLeast);
        }
    }
    QObject::disconnect(resting);
    Shot("setup-controllers-simulator-cy8-fed.png");

    // The soft-rotary popout pinned open over the page by its key: the screens give way to it, drawn
    // in the page under it, and come back over the page's picture once it is let go.
    QQuickItem* const popout = Named(mScreen, "eastPopout");
    ASSERT_NE(popout, nullptr);
    QObject* const lastPopup = Shown("simStrip7Screen")->findChild<QObject*>(QStringLiteral("simStrip7ScreenPopup"));
    ASSERT_NE(lastPopup, nullptr);
    ASSERT_TRUE(Press("eastPopoutPin"));
    ASSERT_TRUE(WaitUntil([&] { return popout->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return !popup->property("visible").toBool() && !lastPopup->property("visible").toBool(); }));
    EXPECT_TRUE(WaitUntil([&] { return drawnPixels(kPanYellow) >= 200; })) << "the screen is not drawn in the page";
    Shot("setup-controllers-simulator-cy8-popout.png");
    ASSERT_TRUE(Press("eastPopoutPin"));
    ASSERT_TRUE(WaitUntil([&] { return !popout->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return popup->property("visible").toBool() && lastPopup->property("visible").toBool(); }));
    EXPECT_TRUE(WaitUntil([&] { return drawnPixels(kPanYellow) >= 200; })) << "the screen is not drawn over the page";
}

// The Setup screen keeps its buttons in view in the 1920 x 1080 screen's window as in the designed one:
// the main tabs above the PAFL meters of the west panel, the shortcuts and Close within the page and
// clear of each other (they once ran on under Close and the east panel, and the last tabs under the
// meters); a click on Close then goes back to Bank.
TEST_F(cControllersSetupPagesGuiTest, TheSetupScreenKeepsEveryButtonInView)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Press("tab6"));
    QQuickItem* const setupPage = Shown("setupPage");
    ASSERT_NE(setupPage, nullptr);
    const auto rect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto shown = [](const QRectF& at) {
        return QString("%1,%2 %3 x %4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).toStdString();
    };
    QQuickItem* const westPanel = Shown("westPanel");
    ASSERT_NE(westPanel, nullptr);
    QImage drawn; // a frame drawn, so the positioners have placed their buttons
    ASSERT_TRUE(Frame(drawn));
    const QRectF west = rect(westPanel);
    const QRectF meters = rect(Shown("westForm"));
    for (int tab = 0; tab < 10; ++tab)
    {
        const std::string name = "tab" + std::to_string(tab);
        QQuickItem* const button = Named(westPanel, QString::fromStdString(name));
        if (button == nullptr || !button->isVisible())
        {
            continue; // a tab this run hides
        }
        const QRectF at = rect(button);
        EXPECT_TRUE(west.contains(at) && !at.intersects(meters))
            << name << " at " << shown(at) << ", the west panel at " << shown(west) << ", its meters at " << shown(meters);
    }
    const QRectF area = rect(Shown("mainArea"));
    std::vector<std::pair<std::string, QRectF>> row;
    for (const char* name : {"sourceSelectButton", "nameAndColourButton", "meteringBallisticsButton", "paflTargetButton",
                             "userProfilesButton", "rolesButton", "closeButton"})
    {
        QQuickItem* const button = Named(setupPage, name);
        ASSERT_NE(button, nullptr) << name;
        const QRectF at = rect(button);
        EXPECT_TRUE(area.contains(at)) << name << " at " << shown(at) << " is not within the page area at " << shown(area);
        for (const auto& before : row)
        {
            EXPECT_FALSE(at.intersects(before.second)) << name << " at " << shown(at) << " overlaps " << before.first;
        }
        row.emplace_back(name, at);
    }
    QQuickItem* const close = Named(setupPage, "closeButton");
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                      close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
    EXPECT_TRUE(WaitUntil([&] { return CurrentTabId(mLeft->GetMainTabModel()) == 9; })) << "Close does not go back to Bank";
    Shot("setup-buttons-in-view.png");
}

TEST_F(cControllersSetupPagesGuiTest, WithoutTheSimulatorPermissionTheKeysAreBlocked)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    ASSERT_TRUE(Press("controllersTab3"));
    QQuickItem* const key = Shown("simStrip0Upper");
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return key->isEnabled(); }));
    SetSimulatorPermission(false);
    EXPECT_TRUE(WaitUntil([&] { return !key->isEnabled(); }));
    EXPECT_FALSE(controllers->GetSimulatorFormBackend()->IsSimulatorAllowed());
    SetSimulatorPermission(true);
    EXPECT_TRUE(WaitUntil([&] { return key->isEnabled(); }));
}
TEST_F(cControllersSetupPagesGuiTest, TheAdvancedPageDrawsTheFirstCY6AndItsKeysInTheirColours)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    cIPCtlrUIManager* const manager = controllers->GetIPCtlrManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(Press("controllersTab2"));
    QQuickItem* const form = Shown("ipCtlrAdvancedForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->property("backend").value<QObject*>(), static_cast<QObject*>(controllers->GetAdvancedFormBackend()));
    ASSERT_TRUE(WaitUntil([&] {
        return manager->AreLinksMade() && manager->GetCurrentSettings() != nullptr &&
               manager->GetCurrentSettings()->GetType() == CY6_CONTROLLER;
    }));
    ASSERT_TRUE(BuilderIdle());
    QQuickItem* const header = Shown("advStrip0Header");
    ASSERT_NE(header, nullptr) << "model " << form->property("model").toInt() << ", widget "
                               << (form->property("widget").value<QObject*>() != nullptr) << ", page status "
                               << (Named(form, "ipCtlrAdvancedPage") != nullptr
                                       ? Named(form, "ipCtlrAdvancedPage")->property("status").toInt()
                                       : -1);
    QQuickItem* const upper = Shown("advStrip0Control0");
    ASSERT_NE(upper, nullptr);

    // Through the manager to the in-process surface and back to the page.
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 0}, RGB_LED_RED);
    manager->SetSoftSwitchAndLEDSetting(0, 0, &mute);
    EXPECT_TRUE(WaitUntil([&] {
        return upper->property("color").value<QColor>() == cIPCtlrUIUtility::GetQColour(RGB_LED_RED);
    }));
    const qreal collapsed = upper->width();
    ASSERT_TRUE(Press("advStrip0Header"));
    EXPECT_TRUE(WaitUntil([&] { return upper->width() > collapsed; }));
    QQuickItem* const view = Shown("advUtilityControl6");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(Shown("ipCtlrAdvancedLayer1"), nullptr);
    Shot("setup-controllers-advanced.png");

    // Every label reads on its key's colour: dark on a light one, light on a dark one; the view key too.
    const auto lightness = [](const QColor& c) { return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF(); };
    const auto readable = [&](QQuickItem* key, const char* label) {
        QQuickItem* const text = Named(key, label);
        if (text == nullptr)
        {
            return false;
        }
        const QColor fill = key->property("color").value<QColor>();
        return fill.alphaF() < 0.5 || std::abs(lightness(fill) - lightness(text->property("color").value<QColor>())) > 0.4;
    };
    EXPECT_TRUE(readable(view, "advUtilityControl6Label")) << view->property("color").value<QColor>().name().toStdString();
    for (const eRGBLEDColours colour : {RGB_LED_WHITE, RGB_LED_YELLOW, RGB_LED_BLUE, RGB_LED_RED})
    {
        SCOPED_TRACE(int(colour));
        const cChannelBasedSoftSetting setting(nSoftKey::MUTE_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 0}, colour);
        manager->SetSoftSwitchAndLEDSetting(0, 0, &setting);
        ASSERT_TRUE(WaitUntil([&] {
            return upper->property("color").value<QColor>() == cIPCtlrUIUtility::GetQColour(colour);
        }));
        EXPECT_TRUE(readable(upper, "advStrip0Control0Label"));
    }
}

TEST_F(cControllersSetupPagesGuiTest, AFoundUnitIsGivenToASlotFromTheAddDevicePopupAndFreedAgain)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    ASSERT_NE(Shown("ipCtlrDeviceManagerForm"), nullptr);
    ASSERT_TRUE(Press("deviceManagerType1"));
    cIPCtlrAvailableUnitsList* const units = controllers->availableUnits(CY6_CONTROLLER);
    ASSERT_NE(units, nullptr);
    {
        const QByteArray announcement("JV_UFV2\0CY 6 Find\0Stage Left\0\0", 30);
        QUdpSocket sender;
        ASSERT_TRUE(sender.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
        ASSERT_EQ(sender.writeDatagram(announcement, QHostAddress(QHostAddress::LocalHost),
                                       nUnitFinderDatagram::kAnnouncementPort),
                  announcement.size());
    }
    ASSERT_TRUE(WaitUntil([&] { return units->GetUnits()->count() == 1; }));
    auto* const status = qobject_cast<cIPCtlrStatusManager*>(controllers->GetIPCtlrStatusManager());
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return status->IsPeerFound(); }));

    ASSERT_TRUE(Press("deviceManagerAdd2"));
    ASSERT_NE(Shown("addDevicePopupContent"), nullptr);
    ASSERT_NE(Shown("addDeviceUnit0"), nullptr);
    Shot("setup-controllers-add-device.png");
    ASSERT_TRUE(Press("addDeviceUnit0"));
    // Through the surface's holder and back as the slot's status.
    EXPECT_TRUE(WaitUntil([&] { return status->getIndexOfIPControllerName(CY6_CONTROLLER, "Stage Left") == 2; }));
    QQuickItem* const name = Shown("deviceManagerName2");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return name->property("text").toString() == "Stage Left"; }));
    Shot("setup-controllers-device-manager.png");
    ASSERT_TRUE(Press("deviceManagerRemove2"));
    EXPECT_TRUE(WaitUntil([&] { return status->getIndexOfIPControllerName(CY6_CONTROLLER, "Stage Left") < 0; }));
    EXPECT_TRUE(WaitUntil([&] { return name->property("text").toString() == "Empty"; }));
}

// Upper key 2 of the first CY6, first made unused: its pop-up shows its name and the soft-key
// functions, and a mute of input 2 applied there reaches the surface's manager and colours the key.
TEST_F(cControllersSetupPagesGuiTest, AKeyTouchedOnTheAdvancedPageIsSetUpInItsPopup)
{
    cIPCtlrUIManager* const manager = OpenAdvanced();
    ASSERT_NE(manager, nullptr);
    QQuickItem* const title = Shown("controllersPageTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return title->property("text").toString() == "CY 6 - 1"; }))
        << title->property("text").toString().toStdString();
    ListenToKey("Surface CY6 Manager 01", 0x1031 + 1);
    ASSERT_TRUE(BuilderIdle());
    const cUnusedSoftSetting unused(RGB_LED_OFF);
    manager->SetSoftSwitchAndLEDSetting(0, 1, &unused);
    ASSERT_TRUE(WaitUntil([&] { return manager->GetSoftSwitchSettingFunction(0, 1) == nSoftKey::NO_FUNCTION; }));

    ASSERT_TRUE(Press("advStrip1Control0"));
    QQuickItem* const popup = Shown("ipCtlrSoftKeySetupContent");
    ASSERT_NE(popup, nullptr);
    QQuickItem* const name = Named(popup, "ipCtlrSoftKeySetupTitle");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), "Layer 1 - Upper Strip Key 2");
    EXPECT_NE(Named(popup, "Function Layer Change"), nullptr);
    ASSERT_TRUE(PressIn(popup, "Function Mute"));
    ASSERT_NE(Named(popup, "Mute Settings"), nullptr);
    // The strip chooser starts at the first DCA: on to the inputs, then the second input.
    ASSERT_TRUE(PressIn(popup, "Channel Type Next"));
    ASSERT_TRUE(PressIn(popup, "Channel Number Next"));
    Shot("setup-controllers-key-popup.png");
    ASSERT_TRUE(PressIn(popup, "SoftKey Setup Apply Button"));

    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 1}, RGB_LED_RED);
    EXPECT_TRUE(HeardBytes(0x1031 + 1, Packed(mute)));
    EXPECT_TRUE(WaitUntil([&] { return !popup->isVisible(); }));
    const std::unique_ptr<cSoftSetting> copy = manager->GetSoftSwitchSettingCopy(0, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(*copy == mute) << Packed(*copy).toHex(' ').toStdString();
    QQuickItem* const key = Shown("advStrip1Control0");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        return key->property("color").value<QColor>() == cIPCtlrUIUtility::GetQColour(RGB_LED_RED);
    }));
}

// The first rotary of the first CY6, first made unused, opens the rotary pop-up; an input level on
// input 2 applied there reaches the surface's manager. Its shift function opens the shift pop-up,
// which Cancel closes with nothing sent.
TEST_F(cControllersSetupPagesGuiTest, ARotaryTouchedOnTheAdvancedPageIsSetUpInItsPopup)
{
    cIPCtlrUIManager* const manager = OpenAdvanced();
    ASSERT_NE(manager, nullptr);
    ListenToKey("Surface CY6 Manager 01", 0x1145);
    ASSERT_TRUE(BuilderIdle());
    const cIPCtlrContinuousControllerSetting blank;
    manager->SetContinuousControllerSetting(0, 0, &blank);
    manager->SetContinuousControllerSetting(0, 6, &blank);
    ASSERT_TRUE(WaitUntil([&] {
        const std::unique_ptr<cIPCtlrContinuousControllerSetting> main =
            manager->GetSoftContinuousControllerSettingCopy(0, 0);
        return main != nullptr && *main == blank;
    }));

    ASSERT_TRUE(Press("advStrip0Control2"));
    QQuickItem* const popup = Shown("ipCtlrRotaryMainSetupContent");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Named(popup, "ipCtlrRotaryMainSetupTitle")->property("text").toString(), "Layer 1 - Rotary 1");
    EXPECT_EQ(Named(popup, "ipCtlrRotaryMainSetup Pan"), nullptr);
    ASSERT_TRUE(PressIn(popup, "ipCtlrRotaryMainSetup Input Level"));
    ASSERT_TRUE(PressIn(popup, "Channel Number Next"));
    Shot("setup-controllers-rotary-popup.png");
    ASSERT_TRUE(PressIn(popup, "ipCtlrRotaryMainSetupApply"));

    const cIPCtlrContinuousControllerSetting level(nIPCtlrContinuousController::INPUT_LEVEL,
                                                   sChannelStripKey{INPUT_CHANNEL, 1}, sChannelStripKey(), 0x4500,
                                                   0x8A00, true, 0, true);
    EXPECT_TRUE(HeardBytes(0x1145, Packed(level)));
    EXPECT_TRUE(WaitUntil([&] { return !popup->isVisible(); }));
    const std::unique_ptr<cIPCtlrContinuousControllerSetting> copy =
        manager->GetSoftContinuousControllerSettingCopy(0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(*copy == level);

    ASSERT_TRUE(Press("advStrip0Control3"));
    QQuickItem* const shift = Shown("ipCtlrRotaryShiftSetupContent");
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(Named(shift, "ipCtlrRotaryShiftSetupTitle")->property("text").toString(),
              "Layer 1 - Rotary (Shift) 1");
    EXPECT_NE(Named(shift, "ipCtlrRotaryShiftSetup Scene Select"), nullptr);
    ASSERT_TRUE(PressIn(shift, "ipCtlrRotaryShiftSetup Pan"));
    ASSERT_TRUE(PressIn(shift, "ipCtlrRotaryShiftSetupCancel"));
    EXPECT_TRUE(WaitUntil([&] { return !shift->isVisible(); }));
    const std::unique_ptr<cIPCtlrContinuousControllerSetting> untouched =
        manager->GetSoftContinuousControllerSettingCopy(0, 6);
    ASSERT_NE(untouched, nullptr);
    EXPECT_EQ(untouched->GetFunction(), nIPCtlrContinuousController::UNUSED);
}

// The first CY6, given the simulated unit on 127.0.0.2 with connections allowed, connects: only then
// does the page offer its name and network settings. A name another slot's unit goes by is refused
// on the page; a new one reaches the unit through the surface's holder and comes back as the slot's
// name; network settings are sent only once confirmed, and reach the unit byte for byte.
TEST_F(cControllersSetupPagesGuiTest, AConnectedUnitIsRenamedAndGivenNetworkSettingsOnTheDeviceManager)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    ASSERT_NE(Shown("ipCtlrDeviceManagerForm"), nullptr);
    ASSERT_TRUE(Press("deviceManagerType1"));
    auto* const status = qobject_cast<cIPCtlrStatusManager*>(controllers->GetIPCtlrStatusManager());
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return status->IsPeerFound(); }));
    QQuickItem* const buttons = Named(mScreen, "deviceManagerUnitButtons");
    ASSERT_NE(buttons, nullptr);
    EXPECT_FALSE(buttons->isVisible());

    cTestHostProcess unit;
    ASSERT_TRUE(unit.Start(QStringLiteral(IPCTLR_UNIT_HOST_PATH))) << unit.Dump();
    for (const char* command : {"TYPE 1", "NAME Desk Left", "NETWORK 01c0a80150ffffff00c0a801fe00"})
    {
        unit.Send(command);
        ASSERT_TRUE(unit.WaitForLine(std::string("OK ") + command, 1)) << unit.Dump();
    }
    QQuickItem* const inhibit = Shown("deviceManagerInhibitConnections");
    ASSERT_NE(inhibit, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return inhibit->property("checked").toBool(); }));
    ASSERT_TRUE(Press("deviceManagerInhibitConnections"));
    ASSERT_TRUE(WaitUntil([&] { return HolderInhibit() == 0; }));
    // The second slot holds a name of its own, which the first unit may not take.
    status->assignUnitToSlot(CY6_CONTROLLER, 1, "Stage Right");
    status->assignUnitToSlot(CY6_CONTROLLER, 0, "127.0.0.2");
    cIPStatus* const slot = status->GetList(CY6_CONTROLLER)->at(0);
    ASSERT_TRUE(WaitUntil([&] { return slot->property("connectionState").toInt() == 3; }, 90000)) << unit.Dump();
    ASSERT_TRUE(WaitUntil([&] { return slot->property("unitName").toString() == "Desk Left"; })) << unit.Dump();
    ASSERT_NE(Shown("deviceManagerUnitName"), nullptr);
    ASSERT_NE(Shown("deviceManagerNetworkSettings"), nullptr);
    Shot("setup-controllers-device-manager-unit.png");

    ASSERT_TRUE(Press("deviceManagerUnitName"));
    QQuickItem* const field = Shown("unitNameField");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return field->property("text").toString() == "Desk Left"; }))
        << field->property("text").toString().toStdString();
    ASSERT_TRUE(Type("unitNameField", "Stage Right"));
    ASSERT_TRUE(Press("unitNameApply"));
    ASSERT_NE(Shown("unitNameInUse"), nullptr);
    Shot("setup-controllers-unit-name-in-use.png");
    ASSERT_TRUE(Type("unitNameField", "Rack Unit 7"));
    ASSERT_TRUE(Press("unitNameApply"));
    EXPECT_TRUE(unit.WaitForLine("SET NAME Rack Unit 7", 1)) << unit.Dump();
    EXPECT_EQ(unit.Count("SET NAME Stage Right"), 0);
    QQuickItem* const name = Shown("deviceManagerName0");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return name->property("text").toString() == "Rack Unit 7"; })) << unit.Dump();
    ASSERT_TRUE(WaitUntil([&] { return slot->property("connectionState").toInt() == 3; }, 90000)) << unit.Dump();

    // The unit's own settings first, as it reports them; then DHCP off, an address and the web server.
    ASSERT_TRUE(Press("deviceManagerNetworkSettings"));
    ASSERT_NE(Shown("networkSettingsPopupContent"), nullptr);
    QQuickItem* const address = Shown("networkAddress");
    ASSERT_NE(address, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return address->property("text").toString() == "192.168.1.80"; }))
        << address->property("text").toString().toStdString();
    EXPECT_TRUE(Named(mScreen, "networkDHCP")->property("checked").toBool());
    EXPECT_FALSE(Named(mScreen, "networkHTTP")->property("checked").toBool());
    ASSERT_TRUE(Press("networkDHCP"));
    // An address that is not one, and a mask with a hole: refused in the pop-up, nothing sent.
    const struct
    {
        const char* mField;
        const char* mText;
        const char* mRefusal;
        const char* mFit;
    } unfit[] = {
        {"networkAddress", "10.0.5", "IP Address is not an address: four numbers from 0 to 255 with dots between",
         "10.0.5.20"},
        {"networkMask", "255.0.255.0", "Subnet Mask is not contiguous: all its ones come before its zeros",
         "255.255.255.0"},
    };
    ASSERT_TRUE(Type("networkAddress", "10.0.5.20"));
    ASSERT_TRUE(Type("networkMask", "255.255.255.0"));
    ASSERT_TRUE(Type("networkGateway", "10.0.5.1"));
    for (const auto& entry : unfit)
    {
        ASSERT_TRUE(Type(entry.mField, entry.mText));
        ASSERT_TRUE(Press("networkApply"));
        QQuickItem* const refusal = Named(mScreen, "networkRefusal");
        ASSERT_NE(refusal, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return refusal->isVisible(); })) << entry.mField;
        EXPECT_EQ(refusal->property("text").toString(), QString::fromLatin1(entry.mRefusal));
        EXPECT_FALSE(Named(mScreen, "networkConfirmContent")->isVisible());
        if (entry.mFit == unfit[1].mFit)
        {
            Shot("setup-controllers-network-refused.png");
        }
        // The field made fit again: the edit clears the refusal.
        ASSERT_TRUE(Type(entry.mField, entry.mFit));
        EXPECT_FALSE(refusal->isVisible()) << entry.mField;
    }
    EXPECT_TRUE(unit.LinesStartingWith("SET NETWORK").empty());
    ASSERT_TRUE(Type("networkMask", "255.255.255.0"));
    ASSERT_TRUE(Type("networkGateway", "10.0.5.1"));
    ASSERT_TRUE(Press("networkHTTP"));
    Shot("setup-controllers-network-settings.png");
    ASSERT_TRUE(Press("networkApply"));
    ASSERT_NE(Shown("networkConfirmContent"), nullptr);
    EXPECT_TRUE(unit.LinesStartingWith("SET NETWORK").empty());
    ASSERT_TRUE(Press("networkConfirm"));
    EXPECT_TRUE(unit.WaitForLine("SET NETWORK 000a000514ffffff000a00050101", 1)) << unit.Dump();
    // The surface's manager looks for the unit at its new address from now on.
    EXPECT_TRUE(WaitUntil([&] { return slot->property("targetHostName").toString() == "10.0.5.20"; }));
    EXPECT_TRUE(WaitUntil([&] { return name->property("text").toString() == "10.0.5.20"; }));
}

// Offline, the device manager page shows the inhibit switch lit as the surface's holder holds it;
// a click turns it off at the holder and another on again.
TEST_F(cControllersSetupPagesGuiTest, OfflineTheDeviceManagerSwitchesControllerConnectionsOff)
{
    cControllersFormBackend* const controllers = OpenControllers();
    ASSERT_NE(controllers, nullptr);
    QQuickItem* const inhibit = Shown("deviceManagerInhibitConnections");
    ASSERT_NE(inhibit, nullptr);
    EXPECT_TRUE(inhibit->property("text").toString().startsWith("Don't connect to IP Controllers\n"));
    EXPECT_TRUE(WaitUntil([&] { return inhibit->property("checked").toBool(); }));
    EXPECT_EQ(HolderInhibit(), 1);
    EXPECT_EQ(Named(mScreen, "controllersPageTitle")->isVisible(), false);
    Shot("setup-controllers-device-manager-inhibit.png");

    ASSERT_TRUE(Press("deviceManagerInhibitConnections"));
    EXPECT_TRUE(WaitUntil([&] { return !inhibit->property("checked").toBool(); }));
    EXPECT_TRUE(WaitUntil([&] { return HolderInhibit() == 0; }));
    ASSERT_TRUE(Press("deviceManagerInhibitConnections"));
    EXPECT_TRUE(WaitUntil([&] { return HolderInhibit() == 1; }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
