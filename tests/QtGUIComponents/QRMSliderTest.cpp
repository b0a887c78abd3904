// The press-to-position slider in a real widget: a press anywhere on the groove moves the handle
// there, by the width and the maximum alone, and the slider still takes the press.
#include "QtGUIComponents/QRMSlider.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace
{
TEST(cQRMSliderTest, APressMovesTheHandleToThePressByTheWidthAndTheMaximum)
{
    QWidget window;
    cQRMSlider slider(&window);
    slider.setOrientation(Qt::Horizontal);
    slider.setGeometry(0, 0, 200, 24);
    // The slider's own handling of the press pages towards it when the handle is elsewhere: no page
    // step here, so the value is the jump's alone.
    slider.setPageStep(0);
    EXPECT_TRUE(slider.styleSheet().startsWith(
        "QSlider::groove:horizontal {background-color: rgb(110, 110, 110);height: 18px;border-radius: 9px; }"));
    EXPECT_TRUE(slider.styleSheet().endsWith(
        "QSlider::sub-page:disabled {background-color: rgba(0, 0, 0, 0);border-radius: 9px; }"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct sCase
    {
        int mMinimum, mMaximum, mX, mValue;
    };
    const sCase cases[] = {
        {0, 100, 50, 25},
        {0, 100, 0, 0},
        {0, 1000, 199, 995},
        // The minimum plays no part: 70 / 200 of the maximum, then bounded by the range.
        {20, 100, 70, 35},
        {40, 100, 20, 40},
        {0, 7, 99, 3},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mX);
        slider.setRange(c.mMinimum, c.mMaximum);
        slider.setValue(c.mMaximum);
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(c.mX, 12));
        EXPECT_EQ(slider.value(), c.mValue);
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(c.mX, 12));
    }
    // Handed on to the slider: a press where the handle now is grabs it.
    slider.setRange(0, 100);
    QSignalSpy pressed(&slider, &QSlider::sliderPressed);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(100, 12));
    EXPECT_EQ(slider.value(), 50);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(slider.isSliderDown());
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(100, 12));
}

TEST(cQRMSliderTest, APressOnASliderWithNoWidthLeavesTheValue)
{
    cQRMSlider slider(nullptr);
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(40);
    slider.setGeometry(0, 0, 0, 24);
    ASSERT_EQ(slider.width(), 0);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(5, 12));
    EXPECT_EQ(slider.value(), 40);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(5, 12));
}
} // namespace
