// What the main tour does not reach, reached as a user reaches it and judged as the tour judges its
// pages: the pop-ups an input's processing pages open by a button, each opened by a real click,
// judged inside the screen and closed again, the options of a mix's 12-band EQ on its NEQ page,
// and the I/O page's name-and-colour pop-up with the channel library it opens. With OSTRAND_PAGE_SHOTS=<folder> each is saved there like the
// tour's pages. Beside them, the Bank page's input strip: its gain rotary shows the gain in dB, and
// a drag on it sets the channel's preamp in the engine; and the NEQ page of a mix in each type, an
// input's filters and the delay page, worked by touch and judged at each step.
#include "Common/StageBox/GraphicEQType.h"
#include "Common/StageBox/ParametricEQType.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/qml/ChannelDelayBackend.h"
#include "QtGUIComponents/qml/GEQBackend.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "StageBox/Core/GraphicEqIntermediate.h"
#include "TouchScreen/Forms/Processing/Delay/ChannelDelayFormBackend.h"
#include "TouchScreen/Forms/Processing/Delay/DelayFormBackend.h"
#include "TouchScreen/Forms/Processing/Filters/FiltersFormBackend.h"
#include "TouchScreen/Forms/Processing/GEQ/GEQFormBackend.h"
#include "TouchScreen/Forms/IO/IOFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EngineWatch.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainterPath>
#include <QPointer>
#include <QQmlListReference>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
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

    // What the window draws of the item.
    QImage Picture(QQuickItem* item)
    {
        const QImage frame = Window().grabFramebuffer();
        const QRectF area = nPageChecks::SceneRect(item);
        const qreal ratio = frame.devicePixelRatio();
        return frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
    }
    // The item drawn otherwise than before.
    bool Redrawn(QQuickItem* item, const QImage& before)
    {
        return WaitUntil([&] { return Picture(item) != before; });
    }
    // Band n of the graph bands the page lists in its property of that name.
    QObject* GraphBand(const char* page, const char* list, int band) const
    {
        QQuickItem* const item = Shown(page);
        const QQmlListReference bands(item, list);
        return bands.isValid() && band < bands.count() ? bands.at(band) : nullptr;
    }
    // That band's own curve as the graph draws it.
    QPainterPath BandCurve(const char* page, const char* list, int band) const
    {
        QObject* const object = GraphBand(page, list, band);
        auto* const curve =
            object != nullptr ? qobject_cast<QPainterPathWrapperBase*>(object->property("linePath").value<QObject*>()) : nullptr;
        return curve != nullptr ? curve->painterPath() : QPainterPath();
    }
    // A press at the item's point (fractions of its size), moves, and the release at another.
    void DragIn(QQuickItem* item, QPointF from, QPointF to)
    {
        const auto at = [&](QPointF share) {
            return item->mapToScene(QPointF(share.x() * item->width(), share.y() * item->height())).toPoint();
        };
        Drag(at(from), at(to), 8);
    }
    // A selection made as the surface's select key makes it: the screen follows.
    void Select(cChannel* channel)
    {
        ASSERT_NE(channel, nullptr);
        Dialog()->RequestChannelChange(channel);
        ASSERT_TRUE(WaitUntil([&] { return Dialog()->GetSelectedChannel() == channel; }));
        Settle();
    }
    // The library button's pop-up opens, and its "Close" closes it.
    void LibraryOpens(const char* button, const char* close)
    {
        const std::vector<QObject*> before = OpenPopups();
        ASSERT_TRUE(Touch(Await(mArea, button))) << button;
        QQuickItem* const popup = AwaitPopup(before);
        ASSERT_NE(popup, nullptr) << button << " opens no library";
        Settle();
        ASSERT_TRUE(TouchInPopup(Named(popup, QString::fromLatin1(close)))) << close;
        ASSERT_TRUE(WaitUntil([&] { return OpenPopups().size() == before.size(); })) << close << " leaves it open";
        Settle();
    }
};

