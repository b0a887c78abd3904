// The frame around every page, toured as a user meets it in the editor run offline: the
// notification area at the foot of each screen's east panel (the timed notes over the page, the
// standing messages, the SIP, virtual sound-check and unchecked-notification icons, each opening
// its page by a real click), the utility tabs of the west panel (Library, Listen, Options, Help and
// the strip LCDs' view) acting through the utility switch manager on both screens, and help: the
// viewer over each screen, its note when there is no help to show, bubbles across tab changes and a
// touch on one that closes it and presses nothing under it. Bad requests to the area (an unknown
// screen or priority) are traced once and shown on both screens. Each state is judged and shot as
// the page tour does (OSTRAND_PAGE_SHOTS=<folder>).
#include "Common/EventLogger.h"
#include "Common/Misc/FileLocations.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/NotificationWidgetState.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UtilitySwitchManager.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Widgets/HelpBubble.h"
#include "QtGUIComponents/Widgets/HelpFile.h"
#include "QtGUIComponents/Widgets/HelpViewer.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "TouchScreen/Core/NotificationAreaBackend.h"
#include "TouchScreen/Forms/IO/VirtualSoundCheckBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QQuickItem>
#include <QTest>

#include <cstdlib>
#include <functional>

#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;

class cFrameTourTest : public nPageTour::cPageTour
{
protected:
    int ErrorsHolding(const std::string& text) const
    {
        int found = 0;
        for (const std::string& error : mErrors)
        {
            found += error.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    }
    void Start()
    {
        mUnit = "tarquel";
        mScreenName = "left";
        RunOffline("runOfflineButton", "leftScreenPage");
        ASSERT_FALSE(HasFatalFailure());
        mRight = Item(Window(), "rightScreenPage");
        ASSERT_NE(mRight, nullptr);
        HearErrors();
    }
    cUserInterfaceDialog* RightDialog() const { return mRight->property("dialog").value<cUserInterfaceDialog*>(); }
    static cUIManagerHolder& Holder() { return *cUIManagerHolder::Instance(); }

    // A real click where the point lies in the window, to the widget on top there, as the window
    // system hands it: a widget that does not take it passes it on to the window below it.
    void ClickAt(const QPoint& at)
    {
        QWidget* const top = Window().childAt(at);
        QWidget* const target = top != nullptr ? top : &Window();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&Window(), at));
    }
    ::testing::AssertionResult Click(QQuickItem* item)
    {
        if (item == nullptr || !item->isVisible() || !item->isEnabled())
        {
            return ::testing::AssertionFailure() << "not shown enabled";
        }
        ClickAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Click(QWidget* widget)
    {
        if (widget == nullptr || !widget->isVisible())
        {
            return ::testing::AssertionFailure() << "not shown";
        }
        ClickAt(widget->mapTo(&Window(), widget->rect().center()));
        return ::testing::AssertionSuccess();
    }
    // The screen's place in the window's pixels.
    static QRect ScreenRect(QQuickItem* screen) { return nPageChecks::SceneRect(screen).toAlignedRect(); }
    static bool Near(const QRect& a, const QRect& b)
    {
        return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
               std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
    }
    // The panel's texts whole and inside the screen, as the tour checks the panels, for the record.
    void JudgePanel(const char* panel, const QString& name)
    {
        QStringList faults;
        QQuickItem* const item = Named(mScreen, QString::fromLatin1(panel));
        ASSERT_NE(item, nullptr) << panel;
        const QRectF screenArea = nPageChecks::SceneRect(mScreen);
        nPageChecks::CheckTexts(item, screenArea, faults);
        nPageChecks::CheckContent(item, screenArea, faults);
        mVisits.push_back({Path(QStringList(name)) + "-" + panel, faults});
    }
    QString NoteText(QQuickItem* screen) const
    {
        QQuickItem* const note = Named(screen, QStringLiteral("timedNotification"));
        return note != nullptr && note->isVisible() ? note->property("text").toString() : QString();
    }
    QString MessageText(QQuickItem* screen) const
    {
        QQuickItem* const box = Named(screen, QStringLiteral("notificationMessageBox"));
        return box != nullptr && box->isVisible()
                   ? Named(screen, QStringLiteral("notificationMessage"))->property("text").toString()
                   : QString();
    }

    QQuickItem* mRight = nullptr;
};

