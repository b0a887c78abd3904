// The painted panels and icons in the X server: the styled panel and the image widget grabbed at
// their geometry show the painters' fills, borders, title bars and icons where they belong.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"

namespace
{
using PanelPaintersWidgetTest = cWidgetTest;

TEST_F(PanelPaintersWidgetTest, StyledPanelShowsItsFillBorderAndTitleBar)
{
    cTrelonStyledPanel* const panel = new cTrelonStyledPanel(mWindow);
    panel->setGeometry(10, 10, 200, 120);
    panel->SetStyle(QStringLiteral("GREY_INNER_SUB_PANEL"));
    cTrelonStyledPanel* const titled = new cTrelonStyledPanel(mWindow);
    titled->setGeometry(10, 140, 160, 100);
    titled->SetStyle(QStringLiteral("DEFAULT_TITLE"));
    titled->SetForeground(QColor(0, 0, 255));
    ShowWindow();

    const QImage image = panel->grab().toImage();
    ASSERT_EQ(image.size(), QSize(200, 120));
    EXPECT_EQ(image.pixelColor(0, 60), QColor(82, 87, 92));
    EXPECT_EQ(image.pixelColor(199, 60), QColor(82, 87, 92));
    EXPECT_EQ(image.pixelColor(100, 119), QColor(82, 87, 92));
    EXPECT_EQ(image.pixelColor(1, 60), QColor(80, 80, 80));
    EXPECT_EQ(image.pixelColor(100, 60), QColor(80, 80, 80));

    // The bar: 30 pixels across the top, blue inside a 3-pixel black frame; the fill below it.
    const QImage bar = titled->grab().toImage();
    ASSERT_EQ(bar.size(), QSize(160, 100));
    EXPECT_EQ(bar.pixelColor(1, 15), QColor(0, 0, 0));
    EXPECT_EQ(bar.pixelColor(4, 15), QColor(0, 0, 255));
    EXPECT_EQ(bar.pixelColor(155, 26), QColor(0, 0, 255));
    EXPECT_EQ(bar.pixelColor(155, 28), QColor(0, 0, 0));
    EXPECT_EQ(bar.pixelColor(80, 60), QColor(82, 87, 92));
    EXPECT_EQ(bar.pixelColor(0, 60), QColor(0, 0, 255));
}

TEST_F(PanelPaintersWidgetTest, ImageWidgetShowsTheChosenIconCentred)
{
    cImageWidget* const icon = new cImageWidget(mWindow);
    icon->move(20, 20);
    icon->resize(64, 32);
    icon->SetIcon(QStringLiteral("ICON_TICK"), cImageWidget::UNSCALED);
    ShowWindow();
    const QImage painted = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(
        QSize(64, 32), QStringLiteral("ICON_TICK"));
    const QImage shown = icon->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(64, 32));
    // The square tick fills the middle; the painted and the shown pixels agree there.
    EXPECT_EQ(shown.pixelColor(32, 4), painted.pixelColor(32, 4));
    EXPECT_EQ(painted.pixelColor(32, 4).alpha(), 255);
    EXPECT_EQ(painted.pixelColor(10, 16).alpha(), 0);
    EXPECT_NE(shown.pixelColor(32, 4), shown.pixelColor(10, 16));
}
} // namespace
