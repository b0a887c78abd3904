// The FX value widgets in a real X server with real mouse events: the four-figure cells (layout
// by width, margin and alignment, the text split from an interpreter, short texts traced and the
// figures kept) and the mouse-redirecting widget handing its drag to a partner.
#include "Common/TouchScreen/FXUnits/FX4FigureValueWidget.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QtTest/QTest>

namespace
{
// Checks two kinds of value widget by what shows from outside: cell geometry and text, positions,
// signal counts and traced errors. Text enters through a small interpreter whose signals the
// four-cell widget hears once connected, and a step's expected figures depend on what the step
// before left on show. The redirect tests share a source and a target built in SetUp. Both are put
// to 0.5 before a drag, so a position other than 0.5 tells which of the two the drag reached.
// Events are run after an emission or a mouse action, before the results are read.
class cTextInterpreter : public cValueInterpreterQObject
{
public:
    // Emits even when the text is unchanged or empty, so a test step always reaches the connected
    // widget.
    void Set(const QString& text)
    {
        mText = text;
        emit ValueTextChanged(mText);
        emit UnitsTextChanged(QStringLiteral("ms"));
    }
    // Repeats the current text for a listener that connected after it was set; the first check of
    // the split test relies on this, as Set has not been called by then.
    void Broadcast() override
    {
        emit ValueTextChanged(mText);
        emit UnitsTextChanged(QStringLiteral("ms"));
    }
    // Four characters, so the first broadcast fills all four cells and traces nothing.
    QString mText = QStringLiteral("0120");
};

class cFXValueWidgetTest : public cWidgetTest
{
protected:
    const sFontStyle& Style() { return cFXGUIFontManager::Instance()->mBucketBrigadeValueStyle; }
};

TEST_F(cFXValueWidgetTest, FourCellsShareTheWidthLessTheMarginsByAlignment)
{
    // Worked for width 83 and margin 6: 83 less 6 on both sides is 71, which gives four cells of
    // 17 with 3 pixels over. Right alignment then starts at 7 and left alignment at 6. Width 84
    // divides evenly into cells of 18, so the start stays at 6. Width 10 is less than the two
    // margins together, and the cells shrink to 0 instead of going negative.
    const struct
    {
        int mWidth;
        cUIUtility::eAlignment mAlignment;
        UBYTE mMargin;
        int mCell;
        int mFirstX;
        Qt::Alignment mFlags;
    } cases[] = {
        {83, cUIUtility::ALIGN_RIGHT, 6, 17, 7, Qt::AlignRight | Qt::AlignVCenter},
        {84, cUIUtility::ALIGN_RIGHT, 6, 18, 6, Qt::AlignRight | Qt::AlignVCenter},
        {83, cUIUtility::ALIGN_LEFT, 6, 17, 6, Qt::AlignLeft | Qt::AlignVCenter},
        {83, cUIUtility::ALIGN_CENTRE, 0, 20, 0, Qt::AlignHCenter | Qt::AlignVCenter},
        {10, cUIUtility::ALIGN_RIGHT, 6, 0, 6, Qt::AlignRight | Qt::AlignVCenter},
    };
    for (const auto& c : cases)
    {
        cFX4FigureValueWidget widget(Style(), nullptr, {}, mWindow);
        // The size goes in before the alignment: Qt holds back the resize event of a hidden widget
        // until it is shown, and this one is never shown here.
        widget.setFixedSize(c.mWidth, 40);
        widget.SetCellAlignment(c.mAlignment, c.mMargin);
        for (int index = 0; index < cFX4FigureValueWidget::kNumberOfCells; ++index)
        {
            cTextDisplay* const cell = widget.GetCell(index);
            ASSERT_NE(cell, nullptr);
            const int width = c.mCell;
            EXPECT_EQ(cell->geometry(), QRect(c.mFirstX + index * c.mCell, 0, width, 40))
                << c.mWidth << " cell " << index;
            EXPECT_EQ(cell->Alignment(), c.mFlags) << c.mWidth;
        }
        // Valid indexes are 0 to 3; the first one past the end gives null, so callers can test for
        // it.
        EXPECT_EQ(widget.GetCell(4), nullptr);
    }
}

TEST_F(cFXValueWidgetTest, TheInterpretersTextIsSplitOneCharacterACellAndAShortTextKeepsTheFigures)
{
    ShowWindow();
    auto* const widget = new cFX4FigureValueWidget(Style(), nullptr, {}, mWindow);
    widget->setGeometry(10, 10, 83, 40);
    widget->SetCellAlignment(cUIUtility::ALIGN_RIGHT, 6);
    // A child made after its parent was shown stays hidden until it is shown itself.
    widget->show();
    cTextInterpreter interpreter;
    // The spy is set up before the connection, otherwise the signal sent while connecting would go
    // uncounted.
    QSignalSpy third(widget, &cFX4FigureValueWidget::ThirdValueTextChanged);
    widget->ConnectToValueInterpreter(&interpreter);
    RunEvents();
    EXPECT_EQ(widget->GetCellText(), "0120") << "shown at once";
    EXPECT_EQ(third.count(), 1);
    EXPECT_EQ(widget->GetCell(3)->GetText(), "0") << "the units are not shown";

    // The order of the steps matters, since a refused text leaves the earlier figures standing.
    // "12345" loses its fifth character and shows 1234; "987" and the empty text are too short, so
    // 1234 stays. "0075" has four characters and replaces it, and "7.5" has three, so 0075 stays.
    const struct
    {
        const char* mText;
        const char* mShown;
        bool mTraced;
    } steps[] = {{"12345", "1234", false}, {"987", "1234", true}, {"", "1234", true}, {"0075", "0075", false},
                 {"7.5", "0075", true}};
    for (const auto& step : steps)
    {
        interpreter.Set(QString::fromLatin1(step.mText));
        RunEvents();
        EXPECT_EQ(widget->GetCellText(), step.mShown) << step.mText;
        // Taken inside the loop, so that a trace is held against the step that caused it.
        const std::string errors = TakeErrors();
        EXPECT_EQ(errors.find(std::string("TextChanged: ") + step.mText) != std::string::npos, step.mTraced)
            << step.mText << ": " << errors;
    }
    // Drawn: the figures are on screen.
    const QImage shot = widget->grab().toImage();
    EXPECT_GT(DrawnPixels(shot), 0);
}

class cRedirectTest : public cFXValueWidgetTest
{
protected:
    void SetUp() override
    {
        cFXValueWidgetTest::SetUp();
        const sFontStyle& style = cFXGUIFontManager::Instance()->mMultiBandCompValueStyle;
        mSource = new cFXMouseRedirectingValueWidget(style, {}, cValueWidgetBase::TEXT_ONLY, mWindow);
        mTarget = new cFXMouseRedirectingValueWidget(style, {}, cValueWidgetBase::TEXT_ONLY, mWindow);
        mSource->setGeometry(10, 10, 80, 40);
        mTarget->setGeometry(10, 100, 80, 40);
        ShowWindow();
        mSource->SetCurrentPos(0.5f);
        mTarget->SetCurrentPos(0.5f);
        RunEvents();
    }
    // Presses in the middle of the 80 by 40 source and climbs 50 pixels in five moves of 10. The
    // press always lands on the source, so any movement of the target has come through the
    // redirection.
    void Drag(Qt::MouseButton button)
    {
        const QPoint start = InWindow(mSource, QPoint(40, 20));
        QTest::mousePress(Window(), button, Qt::NoModifier, start);
        for (int step = 1; step <= 5; ++step)
        {
            QTest::mouseMove(Window(), start - QPoint(0, 10 * step));
        }
        QTest::mouseRelease(Window(), button, Qt::NoModifier, start - QPoint(0, 50));
        RunEvents();
    }

