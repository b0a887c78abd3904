// What the main tour does not reach, reached as a user reaches it and judged as the tour judges its
// pages: the pop-ups an input's processing pages open by a button, each opened by a real click,
// judged inside the screen and closed again, the options of a mix's 12-band EQ on its NEQ page,
// and the I/O page's name-and-colour pop-up with the channel library it opens. With OSTRAND_PAGE_SHOTS=<folder> each is saved there like the
// tour's pages. Beside them, the Bank page's input strip: its gain rotary shows the gain in dB, and
// a drag on it sets the channel's preamp in the engine.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Processing/GEQ/GEQFormBackend.h"
#include "TouchScreen/Forms/IO/IOFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

// A pop-up a page opens by a button: the processing tab it is on (by its shown name), the button,
// and the name its picture goes by.
struct sPopupButton
{
    const char* mTab;
    const char* mButton;
    const char* mName;
};
const sPopupButton kPopupButtons[] = {
    {"Preamp", "channelOptionsButton", "channel-options"},
    {"Preamp", "preampOptionsButton", "preamp-options"},
    {"PEQ", "PEQ Options Button", "peq-options"},
    {"Delay", "Delay Options Button", "delay-options"},
};

class cChannelsTourTest : public nPageTour::cPageTour
{
protected:

    // The pop-ups open in the window, newest last.
    std::vector<QObject*> OpenPopups()
    {
        std::vector<QObject*> open;
        for (QObject* object : Window().rootObject()->findChildren<QObject*>())
        {
            if (object->inherits("QQuickPopup") && object->property("opened").toBool())
            {
                open.push_back(object);
            }
        }
        return open;
    }
    // The pop-up that opens beside those open before: its item, once it has opened.
    QQuickItem* AwaitPopup(const std::vector<QObject*>& before)
    {
        QQuickItem* shown = nullptr;
        WaitUntil([&] {
            for (QObject* popup : OpenPopups())
            {
                if (std::find(before.begin(), before.end(), popup) == before.end())
                {
                    auto* const content = popup->property("contentItem").value<QQuickItem*>();
                    shown = content != nullptr ? content->parentItem() : nullptr;
                    return shown != nullptr;
                }
            }
            return false;
        });
        return shown;
    }
    // The pop-up closed by a press on the page beside it, as a user leaves it.
    ::testing::AssertionResult Dismiss(QQuickItem* popup)
    {
        const size_t open = OpenPopups().size();
        const QRectF page = nPageChecks::SceneRect(mArea);
        const QPoint beside = (page.topLeft() + QPointF(8, page.height() / 2)).toPoint();
        if (nPageChecks::SceneRect(popup).contains(beside))
        {
            return ::testing::AssertionFailure() << "the pop-up covers the page's left edge";
        }
        QTest::mouseMove(&Window(), beside);
        QCoreApplication::processEvents();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, beside);
        if (!WaitUntil([&] { return OpenPopups().size() < open; }))
        {
            return ::testing::AssertionFailure() << "a pop-up stays open after a press beside it";
        }
        Settle();
        return ::testing::AssertionSuccess();
    }

    // The main tab of that object name pressed and shown.
    ::testing::AssertionResult MainTab(const char* name)
    {
        QQuickItem* const tab = Named(Named(mScreen, QStringLiteral("westPanel")), QString::fromLatin1(name));
        const ::testing::AssertionResult touched = Touch(tab);
        if (!touched)
        {
            return touched;
        }
        Chosen(tab, kMainTabChosenMilliseconds);
        return ::testing::AssertionSuccess();
    }

    void Start()
    {
        mUnit = "tarquel";
        mScreenName = "left";
        RunOffline("runOfflineButton", "leftScreenPage");
    }

    // The processing tab of that shown name pressed and its page made.
    ::testing::AssertionResult ProcessingTab(const char* name)
    {
        for (const QPointer<QQuickItem>& button : TabButtons(mArea))
        {
            if (TabName(button.data()) == QLatin1String(name))
            {
                const ::testing::AssertionResult touched = Touch(button.data());
                if (touched)
                {
                    Chosen(button.data(), kTabChosenMilliseconds);
                }
                return touched;
            }
        }
        return ::testing::AssertionFailure() << "no processing tab " << name;
    }

    // The entry of that text chosen in a combo box as a finger does: the box pressed, then the entry
    // in the list it opens.
    ::testing::AssertionResult ChooseInComboBox(QQuickItem* box, const QString& text)
    {
        const std::vector<QObject*> before = OpenPopups();
        const ::testing::AssertionResult touched = Touch(box);
        if (!touched)
        {
            return touched;
        }
        QQuickItem* const list = AwaitPopup(before);
        if (list == nullptr)
        {
            return ::testing::AssertionFailure() << "the combo box opens no list";
        }
        Settle();
        std::vector<QQuickItem*> entries;
        nEditorWindowItems::Collect(
            list,
            [&](QQuickItem* item) {
                return item->inherits("QQuickAbstractButton") && item->property("text").toString() == text;
            },
            entries);
        if (entries.empty())
        {
            return ::testing::AssertionFailure() << "the list offers no \"" << text.toStdString() << "\"";
        }
        const ::testing::AssertionResult chosen = TouchInPopup(entries.front());
        if (!chosen)
        {
            return chosen;
        }
        if (!WaitUntil([&] { return OpenPopups().size() == before.size(); }))
        {
            return ::testing::AssertionFailure() << "the list stays open after a choice";
        }
        Settle();
        return ::testing::AssertionSuccess();
    }
};

