// Rotaries and faders in a real X server: pointer angles and knob places for positions, real
// drags and touches through the window (pixel rules, fine mode, diagonals, presses beside the
// knob, a finger followed), the blank cursor during a drag and where the cursor comes back,
// and grabs of what they draw checked against their geometry.
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/QtGUIComponents/PlainNumberFormat.h"

#include "QtGUIComponents/Widgets/FaderImageData.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/RotaryValueWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidgetWithMask.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include "JVNet/Core/ContinuousControllerDriver.h"

#include <QCursor>
#include <QPainter>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Fixture for both controls. The factories make each widget as a child of the shared window, show
// it and run the events, so a test starts with a widget that is laid out and can take input.
// Points given to the press, move and release helpers are in the widget's own coordinates and are
// mapped into the window.
class RotaryFaderTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        // The size has to hold the grids of the sharing tests: six columns 90 apart end at 10 + 5
        // x 90 + 80 = 540, and the fourth row of twenty rotaries ends at 10 + 3 x 90 + 80 = 360.
        ShowWindow(QSize(600, 400));
    }
    // At the default place the rotary's centre (40, 40) is the window's (50, 50), which the cursor
    // test relies on.
    cRotaryWidget* Rotary(QPoint at = QPoint(10, 10))
    {
        auto* const rotary = new cRotaryWidget({}, mWindow);
        rotary->setGeometry(QRect(at, QSize(80, 80)));
        rotary->show();
        RunEvents();
        return rotary;
    }
    // The height sets the travel, which is what the knob leaves free: 240 less a knob of 40 gives
    // 200 pixels, so one pixel is 0.005 of the range.
    cFaderWidget* Fader(int height = 240)
    {
        auto* const fader = new cFaderWidget({}, mWindow);
        fader->setGeometry(200, 10, 40, height);
        fader->show();
        RunEvents();
        return fader;
    }
    // A move with modifier keys held, for the fine mode. It is sent to the window and not to the
    // widget, so Qt finds the receiver as it does for a real pointer, even when the point lies far
    // outside the widget.
    void MoveWith(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers)
    {
        QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, modifiers, InWindow(widget, point));
    }
    // Each call gives a temporary sequence that sends its touch points when it is destroyed, at
    // the end of the statement. Press, move and release written as separate statements therefore
    // arrive as separate events.
    QTest::QTouchEventSequence Touch() { return QTest::touchEvent(Window(), WidgetTestTouchDevice()); }
    // Events run first so that pending layout and updates are in the picture. The fixed format,
    // with colours not multiplied by alpha, lets tests read channels directly and compare whole
    // images with ==.
    static QImage Grab(QWidget* widget)
    {
        RunEvents();
        return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Whether any pixel within 1 of the point is strongly red.
    static bool RedNear(const QImage& image, QPointF point)
    {
        // The 3 by 3 block absorbs rounding and smoothed edges. A false answer is thus the
        // stricter one, since all nine pixels must fail, and a caller must keep the point at least
        // one pixel inside the image.
        for (int dy = -1; dy <= 1; ++dy)
        {
            for (int dx = -1; dx <= 1; ++dx)
            {
                const QRgb pixel = image.pixel(qRound(point.x()) + dx, qRound(point.y()) + dy);
                if (qAlpha(pixel) > 100 && qRed(pixel) > 120 && qGreen(pixel) < 60)
                {
                    return true;
                }
            }
        }
        return false;
    }
};

// The travel runs from 45 to 315 degrees. Positions below 0 or above 1 are held at the ends and
// NaN is taken as 0, so what is stored stays in range. Half way is expected at 179 and not 180,
// because the knob stands on steps of two degrees: step 67 is 45 + 134.
TEST_F(RotaryFaderTest, RotaryPositionsGiveStepAnglesWithinTheTravel)
{
    cRotaryWidget* const rotary = Rotary();
    struct sCase
    {
        float mPosition;
        int mAngle;
        float mStored;
    };
    const sCase cases[] = {
        {0.0f, 45, 0.0f}, {1.0f, 315, 1.0f}, {0.5f, 179, 0.5f},  {-0.5f, 45, 0.0f},
        {3.0f, 315, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 45, 0.0f},
    };
    for (const sCase& entry : cases)
    {
        rotary->UpdateToPos(entry.mPosition);
        EXPECT_EQ(rotary->GetCurrentAngle(), entry.mAngle) << entry.mPosition;
        EXPECT_EQ(rotary->GetPosition(), entry.mStored) << entry.mPosition;
    }
}

