// The preamp page of an offline run in a real X server, reached as a user reaches it (the
// Processing tab, then "Preamp") and judged as the page tour judges its pages: every control shows
// its value in its units and its name whole; a drag on the gain, a press on a switch, a valve
// model's type, a new source and the options pop-up's choices reach the engine's objects, and
// values the engine changes come back to the page. With OSTRAND_PAGE_SHOTS=<folder> each state of the page is saved there.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/MeterNode.h"
#include "StageBox/Core/DigitalAttenuator.h"
#include "StageBox/Core/PreAmpOptionManager.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/PageChecks.h"
#include "tests/Editor/PageTour.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;

// The engine's preamp of a socket: its gain.
constexpr UWORD kSocketPreampGain = 0x1001;
// The engine's preamp model of an input, behind the channel selector: harmonic gain and tube type.
constexpr UWORD kModelHarmonicGain = 0x1003;
constexpr UWORD kModelTubeType = 0x1009;
// The channel selector's 48 V of the selected channel.
constexpr UWORD kSelector48V = 0x100A;

// How many inputs the engine's preamp option manager holds trim on surface for, of all 96; -1 without it.
int TrimOnSurfaceCount()
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const options = dynamic_cast<cPreAmpOptionManager*>(
        nVXBoxTest::FindLocal(cUIManagerHolder::GetStageBoxPrefix() + cPreAmpOptionManager::kName));
    if (options == nullptr)
    {
        return -1;
    }
    int count = 0;
    for (UBYTE input = 0; input < cPreAmpOptionManager::kNumberOfInputs; ++input)
    {
        count += options->GetInputPreAmpTrimOnSurface(input) ? 1 : 0;
    }
    return count;
}

// The inputs (from 0) whose digital attenuator on the engine tracks the preamp's gain.
std::vector<int> GainTrackingInputs()
{
    cSyscallMessagesPollLocker pollLock;
    std::vector<int> tracking;
    for (int input = 0; input < 96; ++input)
    {
        char name[80];
        std::snprintf(name, sizeof(name), "%sDigital Attenuator Input Channel %02d",
                      cUIManagerHolder::GetStageBoxPrefix().c_str(), input + 1);
        const auto* const attenuator = dynamic_cast<cDigitalAttenuator*>(nVXBoxTest::FindLocal(name));
        if (attenuator != nullptr && attenuator->IsGainTracking())
        {
            tracking.push_back(input);
        }
    }
    return tracking;
}