// Each pop-up a button of an input's processing pages opens, then the question "Channel Options"
// asks before it changes every input.
TEST_F(cChannelsTourTest, ThePopupsOfAnInputsProcessingPages)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // The start selects an input, the first strip's when nothing else.
    ASSERT_NE(Dialog()->GetSelectedChannel(), nullptr);
    ASSERT_TRUE(Dialog()->GetSelectedChannel()->isInput());
    ASSERT_TRUE(MainTab("tab0"));
    for (const sPopupButton& entry : kPopupButtons)
    {
        ASSERT_TRUE(ProcessingTab(entry.mTab)) << entry.mName;
        QQuickItem* const button = Await(mArea, entry.mButton);
        const std::vector<QObject*> before = OpenPopups();
        ASSERT_TRUE(Touch(button)) << entry.mButton;
        QQuickItem* const popup = AwaitPopup(before);
        ASSERT_NE(popup, nullptr) << entry.mButton << " opens no pop-up";
        Settle();
        Judge(QStringList{QStringLiteral("Processing"), QString::fromLatin1(entry.mName)}, popup);
        if (std::string(entry.mName) == "channel-options")
        {
            QObject* const order = Dialog()->GetProcessingFormBackend()->property("peqCompSwapDriver").value<QObject*>();
            ASSERT_NE(order, nullptr);
            const bool peqFirst = order->property("channelPEQComp").toBool();
            const std::vector<QObject*> withOptions = OpenPopups();
            ASSERT_TRUE(TouchInPopup(Named(popup, QStringLiteral("globalCompPEQButton"))));
            QQuickItem* const question = AwaitPopup(withOptions);
            ASSERT_NE(question, nullptr) << "\"All Comp / PEQ\" asks nothing";
            Settle();
            Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("channel-options-all-inputs")}, question);
            // "No" leaves every input's order as it was, and the options open.
            ASSERT_TRUE(TouchInPopup(Named(question, QStringLiteral("globalOrderNo"))));
            ASSERT_TRUE(WaitUntil([&] { return OpenPopups().size() == withOptions.size(); }));
            Settle();
            EXPECT_EQ(order->property("channelPEQComp").toBool(), peqFirst) << "\"No\" changed the input's order";
        }
        ASSERT_TRUE(Dismiss(popup)) << entry.mName;
    }

    // The I/O page's name-and-colour pop-up, opened for the channel as the page's request does (no
    // press of the page asks for it yet), and the channel library its button opens.
    cChannel* const channel = Dialog()->GetSelectedChannel();
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(MainTab("tab3"));
    cIOFormBackend* const io = Dialog()->GetIOFormBackend();
    ASSERT_NE(io, nullptr);
    const std::vector<QObject*> none = OpenPopups();
    emit io->showNameAndColourPopup(channel);
    QQuickItem* const nameAndColour = AwaitPopup(none);
    ASSERT_NE(nameAndColour, nullptr) << "the name-and-colour pop-up does not open";
    Settle();
    Judge(QStringList{QStringLiteral("I/O"), QStringLiteral("name-and-colour")}, nameAndColour);
    const std::vector<QObject*> withNameAndColour = OpenPopups();
    ASSERT_TRUE(TouchInPopup(Named(nameAndColour, QStringLiteral("Channel Library"))));
    QQuickItem* const library = AwaitPopup(withNameAndColour);
    ASSERT_NE(library, nullptr) << "\"Channel Library\" opens nothing";
    Settle();
    Judge(QStringList{QStringLiteral("I/O"), QStringLiteral("name-and-colour-channel-library")}, library);
    ASSERT_TRUE(TouchInPopup(Named(library, QStringLiteral("Channel Library Close Button"))));
    ASSERT_TRUE(WaitUntil([&] { return OpenPopups().size() == withNameAndColour.size(); }));
    ASSERT_TRUE(Dismiss(nameAndColour));
    Verdicts();
}

