// Value boxes and the pan control in a real X server: drag rules through the window, suspended
// and move-disabled controls, the graphics-factory styles, and grabs of the slider strip, the
// flat bar and the pan needle checked against their geometry.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/PanWidget.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

#include <QCursor>
#include <QPainter>
#include <QSignalSpy>

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// The widgets are children of the window, so TearDown deletes them. Mouse points are given in a
// widget's own coordinates and may lie far outside it: once pressed, the widget keeps receiving
// the moves.
class ValuePanTest : public cWidgetTest
{
protected:
    // The window has to be shown before any mouse input, which goes through its native window
    // handle; that does not exist until the window has been created on the platform.
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ShowWindow(QSize(600, 400));
    }
    // Each box is put at the same place, so a test that makes two has them overlapping unless it
    // moves one.
    cValueWidget* Value(cValueWidget::eDisplayStyle style, QFlags<cControlData::ControlFlags> flags = {})
    {
        auto* const value =
            new cValueWidget(cFontManager::Instance()->mStyle12White, QSize(80, 80), flags, style, mWindow);
        value->move(10, 10);
        value->show();
        RunEvents();
        return value;
    }
    // The width of 140 is what the needle test derives its arc from; changing it here changes the
    // expected tips there.
    cPanWidget* Pan(QFlags<cControlData::ControlFlags> flags = {})
    {
        auto* const pan = new cPanWidget(flags, mWindow);
        pan->setGeometry(200, 10, 140, 60);
        pan->Init();
        pan->show();
        RunEvents();
        return pan;
    }
    // Renders the widget itself and not the screen, so overlapping siblings don't show. Pending
    // events run first, so that a position just set is drawn, and the fixed format makes the pixel
    // values comparable.
    static QImage Grab(QWidget* widget)
    {
        RunEvents();
        return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Looks at the 5 by 5 pixels around the rounded point, which allows for rounding and soft
    // edges. The point must be at least 2 pixels inside the image, as no bounds are checked. Low
    // green and blue rule out white and grey.
    static bool RedNear(const QImage& image, QPointF point)
    {
        for (int dy = -2; dy <= 2; ++dy)
        {
            for (int dx = -2; dx <= 2; ++dx)
            {
                const QRgb pixel = image.pixel(qRound(point.x()) + dx, qRound(point.y()) + dy);
                if (qRed(pixel) > 150 && qGreen(pixel) < 60 && qBlue(pixel) < 60)
                {
                    return true;
                }
            }
        }
        return false;
    }
};

// Travel to the right and travel upwards add up: 90 + 180 = 270 pixels take the value from 0 to 1.
// With the range set to 540 the same 270 pixels, now all to the right, give 270 / 540 = 0.5.
TEST_F(ValuePanTest, ValueBoxDragSpansItsLinearRangeAndTheRangeCanBeLonger)
{
    cValueWidget* const value = Value(cValueWidget::PICTURE_BY_STATE);
    EXPECT_EQ(value->GetPosition(), 1.0f);
    value->UpdateToPos(0.0f);
    MousePress(value, QPoint(40, 40));
    MouseMove(value, QPoint(130, 40));
    MouseMove(value, QPoint(130, -140));
    EXPECT_NEAR(value->GetPosition(), 1.0f, 1e-5);
    MouseRelease(value, QPoint(130, -140));

    value->UpdateToPos(0.0f);
    value->SetLinearRange(540);
    MousePress(value, QPoint(40, 40));
    MouseMove(value, QPoint(310, 40));
    EXPECT_NEAR(value->GetPosition(), 0.5f, 1e-5);
    MouseRelease(value, QPoint(310, 40));
}