TEST_F(cFrameTourTest, TheNotificationAreaShowsNotesMessagesAndIconsThatOpenTheirPages)
{
    Start();
    if (HasFatalFailure())
    {
        return;
    }
    cNotificationPopupProxy* const proxy = Holder().GetNotificationProxy();
    ASSERT_NE(proxy, nullptr);
    QQuickItem* const area = Named(mScreen, QStringLiteral("notificationArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isVisible());
    EXPECT_TRUE(nPageChecks::SceneRect(Named(mScreen, QStringLiteral("eastPanel")))
                    .adjusted(-1, -1, 1, 1)
                    .contains(nPageChecks::SceneRect(area)));
    EXPECT_EQ(area->property("backend").value<QObject*>(),
              static_cast<QObject*>(Dialog()->GetNotificationAreaBackend()));
    // Events the user has not looked at (the start logs some; one more is reported here, as a status
    // change reports it): the icon opens the home screen, whose status page takes them as looked at;
    // back on Bank the area has nothing to show.
    QQuickItem* const notificationsIcon = Named(area, QStringLiteral("notificationsIcon"));
    ASSERT_NE(notificationsIcon, nullptr);
    Holder().GetNotificationManager()->NotificationReported();
    ASSERT_TRUE(WaitUntil([&] { return notificationsIcon->isVisible(); }));
    EXPECT_TRUE(notificationsIcon->property("text").toString().startsWith(QLatin1String("New ")));
    ASSERT_TRUE(Click(notificationsIcon));
    EXPECT_TRUE(
        WaitUntil([&] { return Dialog()->GetTFTState() == cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_UTILITY; }));
    EXPECT_TRUE(WaitUntil([&] { return !notificationsIcon->isVisible(); }));
    ASSERT_TRUE(Click(Named(mScreen, QStringLiteral("tab9"))));
    ASSERT_TRUE(WaitUntil([&] { return Dialog()->GetTFTState() == cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_NONE; }));
    EXPECT_TRUE(WaitUntil([&] { return Named(area, QStringLiteral("noNotifications"))->isVisible(); }));

    // A note for a screen the proxy does not know: traced once, on both screens.
    emit proxy->newTimedPopup(QStringLiteral("Talkback is on"), 60000, 0, 5);
    EXPECT_TRUE(WaitUntil([&] { return NoteText(mScreen) == QLatin1String("Talkback is on"); }));
    EXPECT_TRUE(WaitUntil([&] { return NoteText(mRight) == QLatin1String("Talkback is on"); }));
    const std::string unknownScreen = "Notification \"Talkback is on\" for unknown screen 5: shown on both screens";
    EXPECT_TRUE(WaitUntil([&] { return ErrorsHolding(unknownScreen) > 0; }));
    // The left screen's own note goes over it; the older one shows under the newest.
    emit proxy->newTimedPopup(QStringLiteral("Left only"), 60000, 0, cNotificationPopupProxy::Left);
    EXPECT_TRUE(WaitUntil([&] { return NoteText(mScreen) == QLatin1String("Left only"); }));
    QQuickItem* const older = Named(mScreen, QStringLiteral("olderTimedNotification0"));
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->property("text").toString(), QStringLiteral("Talkback is on"));
    EXPECT_EQ(NoteText(mRight), QStringLiteral("Talkback is on"));
    EXPECT_EQ(Named(mRight, QStringLiteral("olderTimedNotification0")), nullptr);

    // Standing messages: the highest priority shows on both screens; an unknown one is traced once.
    emit proxy->showMessageSignal(QStringLiteral("Touch highlighted area to listen..."),
                                  cNotificationPopupProxy::TaskPriority);
    emit proxy->showMessageSignal(QStringLiteral("Check the wedge mix"), 8);
    for (QQuickItem* screen : {mScreen, mRight})
    {
        EXPECT_TRUE(WaitUntil([&] { return MessageText(screen) == QLatin1String("Check the wedge mix"); }));
    }
    const std::string unknownPriority = "Message \"Check the wedge mix\" of unknown priority 8: shown on both screens";
    EXPECT_TRUE(WaitUntil([&] { return ErrorsHolding(unknownPriority) > 0; }));
    EXPECT_FALSE(Named(area, QStringLiteral("noNotifications"))->isVisible());
    Judge({"Notification Area"});
    JudgePanel("eastPanel", "Notification Area");
    emit proxy->hideMessageSignal(8, 0);
    EXPECT_TRUE(WaitUntil([&] { return MessageText(mRight) == QLatin1String("Touch highlighted area to listen..."); }));
    emit proxy->hideMessageSignal(cNotificationPopupProxy::TaskPriority, 0);
    EXPECT_TRUE(WaitUntil([&] { return MessageText(mScreen).isEmpty() && MessageText(mRight).isEmpty(); }));
    // The traces are errors in the event log, which the area shows.
    // Notifications of the event log may come before the errors, all through the aggregator's queue.
    EXPECT_TRUE(WaitUntil([&] {
        return notificationsIcon->isVisible() &&
               notificationsIcon->property("text").toString() == QLatin1String("New Errors");
    })) << notificationsIcon->property("text").toString().toStdString();
    EXPECT_EQ(ErrorsHolding(unknownScreen), 1) << "traced once, for both screens";
    EXPECT_EQ(ErrorsHolding(unknownPriority), 1) << "traced once, for both screens";

    // The engine's virtual sound check set to record (as a peer sets it): the icon on both screens;
    // a touch opens the I/O screen's "Virtual SoundCheck" matrix.
    cQtIntegerSwitchDriver soundCheck(nullptr, "Frame Test Sound Check Mode", 50, true);
    soundCheck.Link((nDiscoveryPrefixes::StageBox() + "Channel Mapper").c_str(),
                    cVirtualSoundCheckBackend::kModeParameter, 0, 1, true);
    ASSERT_TRUE(BuilderSettled());
    soundCheck.setValue(1);
    QQuickItem* const soundCheckIcon = Named(area, QStringLiteral("virtualSoundCheckIcon"));
    ASSERT_NE(soundCheckIcon, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return soundCheckIcon->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return Named(mRight, QStringLiteral("virtualSoundCheckIcon"))->isVisible(); }));
    EXPECT_EQ(soundCheckIcon->property("text").toString(), QStringLiteral("VSC Record"));
    EXPECT_TRUE(Named(mRight, QStringLiteral("notificationsIcon"))->isVisible());

    // Solo in place armed on the engine's bus of the surface's PAFL: the SIP icon.
    cQtIntegerSwitchDriver sip(nullptr, "Frame Test SIP State", 50, true);
    sip.Link((nDiscoveryPrefixes::StageBox() + cDCALevelsAndMutes::kName).c_str(),
             cDCALevelsAndMutes::SOLO_IN_PLACE_STATE, 0, 1, true);
    ASSERT_TRUE(BuilderSettled());
    sip.setValue(1);
    QQuickItem* const sipIcon = Named(area, QStringLiteral("sipIcon"));
    ASSERT_NE(sipIcon, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return sipIcon->isVisible(); }));
    Settle();
    Judge({"Notification Icons"});
    JudgePanel("eastPanel", "Notification Icons");

    // Each icon opens its page.
    ASSERT_TRUE(Click(soundCheckIcon));
    EXPECT_TRUE(WaitUntil([&] { return Dialog()->GetTFTState() == cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_IO; }));
    QQuickItem* const matrixTab = Await(mScreen, "ioTab3");
    ASSERT_NE(matrixTab, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return matrixTab->property("checked").toBool(); }))
        << "the icon opens the Virtual SoundCheck matrix";
    Settle();
    Judge({"I/O", "Virtual SoundCheck", "From Icon"});

    ASSERT_TRUE(Click(sipIcon));
    EXPECT_TRUE(
        WaitUntil([&] { return Dialog()->GetTFTState() == cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_SETUP; }));
    EXPECT_NE(Await(mScreen, "sipScreen"), nullptr) << "the icon opens the SIP set-up page";

    // The right screen's icon opens its own home screen, where the notifications are looked at on
    // both screens.
    ASSERT_TRUE(Click(Named(mRight, QStringLiteral("notificationsIcon"))));
    EXPECT_TRUE(WaitUntil(
        [&] { return RightDialog()->GetTFTState() == cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_UTILITY; }));
    EXPECT_EQ(Dialog()->GetTFTState(), cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_SETUP);
    EXPECT_TRUE(WaitUntil([&] { return !notificationsIcon->isVisible(); }));

    sip.setValue(0);
    soundCheck.setValue(0);
    EXPECT_TRUE(WaitUntil([&] { return !sipIcon->isVisible() && !soundCheckIcon->isVisible(); }));
    sip.DestroyDriver();
    soundCheck.DestroyDriver();
    Verdicts();
}