// A mix's NEQ page in its 12-band type offers the EQ's options: "Options" opens them, judged as
// the other pop-ups, and "Fill Curves" there switches the graph's fills.
TEST_F(cChannelsTourTest, TheNEQOptionsOfAMixsTwelveBandEQ)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(MainTab("tab0"));
    // A mix chosen as the surface's select key chooses it: the screen follows the selection.
    sChannelStripKey key;
    key.mChannelStripType = MONO_GROUP_CHANNEL;
    key.mChannelStripTypeNumber = 0;
    cChannel* const group = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(key);
    ASSERT_NE(group, nullptr);
    Dialog()->RequestChannelChange(group);
    ASSERT_TRUE(WaitUntil([&] { return Dialog()->GetSelectedChannel() == group; }));
    Settle();
    ASSERT_TRUE(ProcessingTab("NEQ"));
    cGEQFormBackend* const backend = Dialog()->GetProcessingFormBackend()->GetGEQFormBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return backend->GetChannel() == group; }));

    // The options belong to the 12-band type alone.
    QQuickItem* const types = Await(mArea, "GEQ Form Type Selection");
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(ChooseInComboBox(types, QStringLiteral("12 Band Mix PEQ")));
    QQuickItem* const button = Await(mArea, "NEQ Options Button");
    ASSERT_NE(button, nullptr) << "the 12-band NEQ page shows no options button";
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("NEQ"), QStringLiteral("12-band")});
    const std::vector<QObject*> before = OpenPopups();
    ASSERT_TRUE(Touch(button));
    QQuickItem* const popup = AwaitPopup(before);
    ASSERT_NE(popup, nullptr) << "\"Options\" opens no pop-up";
    Settle();
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("neq-options")}, popup);
    EXPECT_TRUE(nEditorWindowItems::NameIsWhole(Named(popup, QStringLiteral("NEQ12 Fill Curves")),
                                                QStringLiteral("Fill Curves")));

    // A press on "Fill Curves" turns the fills over, another back.
    cQtBooleanSwitchDriver* const fill = backend->GetFillCurvesDriver();
    ASSERT_NE(fill, nullptr);
    const bool filled = fill->GetValue();
    ASSERT_TRUE(TouchInPopup(Named(popup, QStringLiteral("NEQ12 Fill Curves"))));
    EXPECT_TRUE(WaitUntil([&] { return fill->GetValue() != filled; })) << "\"Fill Curves\" changes nothing";
    QQuickItem* const graph = Named(mArea, QStringLiteral("NEQ Graph"));
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return graph->property("individualFills").toBool() == !filled; }))
        << "the graph does not follow \"Fill Curves\"";
    ASSERT_TRUE(TouchInPopup(Named(popup, QStringLiteral("NEQ12 Fill Curves"))));
    EXPECT_TRUE(WaitUntil([&] { return fill->GetValue() == filled; }));

    // "Close" closes it; opened again, a press beside it does too.
    ASSERT_TRUE(TouchInPopup(Named(popup, QStringLiteral("NEQ12 Options Close"))));
    ASSERT_TRUE(WaitUntil([&] { return OpenPopups().size() == before.size(); })) << "\"Close\" leaves it open";
    Settle();
    ASSERT_TRUE(Touch(button));
    QQuickItem* const again = AwaitPopup(before);
    ASSERT_NE(again, nullptr);
    Settle();
    ASSERT_TRUE(Dismiss(again));
    Verdicts();
}