// The full travel of 270 degrees takes 270 pixels, so the three moves of 90 make exactly 1.0 with
// one signal each.
TEST_F(RotaryFaderTest, RotaryDragTurnsADegreeAPixelFineUnderControlAndDiagonalsCancel)
{
    cRotaryWidget* const rotary = Rotary();
    QSignalSpy changed(rotary, &cUserControl::PositionChanged);
    MousePress(rotary, QPoint(40, 40));
    EXPECT_TRUE(rotary->IsDragging());
    for (int x = 130; x <= 310; x += 90)
    {
        MouseMove(rotary, QPoint(x, 40));
    }
    EXPECT_NEAR(rotary->GetPosition(), 1.0f, 1e-5);
    EXPECT_EQ(changed.count(), 3);
    // At the top a further drag emits nothing.
    MouseMove(rotary, QPoint(400, 40));
    EXPECT_EQ(changed.count(), 3);
    MouseRelease(rotary, QPoint(400, 40));
    EXPECT_FALSE(rotary->IsDragging());

    // Puts the rotary back at the start, so the fine drag is measured from 0 and not from the top
    // where the first one ended.
    rotary->UpdateToPos(0.0f);
    MousePress(rotary, QPoint(40, 40));
    // Fine mode counts an eighth: 270 pixels turn 33.75 degrees, and 33.75 / 270 is 0.125.
    MoveWith(rotary, QPoint(310, 40), Qt::ControlModifier);
    EXPECT_NEAR(rotary->GetPosition(), 0.125f, 1e-5);
    // Right and down by the same amount: no turn.
    MouseMove(rotary, QPoint(410, 140));
    EXPECT_NEAR(rotary->GetPosition(), 0.125f, 1e-5);
    // Up turns it on.
    MouseMove(rotary, QPoint(410, 113));
    // The last move goes up 27 pixels without Control, so it counts in full: 27 / 270 = 0.1 on top
    // of 0.125.
    EXPECT_NEAR(rotary->GetPosition(), 0.225f, 1e-5);
    MouseRelease(rotary, QPoint(410, 113));
}

TEST_F(RotaryFaderTest, RotaryBoundToADriverUsesTheRangesDeltaArithmetic)
{
    cRotaryWidget* const rotary = Rotary();
    rotary->SetContinuousControlSettings(0, 100, false);
    MousePress(rotary, QPoint(40, 40));
    MouseMove(rotary, QPoint(48, 40));
    // 8 pixels are 4 counts of the step multiplier (1 for a range of 100); the larger axis counts.
    EXPECT_NEAR(rotary->GetPosition(), 0.04f, 1e-5);
    MouseRelease(rotary, QPoint(48, 40));
}

TEST_F(RotaryFaderTest, RotaryHidesTheCursorWhileDraggedAndPutsItBackWhereTheDragBegan)
{
    cRotaryWidget* const rotary = Rotary();
    // The same spot as the press below: the rotary stands at (10, 10), so its (40, 40) is the
    // window's (50, 50). The real cursor and the sent event must agree, as the place to return to
    // is checked against this point.
    const QPoint start = mWindow->mapToGlobal(QPoint(50, 50));
    QCursor::setPos(start);
    // The X server moves the cursor in its own time, so the press has to wait until the cursor has
    // arrived.
    ASSERT_TRUE(WaitUntil([&] { return QCursor::pos() == start; }));
    MousePress(rotary, QPoint(40, 40));
    EXPECT_EQ(rotary->cursor().shape(), Qt::BlankCursor);
    MouseMove(rotary, QPoint(100, 40));
    // The pointer wanders off while dragging.
    QCursor::setPos(mWindow->mapToGlobal(QPoint(500, 300)));
    MouseRelease(rotary, QPoint(100, 40));
    EXPECT_TRUE(WaitUntil([&] { return QCursor::pos() == start; }));
    // The attribute is set while a widget has a cursor of its own. Finding it clear shows that the
    // blank cursor was removed, not just replaced by another shape.
    EXPECT_FALSE(rotary->testAttribute(Qt::WA_SetCursor));
}

TEST_F(RotaryFaderTest, RotaryGrabsShowThePointerAndTheIndicatorArcs)
{
    cRotaryWidget* const rotary = Rotary();
    // Radius floor(0.4 x 80) = 32 about the centre (40, 40).
    EXPECT_EQ(rotary->GetRadius(), 32.0f);
    // The disc is 64 across in a widget of 80, which leaves 8 on each side.
    EXPECT_EQ(rotary->GetOffsetX(), 8.0f);
    rotary->SetColour(QColor(255, 0, 0));
    const QPointF centre(40, 40);
    // Each row lists sample angles on the ring for one style and position. A pointer angle p,
    // clockwise from down, is the Qt angle 270 - p, so the travel runs from 225 through 90 at the
    // top to -45. At 0.5 the pointer is at 179, Qt 91: an arc from the start covers 200, 160 and
    // 120 and stops short of 60, while an arc from the top has almost no length.
    struct sCase
    {
        cRotaryWidget::eRotaryStyle mStyle;
        float mPosition;
        // Qt angles (counter-clockwise from three o'clock) where the arc is, and is not.
        std::vector<int> mLit;
        std::vector<int> mDark;
    };
    const sCase cases[] = {
        {cRotaryWidget::ARC_FROM_START, 0.0f, {}, {0, 90, 180, 225}},
        {cRotaryWidget::ARC_FROM_START, 0.5f, {200, 160, 120}, {60, 0, 300}},
        {cRotaryWidget::ARC_FROM_START, 1.0f, {200, 90, 0}, {270}},
        {cRotaryWidget::ARC_FROM_TOP, 0.0f, {120, 160, 200}, {60, 20, 340}},
        {cRotaryWidget::ARC_FROM_TOP, 0.5f, {}, {60, 120, 20, 160}},
        {cRotaryWidget::ARC_FROM_TOP, 1.0f, {60, 20, 340}, {120, 160, 200}},
    };
    for (const sCase& entry : cases)
    {
        rotary->SetIndicatorStyle(entry.mStyle);
        rotary->UpdateToPos(entry.mPosition);
        const QImage image = Grab(rotary);
        const std::string what = std::to_string(int(entry.mStyle)) + " at " + std::to_string(entry.mPosition);
        for (int angle : entry.mLit)
        {
            const double a = angle * kPi / 180.0;
            // The sample lies half a pixel inside the radius of 32, where the arc is drawn. The
            // sine is negated because image rows count downwards.
            EXPECT_TRUE(RedNear(image, centre + QPointF(31.5 * std::cos(a), -31.5 * std::sin(a))))
                << what << " lit at " << angle;
        }
        for (int angle : entry.mDark)
        {
            const double a = angle * kPi / 180.0;
            EXPECT_FALSE(RedNear(image, centre + QPointF(31.5 * std::cos(a), -31.5 * std::sin(a))))
                << what << " dark at " << angle;
        }
        // The pointer: white along its angle (0 = down, clockwise), which the same pixel is not with the
        // pointer turned elsewhere (the disc's highlight stays put).
        const double p = rotary->GetCurrentAngle() * kPi / 180.0;
        // A point 12 pixels from the centre along the pointer. With 0 pointing down and angles
        // going clockwise, 90 degrees gives (-12, 0), straight to the left.
        const QPoint tip = (centre + 12.0 * QPointF(-std::sin(p), std::cos(p))).toPoint();
        // Goes to the far end of the travel, or to the start from the middle, so the pointer
        // surely leaves the sampled pixel. The first picture was taken before this and is not
        // affected.
        rotary->UpdateToPos(entry.mPosition < 0.5f ? 1.0f : 0.0f);
        const QImage elsewhere = Grab(rotary);
        EXPECT_GT(qGray(image.pixel(tip)), qGray(elsewhere.pixel(tip)) + 60) << what;
    }
}

