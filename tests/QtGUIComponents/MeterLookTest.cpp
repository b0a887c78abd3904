// The bar meter in the X server drawn with the meter painters: the bordered background around the
// bar, the three-colour gradient with its line scale in the lit part, and its dimmed form above.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"

#include <vector>

namespace
{
using MeterLookTest = cWidgetTest;

TEST_F(MeterLookTest, DefaultMeterShowsBorderGradientAndScale)
{
    ShowWindow(QSize(200, 300));
    tProjectGraphicsFactory::Instance()->ClearCache();
    cMeterWidget* const meter = new cMeterWidget(mWindow);
    meter->setGeometry(QRect(20, 20, 12, 200));
    meter->show();
    // Style 0 is "METER_STYLE_DEFAULT" with a one-pixel border and a line scale; the offset makes
    // the range -7680 to 4608.
    meter->Init(-12288, 0, 0, nullptr, 4608);
    meter->SetConnected(true);
    meter->NewMeterValueLog(-6144, -6144);
    RunEvents();
    const QImage grab = mWindow->grab().toImage();
    const auto at = [&](int x, int y) { return grab.pixelColor(meter->mapTo(mWindow, QPoint(x, y))); };
    // The border is the bordered background.
    EXPECT_EQ(at(0, 0), QColor(96, 96, 96));
    EXPECT_EQ(at(11, 100), QColor(96, 96, 96));
    EXPECT_EQ(at(5, 199), QColor(96, 96, 96));
    // The bar is 10 x 198 inside it. Lit below the level: dark green at the bottom.
    const QColor bottom = at(6, 197);
    EXPECT_NEAR(bottom.red(), 5, 4);
    EXPECT_NEAR(bottom.green(), 130, 4);
    EXPECT_NEAR(bottom.blue(), 25, 4);
    // Unlit above it: the red top at alpha 50 over black.
    const QColor top = at(6, 1);
    EXPECT_NEAR(top.red(), 50, 3);
    EXPECT_EQ(top.green(), 0);
    // The -20 dB line (row 198 - round(2560 x 198 / 12288) = 157 of the bar) darkens the lit bar.
    EXPECT_LT(at(6, 1 + 157).green(), at(6, 1 + 156).green() - 20);
    EXPECT_LT(at(6, 1 + 157).green(), at(6, 1 + 158).green() - 20);
    delete meter;
}

// Meters of one size and style show the same factory pictures: they hold one pixmap of each and
// draw as the first; a meter of another size holds its own; the last meter gone, none is held.
TEST_F(MeterLookTest, MetersOfOneSizeAndStyleShareTheirPicturesAndDrawAsTheFirst)
{
    ShowWindow(QSize(300, 300));
    tProjectGraphicsFactory::Instance()->ClearCache();
    const qint64 before = nSharedPixmaps::HeldBytes();
    const auto make = [&](int x, int height) {
        cMeterWidget* const meter = new cMeterWidget(mWindow);
        meter->setGeometry(QRect(x, 20, 12, height));
        meter->show();
        meter->Init(-12288, 0, 0, nullptr, 4608);
        meter->SetConnected(true);
        meter->NewMeterValueLog(-6144, -6144);
        return meter;
    };
    std::vector<cMeterWidget*> meters;
    for (int i = 0; i < 3; ++i)
    {
        meters.push_back(make(20 + 30 * i, 200));
    }
    RunEvents();
    const qint64 oneSet = nSharedPixmaps::HeldBytes() - before;
    EXPECT_GT(oneSet, 0);
    const QImage first = meters[0]->grab().toImage();
    for (cMeterWidget* const meter : meters)
    {
        EXPECT_EQ(meter->GetBasicMeter()->mActivePixmap.cacheKey(),
                  meters[0]->GetBasicMeter()->mActivePixmap.cacheKey());
        EXPECT_EQ(meter->GetBasicMeter()->mInactivePixmap.cacheKey(),
                  meters[0]->GetBasicMeter()->mInactivePixmap.cacheKey());
        EXPECT_EQ(meter->grab().toImage(), first);
    }
    cMeterWidget* const taller = make(120, 250);
    RunEvents();
    EXPECT_NE(taller->GetBasicMeter()->mActivePixmap.cacheKey(), meters[0]->GetBasicMeter()->mActivePixmap.cacheKey());
    EXPECT_GT(nSharedPixmaps::HeldBytes() - before, oneSet);
    delete taller;
    EXPECT_EQ(nSharedPixmaps::HeldBytes() - before, oneSet);
    qDeleteAll(meters);
    EXPECT_EQ(nSharedPixmaps::HeldBytes(), before);
}
} // namespace
