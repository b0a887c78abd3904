// The dynamics unit's dynamic-EQ layout in the editor's window in a real X server, reached as a
// user reaches it: an offline run, an input selected, the left screen's Processing tab, "Ins A",
// the insert patched to a dynamics unit, its graph touched in the overview. The graph shows its
// drag points and four threshold meters; the drag-mode button switches to frequency drags, and a
// real mouse drag of a band's point moves the engine unit's band frequency, which comes back to
// the graph.
#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsThresholdMeterWidget.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "StageBox/Core/DynamicsUnit.h"
#include "TouchScreen/Forms/DynamicsInsertForm.h"
#include "TouchScreen/Forms/Processing/Insert/InsertFormBackend.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Forms/Processing/InsertFormUi.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "TouchScreen/Forms/ZezovuControlForm.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/InsertTargetChoice.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Editor/WidgetTextChecks.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/HostedFormPoints.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QQuickItem>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <string>

namespace
{
using nEditorWindowItems::Named;

// Dynamics unit 4, as the insert list numbers it.
constexpr int kUnit = 3;
// The band frequency points of the unit; band N adds N.
constexpr UBYTE kFrequencyPoint = 35;

bool Sent(cChannel* channel)
{
    const cAudioSendPoint* const send = channel->GetInsertSendPoint(cChannel::INSERT_A);
    const cAudioReceivePoint* const first = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
    return first != nullptr && !cInsertForm::IsInvalidTarget(first);
}

UWORD EnginePoint(UBYTE point)
{
    char name[32];
    std::snprintf(name, sizeof(name), "Dynamics Unit %02d", kUnit + 1);
    cSyscallMessagesPollLocker pollLock;
    const auto* const engine = dynamic_cast<cDynamicsUnit*>(nVXBoxTest::FindLocal(name));
    return engine != nullptr ? engine->GetPoint(point) : UWORD(0);
}

void Tap(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

class cEditorDynamicsDynEQTest : public cOfflineLeftScreenTest
{
protected:
    QQuickItem* Page(const char* name) const
    {
        QQuickItem* const form = Named(mScreen, "processingForm");
        return form != nullptr ? Named(form, QString::fromLatin1(name)) : nullptr;
    }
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

    QQuickItem* mScreen = nullptr;
    cInsertForm* mInsert = nullptr;
};

TEST_F(cEditorDynamicsDynEQTest, TheDynamicEQLayoutDragsABandsFrequencyAtTheEngine)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    cChannel* const input = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, UBYTE(4));
    ASSERT_NE(input, nullptr);
    PatchToTheDynamicsUnit(left, input);
    if (HasFatalFailure())
    {
        return;
    }
    cDynamicsInsertForm* const dynamics = mInsert->dynamicsInsertForm();
    cZezovuControlForm* form = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        form = dynamics->GetSlotForm(kUnit);
        return form != nullptr && form == dynamics->zezovuControlForm() && form->isVisible();
    }));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());

    // The dynamic-EQ layout, by touching its graph in the overview.
    cDynamicsDynEQWidget* const graph = form->GetDynEQGraph();
    EXPECT_FALSE(graph->DrawsDragPoints()) << "the overview draws no points";
    Tap(form->GetDynEQGraphClickArea());
    ASSERT_TRUE(WaitUntil([&] { return form->GetGraphMode() == cZezovuControlForm::kDynEQMode; }));
    {
        // The page's labels and value boxes whole in their boxes.
        QStringList faults;
        nWidgetTextChecks::CheckTexts(form, faults);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    }
    EXPECT_TRUE(form->showingDynEqControls());
    EXPECT_TRUE(graph->isVisible());
    EXPECT_TRUE(graph->DrawsDragPoints());
    EXPECT_EQ(graph->size(), QSize(977, 470));
    for (int band = 0; band < cZezovuControlForm::kBands; ++band)
    {
        EXPECT_TRUE(form->GetDynEQThresholdMeter(band)->isVisible()) << band;
    }
    // The engine's band frequencies reached the graph.
    ASSERT_TRUE(WaitUntil([&] {
        return graph->GetBand(1)->GetFreq() == EnginePoint(UBYTE(kFrequencyPoint + 1));
    }));

    // Gain drags at first; the drag-mode button switches to frequency drags.
    ASSERT_TRUE(graph->IsDragModeGain());
    Tap(form->GetDragModeArea());
    ASSERT_FALSE(graph->IsDragModeGain());

    // A real mouse drag of the selected point sideways.
    const auto pointOf = [&](int band)
    {
        const cDynamicsDynEQBand* const b = graph->GetBand(band);
        return QPoint(int(b->GetDragPointX()), int(b->GetDragPointY()));
    };
    // Through the window, so that the moves carry the held button as a real drag's do.
    QWidget* const top = nHostedFormPoints::DrawingWindow(graph);
    QWindow* const window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto inWindow = [&](QPoint at) { return nHostedFormPoints::InWindow(*top, graph, at); };
    const QPoint start = pointOf(1);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(start));
    ASSERT_NE(graph->GetSelectedBand(), nullptr);
    const int band = int(graph->GetSelectedBand()->GetBand());
    const UWORD before = EnginePoint(UBYTE(kFrequencyPoint + band));
    for (int step = 1; step <= 6; ++step)
    {
        QTest::mouseMove(window, inWindow(start + QPoint(25 * step, 0)));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(start + QPoint(150, 0)));
    EXPECT_EQ(graph->GetSelectedBand(), nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        const UWORD now = EnginePoint(UBYTE(kFrequencyPoint + band));
        return now != before && now == graph->GetBand(band)->GetFreq();
    })) << "engine " << EnginePoint(UBYTE(kFrequencyPoint + band)) << ", graph " << graph->GetBand(band)->GetFreq();
    EXPECT_GT(EnginePoint(UBYTE(kFrequencyPoint + band)), before) << "dragged to the right: higher";

    const QImage page = form->grab().toImage();
    page.save(EditorTestFolder() + "/insert-a-dynamics-dyneq.png");
    EXPECT_GT(nImageContent::DistinctColours(page), 8);
    const QImage drawn = graph->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(drawn), 4);

    mInsert->ActionPopupResult(mInsert->GetUnassignPopup(), POSITIVE_ACTION);
    EXPECT_TRUE(WaitUntil([&] { return !Sent(input); }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