cChannel* Channel(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = UBYTE(number);
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(key);
}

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
// A mix's NEQ page in each type its list offers, chosen there by touch. The graphic types show 28
// faders, each with its band and its gain in dB; a drag on one reaches the engine's graphic EQ,
// whose coefficients move the curve, and "Flat" takes every fader back to 0 dB. "12 Band Mix PEQ"
// shows the twelve named bands on their graph, whose high-pass band draws the type its buttons
// choose. "In" and the library work on both views.
TEST_F(cChannelsTourTest, TheNEQPageOfAMixInEachTypeByTouch)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(MainTab("tab0"));
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 0);
    Select(group);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ProcessingTab("NEQ"));
    cGEQFormBackend* const backend = Dialog()->GetProcessingFormBackend()->GetGEQFormBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return backend->GetChannel() == group; }));
    QQuickItem* const types = Await(mArea, "GEQ Form Type Selection");
    ASSERT_NE(types, nullptr);
    char intermediate[96];
    std::snprintf(intermediate, sizeof(intermediate), "%sGraphic EQ, Mix Channel %02d - Intermediate",
                  nDiscoveryPrefixes::StageBox().c_str(), int(group->GetMixBusNumber()) + 1);
    cEngineWatch engineFader(intermediate, UWORD(cGraphicEqIntermediate::kFirstFaderParameter + 5), 0xFFFF);
    const QRegularExpression decibels(QStringLiteral("^[-+]?\\d+\\.\\d$"));

    const struct
    {
        const char* mText;
        nGEQ::eType mType;
        const char* mShot;
    } kTypes[] = {{"Constant-Q", nGEQ::GEQ_CONST_Q, "constant-q"},
                  {"Proportional-Q", nGEQ::GEQ_NON_CONST_Q, "proportional-q"},
                  {"Digi-GEQ", nGEQ::GEQ_WYSIWYG, "digi-geq"},
                  {"Hybrid", nGEQ::GEQ_HYBRID, "hybrid"},
                  {"12 Band Mix PEQ", nGEQ::GEQ_EXT_PEQ, "12-band-mix-peq"}};
    bool dragged = false;
    for (const auto& t : kTypes)
    {
        SCOPED_TRACE(t.mText);
        ASSERT_TRUE(ChooseInComboBox(types, QString::fromLatin1(t.mText)));
        ASSERT_TRUE(WaitUntil([&] { return backend->GetGEQTypeDriver()->GetValue() == int(t.mType); }));
        EXPECT_EQ(types->property("displayText").toString(), QString::fromLatin1(t.mText));
        if (t.mType == nGEQ::GEQ_EXT_PEQ)
        {
            ASSERT_TRUE(WaitUntil([&] { return Shown("NEQ Graph") != nullptr && Shown("GEQ Faders") == nullptr; }));
            Settle();
            Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("NEQ"), QString::fromLatin1(t.mShot)});
            std::vector<QQuickItem*> names;
            nEditorWindowItems::Collect(
                mArea, [](QQuickItem* item) { return item->objectName() == QLatin1String("Band Name") && nPageChecks::Shown(item); },
                names);
            ASSERT_EQ(names.size(), 12u);
            EXPECT_EQ(nPageChecks::TextOf(names.front()), QStringLiteral("HPF"));
            EXPECT_EQ(nPageChecks::TextOf(names.back()), QStringLiteral("LPF"));
            // The high-pass band at 200 Hz as a filter, then as a bell of 0 dB: its own curve, from
            // a fall to the graph's foot, becomes a straight line.
            cPEQBandDrivers* const hpf = backend->GetBands()->at(0);
            ASSERT_TRUE(LinksMade());
            hpf->GetGainDriver()->setNetworkValue(0x8000);
            hpf->GetFrequencyDriver()->setNetworkValue(26007);
            const auto hpfCurveHeight = [&] {
                const QPainterPath curve = BandCurve("GEQForm", "neqBands", 0);
                return curve.isEmpty() ? -1.0 : curve.boundingRect().height();
            };
            QQuickItem* const graph = Shown("NEQ Graph");
            ASSERT_NE(graph, nullptr);
            ASSERT_TRUE(Touch(Shown("HPF HPASS Button")));
            ASSERT_TRUE(WaitUntil([&] { return hpf->GetBandTypeSwitchDriver()->GetIntegerValue() == int(nPEQ::HPASS); }));
            EXPECT_TRUE(WaitUntil([&] { return hpfCurveHeight() > graph->height() / 4; }))
                << "the high pass falls " << hpfCurveHeight() << " pixels";
            ASSERT_TRUE(Touch(Shown("HPF BELL Button")));
            ASSERT_TRUE(WaitUntil([&] { return hpf->GetBandTypeSwitchDriver()->GetIntegerValue() == int(nPEQ::BELL); }));
            EXPECT_TRUE(WaitUntil([&] { return hpfCurveHeight() >= 0 && hpfCurveHeight() < 2; }))
                << "the bell of 0 dB spans " << hpfCurveHeight() << " pixels";
            // Pressed as a filter again, the high pass steps its slope.
            ASSERT_TRUE(Touch(Shown("HPF HPASS Button")));
            ASSERT_TRUE(WaitUntil([&] { return hpf->GetBandTypeSwitchDriver()->GetIntegerValue() == int(nPEQ::HPASS); }));
            const int slope = hpf->GetFilterCurveTypeSwitchDriver()->GetIntegerValue();
            const int next = slope == nPEQ::HPF_BUTTERWORTH_12_DB ? nPEQ::HPF_BUTTERWORTH_24_DB
                             : slope == nPEQ::HPF_BUTTERWORTH_24_DB ? nPEQ::HPF_BUTTERWORTH_48_DB
                                                                   : nPEQ::HPF_BUTTERWORTH_12_DB;
            EXPECT_TRUE(WaitUntil([&] { return hpfCurveHeight() > graph->height() / 4; }));
            const QPainterPath before = BandCurve("GEQForm", "neqBands", 0);
            ASSERT_TRUE(Touch(Shown("HPF HPASS Button")));
            EXPECT_TRUE(WaitUntil([&] { return hpf->GetFilterCurveTypeSwitchDriver()->GetIntegerValue() == next; }));
            EXPECT_TRUE(WaitUntil([&] { return BandCurve("GEQForm", "neqBands", 0) != before; }))
                << "the slope does not move the curve";
            LibraryOpens("NEQ Library Button", "GEQ Library Close Button");
            continue;
        }
        ASSERT_TRUE(WaitUntil([&] { return Shown("GEQ Faders") != nullptr && Shown("NEQ Graph") == nullptr; }));
        Settle();
        Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("NEQ"), QString::fromLatin1(t.mShot)});
        // Every fader shows its gain in dB, over its band's frequency.
        for (int fader = 1; fader <= cGEQFormBackend::kNumberOfFaders; ++fader)
        {
            QQuickItem* const item = Shown(QStringLiteral("GEQ Fader %1").arg(fader).toLatin1().constData());
            ASSERT_NE(item, nullptr) << fader;
            const QString gain = nPageChecks::TextOf(Named(item, QStringLiteral("gainText")));
            EXPECT_TRUE(decibels.match(gain).hasMatch()) << fader << ": \"" << gain.toStdString() << "\"";
            EXPECT_FALSE(nPageChecks::TextOf(Named(item, QStringLiteral("bandLabel"))).isEmpty()) << fader;
        }
        EXPECT_EQ(nPageChecks::TextOf(Named(Shown("GEQ Fader 16"), QStringLiteral("bandLabel"))), QStringLiteral("1k"));
        ASSERT_NE(Shown("gainUnit"), nullptr);
        EXPECT_EQ(nPageChecks::TextOf(Shown("gainUnit")), QStringLiteral("dB"));
        if (dragged)
        {
            continue;
        }
        dragged = true;
        // Fader 6 dragged from its foot to its top: +12 dB at the engine, in its text and on the curve.
        QQuickItem* const graph = Shown("GEQ Graph");
        ASSERT_NE(graph, nullptr);
        ASSERT_TRUE(Touch(Await(mArea, "GEQ Flat Button")));
        cQtSignalSlotContinuousControllerDriver* const sixth = backend->GetGEQBackend()->faderDrivers()->at(5);
        ASSERT_NE(sixth, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return sixth->GetNetworkValue() == 0x8000 && engineFader.Value() == 0x8000; }));
        // The curve at fader 6's band (100 Hz), in dB, as the graph's back end draws it from the
        // engine's coefficients: a column per pixel from 22.9 Hz to 28 kHz on a logarithmic scale;
        // 0 dB at 24 / 54 of the height, 54 dB over the whole.
        QObject* const curve = graph->property("backend").value<QObject*>();
        ASSERT_NE(curve, nullptr);
        const auto at100Hz = [&] {
            auto* const wrapper = qobject_cast<QPainterPathWrapperBase*>(curve->property("path").value<QObject*>());
            const QPainterPath path = wrapper != nullptr ? wrapper->painterPath() : QPainterPath();
            const double x = (graph->width() - 1) * std::log10(100.0 / 22.9) / std::log10(28000.0 / 22.9);
            for (int i = 1; i < path.elementCount(); ++i)
            {
                const QPainterPath::Element a = path.elementAt(i - 1);
                const QPainterPath::Element b = path.elementAt(i);
                if (a.x <= x && x <= b.x && b.x > a.x)
                {
                    const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
                    return 24.0 - (y - 0.5) * 54.0 / graph->height();
                }
            }
            return -100.0;
        };
        EXPECT_TRUE(WaitUntil([&] { return std::abs(at100Hz()) < 0.5; })) << "the flat curve is at " << at100Hz() << " dB";
        Settle();
        const QImage flat = Picture(graph);
        QQuickItem* const fader = Shown("GEQ Fader 6");
        DragIn(fader, QPointF(0.5, 0.99), QPointF(0.5, 0.01));
        EXPECT_TRUE(WaitUntil([&] { return sixth->GetNetworkValue() == 0x8C00; })) << sixth->GetNetworkValue();
        EXPECT_TRUE(WaitUntil([&] { return engineFader.Value() == 0x8C00; })) << engineFader.Value();
        EXPECT_TRUE(WaitUntil([&] { return nPageChecks::TextOf(Named(fader, QStringLiteral("gainText"))) == "12.0"; }))
            << nPageChecks::TextOf(Named(fader, QStringLiteral("gainText"))).toStdString();
        EXPECT_TRUE(WaitUntil([&] { return at100Hz() > 6.0; })) << "the raised curve is at " << at100Hz() << " dB";
        EXPECT_TRUE(Redrawn(graph, flat)) << "the raised curve is not drawn";
        Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("NEQ"), QStringLiteral("fader-6-up")});
        // "Flat": every fader at 0 dB again, and the curve with them.
        ASSERT_TRUE(Touch(Shown("GEQ Flat Button")));
        EXPECT_TRUE(WaitUntil([&] { return sixth->GetNetworkValue() == 0x8000 && engineFader.Value() == 0x8000; }));
        EXPECT_TRUE(WaitUntil([&] { return nPageChecks::TextOf(Named(fader, QStringLiteral("gainText"))) == "0.0"; }))
            << nPageChecks::TextOf(Named(fader, QStringLiteral("gainText"))).toStdString();
        EXPECT_TRUE(WaitUntil([&] { return std::abs(at100Hz()) < 0.5; })) << "after \"Flat\" the curve is at " << at100Hz();
        // "In" switches the EQ out, and the curve shows it.
        QQuickItem* const in = Shown("GEQ In Button");
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(nPageChecks::TextOf(in), QStringLiteral("In"));
        ASSERT_TRUE(Touch(in));
        EXPECT_TRUE(WaitUntil([&] { return backend->GetInOutSwitchDriver()->GetValue(); }));
        EXPECT_TRUE(WaitUntil([&] { return nPageChecks::TextOf(in) == QLatin1String("Out"); }));
        EXPECT_TRUE(WaitUntil([&] { return curve->property("bypassed").toBool(); })) << "the graph shows it in";
        EXPECT_TRUE(Redrawn(graph, flat)) << "the curve is drawn alike in and out";
        ASSERT_TRUE(Touch(in));
        EXPECT_TRUE(WaitUntil([&] { return !backend->GetInOutSwitchDriver()->GetValue() && nPageChecks::TextOf(in) == "In"; }));
        LibraryOpens("GEQ Library Button", "GEQ Library Close Button");
    }
    Verdicts();
}

