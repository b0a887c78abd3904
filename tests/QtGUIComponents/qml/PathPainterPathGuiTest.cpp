// The compressor curve's area and a histogram's mask drawn by QML shapes through the path element
// in the X server, read back from the window: the shape's colour wherever the area lies, none
// outside it, and a redraw when the back end's values change.
#include "tests/QtGUIComponents/qml/PathBackEndsTestSupport.h"

#include "QtGUIComponents/qml/CompQmlBackEnd.h"
#include "QtGUIComponents/qml/LazyQPainterPathWrapper.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/QmlPageView.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace
{
const QRgb kFill = qRgb(255, 0, 0);
const QRgb kMask = qRgb(0, 0, 255);
const QRgb kBackground = qRgb(255, 255, 255);
constexpr int kSize = 200;

// The compressor graph as the pages lay it out (one point per pixel column, the area under the
// curve filled) beside a histogram whose path masks its area.
const char kPage[] = R"(
import QtQuick 2.15
import QtQuick.Shapes 1.15
import Trelon 1.0
Rectangle {
    width: 420; height: 200; color: "white"
    property int manualPeak: 0
    CompQmlBackEnd {
        id: curve; objectName: "curve"
        x: 0; y: 0; width: 200; height: 200
        numberOfPoints: width + 2
        threshold: -20; ratio: 24
        type: manualPeak
    }
    Shape {
        x: 0; y: 0; width: 200; height: 200
        ShapePath {
            fillColor: "#ff0000"; strokeColor: "transparent"
            startX: 0; startY: 200
            PathPainterPath { path: curve.yPixelCoords }
            PathLine { x: 200; y: 200 }
        }
    }
    Shape {
        x: 220; y: 0; width: 200; height: 200
        ShapePath {
            fillColor: "#0000ff"; strokeColor: "transparent"
            PathPainterPath { path: histogram.path }
        }
    }
}
)";

// The curve's height in pixels at column x, from the static law in dB (4:1 above -40 dB below the top).
double CurveY(int i, int points, double threshold, double ratio)
{
    const double input = -92.0 * (1.0 - double(i) / double(points + 1));
    const double t = threshold - 20.0;
    return kSize * (input < t ? input : t + (input - t) / ratio) / -92.0;
}

class cPathPainterPathGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PathBackEndsErrors().Clear();
        mHistogram = std::make_unique<cHistogramBackend>(-6400, 0, nullptr);
        mHistogram->setWidth(kSize);
        mHistogram->setHeight(kSize);
        mHistogram->SetCacheSize(kSize);
        mHistogram->setVisible(true);
        mView = std::make_unique<QQuickView>();
        mView->rootContext()->setContextProperty(QStringLiteral("histogram"), mHistogram.get());
        ASSERT_TRUE(ShowQmlPage(*mView, mFolder, QStringLiteral("PathPage.qml"), kPage));
        mCurve = mView->rootObject()->findChild<cCompQmlBackEnd*>(QStringLiteral("curve"));
        ASSERT_NE(mCurve, nullptr);
    }
    void TearDown() override
    {
        mView.reset();
        mHistogram.reset();
    }
    QImage Grab()
    {
        QCoreApplication::processEvents();
        return mView->grabWindow().convertToFormat(QImage::Format_RGB32);
    }
    // Every pixel of the graph more than a pixel from the curve: filled under it, background above.
    void ExpectCurveArea(const QImage& image, double threshold, double ratio, int* filled, int* clear)
    {
        const int points = mCurve->numberOfPoints();
        for (int x = 0; x < kSize; ++x)
        {
            const double a = CurveY(x, points, threshold, ratio);
            const double b = CurveY(x + 1, points, threshold, ratio);
            for (int y = 0; y < kSize; ++y)
            {
                const QRgb pixel = image.pixel(x, y);
                if (y + 1 < std::min(a, b))
                {
                    EXPECT_EQ(pixel, kBackground) << "above the curve at " << x << ", " << y;
                    ++*clear;
                }
                else if (y > std::max(a, b) + 1)
                {
                    EXPECT_EQ(pixel, kFill) << "under the curve at " << x << ", " << y;
                    ++*filled;
                }
            }
        }
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cHistogramBackend> mHistogram;
    std::unique_ptr<QQuickView> mView;
    cCompQmlBackEnd* mCurve = nullptr;
};
} // namespace

TEST_F(cPathPainterPathGuiTest, TheShapeFillsTheAreaUnderTheCompressorCurveAndNothingAbove)
{
    ASSERT_EQ(mCurve->numberOfPoints(), 202);
    int filled = 0;
    int clear = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectCurveArea(Grab(), -20.0, 4.0, &filled, &clear));
    EXPECT_GT(filled, 10000);
    EXPECT_GT(clear, 10000);

    // A new ratio reaches the shape through the wrapper's signal.
    mCurve->setRatio(0);
    filled = 0;
    clear = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectCurveArea(Grab(), -20.0, 1.0, &filled, &clear));
    EXPECT_GT(filled, 15000);
}

TEST_F(cPathPainterPathGuiTest, TheHistogramMaskCoversTheTopDownToEachValue)
{
    // Column k from the right holds the value k * 32, drawn k pixels down.
    for (int k = kSize - 1; k >= 0; --k)
    {
        mHistogram->NewMeterValueLog(GAIN(-6400 + 32 * k));
    }
    // Only the element's read builds the path; let the shape take it.
    ASSERT_TRUE(WaitUntil([&] { return !mHistogram->GetPath()->IsDirty(); }));
    const QImage image = Grab().copy(220, 0, kSize, kSize);
    int masked = 0;
    for (int x = 2; x < kSize - 2; ++x)
    {
        // The value of column x is drawn at y = 200 - (200 - x) = x.
        for (int y = 0; y < kSize; ++y)
        {
            const QRgb pixel = image.pixel(x, y);
            if (y + 2 < x)
            {
                EXPECT_EQ(pixel, kMask) << x << ", " << y;
                ++masked;
            }
            else if (y > x + 2)
            {
                EXPECT_EQ(pixel, kBackground) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(masked, 15000);
}
