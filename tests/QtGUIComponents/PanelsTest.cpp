// Panels: presses and the 20-pixel release rule of the coloured widget, custom panel styles and
// titles of the styled panel, the switchable panel, the polygon panel and the image widget.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/PolygonPanel.h"
#include "QtGUIComponents/Widgets/SwitchableColouredPanel.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"

#include <QSignalSpy>

namespace
{
using PanelsTest = cWidgetTest;

TEST_F(PanelsTest, ColouredWidgetReportsReleasesWithinTwentyPixels)
{
    cColouredWidget* const panel = new cColouredWidget(mWindow, QColor(40, 80, 120));
    panel->setGeometry(100, 100, 100, 50);
    ShowWindow();
    QSignalSpy pressed(panel, &cColouredWidget::Pressed);
    QSignalSpy released(panel, &cColouredWidget::Released);

    // Reporting off: nothing, by mouse or by touch.
    MouseClick(panel, QPoint(10, 10));
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, InWindow(panel, QPoint(10, 10)), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, InWindow(panel, QPoint(10, 10)), Window());
    RunEvents();
    EXPECT_EQ(pressed.count() + released.count(), 0);

    panel->SetMouseReportingEnabled(true);
    struct sCase
    {
        QPoint mRelease;
        bool mReported;
    };
    const sCase cases[] = {{{119, 25}, true}, {{120, 25}, false}, {{50, -20}, true}, {{50, -21}, false}};
    for (const sCase& entry : cases)
    {
        released.clear();
        pressed.clear();
        MousePress(panel, QPoint(10, 10));
        MouseMove(panel, entry.mRelease);
        MouseRelease(panel, entry.mRelease);
        RunEvents();
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(released.count(), entry.mReported ? 1 : 0) << entry.mRelease.x() << "," << entry.mRelease.y();
    }
    released.clear();
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(1, InWindow(panel, QPoint(10, 10)), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(1, InWindow(panel, QPoint(115, 10)), Window());
    RunEvents();
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.first().first().toPoint(), QPoint(115, 10));
}

TEST_F(PanelsTest, ColouredWidgetIsOpaqueOnlyWhenItCanBe)
{
    cColouredWidget panel(nullptr, QColor(1, 2, 3));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_OpaquePaintEvent));
    panel.SetAlpha(170);
    EXPECT_FALSE(panel.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(panel.property("Alpha").toInt(), 170);
    panel.SetAlpha(255);
    panel.SetCornerRadius(4, 8);
    EXPECT_TRUE(panel.HasAlpha());
    EXPECT_FALSE(panel.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST_F(PanelsTest, CustomPanelStylesCarryTheirPartsBetweenBars)
{
    struct sCase
    {
        QColor mBackground;
        QColor mForeground;
        const char* mPattern;
        const char* mStyle;
    };
    const sCase cases[] = {
        {QColor(), QColor(), "", "DEFAULT"},
        {QColor(255, 0, 16), QColor(), "", "DEFAULT|-BGCOLOUR:#ffff0010-|"},
        {QColor(1, 2, 3, 4), QColor(170, 187, 204), "", "DEFAULT|-BGCOLOUR:#04010203--FGCOLOUR:#ffaabbcc-|"},
        {QColor(), QColor(0, 0, 0), "DOTS", "DEFAULT|-FGCOLOUR:#ff000000--BGPATTERN:DOTS-|"},
    };
    for (const sCase& entry : cases)
    {
        EXPECT_EQ(cTrelonStyledPanel::ConstructCustomPanelStyle(QStringLiteral("DEFAULT"), entry.mBackground,
                                                                entry.mForeground,
                                                                QString::fromLatin1(entry.mPattern)),
                  QString::fromLatin1(entry.mStyle));
    }
    // A pattern drops the colour and a colour drops the pattern; SetStyle drops both.
    cTrelonStyledPanel panel;
    EXPECT_EQ(panel.GetStyle(), QStringLiteral("DEFAULT"));
    panel.SetBackground(QColor(255, 0, 0));
    panel.SetBackground(QStringLiteral("STRIPES"));
    EXPECT_EQ(panel.GetStyle(), QStringLiteral("DEFAULT|-BGPATTERN:STRIPES-|"));
    panel.SetBackground(QColor(255, 0, 0));
    EXPECT_EQ(panel.GetStyle(), QStringLiteral("DEFAULT|-BGCOLOUR:#ffff0000-|"));
    panel.SetStyle(QStringLiteral("POPUP"));
    EXPECT_EQ(panel.GetStyle(), QStringLiteral("POPUP"));
    // The painter reads the parts back.
    EXPECT_EQ(cProjectGraphicsFactory::CustomPart(QStringLiteral("DEFAULT|-BGCOLOUR:#ffff0000--BGPATTERN:DOTS-|"),
                                                  QStringLiteral("BGPATTERN")),
              QStringLiteral("DOTS"));
}

TEST_F(PanelsTest, StyledPanelDrawsItsCustomColourAndKeepsItsTitle)
{
    cTrelonStyledPanel* const panel = new cTrelonStyledPanel(mWindow);
    panel->setGeometry(10, 10, 200, 120);
    panel->SetBackground(QColor(0, 200, 0));
    ShowWindow();
    const QImage image = panel->grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 100), QColor(0, 200, 0));

    EXPECT_FALSE(panel->HasTitle());
    panel->SetStyle(QStringLiteral("POPUP_TITLE_SIDE"));
    EXPECT_TRUE(panel->HasTitle());
    EXPECT_TRUE(panel->HasSideTitle());
    panel->SetStyle(QStringLiteral("POPUP"));
    EXPECT_TRUE(panel->HasTitle());
    EXPECT_TRUE(panel->HasSideTitle());

    // A title names the panel after its text; an empty one still counts as a title.
    panel->SetTitle(QStringLiteral("Input's\nSettings"), 40, Qt::Horizontal, Qt::AlignHCenter);
    EXPECT_EQ(panel->objectName(), QStringLiteral("InputsSettings"));
    EXPECT_TRUE(panel->property("Squishable").toBool());
    cTrelonStyledPanel* const untitled = new cTrelonStyledPanel(mWindow);
    untitled->setGeometry(220, 10, 100, 100);
    untitled->show();
    untitled->SetTitle(QString(), 40, Qt::Horizontal, Qt::AlignHCenter);
    EXPECT_TRUE(untitled->HasTitle());
    RunEvents();
    EXPECT_EQ(untitled->grab().toImage(),
              tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Panel>(QSize(100, 100),
                                                                              QStringLiteral("DEFAULT")));
}