// An input's "Filter" page by touch: both filters on one graph with its scales, each filter's in
// button, its frequency in Hz set by its slider, and the high-pass slopes from the list; each
// change moves the curve.
TEST_F(cChannelsTourTest, TheFiltersPageOfAnInputByTouch)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(MainTab("tab0"));
    ASSERT_TRUE(Dialog()->GetSelectedChannel() != nullptr && Dialog()->GetSelectedChannel()->isInput());
    ASSERT_TRUE(ProcessingTab("Filter"));
    cFiltersFormBackend* const backend = Dialog()->GetProcessingFormBackend()->GetFiltersFormBackend();
    ASSERT_NE(backend, nullptr);
    QQuickItem* const graph = Await(mArea, "Filters Form Graph");
    ASSERT_NE(graph, nullptr);
    Settle();
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Filter"), QStringLiteral("as-found")});
    // The graph's scales: frequencies with their unit, and gains.
    std::vector<QQuickItem*> labels;
    nEditorWindowItems::Collect(
        graph, [](QQuickItem* item) { return item->objectName().endsWith(QLatin1String("Scale Label")) && nPageChecks::Shown(item); },
        labels);
    QStringList texts;
    for (QQuickItem* label : labels)
    {
        texts << nPageChecks::TextOf(label);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("1k"))) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("10k Hz"))) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("-10"))) << texts.join(' ').toStdString();

    // Both filters in.
    for (const auto& in : {std::make_pair("HPF In Button", backend->GetHPFBypassDriver()),
                           std::make_pair("LPF In Button", backend->GetLPFBypassDriver())})
    {
        QQuickItem* const button = Shown(in.first);
        ASSERT_NE(button, nullptr) << in.first;
        if (in.second->GetValue())
        {
            ASSERT_TRUE(Touch(button));
        }
        EXPECT_TRUE(WaitUntil([&] { return !in.second->GetValue() && nPageChecks::TextOf(button) == "In"; })) << in.first;
    }
    const QRegularExpression hertz(QStringLiteral("^\\d+(\\.\\d+)? k?Hz$"));
    const struct
    {
        const char* mControl;
        cQtSignalSlotContinuousControllerDriver* mDriver;
        // Where the slider is pressed and let go, as shares of its width.
        double mFrom;
        double mTo;
        // The filter's band on the graph.
        int mBand;
    } kFrequencies[] = {{"HPF Frequency", backend->GetHPFFreqDriver(), 0.1, 0.6, 0},
                        {"LPF Frequency", backend->GetLPFFreqDriver(), 0.9, 0.4, 1}};
    for (const auto& f : kFrequencies)
    {
        SCOPED_TRACE(f.mControl);
        QQuickItem* const control = Shown(f.mControl);
        ASSERT_NE(control, nullptr);
        QQuickItem* const slider = Named(control, QStringLiteral("Frequency Slider"));
        QQuickItem* const value = Named(control, QString::fromLatin1(f.mControl) + QStringLiteral(" Value"));
        ASSERT_NE(slider, nullptr);
        ASSERT_NE(value, nullptr);
        const int word = f.mDriver->GetNetworkValue();
        const QString text = nPageChecks::TextOf(value);
        const QPainterPath before = BandCurve("FiltersForm", "filterBands", f.mBand);
        DragIn(slider, QPointF(f.mFrom, 0.5), QPointF(f.mTo, 0.5));
        EXPECT_TRUE(WaitUntil([&] { return f.mDriver->GetNetworkValue() != word; })) << "the slider sets nothing";
        EXPECT_TRUE(WaitUntil([&] { return nPageChecks::TextOf(value) != text; }));
        EXPECT_TRUE(hertz.match(nPageChecks::TextOf(value)).hasMatch()) << nPageChecks::TextOf(value).toStdString();
        EXPECT_TRUE(WaitUntil([&] { return BandCurve("FiltersForm", "filterBands", f.mBand) != before; }))
            << "the frequency does not move the curve";
    }
    // The high-pass slopes: the list's four, each chosen by touch, each its own curve.
    QQuickItem* const slopes = Shown("Filters Form HPF Slope Selection");
    ASSERT_NE(slopes, nullptr);
    const struct
    {
        const char* mText;
        int mValue;
    } kSlopes[] = {{"24dB Butterworth", nPEQ::HPF_BUTTERWORTH_24_DB},
                   {"18dB Bessel", nPEQ::HPF_BESSEL_18_DB},
                   {"18dB Butterworth", nPEQ::HPF_BUTTERWORTH_18_DB},
                   {"12dB Butterworth", nPEQ::HPF_BUTTERWORTH_12_DB}};
    EXPECT_EQ(backend->GetHPFTypeDriver()->GetCount(), 4);
    for (const auto& slope : kSlopes)
    {
        SCOPED_TRACE(slope.mText);
        const QPainterPath before = BandCurve("FiltersForm", "filterBands", 0);
        ASSERT_TRUE(ChooseInComboBox(slopes, QString::fromLatin1(slope.mText)));
        EXPECT_TRUE(WaitUntil([&] { return backend->GetHPFTypeDriver()->GetValue() == slope.mValue; }));
        EXPECT_EQ(slopes->property("displayText").toString(), QString::fromLatin1(slope.mText));
        EXPECT_TRUE(WaitUntil([&] { return BandCurve("FiltersForm", "filterBands", 0) != before; }))
            << "the slope does not move the curve";
    }
    // Out, each filter's curve goes grey.
    const struct
    {
        const char* mButton;
        cQtBooleanSwitchDriver* mDriver;
        int mBand;
    } kOuts[] = {{"HPF In Button", backend->GetHPFBypassDriver(), 0}, {"LPF In Button", backend->GetLPFBypassDriver(), 1}};
    for (const auto& out : kOuts)
    {
        SCOPED_TRACE(out.mButton);
        QObject* const band = GraphBand("FiltersForm", "filterBands", out.mBand);
        ASSERT_NE(band, nullptr);
        EXPECT_FALSE(band->property("bypassed").toBool());
        const QImage before = Picture(graph);
        ASSERT_TRUE(Touch(Shown(out.mButton)));
        EXPECT_TRUE(WaitUntil([&] { return out.mDriver->GetValue() && nPageChecks::TextOf(Shown(out.mButton)) == "Out"; }));
        EXPECT_TRUE(WaitUntil([&] { return band->property("bypassed").toBool(); })) << "the graph shows it in";
        EXPECT_TRUE(Redrawn(graph, before)) << "the curve is drawn alike in and out";
    }
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Filter"), QStringLiteral("both-out")});
    Verdicts();
}

