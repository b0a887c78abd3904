/*
 * Gives the widget tests their window, their input and their ways of reading results. SetUp makes
 * a hidden black window and ShowWindow exposes it, which the mouse helpers need, since they send
 * events to its native handle and let Qt find the widget. Pictures are then judged by counting or
 * averaging pixels, and graphics requests by the lines of a log file.
 */
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTouchDevice>

cErrorRecorder& WidgetTestErrors()
{
    static cErrorRecorder recorder;
    return recorder;
}

QTouchDevice* WidgetTestTouchDevice()
{
    // A static, so later calls return the same device instead of registering another one.
    static QTouchDevice* device = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    return device;
}

void cWidgetTest::SetUp()
{
    mWindow = new QWidget();
    mWindow->setObjectName(QStringLiteral("TestWindow"));
    mWindow->resize(400, 300);
    // Black behind everything, so that grabs show what the widgets themselves draw.
    QPalette palette = mWindow->palette();
    palette.setColor(QPalette::Window, Qt::black);
    mWindow->setPalette(palette);
    mWindow->setAutoFillBackground(true);
    // Drops traces left from before, so that a test sees its own.
    TakeErrors();
}

void cWidgetTest::TearDown()
{
    delete mWindow;
    mWindow = nullptr;
    // Lets events still queued run out here and not in the next test.
    RunEvents();
}

void cWidgetTest::ShowWindow(QSize size)
{
    mWindow->resize(size);
    mWindow->show();
    // A failed ASSERT leaves this function alone; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow));
    RunEvents();
}

void cWidgetTest::MousePress(QWidget* widget, QPoint point)
{
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(widget, point));
}

void cWidgetTest::MouseMove(QWidget* widget, QPoint point)
{
    QTest::mouseMove(Window(), InWindow(widget, point));
}

void cWidgetTest::MouseRelease(QWidget* widget, QPoint point)
{
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(widget, point));
}

void cWidgetTest::MouseClick(QWidget* widget, QPoint point)
{
    MousePress(widget, point);
    MouseRelease(widget, point);
}

void cWidgetTest::RunEvents()
{
    QCoreApplication::processEvents();
    // Handles what the first pass posted; the last pass takes what came of that.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double MeanBrightness(const QImage& source, QRect rect)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const QRect area = rect.isNull() ? image.rect() : rect.intersected(image.rect());
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
            {
                continue;
            }
            sum += qGray(pixel);
            ++count;
        }
    }
    // 0 is a valid mean, that of black pixels, so having no pixels needs a value outside the
    // range.
    return count == 0 ? -1 : sum / count;
}

int DrawnPixels(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QRgb pixel = image.pixel(x, y);
            // Black drawn by a widget itself can't be told from the background and isn't counted
            // either.
            if (qAlpha(pixel) != 0 && (pixel & 0xFFFFFF) != 0)
            {
                ++count;
            }
        }
    }
    return count;
}

QString StartGraphicsLogIn(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("graphics.log"));
    QFile::remove(path);
    qputenv("OSTRAND_GRAPHICS_LOG", path.toLocal8Bit());
    return path;
}

QStringList GraphicsLogLines(const QString& path, const QString& painter)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        return {};
    }
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
    {
        // The tab ends the name, so a painter whose name merely begins with this one doesn't
        // match.
        if (line.startsWith(painter + '\t'))
        {
            lines.append(line);
        }
    }
    return lines;
}