// Frames painted before a change of look are never shown after it: a rotary that has shown the
// angle already draws as one that never did.
TEST_F(RotaryFaderTest, RotaryLookChangesReachAnglesItHasShownBefore)
{
    // This rotary lives through the whole test and gathers the changes one after another, while a
    // new one is made for each comparison.
    cRotaryWidget* const shown = Rotary();
    shown->SetColour(QColor(220, 0, 0));
    shown->SetIndicatorStyle(cRotaryWidget::ARC_FROM_START);
    // Paints the angles compared later, and comes back to 0.5, so that anything kept for an angle
    // exists before the first change.
    for (float position : {0.5f, 1.0f, 0.5f})
    {
        shown->UpdateToPos(position);
        Grab(shown);
    }
    const std::pair<const char*, std::function<void(cRotaryWidget*)>> changes[] = {
        {"colour", [](cRotaryWidget* r) { r->SetColour(QColor(0, 0, 220)); }},
        {"style", [](cRotaryWidget* r) { r->SetIndicatorStyle(cRotaryWidget::ARC_FROM_TOP); }},
        {"zero point", [](cRotaryWidget* r) { r->SetZeroPoint(0.25f); }},
        {"radial inset", [](cRotaryWidget* r) { r->SetRadialInset(4.0f); }},
        {"disabled", [](cRotaryWidget* r) { r->setEnabled(false); }},
    };
    // The steps that lead to the current look, replayed on each new rotary. As the changes add up,
    // the third round compares red, arc from the start, blue, arc from the top and the zero point
    // together, not the zero point alone.
    std::vector<std::function<void(cRotaryWidget*)>> applied = {
        [](cRotaryWidget* r) { r->SetColour(QColor(220, 0, 0)); },
        [](cRotaryWidget* r) { r->SetIndicatorStyle(cRotaryWidget::ARC_FROM_START); },
    };
    for (const auto& change : changes)
    {
        change.second(shown);
        applied.push_back(change.second);
        shown->UpdateToPos(0.5f);
        cRotaryWidget* const fresh = Rotary(QPoint(100, 10));
        for (const auto& step : applied)
        {
            step(fresh);
        }
        fresh->UpdateToPos(0.5f);
        // The comparison covers every pixel, so a single part still drawn in the earlier look
        // fails it.
        EXPECT_EQ(Grab(shown), Grab(fresh)) << change.first;
        // The next round needs a rotary that has painted nothing yet, so this one is not used
        // again.
        delete fresh;
        // Back over the angles shown with the earlier look.
        shown->UpdateToPos(1.0f);
        Grab(shown);
    }
}

TEST_F(RotaryFaderTest, ImageRotaryTurnsItsKnobOverTheSetsTravelAndHidesItWhenDisabled)
{
    sAffinePotImages images;
    images.mOffImage = QImage(60, 60, QImage::Format_ARGB32);
    images.mOffImage.fill(QColor(40, 40, 40));
    // Both states get the same picture, so the result does not depend on which of them the rotary
    // draws.
    images.mOnImage = images.mOffImage;
    images.mDisabledImage = QImage(60, 60, QImage::Format_ARGB32);
    images.mDisabledImage.fill(QColor(0, 0, 200, 128));
    // A knob whose top half is red: at angle 0 plus 225 the red half faces the lower right.
    images.mKnobImage = QImage(40, 40, QImage::Format_ARGB32);
    images.mKnobImage.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
    {
        for (int x = 0; x < 40; ++x)
        {
            images.mKnobImage.setPixelColor(x, y, QColor(255, 0, 0));
        }
    }
    // The inset is in widget pixels: 10 on each side of 80 leaves a square of 60 for the knob,
    // into which its image of 40 by 40 is scaled.
    images.mInsetX = 10;
    images.mInsetY = 10;
    cRotaryWidget* const rotary = Rotary();
    rotary->SetAffinePotImages(&images, true);
    EXPECT_EQ(rotary->size(), QSize(80, 80));
    // With an image set the angle counts from 0 to 270, where the drawn rotary counts from 45 to
    // 315. The place of the knob at angle 0 comes from the set's own offset.
    EXPECT_EQ(rotary->GetAngleSpan(), 270);
    rotary->UpdateToPos(1.0f);
    EXPECT_EQ(rotary->GetCurrentAngle(), 270);
    rotary->UpdateToPos(0.0f);
    EXPECT_EQ(rotary->GetCurrentAngle(), 0);
    QImage image = Grab(rotary);
    // Knob square (10, 10, 60, 60) about (40, 40); red turned by 225 degrees clockwise lies lower right.
    EXPECT_TRUE(RedNear(image, QPointF(30, 50)));
    // Turning up clockwise by 225 passes right at 90 and down at 180 and ends between down and
    // left. The red half therefore covers (30, 50), and the point opposite it through the centre
    // is clear.
    EXPECT_FALSE(RedNear(image, QPointF(50, 30)));
    rotary->UpdateToPos(0.5f);
    // Step 67: turned 134 degrees further, the red half faces up and to the left.
    image = Grab(rotary);
    // 225 + 134 is 359, one degree short of a full turn, so the red half is nearly upright again.
    // The two points mirror each other about the centre, one above it and one below.
    EXPECT_TRUE(RedNear(image, QPointF(33, 30)));
    EXPECT_FALSE(RedNear(image, QPointF(47, 50)));
    rotary->setEnabled(false);
    image = Grab(rotary);
    EXPECT_FALSE(RedNear(image, QPointF(33, 30)));
    // The disabled picture is blue 200 at alpha 128, which gives about 100 of blue even over
    // black. The limit of 60 tells it from the pot's grey of 40.
    EXPECT_GT(qBlue(image.pixel(40, 40)), 60);
}