// Two ways of refusing a drag. Suspended, the press starts no drag but asks for a toggle. With
// just the moves disabled, the drag does start and end with its signals, but the position stays.
TEST_F(ValuePanTest, SuspendedValueBoxTogglesOnATapAndAMoveDisabledOneOnlyDrags)
{
    cValueWidget* const value = Value(cValueWidget::PICTURE_BY_STATE, cControlData::TOUCH_TOGGLES_EXTERNAL_LINK);
    value->UpdateToPos(0.0f);
    value->SetMouseControlSuspended(true);
    QSignalSpy toggled(value, &cUserControl::ToggleConnection);
    MousePress(value, QPoint(40, 40));
    MouseMove(value, QPoint(140, 40));
    EXPECT_FALSE(value->IsDragging());
    EXPECT_EQ(value->GetPosition(), 0.0f);
    MouseRelease(value, QPoint(140, 40));
    // Counted after the release, so neither the move nor the release may have added a second
    // toggle.
    EXPECT_EQ(toggled.count(), 1);

    value->SetMouseControlSuspended(false);
    value->SetMouseMoveControlEnabled(false);
    QSignalSpy released(value, &cValueWidgetBase::Released);
    MousePress(value, QPoint(40, 40));
    EXPECT_TRUE(value->IsDragging());
    // Qt sets this attribute when a widget is given a cursor of its own, so false means the
    // pointer was not hidden.
    EXPECT_FALSE(value->testAttribute(Qt::WA_SetCursor));
    MouseMove(value, QPoint(140, 40));
    EXPECT_EQ(value->GetPosition(), 0.0f);
    MouseRelease(value, QPoint(140, 40));
    EXPECT_EQ(released.count(), 1);
}

TEST_F(ValuePanTest, ValueBoxPutsTheCursorBackAfterADrag)
{
    cValueWidget* const value = Value(cValueWidget::SLIDER_STRIP);
    // The box sits at (10, 10), so its point (20, 20) is the window's (30, 30): the real pointer
    // is put exactly where the press will be. The X server moves it asynchronously, hence the
    // wait.
    const QPoint start = mWindow->mapToGlobal(QPoint(30, 30));
    QCursor::setPos(start);
    ASSERT_TRUE(WaitUntil([&] { return QCursor::pos() == start; }));
    MousePress(value, QPoint(20, 20));
    EXPECT_EQ(value->cursor().shape(), Qt::BlankCursor);
    MouseMove(value, QPoint(20, 60));
    // Moved well away before the release, so that finding it at the start again can only be the
    // doing of the release.
    QCursor::setPos(mWindow->mapToGlobal(QPoint(500, 300)));
    MouseRelease(value, QPoint(20, 60));
    EXPECT_TRUE(WaitUntil([&] { return QCursor::pos() == start; }));
}

// The names are in the order inactive, active, disabled. The slider style and the custom style
// each add a part; the plain box has neither and leaves "VALUE_ACTIVE" at index 1.
TEST_F(ValuePanTest, ValueBoxAsksTheFactoryForItsStylesAndZeroSizesGetNoPicture)
{
    cValueWidget* const slider = Value(cValueWidget::SLIDER_STRIP);
    slider->SetCustomStyle(QStringLiteral("GAIN"));
    EXPECT_EQ(slider->GetFactoryStyles(),
              (QStringList{"VALUE_INACTIVE_SLIDER_GAIN", "VALUE_ACTIVE_SLIDER_GAIN", "VALUE_DISABLED_SLIDER_GAIN"}));
    cValueWidget* const plain = Value(cValueWidget::PICTURE_BY_STATE);
    EXPECT_EQ(plain->GetFactoryStyles().at(1), QStringLiteral("VALUE_ACTIVE"));
    EXPECT_FALSE(plain->GetInactivePicture().isNull());
    // A width of 0 is enough to have no picture, whatever the height.
    plain->setFixedSize(0, 40);
    plain->UpdateSizes();
    EXPECT_TRUE(plain->GetInactivePicture().isNull());
}