TEST_F(cFrameTourTest, TheUtilityTabsActThroughTheSwitchManagerOnBothScreens)
{
    Start();
    if (HasFatalFailure())
    {
        return;
    }
    cUtilitySwitchManager* const switches = Holder().GetUtilitySwitchManager();
    ASSERT_NE(switches, nullptr);
    QQuickItem* const west = Named(mScreen, QStringLiteral("westPanel"));
    QQuickItem* const rightWest = Named(mRight, QStringLiteral("westPanel"));
    const auto button = [](QQuickItem* panel, const char* name) { return Named(panel, QString::fromLatin1(name)); };
    for (const char* name : {"utilityLibraryButton", "utilityListenButton", "utilityOptionsButton",
                             "utilityHelpButton", "utilityViewButton"})
    {
        QQuickItem* const item = button(west, name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isVisible() && item->isEnabled()) << name;
        EXPECT_TRUE(nPageChecks::SceneRect(west).adjusted(-1, -1, 1, 1).contains(nPageChecks::SceneRect(item))) << name;
    }

    // A tab's state is the manager's, so both screens show it.
    const struct
    {
        const char* mButton;
        std::function<bool()> mOn;
    } toggles[] = {
        {"utilityLibraryButton", [&] { return switches->showLib(); }},
        {"utilityListenButton", [&] { return switches->showListen(); }},
        {"utilityOptionsButton", [&] { return switches->showSetup(); }},
    };
    for (const auto& toggle : toggles)
    {
        SCOPED_TRACE(toggle.mButton);
        ASSERT_TRUE(Touch(button(west, toggle.mButton)));
        EXPECT_TRUE(WaitUntil([&] { return toggle.mOn(); }));
        EXPECT_TRUE(WaitUntil([&] { return button(rightWest, toggle.mButton)->property("checked").toBool(); }));
        if (toggle.mButton == std::string("utilityListenButton"))
        {
            Settle();
            Judge({"Utility Tabs", "Listen"});
            JudgePanel("westPanel", "Utility Tabs Listen");
        }
        ASSERT_TRUE(Touch(button(rightWest, toggle.mButton)));
        EXPECT_TRUE(WaitUntil([&] { return !toggle.mOn(); }));
        EXPECT_TRUE(WaitUntil([&] { return !button(west, toggle.mButton)->property("checked").toBool(); }));
    }
    // Listen and Options leave each other.
    ASSERT_TRUE(Touch(button(west, "utilityListenButton")));
    ASSERT_TRUE(WaitUntil([&] { return switches->showListen(); }));
    ASSERT_TRUE(Touch(button(west, "utilityOptionsButton")));
    EXPECT_TRUE(WaitUntil([&] { return switches->showSetup() && !switches->showListen(); }));
    ASSERT_TRUE(Touch(button(west, "utilityListenButton")));
    EXPECT_TRUE(WaitUntil([&] { return switches->showListen() && !switches->showSetup(); }));
    ASSERT_TRUE(Touch(button(west, "utilityListenButton")));
    EXPECT_TRUE(WaitUntil([&] { return !switches->showListen(); }));

    // The view steps from names to fader levels to sockets and back to names.
    QQuickItem* const view = button(west, "utilityViewButton");
    EXPECT_EQ(view->property("text").toString(), QStringLiteral("View: Names"));
    const struct
    {
        cChannelLCD::eLCDView mView;
        const char* mText;
    } views[] = {
        {cChannelLCD::VIEW_FADER_LEVEL, "View: Levels"},
        {cChannelLCD::VIEW_SOCKET, "View: Sockets"},
        {cChannelLCD::VIEW_NAME, "View: Names"},
    };
    for (const auto& step : views)
    {
        ASSERT_TRUE(Touch(view));
        EXPECT_TRUE(WaitUntil([&] { return switches->lcdView() == step.mView; })) << step.mText;
        EXPECT_TRUE(WaitUntil([&] {
            return button(rightWest, "utilityViewButton")->property("text").toString() == QLatin1String(step.mText);
        })) << step.mText;
    }
    Verdicts();
}