TEST_F(RotaryFaderTest, MaskedRotaryCutsItsTurningWindowOutOfThePot)
{
    sAffinePotImages images;
    images.mOffImage = QImage(60, 60, QImage::Format_ARGB32);
    images.mOffImage.fill(QColor(0, 0, 220));
    images.mOnImage = images.mOffImage;
    images.mDisabledImage = images.mOffImage;
    images.mKnobImage = QImage(40, 40, QImage::Format_ARGB32);
    images.mKnobImage.fill(Qt::transparent);
    images.mInsetX = 10;
    images.mInsetY = 10;
    // Without an offset the layer stands upright at angle 0, so the window's place can be read
    // straight from the angle.
    images.mKnobAngleOffset = 0;
    auto* const rotary = new cRotaryWidgetWithMask({}, mWindow);
    rotary->setGeometry(10, 10, 80, 80);
    rotary->show();
    rotary->SetAffinePotImages(&images, true);
    // A window in the layer's top half: at angle 0 it cuts the pot above the centre, at 180 below it.
    QPixmap layer(40, 40);
    layer.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed on; a pixmap should not be
        // copied or drawn while it is still being painted on.
        QPainter painter(&layer);
        painter.fillRect(0, 0, 40, 20, Qt::white);
    }
    rotary->SetMaskingLayerPixmap(layer);
    rotary->UpdateToPos(0.0f);
    QImage image = Grab(rotary);
    // Where the window is, the blue pot is cut away, so little blue is left. The points at 25 and
    // 55 lie 15 pixels above and below the centre, which makes them swap roles after half a turn.
    EXPECT_LT(qBlue(image.pixel(40, 25)), 60);
    EXPECT_GT(qBlue(image.pixel(40, 55)), 150);
    // Two thirds of the 270 degrees is 180, which brings the window from the top half to the
    // bottom half.
    rotary->UpdateToPos(2.0f / 3.0f);
    image = Grab(rotary);
    EXPECT_GT(qBlue(image.pixel(40, 25)), 150);
    EXPECT_LT(qBlue(image.pixel(40, 55)), 60);
}