// The Bank page's input strip draws its gain rotary with the gain as a value text in dB; a drag
// to the right turns it, and the new gain reaches the preamp in the engine and the strip's text.
TEST_F(cChannelsTourTest, TheBankStripsGainRotaryShowsTheGainAndADragSetsThePreamp)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(MainTab("tab9"));
    QQuickItem* strip = nullptr;
    QQuickItem* rotary = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<QQuickItem*> found;
        nEditorWindowItems::Collect(
            mArea, [](QQuickItem* item) { return item->objectName() == QLatin1String("multiChannelInputStrip"); }, found);
        for (QQuickItem* candidate : found)
        {
            QQuickItem* const dial = Named(candidate, QStringLiteral("preampGainRotary"));
            if (nPageChecks::Shown(candidate) && dial != nullptr && nPageChecks::Shown(dial) && dial->width() > 0)
            {
                strip = candidate;
                rotary = dial;
                return true;
            }
        }
        return false;
    })) << "an input strip with a preamp on the Bank page";
    auto* const driver = qobject_cast<cQtSignalSlotContinuousControllerDriver*>(rotary->property("driver").value<QObject*>());
    ASSERT_NE(driver, nullptr);
    QQuickItem* const text = Named(strip, QStringLiteral("preampGain"));
    ASSERT_NE(text, nullptr);
    const QRegularExpression decibels(QStringLiteral("^[-+]?\\d+(\\.\\d)? dB$"));
    ASSERT_TRUE(WaitUntil([&] { return decibels.match(nPageChecks::TextOf(text)).hasMatch(); }))
        << "the gain reads \"" << nPageChecks::TextOf(text).toStdString() << "\"";
    EXPECT_EQ(nPageChecks::TextOf(text), rotary->property("valueText").toString());
    EXPECT_TRUE(nPageChecks::SceneRect(strip).contains(nPageChecks::SceneRect(rotary)));

    // The engine's preamp of the channel, watched by a driver of the test's own.
    auto* const channel = qobject_cast<cChannel*>(strip->property("channel").value<QObject*>());
    ASSERT_NE(channel, nullptr);
    const cAudioSendPoint* const point = channel->GetInputSource();
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->GetParentType(), AUDIO_POINT_PARENT_SOCKET);
    auto* const socket = dynamic_cast<cSocket*>(point->GetParent());
    ASSERT_NE(socket, nullptr);
    cQtSignalSlotContinuousControllerDriver watcher("Watcher Bank Strip Gain", UWORD(driver->GetMinimumValue()),
                                                    UWORD(driver->GetMaximumValue()), false, 1, nullptr);
    constexpr UWORD kPreampGainParameter = 0x1001;
    watcher.Link(socket->GetPreampName(), kPreampGainParameter, 0, true);
    ASSERT_TRUE(BuilderSettled());
    const int before = driver->GetNetworkValue();
    ASSERT_TRUE(WaitUntil([&] { return watcher.GetNetworkValue() == before; }));
    const QString textBefore = nPageChecks::TextOf(text);

    // A fifth of the rotary's 270 pixels: a fifth of the range, in small steps as a finger moves.
    const QPoint centre = rotary->mapToScene(QPointF(rotary->width() / 2, rotary->height() / 2)).toPoint();
    const int range = driver->GetMaximumValue() - driver->GetMinimumValue();
    ASSERT_LT(before, driver->GetMaximumValue() - range / 5) << "room to turn up";
    Drag(centre, centre + QPoint(54, 0), 9);
    const int expected = before + qRound(54.0 / 270.0 * range);
    EXPECT_TRUE(WaitUntil([&] { return std::abs(driver->GetNetworkValue() - expected) <= range / 100; }))
        << "the strip's gain " << driver->GetNetworkValue() << ", wanted about " << expected;
    EXPECT_TRUE(WaitUntil([&] { return watcher.GetNetworkValue() == driver->GetNetworkValue(); }))
        << "the engine's preamp " << watcher.GetNetworkValue() << ", the strip's " << driver->GetNetworkValue();
    EXPECT_TRUE(WaitUntil([&] {
        const QString now = nPageChecks::TextOf(text);
        return now != textBefore && decibels.match(now).hasMatch();
    })) << "the gain reads \"" << nPageChecks::TextOf(text).toStdString() << "\" after the drag";
    // The drag turned the rotary: no processing screen opened under it.
    EXPECT_EQ(Dialog()->GetMainTabModel()->currentTab()->tabId(), 9);
    watcher.Link(socket->GetPreampName(), kPreampGainParameter, 1, true);
    BuilderSettled();

    QStringList faults;
    nPageChecks::CheckTexts(strip, nPageChecks::SceneRect(mArea), faults);
    nPageChecks::CheckValueTexts(strip, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    Judge(QStringList{QStringLiteral("Bank"), QStringLiteral("gain-turned")});

    // A tap on the rotary that turns nothing opens the channel's preamp, as the section does.
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(WaitUntil([&] {
        const cTabInfo* const tab = Dialog()->GetMainTabModel()->currentTab();
        return tab != nullptr && tab->tabId() == 0 && Dialog()->GetSelectedChannel() == channel;
    })) << "a tap on the gain rotary does not open the channel's processing screen";
    EXPECT_EQ(driver->GetNetworkValue(), watcher.GetNetworkValue());
    Verdicts();
}
} // namespace
