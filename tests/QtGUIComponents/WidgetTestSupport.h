#pragma once

// Shared by the widget tests: one application on the X platform with the
// widget graphics globals made, an error recorder as the event logger, real
// mouse and touch input through the window, and looks read from grabs.
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

class QTouchDevice;

// The process's recorder of error traces.
cErrorRecorder& WidgetTestErrors();
// The touch screen of the process, made once.
QTouchDevice* WidgetTestTouchDevice();

// A shown top-level window to put widgets on; deleted with the fixture.
class cWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the window and waits until the X server has exposed it.
    void ShowWindow(QSize size = QSize(400, 300));
    QWindow* Window() const { return mWindow->windowHandle(); }
    // A point of widget in the window's coordinates.
    QPoint InWindow(QWidget* widget, QPoint point) const { return widget->mapTo(mWindow, point); }
    void MousePress(QWidget* widget, QPoint point);
    void MouseMove(QWidget* widget, QPoint point);
    void MouseRelease(QWidget* widget, QPoint point);
    void MouseClick(QWidget* widget, QPoint point);
    // Runs the events queued so far (queued calls and repaints).
    static void RunEvents();
    // The traces so far, and forgets them.
    static std::string TakeErrors() { return WidgetTestErrors().Take(); }

    QWidget* mWindow = nullptr;
};

// The mean brightness (0..255) of an image's opaque pixels within rect; -1 when none.
double MeanBrightness(const QImage& image, QRect rect = QRect());
// How many pixels of image are drawn: neither fully transparent nor the black behind the widgets.
int DrawnPixels(const QImage& image);

// Starts recording the graphics requests into a fresh "graphics.log" in folder; the log's path.
QString StartGraphicsLogIn(const QString& folder);
// The lines that one painter wrote to the graphics log at path so far, in order, each
// "painter<TAB>size<TAB>style"; none when there is no log.
QStringList GraphicsLogLines(const QString& path, const QString& painter);