class cPreampPageTest : public nPageTour::cPageTour
{
protected:
    // The editor offline on the left screen, Processing pressed, then "Preamp": the page made.
    void OpenPreampPage()
    {
        RunOfflineToProcessing();
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* tab = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            for (const QPointer<QQuickItem>& button : TabButtons(mArea))
            {
                if (TabName(button.data()) == QLatin1String("Preamp"))
                {
                    tab = button.data();
                }
            }
            return tab != nullptr;
        })) << "no \"Preamp\" tab";
        ASSERT_TRUE(Touch(tab));
        Chosen(tab, kTabChosenMilliseconds);
        mPage = Await(mArea, "preampForm");
        ASSERT_NE(mPage, nullptr);
        mBackend = Dialog()->GetProcessingFormBackend()->GetPreampFormBackend();
        ASSERT_NE(mBackend, nullptr);
        mChannel = Dialog()->GetSelectedChannel();
        ASSERT_NE(mChannel, nullptr);
        ASSERT_TRUE(mChannel->isInput());
        ASSERT_TRUE(WaitUntil([&] { return mBackend->GetChannel() == mChannel; }));
        Settle();
    }

    // The text a value control shows, by the control's object name.
    QString ValueText(const char* control)
    {
        QQuickItem* const item = Named(mPage, QString::fromLatin1(control));
        return item != nullptr ? item->property("valueText").toString() : QStringLiteral("<no %1>").arg(control);
    }

    // The pop-ups open in the window.
    size_t OpenPopups()
    {
        size_t open = 0;
        for (QObject* object : Window().rootObject()->findChildren<QObject*>())
        {
            open += object->inherits("QQuickPopup") && object->property("opened").toBool() ? 1 : 0;
        }
        return open;
    }
    // The entry of that row chosen in a combo box as a finger does: the box pressed, then the entry
    // in the list it opens.
    ::testing::AssertionResult ChooseInComboBox(QQuickItem* box, int row)
    {
        const size_t before = OpenPopups();
        const ::testing::AssertionResult touched = Touch(box);
        if (!touched)
        {
            return touched;
        }
        if (!WaitUntil([&] { return OpenPopups() > before; }))
        {
            return ::testing::AssertionFailure() << "the combo box opens no list";
        }
        Settle();
        QQuickItem* const entry = nEditorWindowItems::ComboBoxEntry(box, row);
        if (entry == nullptr)
        {
            QString text;
            QMetaObject::invokeMethod(box, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, row));
            return ::testing::AssertionFailure() << "the list shows no \"" << text.toStdString() << "\"";
        }
        Settle();
        const QPoint centre = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint();
        QTest::mouseMove(&Window(), centre);
        QCoreApplication::processEvents();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        if (!WaitUntil([&] { return OpenPopups() == before; }))
        {
            return ::testing::AssertionFailure() << "the list stays open after a choice";
        }
        Settle();
        return ::testing::AssertionSuccess();
    }

    // The options pop-up's own item, which its content hangs below, and its item of that name.
    QQuickItem* OptionsItem()
    {
        QObject* const popup = Window().rootObject()->findChild<QObject*>(QStringLiteral("preampOptionsPopup"));
        auto* const content = popup != nullptr ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        return content != nullptr ? content->parentItem() : nullptr;
    }
    QQuickItem* InOptions(const char* name) { return Named(OptionsItem(), QString::fromLatin1(name)); }
    // An option pressed and its question answered: the question names the option.
    ::testing::AssertionResult Answered(const char* option, const QString& asked, const char* answer)
    {
        QObject* const question = Window().rootObject()->findChild<QObject*>(QStringLiteral("preampOptionsQuestion"));
        if (question == nullptr)
        {
            return ::testing::AssertionFailure() << "no question";
        }
        ::testing::AssertionResult pressed = TouchInPopup(Await(OptionsItem(), option));
        if (!pressed)
        {
            return pressed << " (" << option << ")";
        }
        if (!WaitUntil([&] { return question->property("opened").toBool(); }))
        {
            return ::testing::AssertionFailure() << option << " asks nothing";
        }
        auto* const box = question->property("contentItem").value<QQuickItem*>()->parentItem();
        const QString text = Named(box, QStringLiteral("preampOptionsQuestionText"))->property("text").toString();
        if (text != asked + QStringLiteral("\nContinue?"))
        {
            return ::testing::AssertionFailure() << "the question reads \"" << text.toStdString() << "\"";
        }
        Settle();
        pressed = TouchInPopup(Await(box, answer));
        if (pressed && !WaitUntil([&] { return !question->property("opened").toBool(); }))
        {
            return ::testing::AssertionFailure() << "the question stays open";
        }
        return pressed;
    }

    std::string ModelName() const
    {
        char name[80];
        std::snprintf(name, sizeof(name), "%sPreamp Model Input Channel %02d - Intermediate",
                      cUIManagerHolder::GetStageBoxPrefix().c_str(), int(mChannel->GetChannelNumber()) + 1);
        return name;
    }
    std::string SelectorName() const
    {
        return cUIManagerHolder::GetStageBoxPrefix() + mBackend->GetChannelSelectorName().Text();
    }

    QQuickItem* mPage = nullptr;
    cPreampFormBackend* mBackend = nullptr;
    cChannel* mChannel = nullptr;
};

