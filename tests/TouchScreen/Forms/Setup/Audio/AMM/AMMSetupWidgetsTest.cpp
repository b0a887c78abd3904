// The AMM setup page's own widgets without a console: the value field's drag (whole range, fine
// mode, the ends, a touch while mouse control is suspended), its text area above the slider, the
// orbital knob's size from the pot set, and what the PAFL-point list shows for every tap point.
// Offscreen widgets, real mouse events through the widgets' handlers.
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidgetWithMask.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMPAFLPoints.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMValueWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/OrbitalValueWidget.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace
{
// Each test gets its own field, 110 by 64 pixels with the value at its middle, so that a drag has
// room both ways. The widget is constructed as a member before SetUp runs; its font style comes
// later through Init.
class cAMMValueFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before Init of the field, whose style argument is read from the font
        // manager's instance.
        cFontManager::Init(1.0f);
        mField.setGeometry(0, 0, 110, 64);
        // The name decides the layout: with this one the text gives up the lower part of the field
        // to the slider, while the plain name used further down leaves the text the full height.
        // The two ones are the margins at the ends of the slider's lit length.
        mField.Init(cFontManager::Instance()->mStyle12Black, QStringLiteral("AMM_VALUE_WIDGET_WITH_SLIDER"), 1, 1,
                    false);
        mField.show();
        mField.SetCurrentPos(0.5f);
    }
    // A move as the mouse reports it, with the buttons held and the modifiers.
    void Move(QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A move carries no button of its own, only the ones held, so the button is NoButton and
        // the left one stands in the held set. The event is built by hand because the test needs
        // modifiers on a move.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), mField.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         modifiers);
        QApplication::sendEvent(&mField, &move);
    }

    cAMMValueWidget mField{cControlData().GetFlags(), nullptr};
};

TEST_F(cAMMValueFieldTest, TheTextKeepsTheTopOfTheFieldAboveTheSliderAndThePicturesArePainted)
{
    // 64 * 0.71875 is 46, which leaves 18 rows for the slider.
    EXPECT_EQ(mField.GetTwinText()->geometry(), QRect(0, 0, 110, int(64 * 0.71875)));
    EXPECT_NE(mField.GetTextDisplay(), nullptr);
    // Lit from the near margin to the far one: the picture's width less one at each end.
    EXPECT_EQ(mField.GetMinLevel(), 1);
    // 110 pixels less the margin of 1 gives 109, the level a full value must reach; the drag test
    // compares against it.
    EXPECT_EQ(mField.GetMaxLevel(), 109);
    // The same size and margins under the other name: the text now takes all 64 rows.
    cAMMValueWidget plain(cControlData().GetFlags(), nullptr);
    plain.setGeometry(0, 0, 110, 64);
    plain.Init(cFontManager::Instance()->mStyle12Black, QStringLiteral("AMM_VALUE_WIDGET"), 1, 1, false);
    EXPECT_EQ(plain.GetTwinText()->geometry(), QRect(0, 0, 110, 64));
}