// What a rotary draws from looks shared with others is what it draws alone: a table of looks that
// differ in one thing each (colour, style, size, offsets, image set, inset, a masked knob over the
// same pots), each grabbed alone and then all shown together, in one order and the other.
TEST_F(RotaryFaderTest, RotariesShowingTogetherDrawAsEachDoesAlone)
{
    // Builds a set that differs from another only in what is passed in: pot colour, knob colour or
    // inset. The knob is coloured in its top half only, so its angle shows.
    const auto imageSet = [](QColor pot, QColor knob, SWORD inset) {
        sAffinePotImages images;
        images.mOffImage = QImage(60, 60, QImage::Format_ARGB32);
        images.mOffImage.fill(pot);
        images.mOnImage = images.mOffImage;
        images.mDisabledImage = QImage(60, 60, QImage::Format_ARGB32);
        images.mDisabledImage.fill(QColor(0, 0, 200, 128));
        images.mKnobImage = QImage(40, 40, QImage::Format_ARGB32);
        images.mKnobImage.fill(Qt::transparent);
        QPainter painter(&images.mKnobImage);
        painter.fillRect(0, 0, 40, 20, knob);
        images.mInsetX = inset;
        images.mInsetY = inset;
        return images;
    };
    // Each of the other three sets differs from this one in a single value. Pictures shared
    // without regard to that value would give one rotary another's look.
    sAffinePotImages grey = imageSet(QColor(40, 40, 40), QColor(255, 0, 0), 10);
    sAffinePotImages lighter = imageSet(QColor(90, 90, 90), QColor(255, 0, 0), 10);
    sAffinePotImages greenKnob = imageSet(QColor(40, 40, 40), QColor(0, 255, 0), 10);
    sAffinePotImages inset = imageSet(QColor(40, 40, 40), QColor(255, 0, 0), 4);
    // One look: the size, what is applied to the rotary, and whether it needs the masked type,
    // which alone takes the masking layer. The name appears in the failure message.
    struct sLook
    {
        const char* mName;
        QSize mSize;
        std::function<void(cRotaryWidget*)> mApply;
        bool mMasked = false;
    };
    const auto colour = [](QColor c, cRotaryWidget::eRotaryStyle style) {
        // Colour and style are captured by value, since the function is kept in the table and runs
        // long after this call has returned.
        return [c, style](cRotaryWidget* r) {
            r->SetColour(c);
            r->SetIndicatorStyle(style);
        };
    };
    // Only the address of the set is kept, so the sets must outlive the table and the rotaries.
    // They are declared before both, and each rotary is deleted before the test ends.
    const auto images = [](sAffinePotImages* set) { return [set](cRotaryWidget* r) { r->SetAffinePotImages(set, false); }; };
    const std::vector<sLook> looks = {
        {"red plain 80", QSize(80, 80), colour(QColor(220, 0, 0), cRotaryWidget::NO_INDICATOR)},
        {"blue plain 80", QSize(80, 80), colour(QColor(0, 0, 220), cRotaryWidget::NO_INDICATOR)},
        {"red arc 80", QSize(80, 80), colour(QColor(220, 0, 0), cRotaryWidget::ARC_FROM_START)},
        {"blue arc 80", QSize(80, 80), colour(QColor(0, 0, 220), cRotaryWidget::ARC_FROM_TOP)},
        {"red plain 56", QSize(56, 56), colour(QColor(220, 0, 0), cRotaryWidget::NO_INDICATOR)},
        {"red plain 80 by 64", QSize(80, 64), colour(QColor(220, 0, 0), cRotaryWidget::NO_INDICATOR)},
        {"red plain 64 by 80", QSize(64, 80), colour(QColor(220, 0, 0), cRotaryWidget::NO_INDICATOR)},
        {"half transparent", QSize(80, 80), colour(QColor(220, 0, 0, 120), cRotaryWidget::NO_INDICATOR)},
        {"grey pot", QSize(80, 80), images(&grey)},
        {"lighter pot", QSize(80, 80), images(&lighter)},
        {"green knob", QSize(80, 80), images(&greenKnob)},
        {"pot inset 4", QSize(80, 80), images(&inset)},
        {"grey pot 74 by 59", QSize(74, 59), images(&grey)},
        {"grey pot masked", QSize(80, 80), images(&grey), true},
    };
    QPixmap layer(40, 40);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.fillRect(0, 0, 40, 20, Qt::white);
    }
    const auto make = [&](const sLook& look, QPoint at) {
        cRotaryWidget* rotary = nullptr;
        if (look.mMasked)
        {
            auto* const masked = new cRotaryWidgetWithMask({}, mWindow);
            look.mApply(masked);
            masked->SetMaskingLayerPixmap(layer);
            rotary = masked;
        }
        else
        {
            rotary = new cRotaryWidget({}, mWindow);
            look.mApply(rotary);
        }
        rotary->setGeometry(QRect(at, look.mSize));
        // All looks are shown at the same position, so that the look alone tells them apart.
        rotary->UpdateToPos(0.3f);
        rotary->show();
        return rotary;
    };
    std::vector<QImage> alone;
    for (const sLook& look : looks)
    {
        // Each rotary is deleted before the next is made, so no two exist at once and the
        // reference pictures cannot come from sharing.
        cRotaryWidget* const rotary = make(look, QPoint(10, 10));
        alone.push_back(Grab(rotary));
        delete rotary;
    }
    // Both orders are tried because the first rotary of a look may be the one that makes the
    // shared pictures. A mistake in telling looks apart could stay hidden in one order and show in
    // the other.
    for (const bool reversed : {false, true})
    {
        std::vector<cRotaryWidget*> together(looks.size());
        for (size_t n = 0; n < looks.size(); ++n)
        {
            // Only the order of making changes. The index still names the look, its place in the
            // grid and its reference picture: with 14 looks, the reversed run makes number 13
            // first, at (100, 190).
            const size_t i = reversed ? looks.size() - 1 - n : n;
            together[i] = make(looks[i], QPoint(int(i % 6) * 90 + 10, int(i / 6) * 90 + 10));
        }
        for (size_t i = 0; i < looks.size(); ++i)
        {
            // Grabbing starts only after the whole set has been made and shown, so each picture is
            // taken with all the other looks present.
            EXPECT_EQ(Grab(together[i]), alone[i]) << looks[i].mName << (reversed ? ", made last first" : "");
        }
        // Everything goes before the second order starts, so that run has to build its looks anew.
        qDeleteAll(together);
    }
}