TEST_F(PanelsTest, SwitchableColouredPanelRepaintsOncePerChange)
{
    cSwitchableColouredPanel* const panel =
        new cSwitchableColouredPanel(mWindow, QColor(30, 30, 30), QColor(250, 200, 0));
    panel->setGeometry(10, 10, 80, 30);
    ShowWindow();
    panel->SetState(1);
    panel->SetState(1);
    EXPECT_EQ(panel->GetRepaintRequests(), 1);
    EXPECT_EQ(panel->GetCurrentColour(), QColor(250, 200, 0));
    RunEvents();
    EXPECT_EQ(panel->grab().toImage().pixelColor(40, 15), QColor(250, 200, 0));
    // The pill's ends are round: the corner stays clear.
    EXPECT_NE(panel->grab().toImage().pixelColor(0, 0), QColor(250, 200, 0));
    panel->SetState(0);
    EXPECT_EQ(panel->GetRepaintRequests(), 2);
    EXPECT_EQ(panel->GetCurrentColour(), QColor(30, 30, 30));
}

TEST_F(PanelsTest, PolygonPanelTakesItsShapeAndImageWidgetRefetchesItsIcon)
{
    cPolygonPanel* const polygon = new cPolygonPanel(mWindow);
    polygon->SetPolygon(QPolygon({QPoint(0, 0), QPoint(60, 0), QPoint(30, 40)}));
    EXPECT_EQ(polygon->size(), QSize(61, 41));
    cImageWidget* const icon = new cImageWidget(mWindow);
    icon->move(100, 100);
    icon->resize(32, 32);
    icon->SetIcon(QStringLiteral("Mute"), cImageWidget::UNSCALED);
    ShowWindow();
    EXPECT_GT(DrawnPixels(polygon->grab().toImage()), 500);
    EXPECT_EQ(icon->GetImage().size(), QSize(32, 32));
    icon->resize(48, 48);
    RunEvents();
    EXPECT_EQ(icon->GetImage().size(), QSize(48, 48));
    EXPECT_EQ(icon->minimumSize(), QSize(48, 48));
    EXPECT_GT(DrawnPixels(icon->grab().toImage()), 20);
}
} // namespace
