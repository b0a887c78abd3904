// The dynamics unit's control form in the editor's window in a real X server, reached as a user
// reaches it: an offline run, an input selected, the left screen's Processing tab, "Ins A", the
// insert patched to a dynamics unit. A second process on 127.0.0.1 (the JVNet test host, connected
// over TCP 51321) finds the form's controls by their names and the engine's unit, sets a band's
// gain at the unit and a band's threshold at its control; the form follows both. Then the
// multiband page, opened by touching its graph, with the link on: a band's gain box dragged (the
// editor has no hardware rotary, so the drag is redirected to the link control) writes one gain to
// every band of the engine's unit, and the graph draws it. Before that, on the multiband graph
// itself, a band's gain point and the first crossover dragged with the mouse set the engine's unit.
// Its side-chain source pop-up, opened by the overview's side-chain button, sets the unit's source,
// which a peer sees and sets in its turn; its unassign question takes the unit out of the insert.
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionPopup.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "StageBox/Core/DynamicsProgramDefines.h"
#include "StageBox/Core/DynamicsUnit.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Forms/DynamicsInsertForm.h"
#include "TouchScreen/Forms/DynamicsSideChainSelectListWidgetPainter.h"
#include "TouchScreen/Forms/DynamicsSideChainSelectPopup.h"
#include "TouchScreen/Forms/Processing/Insert/InsertFormBackend.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Forms/Processing/InsertFormUi.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "TouchScreen/Forms/ZezovuControlForm.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/HostedWidgetClick.h"
#include "tests/Editor/InsertTargetChoice.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Editor/WidgetTextChecks.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QQuickItem>
#include <QTest>

#include <cstdio>
#include <string>

namespace
{
using nEditorWindowItems::Named;

// Dynamics unit 7, as the insert list numbers it.
constexpr int kUnit = 6;
constexpr UBYTE kGainPoint = 9;
constexpr UBYTE kThresholdPoint = 1;
constexpr UBYTE kCrossoverPoint = 17;

bool Sent(cChannel* channel)
{
    const cAudioSendPoint* const send = channel->GetInsertSendPoint(cChannel::INSERT_A);
    const cAudioReceivePoint* const first = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
    return first != nullptr && !cInsertForm::IsInvalidTarget(first);
}

std::string EngineName()
{
    char name[32];
    std::snprintf(name, sizeof(name), "Dynamics Unit %02d", kUnit + 1);
    return name;
}

UWORD EnginePoint(UBYTE point)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const engine = dynamic_cast<cDynamicsUnit*>(nVXBoxTest::FindLocal(EngineName()));
    return engine != nullptr ? engine->GetPoint(point) : UWORD(0);
}

// A value inside the point's range other than the one it holds.
UWORD OtherValue(UBYTE point, UWORD held, int offset)
{
    const sZezovuParameterType type = cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(point));
    const int middle = (int(type.mMinimum) + int(type.mMaximum)) / 2 + offset;
    return UWORD(middle != held ? middle : middle + 1);
}

std::string Hex(UWORD value)
{
    char text[8];
    std::snprintf(text, sizeof(text), "%04x", unsigned(value));
    return text;
}

void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void Tap(QWidget* widget)
{
    Mouse(widget, QEvent::MouseButtonPress, widget->rect().center(), Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, widget->rect().center(), Qt::NoButton);
}