    cFXMouseRedirectingValueWidget* mSource = nullptr;
    cFXMouseRedirectingValueWidget* mTarget = nullptr;
};

// Runs the same drag for combinations of pairing, switch and button. The source keeps the drag
// while the switch is off, paired or not. With the switch on and no partner, neither widget moves,
// yet the press is still reported once. The right button does nothing in either state.
TEST_F(cRedirectTest, WhileOnADragMovesThePartnerAndThePressIsReportedAfterIt)
{
    const struct
    {
        bool mPaired;
        bool mEnabled;
        Qt::MouseButton mButton;
        bool mSourceMoves;
        bool mTargetMoves;
        int mPressed;
    } cases[] = {
        {false, false, Qt::LeftButton, true, false, 1},  {true, false, Qt::LeftButton, true, false, 1},
        {true, true, Qt::LeftButton, false, true, 1},    {false, true, Qt::LeftButton, false, false, 1},
        {true, true, Qt::RightButton, false, false, 0},  {true, false, Qt::RightButton, false, false, 0},
    };
    for (const auto& c : cases)
    {
        mSource->SetCurrentPos(0.5f);
        mTarget->SetCurrentPos(0.5f);
        mSource->EventRedirectTo(mTarget, c.mPaired);
        mSource->SetMouseRedirectingEnabled(c.mEnabled);
        QSignalSpy pressed(mSource, &cValueWidgetBase::Pressed);
        QSignalSpy redirected(mSource, &cFXMouseRedirectingValueWidget::RedirectingMousePressEvent);
        QSignalSpy targetPressed(mTarget, &cValueWidgetBase::Pressed);
        Drag(c.mButton);
        const auto label = [&] {
            return std::to_string(c.mPaired) + std::to_string(c.mEnabled) + std::to_string(int(c.mButton));
        };
        EXPECT_EQ(mSource->GetPosition() != 0.5f, c.mSourceMoves) << label() << " " << mSource->GetPosition();
        EXPECT_EQ(mTarget->GetPosition() != 0.5f, c.mTargetMoves) << label() << " " << mTarget->GetPosition();
        EXPECT_EQ(pressed.count(), c.mPressed) << label();
        // The redirect signal depends on the switch and the left button alone; it is sent even
        // when no partner is paired to hear it.
        EXPECT_EQ(redirected.count(), c.mEnabled && c.mButton == Qt::LeftButton ? 1 : 0) << label();
        if (c.mTargetMoves)
        {
            EXPECT_EQ(targetPressed.count(), 1) << "the partner begins as if pressed itself";
        }
        mSource->EventRedirectTo(mTarget, false);
    }
    EXPECT_EQ(TakeErrors(), "");
}

// Pairs one source twice and a second source once with the same target, then parts only the first,
// counting the presses that reach the target after each click.
TEST_F(cRedirectTest, UnpairingLeavesNoConnectionAndOnePartnerHearsManySources)
{
    const sFontStyle& style = cFXGUIFontManager::Instance()->mMultiBandCompValueStyle;
    auto* const second = new cFXMouseRedirectingValueWidget(style, style, {}, cValueWidgetBase::TEXT_ONLY, mWindow);
    second->setGeometry(100, 10, 80, 40);
    second->show();
    mSource->EventRedirectTo(mTarget, true);
    mSource->EventRedirectTo(mTarget, true);
    second->EventRedirectTo(mTarget, true);
    EXPECT_FALSE(mSource->IsMouseRedirectingEnabled()) << "pairing leaves the switch alone";
    mSource->SetMouseRedirectingEnabled(true);
    second->SetMouseRedirectingEnabled(true);
    const auto targetPresses = [&](cFXMouseRedirectingValueWidget* from) {
        // A new spy for each call, so the count covers this one click only.
        QSignalSpy pressed(mTarget, &cValueWidgetBase::Pressed);
        const QPoint at = InWindow(from, QPoint(40, 20));
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, at);
        RunEvents();
        return pressed.count();
    };
    // A doubled connection would give 2 here.
    EXPECT_EQ(targetPresses(mSource), 1) << "paired once however often asked";
    EXPECT_EQ(targetPresses(second), 1);
    mSource->EventRedirectTo(mTarget, false);
    // The source's switch is still on, so the 0 comes from the parting alone.
    EXPECT_EQ(targetPresses(mSource), 0);
    EXPECT_EQ(targetPresses(second), 1) << "the other source keeps its pairing";
}
} // namespace