// A rotary made, sized and styled but not shown (as a form's hidden panels make theirs, some
// without a parent at the default size of a window) holds no pictures of its look; shown, those of
// the same size and look hold one between them, and none is kept once the last goes.
TEST_F(RotaryFaderTest, RotariesHoldTheirLookOnlyOnceShownAndShareOnePerLook)
{
    sAffinePotImages images;
    images.mOffImage = QImage(60, 60, QImage::Format_ARGB32);
    images.mOffImage.fill(QColor(40, 40, 40));
    images.mOnImage = images.mOffImage;
    images.mDisabledImage = images.mOffImage;
    images.mKnobImage = QImage(40, 40, QImage::Format_ARGB32);
    images.mKnobImage.fill(QColor(255, 0, 0));
    // The byte count covers all rotaries together, so the sums below hold only if nothing is held
    // at the start.
    ASSERT_EQ(nSharedPixmaps::HeldBytes(), 0);
    // Sets size, style, colour and position but does not show the rotary. Whether and when it is
    // shown is left to the caller, as that is what decides if pictures are held.
    const auto colourRotary = [](QWidget* parent) {
        auto* const rotary = new cRotaryWidget({}, parent);
        rotary->setFixedSize(80, 80);
        rotary->SetIndicatorStyle(cRotaryWidget::ARC_FROM_START);
        rotary->SetColour(QColor(255, 0, 0));
        rotary->UpdateToPos(0.5f);
        return rotary;
    };
    cRotaryWidget* const one = colourRotary(mWindow);
    one->move(10, 10);
    one->show();
    const QImage oneAlone = Grab(one);
    const qint64 oneLook = nSharedPixmaps::HeldBytes();
    // The disc (its side 64) and the highlight over the widget, 4 bytes a pixel.
    EXPECT_EQ(oneLook, 4 * (64 * 64 + 80 * 80));
    delete one;
    EXPECT_EQ(nSharedPixmaps::HeldBytes(), 0);

    auto* const hiddenPanel = new QWidget(mWindow);
    hiddenPanel->hide();
    std::vector<std::unique_ptr<cRotaryWidget>> parentless;
    for (int i = 0; i < 20; ++i)
    {
        // The returned pointer is not kept: the panel is the parent and deletes its rotaries when
        // it is deleted itself.
        colourRotary(hiddenPanel);
        // With no parent to delete them, these are owned by the vector. They also differ in size
        // and use an image set, so both kinds of look are covered while hidden.
        parentless.emplace_back(new cRotaryWidget({}, nullptr));
        parentless.back()->setFixedSize(74, 59);
        parentless.back()->SetAffinePotImages(&images, false);
        parentless.back()->SetIndicatorStyle(cRotaryWidget::ARC_FROM_START);
        parentless.back()->SetColour(QColor(255, 0, 0));
    }
    RunEvents();
    EXPECT_EQ(nSharedPixmaps::HeldBytes(), 0);

    std::vector<cRotaryWidget*> shown;
    for (int i = 0; i < 20; ++i)
    {
        shown.push_back(colourRotary(mWindow));
        shown.back()->move((i % 6) * 90 + 10, (i / 6) * 90 + 10);
        shown.back()->show();
    }
    for (cRotaryWidget* const rotary : shown)
    {
        // Equal pictures show that sharing changes nothing in what is drawn; the byte count after
        // the loop shows that the sharing took place.
        EXPECT_EQ(Grab(rotary), oneAlone);
    }
    // Twenty rotaries hold exactly the bytes of one. With a copy for each, the count would be
    // twenty times as high.
    EXPECT_EQ(nSharedPixmaps::HeldBytes(), oneLook);
    qDeleteAll(shown);
    parentless.clear();
    delete hiddenPanel;
    // The count returns to 0 only when the last holder has gone, so a reference left behind by any
    // of the groups would show here.
    EXPECT_EQ(nSharedPixmaps::HeldBytes(), 0);
}

TEST_F(RotaryFaderTest, RotaryStandardSizesAndAnUnknownOneTraced)
{
    cRotaryWidget* const rotary = Rotary();
    rotary->SetStandardSize(cRotaryWidget::ROTARY_SIZE_56);
    EXPECT_EQ(rotary->size(), QSize(56, 56));
    rotary->SetStandardSize(cRotaryWidget::eStandardRotarySizes(5));
    // A value without a case leaves the size as it was and reports an error that carries the
    // number.
    EXPECT_EQ(rotary->size(), QSize(56, 56));
    EXPECT_NE(TakeErrors().find("SetStandardSize unhandled Size: 5"), std::string::npos);
}

TEST_F(RotaryFaderTest, RotaryValueWidgetShowsItsInterpretersTexts)
{
    auto* const rotary = new cRotaryValueWidget(cFontManager::Instance()->mStyle12White, {}, mWindow);
    rotary->setGeometry(10, 10, 80, 100);
    rotary->show();
    // The wrapper is given the address of the format, so the format is declared first and, as
    // locals end in reverse order, destroyed after it.
    const cPlainNumberFormat format(QStringLiteral(" dB"));
    cUserControlDriverWrapper wrapper(&format, rotary, "Widget Test Rotary", 0, 100, false, nullptr,
                                      cUserControl::LINEAR);
    rotary->ConnectToValueInterpreter(wrapper.GetValueInterpreter());
    RunEvents();
    EXPECT_EQ(rotary->GetTextDisplay()->GetText(), QStringLiteral("0"));
    EXPECT_EQ(rotary->GetUnitsTextDisplay()->GetText(), QStringLiteral(" dB"));
    QSignalSpy updated(rotary, &cRotaryValueWidget::PositionUpdated);
    // The signal must have come by the time the write returns, as its count is checked without
    // running events. The text may follow later, so it is waited for.
    wrapper.GetDriver()->WriteControllerValue(40);
    EXPECT_EQ(updated.count(), 1);
    const QString forty = QStringLiteral("40");
    EXPECT_TRUE(WaitUntil([&] { return rotary->GetTextDisplay()->GetText() == forty; }));
}

// ---------------------------------------------------------------- fader