const QRegularExpression kDecibels(QStringLiteral("^-?\\d+\\.\\d dB$"));

// Every control of the page in its units with its name whole; the gain turned by a drag reaches the
// socket's preamp, and a gain the engine sets comes back to the page's text; a switch pressed
// reaches the channel selector.
TEST_F(cPreampPageTest, ThePreampControlsShowTheirValuesAndReachTheEngine)
{
    OpenPreampPage();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(mBackend->GetPadDriver()->GetValue()) << "the pad of a new show is out";
    EXPECT_TRUE(WaitUntil([&] { return kDecibels.match(ValueText("Preamp Gain")).hasMatch(); }))
        << "the gain reads \"" << ValueText("Preamp Gain").toStdString() << "\"";
    EXPECT_TRUE(kDecibels.match(ValueText("Preamp Trim")).hasMatch())
        << "the trim reads \"" << ValueText("Preamp Trim").toStdString() << "\"";
    const struct
    {
        const char* mName;
        const char* mText;
    } names[] = {{"padSwitch", "Pad"},
                 {"phantomSwitch", "48V"},
                 {"srcBypassSwitch", "SRC Bypass"},
                 {"gainCompensationSwitch", "Gain Compensation"},
                 {"sceneSafeSwitch", "Safe"},
                 {"preampOnSurfaceSwitch", "Preamp On Surface"},
                 {"virtualSoundCheckSwitch", "Virtual SoundCheck"},
                 {"polaritySwitch", "Polarity"},
                 {"preampModelInSwitch", "Model In"},
                 {"preampModelMode Off", "Off"},
                 {"preampModelMode Dual Stage", "Dual Stage"},
                 {"preampModelMode Tube Stage", "Tube Stage"},
                 {"sourceApply", "Apply"},
                 {"sourceCancel", "Cancel"},
                 {"preampOptionsButton", "Preamp Options"}};
    for (const auto& entry : names)
    {
        QQuickItem* const control = Named(mPage, QString::fromLatin1(entry.mName));
        ASSERT_NE(control, nullptr) << entry.mName;
        EXPECT_TRUE(nEditorWindowItems::NameIsWhole(control, QLatin1String(entry.mText)));
    }
    EXPECT_EQ(Named(mPage, QStringLiteral("valvePanel"))->property("item").value<QObject*>(), nullptr)
        << "a valve panel while the model is off";
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Preamp"), QStringLiteral("controls")});

    // The engine's preamp of the channel's socket, watched by a driver of the test's own.
    const cAudioSendPoint* const point = mChannel->GetInputSource();
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->GetParentType(), AUDIO_POINT_PARENT_SOCKET);
    auto* const socket = dynamic_cast<cSocket*>(point->GetParent());
    ASSERT_NE(socket, nullptr);
    cQtSignalSlotContinuousControllerDriver* const gain = mBackend->GetGainDriver();
    cQtSignalSlotContinuousControllerDriver preamp("Watcher Preamp Page Gain", UWORD(gain->GetMinimumValue()),
                                                   UWORD(gain->GetMaximumValue()), false, 1, nullptr);
    preamp.Link(socket->GetPreampName(), kSocketPreampGain, 0, true);
    ASSERT_TRUE(BuilderSettled());
    const int before = gain->GetNetworkValue();
    ASSERT_TRUE(WaitUntil([&] { return preamp.GetNetworkValue() == before; }));
    const QString textBefore = ValueText("Preamp Gain");

    // A drag along the slider from its handle, to the right.
    QQuickItem* const slider = Named(mPage, QStringLiteral("Gain Slider"));
    ASSERT_NE(slider, nullptr);
    QQuickItem* const handle = slider->property("handle").value<QQuickItem*>();
    ASSERT_NE(handle, nullptr);
    const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    const int room = int(slider->mapToScene(QPointF(slider->width(), 0)).x()) - from.x() - 4;
    ASSERT_GT(room, 20) << "room to turn up";
    Drag(from, from + QPoint(room / 2, 0), 8);
    EXPECT_TRUE(WaitUntil([&] { return gain->GetNetworkValue() > before; })) << "the drag turned nothing up";
    EXPECT_TRUE(WaitUntil([&] { return preamp.GetNetworkValue() == gain->GetNetworkValue(); }))
        << "the engine's preamp " << preamp.GetNetworkValue() << ", the page's " << gain->GetNetworkValue();
    EXPECT_TRUE(WaitUntil([&] {
        const QString now = ValueText("Preamp Gain");
        return now != textBefore && kDecibels.match(now).hasMatch();
    })) << "the gain reads \"" << ValueText("Preamp Gain").toStdString() << "\" after the drag";

    // The engine sets +32 dB: the page's driver, slider and text follow.
    constexpr UWORD kPlus32 = 0xA000;
    preamp.setNetworkValue(kPlus32);
    EXPECT_TRUE(WaitUntil([&] { return gain->GetNetworkValue() == kPlus32; }));
    EXPECT_TRUE(WaitUntil([&] { return ValueText("Preamp Gain") == QLatin1String("32.0 dB"); }))
        << "the gain reads \"" << ValueText("Preamp Gain").toStdString() << "\"";
    EXPECT_EQ(Named(mPage, QStringLiteral("Preamp Gain Value"))->property("text").toString(), QStringLiteral("32.0 dB"));
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), double(kPlus32));
    preamp.Link(socket->GetPreampName(), kSocketPreampGain, 1, true);

    // 48 V pressed: the channel selector of the screen hears it.
    cQtBooleanSwitchDriver phantom(nullptr, "Watcher Preamp Page 48V", 1, true);
    phantom.Link(SelectorName().c_str(), kSelector48V, 0, 1, true);
    ASSERT_TRUE(BuilderSettled());
    const bool phantomBefore = mBackend->GetPhantom48VDriver()->GetValue();
    ASSERT_TRUE(WaitUntil([&] { return phantom.GetValue() == phantomBefore; }));
    ASSERT_TRUE(Touch(Named(mPage, QStringLiteral("phantomSwitch"))));
    EXPECT_TRUE(WaitUntil([&] { return phantom.GetValue() != phantomBefore; })) << "48V reached no engine";
    EXPECT_TRUE(Named(mPage, QStringLiteral("phantomSwitch"))->property("checked").toBool() != phantomBefore);
    // Back from the engine's side.
    phantom.setValue(phantomBefore);
    EXPECT_TRUE(WaitUntil([&] {
        return Named(mPage, QStringLiteral("phantomSwitch"))->property("checked").toBool() == phantomBefore;
    })) << "the switch does not follow the engine";
    phantom.Link(SelectorName().c_str(), kSelector48V, 1, 0, true);
    BuilderSettled();
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Preamp"), QStringLiteral("gain-turned")});
    Verdicts();
}

