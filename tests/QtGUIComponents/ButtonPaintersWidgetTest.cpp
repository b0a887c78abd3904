// Switches of the painted button styles in the X server, at the painters' own sizes: what a grab
// shows up, pressed by a real mouse and disabled is the painter's image of that look.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"

#include <cstdlib>

namespace
{
class ButtonPaintersWidgetTest : public cWidgetTest
{
};

// How many pixels differ by more than 2 on a channel where the expected image is opaque; behind
// the rest the black window shows.
int DifferentPixels(const QImage& grabbed, const QImage& expectedSource)
{
    const QImage shown = grabbed.convertToFormat(QImage::Format_ARGB32);
    const QImage expected = expectedSource.convertToFormat(QImage::Format_ARGB32);
    if (shown.size() != expected.size())
    {
        return -1;
    }
    int different = 0;
    for (int y = 0; y < expected.height(); ++y)
    {
        for (int x = 0; x < expected.width(); ++x)
        {
            const QRgb want = expected.pixel(x, y);
            const QRgb got = shown.pixel(x, y);
            if (qAlpha(want) == 255 && (std::abs(qRed(want) - qRed(got)) > 2 || std::abs(qGreen(want) - qGreen(got)) > 2 ||
                                        std::abs(qBlue(want) - qBlue(got)) > 2))
            {
                ++different;
            }
        }
    }
    return different;
}

TEST_F(ButtonPaintersWidgetTest, SwitchesShowThePaintersLooksAtTheirSize)
{
    struct sCase
    {
        const char* mStyle;
        QSize mSize;
    };
    const sCase cases[] = {{"BLUE_RECT_BUTTON", {100, 40}},  {"EDITOR_BLUE_RECT_BUTTON", {100, 40}},
                           {"TEXT_ENTRY_BUTTON", {100, 40}}, {"QUICK_NAME_BUTTON", {100, 40}},
                           {"TEXT_EDIT_BUTTON", {200, 60}},  {"ROUND_ICON_DEFAULT_PLUS", {60, 40}}};
    ShowWindow(QSize(400, 300));
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mStyle);
        const QString style = QString::fromLatin1(test.mStyle);
        cSwitchWidget* const widget = new cSwitchWidget(mWindow);
        widget->setGeometry(QRect(QPoint(20, 20), test.mSize));
        widget->SetStyle(style);
        widget->show();
        RunEvents();
        const auto painted = [&](const char* marker) {
            return tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Button>(test.mSize,
                                                                                       style + QLatin1String(marker));
        };
        EXPECT_EQ(DifferentPixels(widget->grab().toImage(), painted(" *OFF*")), 0);
        MousePress(widget, QPoint(test.mSize.width() / 2, test.mSize.height() / 2));
        RunEvents();
        // A two-state switch shows the state it goes to while the press lasts.
        EXPECT_EQ(DifferentPixels(widget->grab().toImage(), painted(" *State:1*DOWN*")), 0);
        MouseRelease(widget, QPoint(test.mSize.width() / 2, test.mSize.height() / 2));
        RunEvents();
        EXPECT_EQ(DifferentPixels(widget->grab().toImage(), painted(" *State:1*")), 0);
        widget->setEnabled(false);
        RunEvents();
        EXPECT_EQ(DifferentPixels(widget->grab().toImage(), painted(" *State:1*DISABLED*")), 0);
        delete widget;
    }
    EXPECT_EQ(TakeErrors(), std::string());
}
} // namespace
