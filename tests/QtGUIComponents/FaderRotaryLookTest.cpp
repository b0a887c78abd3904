// The value box and the pan control in the X server, drawn with the project's painters: grabs at
// the painters' geometry, per state (inactive, connected, disabled).
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/PanWidget.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

namespace
{
// Adds grabbing and colour comparison to the widget fixture. Coordinates in the tests count from
// the grabbed widget's own corner, so moving it in the window changes none of them.
class FaderRotaryLookTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ShowWindow(QSize(400, 200));
    }
    static QImage Grab(QWidget* widget)
    {
        RunEvents();
        return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static QColor At(const QImage& image, int x, int y) { return QColor::fromRgba(image.pixel(x, y)); }
    // Compares red, green and blue and leaves alpha out. The bound is inclusive: with the default
    // 6, an expected 50 accepts 44 to 56.
    static bool Near(QColor got, QColor expected, int tolerance = 6)
    {
        return std::abs(got.red() - expected.red()) <= tolerance &&
               std::abs(got.green() - expected.green()) <= tolerance &&
               std::abs(got.blue() - expected.blue()) <= tolerance;
    }
};

TEST_F(FaderRotaryLookTest, ValueBoxShowsItsRimAndBandAndTheHaloWhileConnected)
{
    auto* const value = new cValueWidget(cFontManager::Instance()->mStyle12White, QSize(100, 60), {},
                                         cValueWidget::PICTURE_BY_STATE, mWindow);
    value->SetCustomStyle(QStringLiteral("_PEQ_BAND_2"));
    value->move(10, 10);
    value->show();
    value->UpdateSizes();
    ASSERT_EQ(value->size(), QSize(100, 60));

    const QColor rim(50, 190, 190);
    QImage image = Grab(value);
    // In a 100 x 60 box the rim runs from 5 to 95 across and from 5 to 55 down, so 94 and 54 are
    // its last column and row.
    EXPECT_TRUE(Near(At(image, 5, 30), rim));
    EXPECT_TRUE(Near(At(image, 94, 30), rim));
    EXPECT_TRUE(Near(At(image, 50, 54), rim));
    // Row 10 lies in the header band; (8, 40) is just inside the rim and below the band.
    EXPECT_TRUE(Near(At(image, 20, 10), rim));
    EXPECT_TRUE(Near(At(image, 8, 40), Qt::black));
    // No halo: the window's black shows around the box.
    EXPECT_TRUE(Near(At(image, 2, 30), Qt::black));

    value->SetDisplayAsConnectedToExternalControl(true);
    image = Grab(value);
    EXPECT_TRUE(Near(At(image, 2, 30), QColor(247, 173, 52)));
    EXPECT_TRUE(Near(At(image, 50, 57), QColor(247, 173, 52)));
    EXPECT_TRUE(Near(At(image, 5, 30), rim));

    // The connection is dropped before disabling, so the halo's absence and the grey rim are both
    // seen in one grab.
    value->SetDisplayAsConnectedToExternalControl(false);
    value->setEnabled(false);
    image = Grab(value);
    EXPECT_TRUE(Near(At(image, 5, 30), QColor(50, 50, 50)));
    EXPECT_TRUE(Near(At(image, 20, 10), QColor(50, 50, 50)));
    EXPECT_TRUE(Near(At(image, 2, 30), Qt::black));
    EXPECT_EQ(TakeErrors(), std::string());
}

TEST_F(FaderRotaryLookTest, PanShowsItsArtWithTheHighlightUnlessInactive)
{
    auto* const pan = new cPanWidget({}, mWindow);
    // The same size as the art fetched below, so a pixel of the grab and one of the art share
    // coordinates.
    pan->setGeometry(200, 10, 140, 70);
    pan->Init();
    pan->show();
    RunEvents();

    const QImage art =
        tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::PanWidgetBase>(QSize(140, 70), "PAN_INACTIVE");
    // The arc's outer edge and the L mark, away from the needle (upright at the middle).
    QImage image = Grab(pan);
    EXPECT_TRUE(Near(At(image, 30, 53), At(art, 30, 53)));
    EXPECT_TRUE(Near(At(image, 5, 62), QColor(200, 200, 200)));
    // Taken before connecting: the highlight is judged by its gain of more than 40 grey levels,
    // not by a fixed colour.
    const int unlit = qGray(image.pixel(30, 56));

    pan->SetDisplayAsConnectedToExternalControl(true);
    image = Grab(pan);
    EXPECT_GT(qGray(image.pixel(30, 56)), unlit + 40);
    EXPECT_TRUE(Near(At(image, 5, 62), QColor(200, 200, 200)));
    EXPECT_EQ(TakeErrors(), std::string());
}
} // namespace