TEST_F(ValuePanTest, SliderStripAndFlatBarAreFilledToThePosition)
{
    cValueWidget* const slider = Value(cValueWidget::SLIDER_STRIP);
    // The strip runs from 11 to 69 near the bottom (y 64..69); lit to the position.
    struct sCase
    {
        float mPosition;
        int mLitUpTo;
    };
    // The strip is 58 pixels wide: 11 + 0.25 * 58 = 25.5 and 11 + 0.75 * 58 = 54.5, cut to 25 and
    // 54. The samples are taken 4 pixels to each side, clear of the edge between lit and unlit.
    for (const sCase& entry : {sCase{0.25f, 25}, sCase{0.75f, 54}})
    {
        slider->UpdateToPos(entry.mPosition);
        const QImage image = Grab(slider);
        EXPECT_GT(qGray(image.pixel(entry.mLitUpTo - 4, 66)), 150) << entry.mPosition;
        EXPECT_LT(qGray(image.pixel(entry.mLitUpTo + 4, 66)), 100) << entry.mPosition;
        // The strip's picture alone is held, and drawn where it lands the widget-sized one's pixels.
        const QPixmap& held = slider->GetSliderPixmap();
        ASSERT_FALSE(held.isNull());
        // With a box 80 high, the held picture must be less than 20 high.
        EXPECT_LT(held.height() * 4, slider->height()) << "a widget-sized picture held";
        QPixmap whole(slider->size());
        cDrawingUtility::Instance()->PaintValueWidgetSlider(whole, slider->size(), entry.mPosition,
                                                            slider->IsDisplayedAsConnected());
        // Both pictures are drawn over the same coloured ground, so that half-transparent pixels
        // count in the comparison too. Each temporary painter ends with its statement, before the
        // images are compared.
        QImage fromWhole(slider->size(), QImage::Format_ARGB32_Premultiplied);
        QImage fromHeld = fromWhole;
        fromWhole.fill(QColor(40, 90, 160));
        fromHeld.fill(QColor(40, 90, 160));
        QPainter(&fromWhole).drawPixmap(0, 0, whole);
        QPainter(&fromHeld).drawPixmap(slider->GetSliderPixmapOffset(), held);
        EXPECT_TRUE(fromHeld == fromWhole) << entry.mPosition;
    }

    cValueWidget* const bar = Value(cValueWidget::FLAT_BAR);
    bar->move(100, 10);
    bar->UpdateToPos(0.0f);
    QImage image = Grab(bar);
    EXPECT_LT(qGray(image.pixel(40, 40)), 30);
    bar->UpdateToPos(1.0f);
    image = Grab(bar);
    // Bar from x 2 to width - 4 = 76 pixels, grey 190.
    EXPECT_EQ(qGray(image.pixel(2, 40)), 190);
    // The last bar pixel: 2 + 76 - 1 = 77.
    EXPECT_EQ(qGray(image.pixel(77, 40)), 190);
    // The mask drops the alpha byte, leaving the colour of the frame to be compared.
    EXPECT_EQ(image.pixel(0, 40) & 0xFFFFFF, QColor(0, 173, 238).rgb() & 0xFFFFFF);
    bar->setEnabled(false);
    EXPECT_EQ(DrawnPixels(Grab(bar)), 0);
}

// From the press, 135 right and 135 up make 270 pixels, the full range. Moving on past the end
// changes nothing and so signals nothing: the count stays at 2.
TEST_F(ValuePanTest, PanDragMovesBothWaysAndDiagonalsUpLeftCancel)
{
    cPanWidget* const pan = Pan();
    EXPECT_EQ(pan->GetPosition(), 1.0f);
    pan->UpdateToPos(0.0f);
    QSignalSpy changed(pan, &cUserControl::PositionChanged);
    MousePress(pan, QPoint(70, 30));
    MouseMove(pan, QPoint(205, 30));
    MouseMove(pan, QPoint(205, -105));
    EXPECT_NEAR(pan->GetPosition(), 1.0f, 1e-5);
    EXPECT_EQ(changed.count(), 2);
    MouseMove(pan, QPoint(300, -105));
    EXPECT_EQ(changed.count(), 2);
    // Up and left by the same amount: no move.
    MouseMove(pan, QPoint(200, -205));
    EXPECT_NEAR(pan->GetPosition(), 1.0f, 1e-5);
    EXPECT_EQ(changed.count(), 2);
    MouseRelease(pan, QPoint(200, -205));

    pan->UpdateToPos(0.0f);
    MousePress(pan, QPoint(70, 30));
    // QTest::mouseMove takes no modifiers, so the event is made by hand. With Control held the
    // drag is eight times finer: 270 pixels give 1 / 8 = 0.125.
    QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, Qt::ControlModifier,
                      InWindow(pan, QPoint(340, 30)));
    EXPECT_NEAR(pan->GetPosition(), 0.125f, 1e-5);
    MouseRelease(pan, QPoint(340, 30));
}