TEST_F(RotaryFaderTest, FaderDragOverTheTravelSpansTheRangeAndFineModeAnEighth)
{
    cFaderWidget* const fader = Fader();
    ASSERT_EQ(fader->GetKnobHeight(), 40);
    ASSERT_EQ(fader->GetTravel(), 200);
    // A new fader stands at the top of its range.
    EXPECT_EQ(fader->GetPosition(), 1.0f);
    fader->UpdateToPos(0.0f);
    // Position 0 is at the bottom: the knob's top edge is at the full travel, 200, and moves
    // towards 0 as the position rises.
    EXPECT_EQ(fader->GetFaderBounds(), QRect(0, 200, 40, 40));
    QSignalSpy changed(fader, &cUserControl::PositionChanged);
    // A mouse drag has to begin on the knob, which covers rows 200 to 239 here. Each move of 100
    // pixels is then half the range.
    MousePress(fader, QPoint(20, 230));
    MouseMove(fader, QPoint(20, 130));
    MouseMove(fader, QPoint(20, 30));
    EXPECT_FLOAT_EQ(fader->GetPosition(), 1.0f);
    EXPECT_EQ(changed.count(), 2);
    // The value is already at its end, so dragging on emits no signal.
    MouseMove(fader, QPoint(20, -100));
    EXPECT_EQ(changed.count(), 2);
    MouseRelease(fader, QPoint(20, -100));

    fader->UpdateToPos(0.0f);
    MousePress(fader, QPoint(20, 230));
    MoveWith(fader, QPoint(20, 30), Qt::ControlModifier);
    // The full travel of 200 pixels counts as 25 in fine mode, and 25 / 200 is 0.125.
    EXPECT_FLOAT_EQ(fader->GetPosition(), 0.125f);
    MouseRelease(fader, QPoint(20, 30));
}