// The model's mode chosen by its buttons shows each valve panel with its values in their units; a
// tube type pressed reaches the input's preamp model, and values the model takes come back.
TEST_F(cPreampPageTest, TheValveModelsPanelsShowTheirValuesAndReachTheModel)
{
    OpenPreampPage();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Touch(Named(mPage, QStringLiteral("preampModelMode Dual Stage"))));
    QQuickItem* const dual = Await(mPage, "dualStageValve");
    ASSERT_NE(dual, nullptr) << "\"Dual Stage\" shows no dual-stage panel";
    Settle();
    EXPECT_TRUE(Named(mPage, QStringLiteral("preampModelMode Dual Stage"))->property("checked").toBool());
    for (const char* control : {"Harmonic Gain", "Grid Resonance", "Out Trim"})
    {
        EXPECT_TRUE(kDecibels.match(ValueText(control)).hasMatch())
            << control << " reads \"" << ValueText(control).toStdString() << "\"";
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([1-9]|1\\d|2[0-3])$")).match(ValueText("Stage 2 Bias")).hasMatch())
        << "the bias reads \"" << ValueText("Stage 2 Bias").toStdString() << "\"";
    for (const char* name : {"stage1Type Type 1", "stage1Type Type 2", "stage2Type Type 1", "stage2Type Type 2",
                             "stage2Type Type 3", "hiDrive"})
    {
        QQuickItem* const control = Named(dual, QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(nEditorWindowItems::NameIsWhole(control, control->property("text").toString())) << name;
    }
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Preamp"), QStringLiteral("dual-stage")});

    // The model sets a harmonic gain of +3 dB: the panel's text follows.
    cQtSignalSlotContinuousControllerDriver harmonic("Watcher Preamp Page Harmonic", 0x7700, 0x8900, false, 1, nullptr);
    harmonic.Link(ModelName().c_str(), kModelHarmonicGain, 0, true);
    ASSERT_TRUE(BuilderSettled());
    harmonic.setNetworkValue(0x8300);
    EXPECT_TRUE(WaitUntil([&] { return ValueText("Harmonic Gain") == QLatin1String("3.0 dB"); }))
        << "the harmonics read \"" << ValueText("Harmonic Gain").toStdString() << "\"";
    harmonic.Link(ModelName().c_str(), kModelHarmonicGain, 1, true);

    ASSERT_TRUE(Touch(Named(mPage, QStringLiteral("preampModelMode Tube Stage"))));
    QQuickItem* const tube = Await(mPage, "tubeStageValve");
    ASSERT_NE(tube, nullptr) << "\"Tube Stage\" shows no tube-stage panel";
    Settle();
    EXPECT_EQ(Named(mPage, QStringLiteral("dualStageValve")), nullptr);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,3}%$")).match(ValueText("Tube Drive")).hasMatch())
        << "the drive reads \"" << ValueText("Tube Drive").toStdString() << "\"";
    EXPECT_TRUE(kDecibels.match(ValueText("Tube Level")).hasMatch())
        << "the level reads \"" << ValueText("Tube Level").toStdString() << "\"";

    // "Case 3" pressed: the model's type is case 3; the model's case 5 comes back as the chosen button.
    cQtSignalSlotContinuousControllerDriver type("Watcher Preamp Page Tube Type", 0x8000, 0x8050, false, 1, nullptr);
    type.Link(ModelName().c_str(), kModelTubeType, 0, true);
    ASSERT_TRUE(BuilderSettled());
    ASSERT_TRUE(Touch(Named(tube, QStringLiteral("tubeType Case 3"))));
    EXPECT_TRUE(WaitUntil([&] { return type.GetNetworkValue() == 0x8020; }))
        << "the model's type is " << type.GetNetworkValue();
    EXPECT_TRUE(WaitUntil([&] { return Named(tube, QStringLiteral("tubeType Case 3"))->property("checked").toBool(); }));
    type.setNetworkValue(0x8040);
    EXPECT_TRUE(WaitUntil([&] { return Named(tube, QStringLiteral("tubeType Case 5"))->property("checked").toBool(); }))
        << "the page does not follow the model's type";
    EXPECT_FALSE(Named(tube, QStringLiteral("tubeType Case 3"))->property("checked").toBool());
    type.Link(ModelName().c_str(), kModelTubeType, 1, true);
    BuilderSettled();
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Preamp"), QStringLiteral("tube-stage")});

    ASSERT_TRUE(Touch(Named(mPage, QStringLiteral("preampModelMode Off"))));
    EXPECT_TRUE(WaitUntil([&] { return Named(mPage, QStringLiteral("tubeStageValve")) == nullptr; }));
    Verdicts();
}