// Press and release are still announced when the moves are disabled, so whoever listens gets
// matching pairs; the 100 pixels between them leave the position at 0.5.
TEST_F(ValuePanTest, PanWithoutMouseMovesStillSignalsAndASuspendedOneToggles)
{
    cPanWidget* const pan = Pan(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK);
    pan->UpdateToPos(0.5f);
    pan->SetMouseMoveControlEnabled(false);
    QSignalSpy pressed(pan, &cPanWidget::Pressed);
    QSignalSpy released(pan, &cPanWidget::Released);
    MousePress(pan, QPoint(70, 30));
    EXPECT_FALSE(pan->testAttribute(Qt::WA_SetCursor));
    MouseMove(pan, QPoint(170, 30));
    MouseRelease(pan, QPoint(170, 30));
    EXPECT_EQ(pan->GetPosition(), 0.5f);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);

    pan->SetMouseMoveControlEnabled(true);
    pan->SetMouseControlSuspended(true);
    QSignalSpy toggled(pan, &cUserControl::ToggleConnection);
    MousePress(pan, QPoint(70, 30));
    EXPECT_FALSE(pan->IsDragging());
    MouseRelease(pan, QPoint(70, 30));
    EXPECT_EQ(toggled.count(), 1);
}

// The needle swings from 120 to 60 degrees, 120 - 60 * position: 0.25 gives 105, 0.5 gives 90 and
// 0.75 gives 75. At 90 degrees the tip is straight above the centre, at y 138 - 128 = 10.
TEST_F(ValuePanTest, PanNeedleMeetsTheArcAtItsAngleAndIsHiddenWhenDisabled)
{
    cPanWidget* const pan = Pan();
    // Width 140: h 70, radius (70 - 8) / sin 30 + 4 = 128 about (70, 138).
    struct sCase
    {
        float mPosition;
        QPointF mTip;
    };
    const sCase cases[] = {
        {0.25f, QPointF(70 + 128 * std::cos(105 * kPi / 180), 138 - 128 * std::sin(105 * kPi / 180))},
        {0.5f, QPointF(70, 10)},
        {0.75f, QPointF(70 + 128 * std::cos(75 * kPi / 180), 138 - 128 * std::sin(75 * kPi / 180))},
    };
    for (const sCase& entry : cases)
    {
        pan->UpdateToPos(entry.mPosition);
        EXPECT_NEAR(pan->GetNeedleTip().x(), entry.mTip.x(), 1e-6);
        EXPECT_NEAR(pan->GetNeedleTip().y(), entry.mTip.y(), 1e-6);
        const QImage image = Grab(pan);
        for (const sCase& other : cases)
        {
            // Compares addresses to tell whether this is the case being drawn: red is expected at
            // its own tip and at neither of the others, which are some 33 pixels or more away.
            EXPECT_EQ(RedNear(image, other.mTip), &other == &entry) << entry.mPosition << " at " << other.mPosition;
        }
    }
    pan->setEnabled(false);
    const QImage image = Grab(pan);
    // The loop left the position at 0.75, so the third tip is where the needle would be if it were
    // still drawn.
    EXPECT_FALSE(RedNear(image, cases[2].mTip));
}
} // namespace