// The "Delay" page by touch: the selected input's cell, amid its family's grid, shows its delay
// in ms; its slider sets the engine's delay and the text follows; its button switches it out. A
// group selected shows the mix families' tabs, each touched to its grid.
TEST_F(cChannelsTourTest, TheDelayPageByTouch)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(MainTab("tab0"));
    cChannel* const input = Dialog()->GetSelectedChannel();
    ASSERT_TRUE(input != nullptr && input->isInput());
    ASSERT_TRUE(ProcessingTab("Delay"));
    cDelayFormBackend* const backend = Dialog()->GetProcessingFormBackend()->GetDelayFormBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return backend->GetInputDelayFormBackend()->GetChannel() == input; }));
    // The selected channel's cell.
    QQuickItem* cell = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<QQuickItem*> cells;
        nEditorWindowItems::Collect(
            mArea, [&](QQuickItem* item) {
                return item->objectName().startsWith(QLatin1String("Delay Cell ")) && item->property("selected").toBool();
            },
            cells);
        cell = cells.empty() ? nullptr : cells.front();
        return cell != nullptr;
    })) << "no cell shows the selected input";
    Settle();
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Delay"), QStringLiteral("input")});
    EXPECT_TRUE(nPageChecks::SceneRect(Shown("DelayChannelGrid")).contains(nPageChecks::SceneRect(cell)))
        << "the selected cell is not scrolled into view";
    EXPECT_EQ(nPageChecks::TextOf(Named(cell, QStringLiteral("Delay Short Name"))), input->ShortName());
    cChannelDelayBackend* delay = nullptr;
    for (cChannelDelayBackend* each : backend->GetInputDelayFormBackend()->GetChannelDelayObjects()->toList())
    {
        if (each->GetChannel() == input)
        {
            delay = each;
        }
    }
    ASSERT_NE(delay, nullptr);
    QQuickItem* const value = Named(cell, QStringLiteral("Delay Value"));
    ASSERT_NE(value, nullptr);
    const QRegularExpression milliseconds(QStringLiteral("^\\d+\\.\\d\\d ms$"));
    EXPECT_TRUE(WaitUntil([&] { return milliseconds.match(nPageChecks::TextOf(value)).hasMatch(); }))
        << nPageChecks::TextOf(value).toStdString();
    char intermediate[96];
    std::snprintf(intermediate, sizeof(intermediate), "%sDelay, Input Channel %02d - Intermediate",
                  nDiscoveryPrefixes::StageBox().c_str(), int(input->GetIndex()) + 1);
    cEngineWatch engineDelay(intermediate, cChannelDelayBackend::kLengthParameter, 0xFFFF);
    ASSERT_TRUE(WaitUntil([&] { return engineDelay.Value() == delay->GetDelayDriver()->GetNetworkValue(); }));
    const QString before = nPageChecks::TextOf(value);
    QQuickItem* const slider = Named(cell, QStringLiteral("Delay Slider"));
    ASSERT_NE(slider, nullptr);
    DragIn(slider, QPointF(0.02, 0.5), QPointF(0.5, 0.5));
    EXPECT_TRUE(WaitUntil([&] { return delay->GetDelayDriver()->GetNetworkValue() > 0; })) << "the slider sets nothing";
    EXPECT_TRUE(WaitUntil([&] { return engineDelay.Value() == delay->GetDelayDriver()->GetNetworkValue(); }))
        << "the engine's delay " << engineDelay.Value() << ", the page's " << delay->GetDelayDriver()->GetNetworkValue();
    // The text is the delay in ms: samples at 96 kHz.
    const double ms = delay->GetDelayDriver()->GetNetworkValue() / 96.0;
    EXPECT_TRUE(WaitUntil([&] { return nPageChecks::TextOf(value) != before; }));
    const QString shown = nPageChecks::TextOf(value);
    EXPECT_TRUE(milliseconds.match(shown).hasMatch()) << shown.toStdString();
    EXPECT_NEAR(shown.split(' ').front().toDouble(), ms, 0.01) << shown.toStdString();
    QQuickItem* const in = Named(cell, QStringLiteral("Delay In Button"));
    ASSERT_NE(in, nullptr);
    const bool out = delay->GetInOutSwitchDriver()->GetValue();
    ASSERT_TRUE(Touch(in));
    EXPECT_TRUE(WaitUntil([&] {
        return delay->GetInOutSwitchDriver()->GetValue() != out && nPageChecks::TextOf(in) == (out ? "In" : "Out");
    }));
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Delay"), QStringLiteral("input-set")});

    // A group: the mix families' tabs, each touched to its family's grid.
    Select(Channel(MONO_GROUP_CHANNEL, 0));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ProcessingTab("Delay"));
    ASSERT_TRUE(WaitUntil([&] { return Shown("Delay Family Tabs") != nullptr; }));
    EXPECT_EQ(nPageChecks::TextOf(Shown("Delay Options Button")), QStringLiteral("Mix Delay Options"));
    const struct
    {
        int mTab;
        const char* mShot;
    } kFamilies[] = {{cDelayFormBackend::Aux, "aux"}, {cDelayFormBackend::Main, "main"},
                     {cDelayFormBackend::Matrix, "matrix"}, {cDelayFormBackend::Group, "group"}};
    for (const auto& family : kFamilies)
    {
        SCOPED_TRACE(family.mShot);
        QQuickItem* const tab = Shown(QStringLiteral("delayTab%1").arg(family.mTab).toLatin1().constData());
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(Touch(tab));
        EXPECT_TRUE(WaitUntil([&] {
            return backend->GetTabs()->currentTab() != nullptr && backend->GetTabs()->currentTab()->tabId() == family.mTab;
        }));
        // A cell for every left leg of the family, none of another's.
        const int cells = backend->GetFamily(family.mTab)->GetChannelDelayObjects()->count();
        EXPECT_TRUE(WaitUntil([&] {
            std::vector<QQuickItem*> shown;
            nEditorWindowItems::Collect(
                mArea, [](QQuickItem* item) { return item->objectName().startsWith(QLatin1String("Delay Cell ")); }, shown);
            return int(shown.size()) == cells;
        })) << cells << " cells wanted";
        Settle();
        Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Delay"), QString::fromLatin1(family.mShot)});
    }
    Verdicts();
}
} // namespace