// In each mode of the preamp model, every panel of the page holds its own controls and meters
// and lies clear of the others, and everything lies inside the page: a meter sized past its panel
// was drawn over the valve panel below it.
TEST_F(cPreampPageTest, EachPanelHoldsItsMetersAndControlsInEveryModelMode)
{
    OpenPreampPage();
    ASSERT_FALSE(HasFatalFailure());
    const auto isPanel = [](QQuickItem* item) {
        static const QStringList panels{QStringLiteral("sourceSelectPanel"), QStringLiteral("stereoImagePanel"),
                                        QStringLiteral("preampPanel"),       QStringLiteral("trimPanel"),
                                        QStringLiteral("rfInfoPanel"),       QStringLiteral("preampModelPanel"),
                                        QStringLiteral("dualStageValve"),    QStringLiteral("tubeStageValve")};
        return panels.contains(item->objectName());
    };
    const struct
    {
        const char* mButton;
        const char* mValve;
        const char* mShot;
    } modes[] = {{"preampModelMode Tube Stage", "tubeStageValve", "panels-tube-stage"},
                 {"preampModelMode Dual Stage", "dualStageValve", "panels-dual-stage"},
                 {"preampModelMode Off", nullptr, "panels-off"}};
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(mode.mButton);
        ASSERT_TRUE(Touch(Named(mPage, QString::fromLatin1(mode.mButton))));
        if (mode.mValve != nullptr)
        {
            ASSERT_NE(Await(mPage, mode.mValve), nullptr);
        }
        else
        {
            ASSERT_TRUE(WaitUntil([&] {
                return Named(mPage, QStringLiteral("valvePanel"))->property("item").value<QObject*>() == nullptr;
            }));
        }
        Settle();
        for (const char* meter : {"Trim Meter Left", "Trim Meter Right"})
        {
            QQuickItem* const item = Named(mPage, QString::fromLatin1(meter));
            ASSERT_NE(item, nullptr) << meter;
            EXPECT_TRUE(nPageChecks::Shown(item)) << meter;
        }
        QStringList faults;
        nPageChecks::CheckPanels(mPage, isPanel, faults);
        nPageChecks::CheckContent(mPage, nPageChecks::SceneRect(mPage), faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Preamp"), QString::fromLatin1(mode.mShot)});
    }
    Verdicts();
}