class cEditorDynamicsControlFormTest : public cOfflineLeftScreenTest
{
protected:
    QQuickItem* Page(const char* name) const
    {
        QQuickItem* const form = Named(mScreen, "processingForm");
        return form != nullptr ? Named(form, QString::fromLatin1(name)) : nullptr;
    }
    // Processing, "Ins A", the dynamics unit chosen in the send list and applied.
    void PatchToTheDynamicsUnit(cUserInterfaceDialog* left, cChannel* input)
    {
        left->RequestChannelChange(input);
        ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == input; }));
        ASSERT_TRUE(Click(Named(mScreen, "tab0")));
        ASSERT_TRUE(WaitUntil([&] { return Page("processingTab2") != nullptr; }));
        QQuickItem* const tab = Page("processingTab2");
        ASSERT_EQ(tab->property("text").toString(), QStringLiteral("Ins A"));
        ASSERT_TRUE(Click(tab));
        cInsertFormBackend* const backend = left->GetProcessingFormBackend()->GetInsertAFormBackend();
        ASSERT_NE(backend, nullptr);
        mInsert = backend->GetInsertForm();
        ASSERT_NE(mInsert, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return mInsert->GetChannel() == input && mInsert->isVisible(); }));
        ASSERT_TRUE(ChooseInsertTarget(mInsert, SOURCE_SELECTION_WISTRO, kUnit));
        cSwitchWidget* const apply = mInsert->Ui().mApplyButton;
        ASSERT_TRUE(WaitUntil([&] { return apply->isEnabled() && apply->isVisible(); }));
        QTest::mouseClick(apply, Qt::LeftButton, Qt::NoModifier, apply->rect().center());
        ASSERT_TRUE(WaitUntil([&] { return Sent(input) && mInsert->dynamicsInsertForm() != nullptr; }));
    }
    // The peer's connection and handle of an object of the editor, found over TCP.
    bool Find(const std::string& name, unsigned& connection, unsigned& handle)
    {
        const std::string path = "127.0.0.1/" + name;
        mHost.Send("FIND " + path);
        const std::string found = "FOUND " + path + " ";
        if (!mHost.WaitForLineStartingWith(found))
        {
            return false;
        }
        for (const std::string& line : mHost.Lines())
        {
            if (line.rfind(found, 0) == 0)
            {
                return std::sscanf(line.c_str() + found.size(), "%u %u", &connection, &handle) == 2 &&
                       handle != 0xFFFF;
            }
        }
        return false;
    }
    void SendFromThePeer(unsigned connection, unsigned handle, UWORD method, UWORD value)
    {
        mHost.Send("SENDBYTES " + std::to_string(connection) + " " + std::to_string(handle) + " " +
                   std::to_string(method) + " " + Hex(value));
    }
    // The unit's own form once it shows and its links are made.
    cZezovuControlForm* ShownUnitForm()
    {
        cDynamicsInsertForm* const dynamics = mInsert->dynamicsInsertForm();
        cZezovuControlForm* form = nullptr;
        const bool shown = WaitUntil([&] {
            form = dynamics->GetSlotForm(kUnit);
            return form != nullptr && form == dynamics->zezovuControlForm() && form->isVisible();
        });
        return shown && nVXBoxTest::WaitForLinks() ? form : nullptr;
    }
    // A row of a list box touched where it is drawn whole.
    ::testing::AssertionResult TouchRow(cListboxWidget* rows, int row)
    {
        for (int y = 0; y + rows->GetItemHeight() < rows->height(); ++y)
        {
            if (rows->GetIndexOfItemAtLoaction(y, true, false) == row &&
                rows->GetIndexOfItemAtLoaction(y + rows->GetItemHeight() / 2, true, false) == row)
            {
                return nHostedWidgetClick::Click(Window(), rows, QPoint(rows->width() / 2, y + rows->GetItemHeight() / 4));
            }
        }
        return ::testing::AssertionFailure() << "no row " << row << " drawn in " << rows->objectName().toStdString();
    }
    // A list-selection widget touched, and the row of its drop-down touched once it shows.
    ::testing::AssertionResult PickFromList(cTrelonListSelectionWidget* list, int row)
    {
        const ::testing::AssertionResult opened = nHostedWidgetClick::Click(Window(), list);
        if (!opened)
        {
            return opened;
        }
        if (!WaitUntil([&] { return list->GetPopup()->IsDisplayed() && list->GetUserControl()->isVisible(); }))
        {
            return ::testing::AssertionFailure() << list->objectName().toStdString() << " does not open";
        }
        const ::testing::AssertionResult touched = TouchRow(list->GetUserControl(), row);
        if (!touched)
        {
            return touched;
        }
        return WaitUntil([&] { return !list->GetPopup()->IsDisplayed() && list->CurrentIndex() == row; })
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << list->objectName().toStdString() << " shows row "
                                                   << list->CurrentIndex() << ", open "
                                                   << list->GetPopup()->IsDisplayed();
    }
    QQuickItem* mScreen = nullptr;
    cInsertForm* mInsert = nullptr;
    cTestHostProcess mHost;
};