// The editor's help file holds no texts: Help shows each screen's viewer over its screen with its
// note saying so; the pages stay usable under it, a tab change keeps help on, and a touch on the
// note ends help on both screens without pressing what lies under it.
TEST_F(cFrameTourTest, HelpWithNoHelpTextsSaysSoOverEachScreenAndATouchOnTheNoteEndsIt)
{
    Start();
    if (HasFatalFailure())
    {
        return;
    }
    cUtilitySwitchManager* const switches = Holder().GetUtilitySwitchManager();
    QQuickItem* const west = Named(mScreen, QStringLiteral("westPanel"));
    ASSERT_TRUE(Touch(Named(west, QStringLiteral("utilityHelpButton"))));
    ASSERT_TRUE(WaitUntil([&] { return switches->showHelp(); }));
    for (const auto& screen : {std::make_pair(Dialog(), mScreen), std::make_pair(RightDialog(), mRight)})
    {
        cHelpViewer* const viewer = screen.first->GetHelpViewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return viewer->isVisible(); }));
        EXPECT_TRUE(Near(viewer->geometry(), ScreenRect(screen.second)))
            << nPageChecks::Rect(viewer->geometry()).toStdString() << " over "
            << nPageChecks::Rect(ScreenRect(screen.second)).toStdString();
        QLabel* const note = viewer->GetEmptyState();
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), QString::fromLatin1(cHelpViewer::kNoHelpTextsText) + "\n" + cHelpViewer::kCloseHelpText);
        EXPECT_TRUE(viewer->rect().contains(note->geometry()));
    }
    Settle();
    Judge({"Help"});

    // The page under the viewer takes touches; the new page's help is asked for, help stays on.
    ASSERT_TRUE(Click(Named(west, QStringLiteral("tab4"))));
    EXPECT_TRUE(WaitUntil([&] { return Dialog()->GetTFTState() == cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_SCENES; }));
    Settle();
    EXPECT_TRUE(switches->showHelp());
    QLabel* const note = Dialog()->GetHelpViewer()->GetEmptyState();
    EXPECT_TRUE(note->isVisible());
    // So soon after the start the scenes may still be arriving, each row laid out as its scene
    // comes: the page is judged once every row shows its text (one that never does fails below).
    WaitUntil([&] {
        bool laidOut = true;
        nPageChecks::Walk(Named(mScreen, QStringLiteral("sceneList")), [&](QQuickItem* item) {
            laidOut = laidOut && (item->objectName() != QLatin1String("sceneText") ||
                                  item->property("contentWidth").toReal() > 0);
            return laidOut;
        });
        return laidOut;
    });
    Judge({"Scenes", "Help"});

    ASSERT_TRUE(Click(note));
    EXPECT_TRUE(WaitUntil([&] { return !switches->showHelp(); }));
    EXPECT_TRUE(WaitUntil([&] {
        return !Dialog()->GetHelpViewer()->isVisible() && !RightDialog()->GetHelpViewer()->isVisible();
    }));
    EXPECT_EQ(Dialog()->GetTFTState(), cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_SCENES);
    EXPECT_FALSE(Named(west, QStringLiteral("utilityHelpButton"))->property("checked").toBool());
    Verdicts();
}