TEST_F(cAMMValueFieldTest, DragsMoveByTheirLengthFineWithControlAndStopAtTheEnds)
{
    // The spies are in place before the press, as its signals would otherwise be missed.
    QSignalSpy pressed(&mField, &cAMMValueWidget::Pressed);
    QSignalSpy released(&mField, &cAMMValueWidget::Released);
    QSignalSpy dragging(&mField, &cUserControl::DraggingChanged);
    // The press is the starting point of the first move. Every later move is measured from the one
    // before it, not from here.
    QTest::mousePress(&mField, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_TRUE(mField.IsDragging());
    EXPECT_EQ(mField.cursor().shape(), Qt::BlankCursor);
    // 27 pixels right: a tenth of the range; 27 pixels up as much again.
    Move(QPoint(37, 20));
    EXPECT_NEAR(mField.GetPosition(), 0.6f, 1e-5);
    // Y grows downwards, so going from 20 to -7 is 27 pixels up and raises the value, although the
    // point now lies outside the field.
    Move(QPoint(37, -7));
    EXPECT_NEAR(mField.GetPosition(), 0.7f, 1e-5);
    // With Control an eighth of that.
    Move(QPoint(64, -7), Qt::ControlModifier);
    EXPECT_NEAR(mField.GetPosition(), 0.7125f, 1e-5);
    // Far beyond either end: 1, then 0.
    Move(QPoint(1000, -7));
    EXPECT_FLOAT_EQ(mField.GetPosition(), 1.0f);
    EXPECT_EQ(mField.GetLevel(), mField.GetMaxLevel());
    Move(QPoint(-1000, -7));
    EXPECT_FLOAT_EQ(mField.GetPosition(), 0.0f);
    EXPECT_EQ(mField.GetLevel(), mField.GetMinLevel());
    QTest::mouseRelease(&mField, Qt::LeftButton, Qt::NoModifier, QPoint(-1000, -7));
    EXPECT_FALSE(mField.IsDragging());
    EXPECT_NE(mField.cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    // Fatal on purpose: the next two lines read both entries, the start of the drag and its end.
    ASSERT_EQ(dragging.count(), 2);
    EXPECT_TRUE(dragging.at(0).at(0).toBool());
    EXPECT_FALSE(dragging.at(1).at(0).toBool());
    // A move with no button held does nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(50, 20), mField.mapToGlobal(QPoint(50, 20)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&mField, &hover);
    EXPECT_FLOAT_EQ(mField.GetPosition(), 0.0f);
}

TEST_F(cAMMValueFieldTest, WithMouseControlSuspendedATouchTogglesTheExternalControllerAndDoesNotDrag)
{
    // A field whose touches hand it to the external controller.
    cAMMValueWidget field(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK, nullptr);
    field.setGeometry(0, 0, 110, 64);
    field.Init(cFontManager::Instance()->mStyle12Black, QStringLiteral("AMM_VALUE_WIDGET_WITH_SLIDER"), 1, 1, false);
    field.show();
    field.SetCurrentPos(0.5f);
    // Suspension turns a press into a toggle request: Pressed is still emitted, but no drag
    // begins.
    field.SetMouseControlSuspended(true);
    QSignalSpy pressed(&field, &cAMMValueWidget::Pressed);
    QSignalSpy toggled(&field, &cUserControl::ToggleConnection);
    QTest::mousePress(&field, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_FALSE(field.IsDragging());
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
    // The left button is held here, as in a real drag, so the unchanged value shows that the press
    // started none and not that the move lacked a button.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 20), field.mapToGlobal(QPoint(100, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &move);
    EXPECT_FLOAT_EQ(field.GetPosition(), 0.5f);
    QTest::mouseRelease(&field, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    // Forced mouse control drags again, and the touch does not toggle.
    field.SetMouseControlForced(true);
    QTest::mousePress(&field, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_TRUE(field.IsDragging());
    EXPECT_EQ(toggled.count(), 1);
    QTest::mouseRelease(&field, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
}

// Runs the same checks over both pot sets. They differ in their number of steps, 130 and 9, but
// must give a widget of the same size, so that one can replace the other without moving the
// layout.
TEST(cOrbitalValueWidgetTest, TheWidgetTakesItsSizeFromThePotSetAndTouchesReachTheKnob)
{
    cFontManager::Init(1.0f);
    cAMMImages images;
    struct sCase
    {
        sAffinePotImages* mPots;
        UWORD mSteps;
    };
    // The sets belong to the catalogue declared above, which has to outlive the widgets that draw
    // from them.
    const sCase cases[] = {{images.GetOrbitalValueWidgetAffineImages(), 130},
                           {images.GetOrbitalValueWidgetAffineImages9Steps(), 9}};
    for (const sCase& c : cases)
    {
        ASSERT_NE(c.mPots, nullptr);
        EXPECT_EQ(c.mPots->mSteps, c.mSteps);
        cOrbitalValueWidget widget(cControlData().GetFlags(), nullptr);
        const sFontStyle style = cFontManager::Instance()->mStyle12White;
        widget.Init(c.mPots, style, style, style);
        const int knob = widget.GetKnob()->height();
        EXPECT_EQ(knob, 159) << "the pot set without margins";
        // 159 * 47 / 54 is 138.39, rounded up to 139: the widget is lower than its knob, and the
        // knob's lowest rows fall outside it.
        EXPECT_EQ(widget.height(), int(std::ceil(knob * 47.0 / 54.0)));
        EXPECT_EQ(widget.height(), 139);
        EXPECT_EQ(widget.width(), widget.GetKnob()->width());
        EXPECT_EQ(widget.GetValueText()->geometry(), QRect(38, 79, 85, 23));
        widget.SetText(QStringLiteral("Chair\nSensitivity"));
        // The texts lie over the knob. Without this attribute they would take the mouse events,
        // and a drag begun on the value would not turn the knob.
        EXPECT_TRUE(widget.GetValueText()->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_TRUE(widget.GetLabel()->testAttribute(Qt::WA_TransparentForMouseEvents));
        // A press over the texts lands on the knob.
        widget.show();
        EXPECT_EQ(widget.childAt(QPoint(80, 90)), widget.GetKnob());
        EXPECT_EQ(widget.childAt(QPoint(80, 40)), widget.GetKnob());
    }
}

TEST(cAMMPAFLPointsTest, EveryTapPointShowsItsEntryOrPostPreampWithATraceAndUnknownOnesChangeNothing)
{
    // The logger takes the place of the global one, so the traces can be counted; it is a local
    // object and is taken out again at the end of the test.
    cRecordingEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    struct sCase
    {
        UBYTE mPoint;
        int mIndex;
        const char* mTrace;
    };
    // Three outcomes: a point with its own entry gives that index silently, a known point without
    // an entry gives index 0 and a trace, and an unknown one gives kUnchanged and a different
    // trace.
    const sCase cases[] = {
        {0, 0, nullptr},
        {1, 0, "Invalid PAFL Source Point - Source: 1. Setting to PostPreamp"},
        {2, 0, "Invalid PAFL Source Point - Source: 2. Setting to PostPreamp"},
        {3, 1, nullptr},
        {4, 2, nullptr},
        {5, 0, "Invalid PAFL Source Point - Source: 5. Setting to PostPreamp"},
        {6, 0, "Invalid PAFL Source Point - Source: 6. Setting to PostPreamp"},
        {7, 3, nullptr},
        {8, nAMMPAFLPoints::kUnchanged, "Unhandled PAFL Source - Source: 8"},
        {255, nAMMPAFLPoints::kUnchanged, "Unhandled PAFL Source - Source: 255"},
    };
    for (const sCase& c : cases)
    {
        // The errors pile up over the cases, so each case looks at the growth: none for a listed
        // point, exactly one otherwise.
        const size_t before = logger.Errors().size();
        EXPECT_EQ(nAMMPAFLPoints::ListIndexForTapPoint(c.mPoint), c.mIndex) << int(c.mPoint);
        const std::vector<std::string> errors = logger.Errors();
        if (c.mTrace == nullptr)
        {
            EXPECT_EQ(errors.size(), before) << int(c.mPoint);
        }
        else
        {
            ASSERT_EQ(errors.size(), before + 1) << int(c.mPoint);
            EXPECT_NE(errors.back().find(c.mTrace), std::string::npos) << errors.back();
        }
    }
    // The list's entries back to their points; beyond the list the first point, traced.
    const UBYTE points[] = {0, 3, 4, 7};
    // Round trip through both functions: index 2 gives point 4, and point 4 gives index 2 again.
    // The table above must have an entry for every index below kNumberOfEntries.
    for (int index = 0; index < nAMMPAFLPoints::kNumberOfEntries; ++index)
    {
        EXPECT_EQ(nAMMPAFLPoints::TapPointForListIndex(index), points[index]);
        EXPECT_EQ(nAMMPAFLPoints::ListIndexForTapPoint(points[index]), index);
    }
    // Index 4 is the first one past the list. The 0 it returns is also a valid point, so only the
    // trace tells the two cases apart.
    EXPECT_EQ(nAMMPAFLPoints::TapPointForListIndex(4), 0);
    EXPECT_TRUE(logger.HasErrorContaining("Unhandled PAFL Source Point Index - Source: 4"));
    EXPECT_EQ(nAMMPAFLPoints::TapPointForListIndex(-1), 0);
    cEventLoggerInterface::SetInstance(nullptr);
}
} // namespace