TEST_F(cEditorDynamicsControlFormTest, InsAsDynamicsUnitIsOperatedOnItsControlFormAndSeenByAPeer)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    cChannel* const input = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, UBYTE(2));
    ASSERT_NE(input, nullptr);
    PatchToTheDynamicsUnit(left, input);
    if (HasFatalFailure())
    {
        return;
    }
    cDynamicsInsertForm* const dynamics = mInsert->dynamicsInsertForm();
    cZezovuControlForm* form = nullptr;
    // The unit's own form: another may show while the patch is still on its way.
    ASSERT_TRUE(WaitUntil([&] {
        form = dynamics->GetSlotForm(kUnit);
        return form != nullptr && form == dynamics->zezovuControlForm() && form->isVisible();
    })) << "shown: " << (dynamics->zezovuControlForm() != nullptr ? dynamics->zezovuControlForm()->GetUnitName() : "none")
        << ", unit's own form " << (form != nullptr ? "made" : "not made");
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    {
        // The side panel's texts, the side-chain source and the trim's value among them, stand off
        // the faces they are drawn on.
        QWidget* const side = form->GetSideChainButton()->parentWidget();
        ASSERT_NE(side, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return side->isVisible() && form->GetSideChainText()->isVisible(); }));
        QStringList faults;
        nWidgetTextChecks::CheckContrast(side, faults);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    }

    // The form's controls carry the unit's names, which a peer finds over TCP with the engine's unit.
    cFXMouseRedirectingValueWidget* const gain = form->GetMBCBandControl(cZezovuControlForm::MBC_ACTIVE_GAIN, 0);
    cFXMouseRedirectingValueWidget* const threshold =
        form->GetMBCBandControl(cZezovuControlForm::MBC_ACTIVE_THRESHOLD, 0);
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(threshold, nullptr);
    char expected[160];
    std::snprintf(expected, sizeof(expected), cZezovuControlForm::kControlNameFormat, form->GetUnitName(),
                  int(kGainPoint) + 1);
    EXPECT_EQ(gain->objectName().toStdString(), std::string(expected));
    ASSERT_TRUE(mHost.Start(QStringLiteral(JVNET_TEST_HOST_PATH), {QStringLiteral("--connect"),
                                                                    QStringLiteral("127.0.0.1")}))
        << mHost.Dump();
    ASSERT_TRUE(mHost.WaitForLineStartingWith("CONNECTED")) << mHost.Dump();
    unsigned connection = 0;
    unsigned engine = 0;
    unsigned control = 0;
    ASSERT_TRUE(Find(EngineName(), connection, engine)) << mHost.Dump();
    ASSERT_TRUE(Find(threshold->objectName().toStdString(), connection, control)) << mHost.Dump();
    unsigned gainHandle = 0;
    EXPECT_TRUE(Find(gain->objectName().toStdString(), connection, gainHandle)) << mHost.Dump();

    // A gain set at the engine's unit by the peer reaches the form's box and its graph.
    const UWORD peerGain = OtherValue(kGainPoint, EnginePoint(kGainPoint), 20);
    SendFromThePeer(connection, engine, UWORD(cDynamicsUnitClient::kFirstPointMethod + kGainPoint), peerGain);
    ASSERT_TRUE(WaitUntil([&] { return EnginePoint(kGainPoint) == peerGain; })) << mHost.Dump();
    EXPECT_TRUE(WaitUntil([&] {
        return cZezovuControlForm::CurrentValue(form->GetMBCBandDriver(cZezovuControlForm::MBC_ACTIVE_GAIN, 0)) ==
                   peerGain &&
               form->GetMultiBandGraph()->GetGain(0) == peerGain;
    }));
    // A threshold the peer gives the form's control by its name reaches the engine through it.
    const UWORD peerThreshold = OtherValue(kThresholdPoint, EnginePoint(kThresholdPoint), -7);
    SendFromThePeer(connection, control, M_CONTINUOUS_CONTROLLER_VALUE, peerThreshold);
    EXPECT_TRUE(WaitUntil([&] { return EnginePoint(kThresholdPoint) == peerThreshold; })) << mHost.Dump();
    EXPECT_TRUE(WaitUntil([&] {
        return cZezovuControlForm::CurrentValue(
                   form->GetMBCBandDriver(cZezovuControlForm::MBC_ACTIVE_THRESHOLD, 0)) == peerThreshold;
    }));

    // The multiband page, by touching its graph in the overview; the link on.
    Tap(form->GetMBCGraphClickArea());
    ASSERT_TRUE(WaitUntil([&] { return form->GetGraphMode() == cZezovuControlForm::kMultiBandMode; }));
    EXPECT_TRUE(form->showingMBCControls());
    {
        // The page's labels and value boxes whole in their boxes.
        QStringList faults;
        nWidgetTextChecks::CheckTexts(form, faults);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    }

    // Band 2's gain point dragged up on the graph's upper pane sets that band's gain at the unit.
    cDynamicsMultiBCompWidget* const graph = form->GetMultiBandGraph();
    cDynamicsMultiBCompOverallGainCurveWidget* const curve = graph->GetOverallGainCurveWidget();
    ASSERT_TRUE(WaitUntil([&] { return curve->isVisible() && curve->DrawsDragPoints(); }));
    const QPoint gainPoint(int(graph->GetBand(1)->GetDragPointX()), int(graph->GetBand(1)->GetDragPointY()));
    const UWORD gainBefore = EnginePoint(kGainPoint + 1);
    QTest::mousePress(curve, Qt::LeftButton, Qt::NoModifier, gainPoint);
    Mouse(curve, QEvent::MouseMove, gainPoint - QPoint(0, 20), Qt::LeftButton);
    QTest::mouseRelease(curve, Qt::LeftButton, Qt::NoModifier, gainPoint - QPoint(0, 20));
    EXPECT_TRUE(WaitUntil([&] {
        const UWORD now = EnginePoint(kGainPoint + 1);
        return now > gainBefore && now == graph->GetGain(1);
    })) << EnginePoint(kGainPoint + 1) << " " << graph->GetGain(1);
    // The first crossover dragged right on the lower pane: the unit takes the code the graph holds.
    cDynamicsMultiBCompCrossOverWidget* const crossover = graph->GetCrossOverWidget();
    const QPoint freqPoint = crossover->GetFreqDragPoint(0).toPoint();
    const UWORD freqBefore = EnginePoint(kCrossoverPoint);
    QTest::mousePress(crossover, Qt::LeftButton, Qt::NoModifier, freqPoint);
    Mouse(crossover, QEvent::MouseMove, freqPoint + QPoint(15, 0), Qt::LeftButton);
    QTest::mouseRelease(crossover, Qt::LeftButton, Qt::NoModifier, freqPoint + QPoint(15, 0));
    EXPECT_TRUE(WaitUntil([&] {
        const UWORD now = EnginePoint(kCrossoverPoint);
        return now > freqBefore && now == graph->GetFreq(0);
    })) << EnginePoint(kCrossoverPoint) << " " << graph->GetFreq(0);
    const QImage multiband = graph->grab().toImage();
    multiband.save(EditorTestFolder() + "/insert-a-dynamics-multiband-graph.png");
    EXPECT_GT(nImageContent::DistinctColours(multiband), 8);

    Tap(form->GetLinkSwitch());
    ASSERT_EQ(form->GetMultiBCompControlMode(), cZezovuControlForm::MBC_CONTROL_LINKED);

    // A drag of band 3's gain box turns the link control, which writes its value to every band.
    cFXMouseRedirectingValueWidget* const third = form->GetMBCBandControl(cZezovuControlForm::MBC_ACTIVE_GAIN, 2);
    ASSERT_TRUE(third->IsMouseRedirectingEnabled());
    // The bands' drivers linked, with the engine's values they bring, before the drag.
    ASSERT_TRUE(BuilderSettled());
    const QPoint centre = third->rect().center();
    Mouse(third, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->GetSelectedMBCBand(), 2);
    EXPECT_EQ(form->GetMultiBCompActiveControl(), cZezovuControlForm::MBC_ACTIVE_GAIN);
    const UWORD startGain = EnginePoint(kGainPoint + 2);
    for (int step = 1; step <= 6; ++step)
    {
        Mouse(third, QEvent::MouseMove, centre - QPoint(0, 10 * step), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    Mouse(third, QEvent::MouseButtonRelease, centre - QPoint(0, 60), Qt::NoButton);
    const auto linked = [&] {
        const UWORD first = EnginePoint(kGainPoint);
        for (UBYTE band = 1; band < cZezovuControlForm::kBands; ++band)
        {
            if (EnginePoint(UBYTE(kGainPoint + band)) != first)
            {
                return false;
            }
        }
        return first != startGain;
    };
    // The engine takes the drag's steps one after another, every band at each step's value by the
    // step's end; the boxes and the graph echo each step. A value read once the bands agree may be
    // a step the drag has passed, so the engine's bands and every echo are held to one value read
    // afresh at each look.
    UWORD dragged = startGain;
    EXPECT_TRUE(WaitUntil([&] {
        if (!linked())
        {
            return false;
        }
        dragged = EnginePoint(kGainPoint);
        for (int band = 0; band < cZezovuControlForm::kBands; ++band)
        {
            if (form->GetMultiBandGraph()->GetGain(band) != dragged ||
                cZezovuControlForm::CurrentValue(form->GetMBCBandDriver(cZezovuControlForm::MBC_ACTIVE_GAIN,
                                                                        band)) != dragged)
            {
                return false;
            }
        }
        return true;
    })) << "engine " << dragged;
    const QImage page = form->grab().toImage();
    page.save(EditorTestFolder() + "/insert-a-dynamics-multiband.png");
    EXPECT_GT(nImageContent::DistinctColours(page), 8);

    // The link off again, and the input left unpatched.
    Tap(form->GetLinkSwitch());
    EXPECT_EQ(form->GetMultiBCompControlMode(), cZezovuControlForm::MBC_CONTROL_NORMAL);
    mInsert->ActionPopupResult(mInsert->GetUnassignPopup(), POSITIVE_ACTION);
    EXPECT_TRUE(WaitUntil([&] { return !Sent(input); }));
    mHost.Send("QUIT");
}
cDynamicsUnit::sSideChain EngineSideChain()
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const engine = dynamic_cast<cDynamicsUnit*>(nVXBoxTest::FindLocal(EngineName()));
    return engine != nullptr ? engine->GetSideChain() : cDynamicsUnit::sSideChain();
}