// Bubbles of the help file show over their screen at their place while help is on, stay across a
// tab change, and a touch on the only one shown closes it, ends help, and presses nothing of the
// page under it.
TEST_F(cFrameTourTest, HelpBubblesShowOverTheirScreenAndATouchClosesOneWithoutPressingThePage)
{
    // The file as the editor's build lays it out, before the screens are made.
    ASSERT_TRUE(QDir().mkpath(cFileLocations::HelpDirectory()));
    {
        QFile file(cHelpFile::HelpFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("LeftScreen|12|12|200|40|<b>Bank</b> shows the strips<br />of the bank and layer.\n"
                   "RightScreen|400|300|300|250|The right screen's help\n");
    }
    Start();
    if (HasFatalFailure())
    {
        return;
    }
    cUtilitySwitchManager* const switches = Holder().GetUtilitySwitchManager();
    QQuickItem* const west = Named(mScreen, QStringLiteral("westPanel"));
    ASSERT_TRUE(Touch(Named(west, QStringLiteral("utilityHelpButton"))));
    ASSERT_TRUE(WaitUntil([&] { return switches->showHelp(); }));

    const auto shownBubble = [](cUserInterfaceDialog* dialog) -> cHelpBubble* {
        for (cHelpBubble* bubble : dialog->GetHelpViewer()->GetHelpBubbles())
        {
            if (bubble->IsShown() && bubble->isVisible())
            {
                return bubble;
            }
        }
        return nullptr;
    };
    cHelpBubble* left = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (left = shownBubble(Dialog())) != nullptr; }));
    EXPECT_EQ(left->GetTag(), QStringLiteral("LeftScreen"));
    EXPECT_FALSE(Dialog()->GetHelpViewer()->GetEmptyState()->isVisible());
    cHelpBubble* const right = shownBubble(RightDialog());
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetTag(), QStringLiteral("RightScreen"));
    // The box lies at its place over its own screen.
    const QPoint box = left->GetTouchArea()->mapTo(&Window(), QPoint(0, 0));
    const QRect screen = ScreenRect(mScreen);
    EXPECT_TRUE(screen.contains(box)) << box.x() << "," << box.y();
    EXPECT_TRUE(ScreenRect(mRight).contains(right->GetTouchArea()->mapTo(&Window(), QPoint(0, 0))));
    Settle();
    Judge({"Help Bubbles"});

    // Another tab, away from Bank, so that a touch going through to the Bank tab under the bubble
    // would show: help stays on with the screen's bubble.
    ASSERT_TRUE(Click(Named(west, QStringLiteral("tab5"))));
    ASSERT_TRUE(WaitUntil([&] { return Dialog()->GetTFTState() == cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_GANGING; }));
    Settle();
    EXPECT_TRUE(switches->showHelp());
    EXPECT_TRUE(WaitUntil([&] { return shownBubble(Dialog()) == left; }));

    // The bubble over the Bank tab: a touch closes it and ends help, and Bank is not pressed.
    QQuickItem* const bank = Named(west, QStringLiteral("tab9"));
    const QRect touchArea(left->GetTouchArea()->mapTo(&Window(), QPoint(0, 0)), left->GetTouchArea()->size());
    const QRect bankRect = nPageChecks::SceneRect(bank).toAlignedRect();
    ASSERT_TRUE(touchArea.intersects(bankRect)) << nPageChecks::Rect(touchArea).toStdString() << " "
                                                << nPageChecks::Rect(bankRect).toStdString();
    ClickAt(touchArea.intersected(bankRect).center());
    EXPECT_TRUE(WaitUntil([&] { return !switches->showHelp(); }));
    EXPECT_FALSE(left->IsShown());
    EXPECT_FALSE(RightDialog()->GetHelpViewer()->isVisible());
    Settle();
    EXPECT_EQ(Dialog()->GetTFTState(), cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_GANGING)
        << "the touch on the bubble went on to the page under it";
    Verdicts();
}
} // namespace