// The interface's first frame draws the warm-up's examples of every kind of meter and picture once,
// and the warm-up then goes; the first page with meters, made after it, draws its own meters.
TEST_F(cPreampPageTest, TheDrawingWarmUpGoesAfterTheFirstFrameAndThePagesMetersStillDraw)
{
    OpenPreampPage();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* const warmUp = Named(Item(Window(), "surfaceInterface"), QStringLiteral("drawingWarmUp"));
    ASSERT_NE(warmUp, nullptr);
    EXPECT_TRUE(warmUp->property("warmed").toBool());
    EXPECT_FALSE(warmUp->property("active").toBool());
    EXPECT_EQ(warmUp->property("item").value<QObject*>(), nullptr);
    EXPECT_EQ(Named(Item(Window(), "surfaceInterface"), QStringLiteral("drawingWarmUpItem")), nullptr);
    for (const char* meter : {"Trim Meter Left", "Trim Meter Right"})
    {
        QQuickItem* const item = Named(mPage, QString::fromLatin1(meter));
        ASSERT_NE(item, nullptr) << meter;
        EXPECT_TRUE(nPageChecks::Shown(item)) << meter;
    }
    // The meters' pictures are the page's own: the warm-up's went with it.
    EXPECT_GT(MeterNode::KnownTexturePairs(Window().quickWindow()), 0);
    QStringList faults;
    nPageChecks::CheckContent(mPage, nPageChecks::SceneRect(mPage), faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Preamp"), QStringLiteral("after-warm-up")});
    Verdicts();
}

// The options pop-up opened by "Preamp Options": "Disable Preamp on Surface" and "Enable Preamp on
// Surface", each after its question, put every input's gain on the surface to the trim or back to
// the preamp on the engine, and the page's "Preamp On Surface" follows (off while the trim is on the
// surface), as its own touch sets the input's; "No" changes nothing. Gain tracking
// over a range of the visible inputs, chosen in the start and end lists, switches the engine's
// attenuators of that range on and off again and no others.
TEST_F(cPreampPageTest, ThePreampOptionsSetEveryInputsSurfaceGainAndARangesGainTracking)
{
    OpenPreampPage();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(TrimOnSurfaceCount(), 0) << "a new show's inputs keep their preamps on the surface";
    ASSERT_TRUE(GainTrackingInputs().empty());
    // The page makes its pop-ups at their first opening, not with the page.
    EXPECT_EQ(Window().rootObject()->findChild<QObject*>(QStringLiteral("preampOptionsPopup")), nullptr);
    for (QObject* const library : Window().rootObject()->findChildren<QObject*>(QStringLiteral("LibraryPopup")))
    {
        EXPECT_NE(library->property("namePrefix").toString(), QStringLiteral("Preamp Model Library"));
    }
    ASSERT_TRUE(Touch(Named(mPage, QStringLiteral("preampOptionsButton"))));
    QObject* const popup = Window().rootObject()->findChild<QObject*>(QStringLiteral("preampOptionsPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return popup->property("opened").toBool(); }));
    Settle();
    const struct
    {
        const char* mName;
        const char* mText;
    } options[] = {{"enablePreampOnSurface", "Enable Preamp on Surface"},
                   {"disablePreampOnSurface", "Disable Preamp on Surface"},
                   {"gainTrackingOn", "On"},
                   {"gainTrackingOff", "Off"}};
    for (const auto& option : options)
    {
        QQuickItem* const button = InOptions(option.mName);
        ASSERT_NE(button, nullptr) << option.mName;
        EXPECT_TRUE(nEditorWindowItems::NameIsWhole(button, QString::fromLatin1(option.mText))) << option.mName;
    }
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Preamp"), QStringLiteral("options")}, OptionsItem());

    // The page's switch shows the preamp on the surface: the engine's trim-on-surface flag clear.
    QQuickItem* const onSurface = Named(mPage, QStringLiteral("preampOnSurfaceSwitch"));
    ASSERT_NE(onSurface, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return onSurface->property("checked").toBool(); }));
    ASSERT_TRUE(Answered("disablePreampOnSurface", QStringLiteral("Disable Preamp on Surface"), "preampOptionsNo"));
    EXPECT_EQ(TrimOnSurfaceCount(), 0) << "\"No\" disabled";
    ASSERT_TRUE(Answered("disablePreampOnSurface", QStringLiteral("Disable Preamp on Surface"), "preampOptionsYes"));
    EXPECT_TRUE(WaitUntil([&] { return TrimOnSurfaceCount() == 96; })) << TrimOnSurfaceCount() << " inputs on the trim";
    EXPECT_TRUE(WaitUntil([&] { return !onSurface->property("checked").toBool(); }))
        << "the page's switch does not follow the engine";
    ASSERT_TRUE(Answered("enablePreampOnSurface", QStringLiteral("Enable Preamp on Surface"), "preampOptionsYes"));
    EXPECT_TRUE(WaitUntil([&] { return TrimOnSurfaceCount() == 0; })) << TrimOnSurfaceCount() << " inputs on the trim";
    EXPECT_TRUE(WaitUntil([&] { return onSurface->property("checked").toBool(); }));

    // The range's ends chosen from the visible inputs: the third to the fifth.
    auto* const inputs = cUIManagerHolder::Instance()->GetChannelManager()->visibleInputChannels();
    ASSERT_GT(inputs->count(), 6);
    QQuickItem* const start = InOptions("gainTrackingStart");
    QQuickItem* const end = InOptions("gainTrackingEnd");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->property("count").toInt(), inputs->count());
    EXPECT_EQ(end->property("currentIndex").toInt(), inputs->count() - 1) << "the range ends at the last input";
    ASSERT_TRUE(ChooseInComboBox(start, 2));
    ASSERT_TRUE(ChooseInComboBox(end, 4));
    EXPECT_EQ(start->property("displayText").toString(), qobject_cast<cChannel*>(inputs->get(2))->ShortName());
    std::vector<int> wanted;
    for (int row = 2; row <= 4; ++row)
    {
        const auto* const channel = qobject_cast<cChannel*>(inputs->get(row));
        ASSERT_NE(channel, nullptr);
        wanted.push_back(channel->GetChannelNumber());
        if (channel->IsStereo())
        {
            wanted.push_back(channel->GetChannelNumber() + 1);
        }
    }
    ASSERT_TRUE(Answered("gainTrackingOn", QStringLiteral("Gain Tracking On"), "preampOptionsYes"));
    EXPECT_TRUE(WaitUntil([&] { return GainTrackingInputs() == wanted; }))
        << GainTrackingInputs().size() << " inputs track, " << wanted.size() << " wanted";
    ASSERT_TRUE(Answered("gainTrackingOff", QStringLiteral("Gain Tracking Off"), "preampOptionsYes"));
    EXPECT_TRUE(WaitUntil([&] { return GainTrackingInputs().empty(); })) << GainTrackingInputs().size() << " inputs track";
    QMetaObject::invokeMethod(popup, "close");
    ASSERT_TRUE(WaitUntil([&] { return !popup->property("opened").toBool(); }));

    // The page's own switch touched off: this input's gain on the surface works its trim, and back.
    ASSERT_TRUE(Touch(onSurface));
    EXPECT_TRUE(WaitUntil([&] { return TrimOnSurfaceCount() == 1 && !onSurface->property("checked").toBool(); }))
        << TrimOnSurfaceCount() << " inputs on the trim";
    ASSERT_TRUE(Touch(onSurface));
    EXPECT_TRUE(WaitUntil([&] { return TrimOnSurfaceCount() == 0 && onSurface->property("checked").toBool(); }));
    Verdicts();
}