// The row of the pop-up's channel list that shows the channel.
int RowOf(const cDynamicsSideChainSelectPopup* popup, const cChannel* channel)
{
    const QList<cDynamicsSideChainSelectListWidgetPainter*>& painters = popup->GetPainters();
    for (int row = 0; row < painters.size(); ++row)
    {
        if (painters[row]->GetChannel() == channel)
        {
            return row;
        }
    }
    return -1;
}

// The side-chain button of the overview touched: the source pop-up opens over the form. Inputs
// chosen in its type list, input 5's row and "Apply" touched: the engine's unit takes input 5 as its
// source with its bands' flags as they were, a peer sees it, and the button names the input. The peer
// gives the unit input 2: the button names it and the pop-up opened again shows it chosen. A touch
// beside the pop-up closes it and sends nothing; "Self Keyed" applied makes the unit self keyed again.
TEST_F(cEditorDynamicsControlFormTest, TheSideChainPopUpSetsTheUnitsSourceAndFollowsAPeer)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    cChannel* const input = channels->GetChannel(INPUT_CHANNEL, UBYTE(2));
    cChannel* const fifth = channels->GetChannel(INPUT_CHANNEL, UBYTE(4));
    cChannel* const second = channels->GetChannel(INPUT_CHANNEL, UBYTE(1));
    ASSERT_TRUE(input != nullptr && fifth != nullptr && second != nullptr);
    PatchToTheDynamicsUnit(left, input);
    if (HasFatalFailure())
    {
        return;
    }
    cZezovuControlForm* const form = ShownUnitForm();
    ASSERT_NE(form, nullptr);
    cDynamicsSideChainSelectPopup* const popup = form->GetSideChainPopup();
    const cDynamicsUnit::sSideChain before = EngineSideChain();
    ASSERT_EQ(before.mStripType, 0U) << "the unit starts self keyed";
    EXPECT_EQ(form->GetSideChainText()->GetText(), QStringLiteral("Self Keyed"));
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(EngineName(), {cDynamicsUnitClient::kSideChainMethod})) << peer.Dump();

    ASSERT_TRUE(nHostedWidgetClick::Click(Window(), form->GetSideChainButton()));
    ASSERT_TRUE(WaitUntil([&] { return popup->IsDisplaying() && popup->isVisible(); }));
    EXPECT_FALSE(popup->GetApplyButton()->isEnabled()) << "nothing to apply for a self-keyed unit";
    ASSERT_TRUE(PickFromList(popup->GetTypeList(), 1));
    ASSERT_TRUE(WaitUntil([&] { return popup->GetChannelList()->isVisible() && RowOf(popup, fifth) >= 0; }));
    ASSERT_TRUE(TouchRow(popup->GetChannelList(), RowOf(popup, fifth)));
    ASSERT_TRUE(WaitUntil([&] {
        return popup->GetSelectedChannelStripKey().mChannelStripTypeNumber == 4 && popup->GetApplyButton()->isEnabled();
    })) << "chosen " << int(popup->GetSelectedChannelStripKey().mChannelStripTypeNumber);
    Keep(QStringLiteral("insert-a-dynamics-side-chain-popup.png"));
    // The pop-up's and the overview's texts whole in their boxes.
    QStringList faults;
    nWidgetTextChecks::CheckTexts(popup, faults);
    nWidgetTextChecks::CheckTexts(form, faults);
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    ASSERT_TRUE(nHostedWidgetClick::Click(Window(), popup->GetApplyButton()));
    EXPECT_TRUE(WaitUntil([&] { return !popup->IsDisplaying() && !popup->isVisible(); }))
        << "the pop-up shows input " << int(popup->GetSelectedChannelStripKey().mChannelStripTypeNumber) << " apply enabled "
        << popup->GetApplyButton()->isEnabled() << " type " << popup->GetTypeList()->CurrentIndex();
    EXPECT_TRUE(WaitUntil([&] {
        const cDynamicsUnit::sSideChain now = EngineSideChain();
        return now.mStripType == ULONG(INPUT_CHANNEL) && now.mNumber == 4;
    })) << "engine " << EngineSideChain().mStripType << " " << int(EngineSideChain().mNumber);
    const cDynamicsUnit::sSideChain applied = EngineSideChain();
    EXPECT_EQ(applied.mCompKey, before.mCompKey);
    EXPECT_EQ(applied.mEqKey, before.mEqKey);
    EXPECT_EQ(applied.mCompWide, before.mCompWide);
    EXPECT_EQ(applied.mEqWide, before.mEqWide);
    EXPECT_TRUE(WaitUntil([&] {
        const QByteArray last = peer.Last(EngineName(), cDynamicsUnitClient::kSideChainMethod);
        return last.size() == cDynamicsUnitClient::kSideChainLength && last[16] == INPUT_CHANNEL && last[17] == 4;
    })) << peer.Dump();
    const QString fifthText = cDynamicsSideChainSelectListWidgetPainter::SourceText(fifth, INPUT_CHANNEL, 4);
    EXPECT_TRUE(WaitUntil([&] { return form->GetSideChainText()->GetText() == fifthText; }))
        << qPrintable(form->GetSideChainText()->GetText());
    // With a source, a band's Self/Ext switch can be pressed.
    EXPECT_TRUE(WaitUntil([&] { return form->GetSideChainSwitch(false, false, 0)->isEnabled(); }));

    // The peer's source: input 2, the bands' flags kept.
    QByteArray bytes = peer.Last(EngineName(), cDynamicsUnitClient::kSideChainMethod);
    ASSERT_EQ(bytes.size(), int(cDynamicsUnitClient::kSideChainLength));
    bytes[17] = 1;
    peer.SendBytes(EngineName(), cDynamicsUnitClient::kSideChainMethod, bytes);
    EXPECT_TRUE(WaitUntil([&] { return EngineSideChain().mNumber == 1; })) << peer.Dump();
    const QString secondText = cDynamicsSideChainSelectListWidgetPainter::SourceText(second, INPUT_CHANNEL, 1);
    EXPECT_TRUE(WaitUntil([&] { return form->GetSideChainText()->GetText() == secondText; }))
        << qPrintable(form->GetSideChainText()->GetText());
    ASSERT_TRUE(nHostedWidgetClick::Click(Window(), form->GetSideChainButton()));
    ASSERT_TRUE(WaitUntil([&] { return popup->IsDisplaying() && popup->isVisible(); }));
    EXPECT_EQ(popup->GetTypeList()->CurrentIndex(), 1);
    EXPECT_TRUE(WaitUntil([&] { return popup->GetChannelList()->GetSelectedIndex() == RowOf(popup, second); }))
        << popup->GetChannelList()->GetSelectedIndex() << " for " << RowOf(popup, second);
    EXPECT_FALSE(popup->GetApplyButton()->isEnabled());

    // Beside the pop-up, on the form: the pop-up closes and the unit keeps the peer's source.
    const size_t told = peer.Got(EngineName(), cDynamicsUnitClient::kSideChainMethod).size();
    QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      nHostedFormPoints::InWindow(Window(), form, QPoint(form->width() - 20, form->height() - 20)));
    EXPECT_TRUE(WaitUntil([&] { return !popup->IsDisplaying(); }));
    EXPECT_EQ(EngineSideChain().mNumber, 1);

    // "Self Keyed" chosen and applied.
    ASSERT_TRUE(nHostedWidgetClick::Click(Window(), form->GetSideChainButton()));
    ASSERT_TRUE(WaitUntil([&] { return popup->IsDisplaying() && popup->isVisible(); }));
    ASSERT_TRUE(PickFromList(popup->GetTypeList(), 0));
    EXPECT_FALSE(popup->GetChannelList()->isVisible());
    ASSERT_TRUE(nHostedWidgetClick::Click(Window(), popup->GetApplyButton()));
    EXPECT_TRUE(WaitUntil([&] { return EngineSideChain().mStripType == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return form->GetSideChainText()->GetText() == QStringLiteral("Self Keyed"); }));
    EXPECT_TRUE(WaitUntil([&] { return peer.Got(EngineName(), cDynamicsUnitClient::kSideChainMethod).size() > told; }));
    EXPECT_TRUE(WaitUntil([&] { return !form->GetSideChainSwitch(false, false, 0)->isEnabled(); }));

    mInsert->ActionPopupResult(mInsert->GetUnassignPopup(), POSITIVE_ACTION);
    EXPECT_TRUE(WaitUntil([&] { return !Sent(input); }));
}
// The unit's unassign area on the overview touched: its question opens over the form; "No" closes it
// and keeps the input patched, "Yes" takes the unit out of the input's insert A.
TEST_F(cEditorDynamicsControlFormTest, TheUnassignQuestionKeepsThePatchOnNoAndUnpatchesOnYes)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    cChannel* const input = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, UBYTE(2));
    ASSERT_NE(input, nullptr);
    PatchToTheDynamicsUnit(left, input);
    if (HasFatalFailure())
    {
        return;
    }
    cZezovuControlForm* const form = ShownUnitForm();
    ASSERT_NE(form, nullptr);
    QWidget* const unassign = form->GetUnassignArea();
    cPopupMessage* const question = form->GetUnassignPopup();
    ASSERT_NE(unassign, nullptr);

    ASSERT_TRUE(nHostedWidgetClick::Click(Window(), unassign));
    ASSERT_TRUE(WaitUntil([&] { return question->IsDisplaying() && question->isVisible(); }));
    Keep(QStringLiteral("insert-a-dynamics-unassign-question.png"));
    ASSERT_TRUE(nHostedWidgetClick::Click(Window(), question->findChild<QWidget*>(QStringLiteral("No Button"))));
    EXPECT_TRUE(WaitUntil([&] { return !question->IsDisplaying(); }));
    EXPECT_TRUE(Sent(input));
    EXPECT_TRUE(form->isVisible());

    ASSERT_TRUE(nHostedWidgetClick::Click(Window(), unassign));
    ASSERT_TRUE(WaitUntil([&] { return question->IsDisplaying() && question->isVisible(); }));
    ASSERT_TRUE(nHostedWidgetClick::Click(Window(), question->findChild<QWidget*>(QStringLiteral("Yes Button"))));
    EXPECT_TRUE(WaitUntil([&] { return !question->IsDisplaying() && !Sent(input); }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