TEST_F(RotaryFaderTest, FaderPressBesideTheKnobNeitherDragsNorHidesTheCursor)
{
    // Made by hand because the fixture's factory passes no control data, and the toggle signal is
    // expected of this setting.
    auto* const fader = new cFaderWidget(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK, mWindow);
    fader->setGeometry(200, 10, 40, 240);
    fader->show();
    RunEvents();
    fader->UpdateToPos(0.0f);
    QSignalSpy toggled(fader, &cUserControl::ToggleConnection);
    // Row 50 is far above the knob at 200 to 239. The press still toggles the link, but starts no
    // drag, so the move that follows leaves the position alone.
    MousePress(fader, QPoint(20, 50));
    EXPECT_FALSE(fader->IsDragging());
    EXPECT_FALSE(fader->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(toggled.count(), 1);
    MouseMove(fader, QPoint(20, 10));
    EXPECT_EQ(fader->GetPosition(), 0.0f);
    MouseRelease(fader, QPoint(20, 10));
}

TEST_F(RotaryFaderTest, FaderPutsTheCursorBackOnTheKnobWhereItWasGrabbed)
{
    cFaderWidget* const fader = Fader();
    fader->UpdateToPos(0.0f);
    const QPoint start = fader->mapToGlobal(QPoint(25, 210));
    QCursor::setPos(start);
    ASSERT_TRUE(WaitUntil([&] { return QCursor::pos() == start; }));
    // Grabbed 10 pixels below the knob's top edge.
    MousePress(fader, QPoint(25, 210));
    EXPECT_TRUE(fader->IsDragging());
    EXPECT_EQ(fader->cursor().shape(), Qt::BlankCursor);
    MouseMove(fader, QPoint(25, 160));
    EXPECT_EQ(fader->GetKnobPosition(), 50);
    QCursor::setPos(mWindow->mapToGlobal(QPoint(550, 350)));
    MouseRelease(fader, QPoint(25, 160));
    // Unlike the rotary, the fader puts the cursor where the knob now is. The drag of 50 pixels
    // brought the knob's top edge from 200 to 150, and the grip was 10 below that edge; the column
    // is the one where the drag began.
    const QPoint expected(start.x(), fader->mapToGlobal(QPoint(0, 150 + 10)).y());
    EXPECT_TRUE(WaitUntil([&] { return QCursor::pos() == expected; }));
    EXPECT_FALSE(fader->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(fader->IsDragging());
}

TEST_F(RotaryFaderTest, FaderFollowsAFingerOnOrOffTheKnobAndItsLiftEndsTheDrag)
{
    cFaderWidget* const fader = Fader();
    fader->UpdateToPos(0.0f);
    const auto at = [&](int x, int y) { return InWindow(fader, QPoint(x, y)); };
    // Off the knob: the finger still moves it, without a drag.
    Touch().press(0, at(20, 100), Window());
    // Only the distance moved counts, so the knob does not jump to the finger: 20 pixels of 200
    // add 0.1.
    Touch().move(0, at(20, 80), Window());
    EXPECT_FALSE(fader->IsDragging());
    EXPECT_NEAR(fader->GetPosition(), 0.1f, 1e-6);
    Touch().release(0, at(20, 80), Window());

    // On the knob: dragging until the finger lifts.
    Touch().press(0, at(20, fader->GetFaderBounds().center().y()), Window());
    EXPECT_TRUE(fader->IsDragging());
    // The target is worked out before the event is sent, while the knob still stands at 0.1. The
    // finger therefore goes up 40 pixels, which adds 0.2.
    Touch().move(0, at(20, fader->GetFaderBounds().center().y() - 40), Window());
    EXPECT_NEAR(fader->GetPosition(), 0.3f, 1e-5);
    Touch().release(0, at(20, 0), Window());
    RunEvents();
    EXPECT_FALSE(fader->IsDragging());
    EXPECT_FALSE(fader->IsGestureActive());
}

TEST_F(RotaryFaderTest, FaderKnobPlacesTruncateAndItsGrabShowsTheKnobThere)
{
    cFaderWidget* const fader = Fader(141);
    ASSERT_EQ(fader->GetTravel(), 101);
    fader->UpdateToPos(0.5f);
    // Half of 101 is 50.5, which is cut to 50 and not rounded up.
    EXPECT_EQ(fader->GetKnobPosition(), 50);

    fader->resize(40, 240);
    RunEvents();
    struct sCase
    {
        float mPosition;
        int mKnobTop;
    };
    for (const sCase& entry : {sCase{0.0f, 200}, sCase{0.5f, 100}, sCase{1.0f, 0}})
    {
        fader->UpdateToPos(entry.mPosition);
        // Column 8 lies beside the thin track in the middle of the widget, so a bright pixel there
        // can only belong to the knob.
        const QImage image = Grab(fader);
        // The knob's white centre line runs across it, 20 pixels below its top edge.
        EXPECT_GT(qGray(image.pixel(8, entry.mKnobTop + 20)), 200) << entry.mPosition;
        // Above and below the knob only the thin track is drawn, never at the side.
        const int outside = entry.mKnobTop >= 100 ? entry.mKnobTop - 30 : entry.mKnobTop + 70;
        EXPECT_LT(qGray(image.pixel(8, outside)), 30) << entry.mPosition;
    }
    // The loop left the knob at the top, so its centre line is at row 20. A disabled fader leaves
    // the knob out unless told to show it.
    fader->setEnabled(false);
    EXPECT_LT(qGray(Grab(fader).pixel(8, 20)), 30);
    fader->SetShowFaderWhenDisabled(true);
    fader->update();
    EXPECT_GT(qGray(Grab(fader).pixel(8, 20)), 200);
}

namespace
{
// A skin whose track covers the whole widget, left out under the knob.
class cWideTrackImages : public cFaderImageData
{
public:
    explicit cWideTrackImages(QColor colour) : mColour(colour) { mClipTrackUnderKnob = true; }
    // Filling the fader's whole size brings the colour out to columns 1 and 5, which the tests
    // sample and the ordinary thin track does not reach.
    void CreateBackground() override
    {
        mTrackPixmap = QPixmap(mFader->size());
        mTrackPixmap.fill(mColour);
    }
    QColor mColour;
};
} // namespace

TEST_F(RotaryFaderTest, FaderClipsItsTrackUnderTheKnobAndShowsANewSkin)
{
    cFaderWidget* const fader = Fader();
    fader->SetFaderImageData(new cWideTrackImages(QColor(220, 0, 0)));
    fader->UpdatePixmaps();
    for (const float position : {0.0f, 0.5f, 1.0f})
    {
        fader->UpdateToPos(position);
        const QImage image = Grab(fader);
        const int top = fader->GetFaderBounds().top();
        // The bottom of a QRect is its last row, top + height - 1. At 0.5 the knob covers 100 to
        // 139, so rows 101 and 138 are tested under the knob and 98 and 141 on the track.
        const int bottom = fader->GetFaderBounds().bottom();
        // The knob's rounded corner leaves its own corner pixel clear: the track is not there either.
        for (const int row : {top + 1, bottom - 1})
        {
            EXPECT_FALSE(RedNear(image, QPointF(1, row))) << position << " knob row " << row;
        }
        for (const int row : {top - 2, bottom + 2})
        {
            // At the ends of the travel one of the rows falls outside the widget, -2 at the top or
            // 241 at the bottom. The limits also leave the one pixel of margin that the colour
            // search reads around its point.
            if (row >= 1 && row < fader->height() - 1)
            {
                EXPECT_TRUE(RedNear(image, QPointF(5, row))) << position << " track row " << row;
            }
        }
    }
    // New images of the same size are taken up, not the layers composed before.
    fader->SetFaderImageData(new cWideTrackImages(QColor(0, 0, 220)));
    fader->UpdatePixmaps();
    // With the knob at the top, row 200 is bare track, so its colour comes from the new skin
    // alone.
    fader->UpdateToPos(1.0f);
    const QImage image = Grab(fader);
    EXPECT_FALSE(RedNear(image, QPointF(5, 200)));
    EXPECT_GT(qBlue(image.pixel(5, 200)), 150);
}

TEST_F(RotaryFaderTest, FaderNoTallerThanItsKnobKeepsATravelAndSendsNoNaN)
{
    cFaderWidget* const fader = Fader(30);
    // A height of 30 less a knob of 40 would be negative. The travel is held at 1 at least, so a
    // drag never divides by zero or runs backwards.
    EXPECT_EQ(fader->GetTravel(), 1);
    const cJVCCFormat format;
    cUserControlDriverWrapper wrapper(&format, fader, "Widget Test Short Fader", 0, 1000, false, nullptr,
                                      cUserControl::LINEAR);
    const auto at = [&](int x, int y) { return InWindow(fader, QPoint(x, y)); };
    Touch().press(0, at(20, 20), Window());
    Touch().move(0, at(20, 10), Window());
    EXPECT_FALSE(std::isnan(fader->GetPosition()));
    // Ten pixels over a travel of 1 is ten times the range, held at 1.0; the driver then reads the
    // top of its range, 1000.
    EXPECT_EQ(fader->GetPosition(), 1.0f);
    EXPECT_EQ(wrapper.GetDriver()->ReadControllerValue(), 1000);
    Touch().release(0, at(20, 10), Window());
    // A knob made far taller than the widget meets the same lower limit, so it holds for later
    // changes as well as at the start.
    fader->SetFaderKnobHeight(200);
    EXPECT_EQ(fader->GetTravel(), 1);
}
} // namespace