// Another local socket chosen from the source list and applied patches the channel to it; the page
// then shows it as the current source and nothing to apply.
TEST_F(cPreampPageTest, ASourceChosenAndAppliedPatchesTheChannel)
{
    OpenPreampPage();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(mBackend->GetCurrentSourceType(), cPreampFormBackend::LOCAL_INPUT_SOCKET_SELECTION);
    const int current = mBackend->GetCurrentSourceIndex();
    const int wanted = current == 1 ? 2 : 1;
    QQuickItem* const list = Await(mPage, "sourceList");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->property("count").toInt(), wanted);
    EXPECT_FALSE(Named(mPage, QStringLiteral("sourceApply"))->isEnabled()) << "Apply before a choice";
    ASSERT_TRUE(ChooseInComboBox(list, wanted));
    EXPECT_TRUE(mBackend->IsDirty());
    ASSERT_TRUE(Touch(Named(mPage, QStringLiteral("sourceApply"))));
    cSocketManager* const sockets = cUIManagerHolder::Instance()->GetSocketManager();
    ASSERT_NE(sockets, nullptr);
    const ListModelHelper<cSocket> local = sockets->GetInputSockets(cSocket::SOCKET_LOCATION_LOCAL);
    cSocket* expected = nullptr;
    int row = 0;
    for (cSocket* socket : local)
    {
        expected = row++ == wanted ? socket : expected;
    }
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return mChannel->GetInputSource() == expected->GetSendPoint(); }))
        << "the channel is not patched to the socket chosen";
    EXPECT_TRUE(WaitUntil([&] { return mBackend->GetCurrentSourceIndex() == wanted && !mBackend->IsDirty(); }));
    EXPECT_EQ(list->property("currentIndex").toInt(), wanted);
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Preamp"), QStringLiteral("source-applied")});
    Verdicts();
}
} // namespace
