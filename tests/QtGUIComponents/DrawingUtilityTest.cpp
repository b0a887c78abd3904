// The drawing and scale utilities: rectangle and arc geometry, colour and alpha transforms, SVG
// rendering, the value widget's slider, repaint requests from another thread, and a widget drawn
// with them in the X server.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScaleUtility.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using DrawingUtilityTest = cWidgetTest;

TEST_F(DrawingUtilityTest, RectanglesShrinkAndCentre)
{
    // Shrinking moves the four edges inwards by the amount given, so the size falls by twice that:
    // 10 - 2 * 2 = 6 at offset 2. ShrunkRect and ShrunkRectF return a new rectangle; ShrinkRect
    // and ShrinkRectF below change their argument.
    EXPECT_EQ(cDrawingUtility::ShrunkRect(QRect(0, 0, 10, 10), 2), QRect(2, 2, 6, 6));
    EXPECT_EQ(cDrawingUtility::ShrunkRectF(QRectF(0, 0, 10, 10), 2.5), QRectF(2.5, 2.5, 5, 5));
    QRect rect(0, 0, 10, 10);
    cDrawingUtility::ShrinkRect(rect, 3);
    EXPECT_EQ(rect, QRect(3, 3, 4, 4));
    QRectF real(0, 0, 10, 10);
    cDrawingUtility::ShrinkRectF(real, 2.5);
    EXPECT_EQ(real, QRectF(2.5, 2.5, 5, 5));

    // Only the position changes, the size stays. In whole numbers (10 - 3) / 2 gives 3 and (10 -
    // 4) / 2 gives 3; the QRectF overload below keeps the half, 3.5.
    QRect inner(0, 0, 3, 4);
    cDrawingUtility::CentreRectInRect(inner, QRect(0, 0, 10, 10));
    EXPECT_EQ(inner, QRect(3, 3, 3, 4));
    QRectF innerF(0, 0, 3, 4);
    cDrawingUtility::CentreRectInRect(innerF, QRectF(0, 0, 10, 10));
    EXPECT_EQ(innerF, QRectF(3.5, 3, 3, 4));
    // A larger rectangle hangs over both sides; the integer halving truncates toward zero.
    QRect wide(0, 0, 13, 2);
    // (10 - 13) / 2 is -1.5, which becomes -1. Rounding down would give -2, one pixel further
    // left.
    cDrawingUtility::CentreRectInRect(wide, QRect(0, 0, 10, 10));
    EXPECT_EQ(wide.x(), -1);
}

// The sector names the quarter of the circle that is drawn, and the direction decides which end of
// it lies at the current point. Clockwise through UPPER_LEFT starts at the leftmost point, so from
// (10, 10) the centre is (15, 10) and the end is the top, (15, 5). Anticlockwise the same sector
// starts at its top, with the centre at (10, 15), and ends at (5, 15).
TEST_F(DrawingUtilityTest, QuarterEllipsesStartAtTheCurrentPointAndEndAQuarterOn)
{
    using eSector = cDrawingUtility::eEllipseSector;
    struct sCase
    {
        bool mClockwise;
        eSector mSector;
        QPointF mEnd;
    };
    // From (10, 10) with radius 5.
    const sCase cases[] = {
        {true, cDrawingUtility::UPPER_LEFT, {15, 5}},   {true, cDrawingUtility::UPPER_RIGHT, {15, 15}},
        {true, cDrawingUtility::LOWER_RIGHT, {5, 15}},  {true, cDrawingUtility::LOWER_LEFT, {5, 5}},
        {false, cDrawingUtility::UPPER_LEFT, {5, 15}},  {false, cDrawingUtility::UPPER_RIGHT, {5, 5}},
        {false, cDrawingUtility::LOWER_RIGHT, {15, 5}}, {false, cDrawingUtility::LOWER_LEFT, {15, 15}},
    };
    for (const sCase& entry : cases)
    {
        QPainterPath path(QPointF(10, 10));
        if (entry.mClockwise)
        {
            cDrawingUtility::DrawClockwiseQuarterEllipse(path, entry.mSector, 5);
        }
        else
        {
            cDrawingUtility::DrawAntiClockwiseQuarterEllipse(path, entry.mSector, 5);
        }
        // The two end points alone would also fit a straight line, which is 7.07 long. The length
        // check after them tells the arc from that, and from a stray line joining the start to an
        // arc placed elsewhere.
        const QPointF start = path.pointAtPercent(0.0);
        const QPointF end = path.currentPosition();
        EXPECT_NEAR(start.x(), 10, 1e-9) << entry.mClockwise << entry.mSector;
        EXPECT_NEAR(start.y(), 10, 1e-9) << entry.mClockwise << entry.mSector;
        EXPECT_NEAR(end.x(), entry.mEnd.x(), 1e-9) << entry.mClockwise << entry.mSector;
        EXPECT_NEAR(end.y(), entry.mEnd.y(), 1e-9) << entry.mClockwise << entry.mSector;
        // A quarter circle of radius 5 is about 7.85 long.
        EXPECT_NEAR(path.length(), 5 * M_PI / 2, 0.05) << entry.mClockwise << entry.mSector;
    }
    // Errors gathered so far are taken first, so the text found below belongs to the call with a
    // sector value outside the four.
    TakeErrors();
    QPainterPath path(QPointF(10, 10));
    cDrawingUtility::DrawClockwiseQuarterEllipse(path, eSector(4), 5);
    EXPECT_NE(TakeErrors().find("Unhandled enum value"), std::string::npos);
}

// One point near each corner tells the radii apart. For (1, 1) a radius of 10 has its centre at
// (10, 10), 12.7 away, so the point is cut off; a radius of 2 has its centre at (2, 2), 1.41 away,
// so the point is inside.
TEST_F(DrawingUtilityTest, RoundedRectanglesMixTheirRadiiByCorner)
{
    const QRectF rect(0, 0, 100, 50);
    // Near the top-left corner: outside a corner of radius 10, inside one of radius 2 or a square one.
    const QPointF corner(1, 1);
    struct sCase
    {
        // Chooses the overload with twelve arguments, which takes four rounded flags before the
        // four minor ones. The shorter overload has no rounded flags, so mRounded is just true in
        // its rows. With mRounded false the corner is square whatever mMinor says.
        bool mTwelve;
        bool mRounded;
        bool mMinor;
        bool mCornerInside;
    };
    const sCase cases[] = {
        {false, true, false, false},
        {false, true, true, true},
        {true, true, false, false},
        {true, true, true, true},
        {true, false, false, true},
        {true, false, true, true},
    };
    for (const sCase& entry : cases)
    {
        QPainterPath path;
        if (entry.mTwelve)
        {
            cDrawingUtility::DrawMajorMinorRoundedRect(path, rect, 10, 2, entry.mRounded, entry.mRounded,
                                                       entry.mRounded, entry.mRounded, entry.mMinor, entry.mMinor,
                                                       entry.mMinor, entry.mMinor);
        }
        else
        {
            cDrawingUtility::DrawMajorMinorRoundedRect(path, rect, 10, 2, entry.mMinor, entry.mMinor, entry.mMinor,
                                                       entry.mMinor);
        }
        for (const QPointF& point : {corner, QPointF(99, 1), QPointF(99, 49), QPointF(1, 49)})
        {
            EXPECT_EQ(path.contains(point), entry.mCornerInside)
                << entry.mTwelve << entry.mRounded << entry.mMinor << " at " << point.x() << "," << point.y();
        }
        // The curves have to touch the edges without passing them, or the bounding box would
        // differ from the rectangle.
        EXPECT_EQ(path.boundingRect(), rect);
        EXPECT_TRUE(path.contains(QPointF(50, 25)));
    }
    // Corners chosen one by one: only the flagged top-left takes the minor radius.
    QPainterPath mixed;
    cDrawingUtility::DrawMajorMinorRoundedRect(mixed, rect, 10, 2, true, false, false, false);
    EXPECT_TRUE(mixed.contains(corner));
    EXPECT_FALSE(mixed.contains(QPointF(99, 1)));
}

TEST_F(DrawingUtilityTest, TheEyebrowIsAnArcCentredAcrossTheWidthBelowItsOffset)
{
    // Width 140, 60 degrees: line 8, half chord 62, radius 124 about (70, 138), from 120 to 60 degrees.
    // Qt draws arcs as Bezier curves: points lie within a few hundredths of the circle.
    QPainterPath path;
    // Half the width less the line width is 70 - 8 = 62, and half the angle is 30 degrees, so the
    // radius is 62 / sin 30 = 124. The centre lies that far below the arc's top: 10 + 4 + 124 =
    // 138. The height of 999 enters none of the expected values.
    cDrawingUtility::DrawEyeBrowOutline(path, QSize(140, 999), M_PI / 3, 10);
    const QPointF start = path.pointAtPercent(0.0);
    const QPointF end = path.currentPosition();
    // The ends come to about (8, 30.6) and (132, 30.6). The y axis points down, so the sine is
    // subtracted from the centre's y.
    EXPECT_NEAR(start.x(), 70 + 124 * std::cos(120 * M_PI / 180), 0.05);
    EXPECT_NEAR(start.y(), 138 - 124 * std::sin(120 * M_PI / 180), 0.05);
    EXPECT_NEAR(end.x(), 70 + 124 * std::cos(60 * M_PI / 180), 0.05);
    EXPECT_NEAR(end.y(), start.y(), 0.05);
    // The arc's top touches half the line width below the offset.
    EXPECT_NEAR(path.pointAtPercent(0.5).y(), 14, 0.05);
    EXPECT_NEAR(path.pointAtPercent(0.5).x(), 70, 0.05);
}

TEST_F(DrawingUtilityTest, ColoursAndAlphaTransform)
{
    struct sCase
    {
        QColor mColour;
        int mHue;
        int mSaturation;
        int mValue;
        int mAlpha;
        int mExpectedHue;
        int mExpectedSaturation;
        int mExpectedValue;
        int mExpectedAlpha;
    };
    // The four numbers after the colour are added to its parts. Hue wraps round the circle: 0 +
    // 725 gives 5 and 100 - 460 gives 0. Saturation, value and alpha stop at 0 and 255: 255 - 300
    // gives 0, 100 + 200 gives 255. Qt reports the hue of a grey as -1, which wraps to 359.
    const sCase cases[] = {
        {QColor(255, 0, 0), -30, 0, 0, 0, 330, 255, 255, 255},
        {QColor(128, 128, 128), 0, 0, 0, 0, 359, 0, 128, 255},
        {QColor(255, 0, 0), 725, 10, -300, -55, 5, 255, 0, 200},
        {QColor::fromHsv(100, 100, 100, 100), -460, -150, 10, 200, 0, 0, 110, 255},
    };
    for (const sCase& entry : cases)
    {
        const QColor result = cDrawingUtility::TransformColour(entry.mColour, entry.mHue, entry.mSaturation,
                                                               entry.mValue, entry.mAlpha);
        EXPECT_EQ(result.hsvHue(), entry.mExpectedHue) << entry.mColour.name().toStdString();
        EXPECT_EQ(result.hsvSaturation(), entry.mExpectedSaturation) << entry.mColour.name().toStdString();
        EXPECT_EQ(result.value(), entry.mExpectedValue) << entry.mColour.name().toStdString();
        EXPECT_EQ(result.alpha(), entry.mExpectedAlpha) << entry.mColour.name().toStdString();
    }

    QImage image(3, 1, QImage::Format_ARGB32);
    // The alpha is replaced, not scaled: 0x40 becomes 0x80, where halving it would give 0x20. A
    // pixel with alpha 0 is left as it is, so clear areas stay clear.
    image.setPixel(0, 0, 0x00123456);
    image.setPixel(1, 0, 0xFFFF0000);
    image.setPixel(2, 0, 0x4000FF00);
    cDrawingUtility::ApplyAlpha(image, 128);
    EXPECT_EQ(image.pixel(0, 0), 0x00123456u);
    EXPECT_EQ(image.pixel(1, 0), 0x80FF0000u);
    EXPECT_EQ(image.pixel(2, 0), 0x8000FF00u);
    // A premultiplied image keeps its colours too: it is taken in straight form first.
    QImage premultiplied(1, 1, QImage::Format_ARGB32_Premultiplied);
    // 64 is 0x40. The blue part stays 0xFF, whereas in premultiplied form the same colour would
    // read 0x40000040.
    premultiplied.fill(QColor(0, 0, 255));
    cDrawingUtility::ApplyAlpha(premultiplied, 64);
    EXPECT_EQ(premultiplied.pixel(0, 0), 0x400000FFu);

    QPixmap pixmap(20, 10);
    pixmap.fill(Qt::red);
    cDrawingUtility::RotateByDegrees(pixmap, 90);
    EXPECT_EQ(pixmap.size(), QSize(10, 20));
}

TEST_F(DrawingUtilityTest, SvgDrawingsAreStretchedOverTheImage)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Half.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The left half red, the right half clear, on a 10 by 10 view.
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
               "<rect x='0' y='0' width='5' height='10' fill='#ff0000'/></svg>");
    // Closing writes out the buffered text, so that the load below, which opens the file by its
    // path, finds the whole drawing.
    file.close();
    // The square view is stretched by 4 across and by 2 down, so red covers x 0 to 19. With its
    // proportions kept and centred, the drawing would start at x 10 and the pixel at (5, 10) would
    // be clear.
    const QImage image = cDrawingUtility::LoadSvgAtSize(path, QSize(40, 20));
    EXPECT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(5, 10), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(35, 10), 0u);

    // A file that does not exist and a path that is a folder both give a clear image of the size
    // asked for, not a null one, so a caller can draw the result without a check.
    for (const QString& bad : {folder.filePath(QStringLiteral("Missing.svg")), folder.path()})
    {
        const QImage none = cDrawingUtility::LoadSvgAtSize(bad, QSize(8, 6));
        EXPECT_EQ(none.size(), QSize(8, 6));
        EXPECT_EQ(DrawnPixels(none), 0);
    }
}

TEST_F(DrawingUtilityTest, TheValueSliderFillsItsBarToTheFractionAtThePixmapsOwnSize)
{
    // The bar keeps 11 pixels free on either side, 80 - 22 = 58, and starts 16 above the bottom,
    // 40 - 16 = 24.
    EXPECT_EQ(cDrawingUtility::GetValueWidgetSliderRect(QSize(80, 40)), QRectF(11, 24, 58, 5));
    const QColor fill = cThemeColours::Instance()->mainThemeColour;
    // The size and the flag given do not change the drawing.
    for (const QSize& given : {QSize(100, 40), QSize(10, 10)})
    {
        QPixmap pixmap(100, 40);
        // The white is there to be removed: the alpha of 0 expected below, also in the unlit part
        // of the bar, shows that old contents are cleared before the bar is painted.
        pixmap.fill(Qt::white);
        cDrawingUtility::Instance()->PaintValueWidgetSlider(pixmap, given, 0.5f, given.width() == 10);
        const QImage image = pixmap.toImage();
        // Bar from x 11 to 89 at y 24..29, lit to 11 + 78 / 2 = 50.
        EXPECT_EQ(QColor(image.pixel(30, 26)), fill);
        EXPECT_EQ(qAlpha(image.pixel(70, 26)), 0);
        EXPECT_EQ(qAlpha(image.pixel(5, 26)), 0);
        EXPECT_EQ(qAlpha(image.pixel(30, 20)), 0);
        EXPECT_EQ(qAlpha(image.pixel(30, 31)), 0);
    }
    // A null pixmap has no size to draw in; it comes back still null.
    QPixmap none;
    cDrawingUtility::Instance()->PaintValueWidgetSlider(none, QSize(10, 10), 1.0f, false);
    EXPECT_TRUE(none.isNull());
}

TEST_F(DrawingUtilityTest, LevelsBecomePixels)
{
    // The form with three arguments rounds down, so 2.5 gives 2 but -2.5 gives -3. The form with
    // four arguments below spreads a scale over a number of pixels: 1 on 0 to 4 over 10 pixels is
    // 2.5.
    EXPECT_EQ(cScaleUtility::GetHeightFromGain(5, 0.5f, 0), 2);
    EXPECT_EQ(cScaleUtility::GetHeightFromGain(-5, 0.5f, 0), -3);
    // Rounded half away from zero.
    EXPECT_EQ(cScaleUtility::GetHeightFromGain(1, 0, 4, 10), 3);
    EXPECT_EQ(cScaleUtility::GetHeightFromGain(-1, 0, 4, 10), -3);
    // The scale's lower end is taken off first: (3 - 1) * 100 / (9 - 1) = 25.
    EXPECT_EQ(cScaleUtility::GetHeightFromGain(3, 1, 9, 100), 25);
    EXPECT_FLOAT_EQ(cScaleUtility::GetFloatHeightFromGain(-5, 0.5f, 0), -2.5f);
    EXPECT_EQ(cScaleUtility::ScaleLevel(7, 0.25f, 1), 1);
    EXPECT_EQ(cScaleUtility::ScaleLevel(-7, 0.25f, 1), -2);
    // The height is divided by the scale, the offset is added and the result is rounded up: 3.33 +
    // 2 gives 6 and -3.33 + 2 gives -1.
    EXPECT_EQ(cScaleUtility::ScaleHeight(10.0f, 3.0f, 2), 6);
    EXPECT_EQ(cScaleUtility::ScaleHeight(-10.0f, 3.0f, 2), -1);
    // Above the maximum of 100 the last argument is the answer, cut to whole pixels, 57.9 to 57.
    // Below the minimum the answer is 0. The maximum itself is still scaled, 100 * 2 = 200.
    EXPECT_FLOAT_EQ(cScaleUtility::ScaleLevelFloat(120, 2.0f, 0, 100, 57.9f), 57.0f);
    EXPECT_FLOAT_EQ(cScaleUtility::ScaleLevelFloat(-5, 2.0f, 0, 100, 57.9f), 0.0f);
    EXPECT_FLOAT_EQ(cScaleUtility::ScaleLevelFloat(50, 2.0f, 0, 100, 57.9f), 100.0f);
    EXPECT_FLOAT_EQ(cScaleUtility::ScaleLevelFloat(100, 2.0f, 0, 100, 57.9f), 200.0f);

    // An empty scale and a scale of 0 have no pixels per step: traced, never an undefined conversion.
    TakeErrors();
    // The fallback is 0 for an empty scale; for a height scaled by 0 below, it is the offset, 7.
    EXPECT_EQ(cScaleUtility::GetHeightFromGain(5, 3, 3, 100), 0);
    EXPECT_NE(TakeErrors().find("Scale from 3 to 3 is empty"), std::string::npos);
    EXPECT_EQ(cScaleUtility::ScaleHeight(10.0f, 0.0f, 7), 7);
    EXPECT_NE(TakeErrors().find("Height scaled by 0"), std::string::npos);
}

// Counts its paints and the calls posted to it from other threads.
class cCountingWidget : public QWidget
{
public:
    explicit cCountingWidget(QWidget* parent) : QWidget(parent) {}

    std::atomic<int> mPaints{0};
    std::atomic<int> mPostedCalls{0};

protected:
    bool event(QEvent* event) override
    {
        // Qt delivers a queued call as a MetaCall event in the widget's own thread, so this counts
        // what other threads posted. The event still has to go on to QWidget, or the posted call
        // would not run.
        if (event->type() == QEvent::MetaCall)
        {
            ++mPostedCalls;
        }
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent*) override { ++mPaints; }
};

TEST_F(DrawingUtilityTest, UpdateFromAnotherThreadRepaintsOnlyAWidgetThatCanShow)
{
    ShowWindow();
    // The join means that Update has returned before the test goes on. What it posted still waits
    // in the queue of the widget's thread.
    const auto updateFromAnotherThread = [](QWidget* widget) {
        std::thread other([widget] { cDrawingUtility::Update(widget); });
        other.join();
    };
    cCountingWidget* const widget = new cCountingWidget(mWindow);
    widget->setGeometry(10, 10, 50, 30);
    widget->show();
    // The first paint comes from showing the widget. It has to be over before the count is read,
    // or it could pass for the repaint asked for below.
    ASSERT_TRUE(WaitUntil([widget] { return widget->mPaints > 0; }));
    const int paints = widget->mPaints;
    updateFromAnotherThread(widget);
    EXPECT_TRUE(WaitUntil([widget, paints] { return widget->mPaints > paints; }));
    EXPECT_EQ(widget->mPostedCalls, 1);

    struct sCase
    {
        const char* mName;
        std::function<void(QWidget*)> mMake;
        std::function<void(QWidget*)> mUndo;
    };
    const sCase cases[] = {
        {"hidden", [](QWidget* w) { w->hide(); }, [](QWidget* w) { w->show(); }},
        {"updates disabled", [](QWidget* w) { w->setUpdatesEnabled(false); },
         [](QWidget* w) { w->setUpdatesEnabled(true); }},
        {"no width", [](QWidget* w) { w->resize(0, 30); }, [](QWidget* w) { w->resize(50, 30); }},
        {"no height", [](QWidget* w) { w->resize(50, 0); }, [](QWidget* w) { w->resize(50, 30); }},
        {"held off", [](QWidget*) { cDrawingUtility::mAllowUpdates = false; },
         [](QWidget*) { cDrawingUtility::mAllowUpdates = true; }},
    };
    for (const sCase& entry : cases)
    {
        // The change itself may post events, so they are run before the count is set to 0; what is
        // counted after that comes from the two Update calls.
        entry.mMake(widget);
        RunEvents();
        widget->mPostedCalls = 0;
        updateFromAnotherThread(widget);
        cDrawingUtility::Update(widget);
        RunEvents();
        EXPECT_EQ(widget->mPostedCalls, 0) << entry.mName;
        // mAllowUpdates is shared by the whole class, so leaving it false would hold off repaints
        // in later tests too.
        entry.mUndo(widget);
    }
    cDrawingUtility::Update(nullptr);
    updateFromAnotherThread(nullptr);
}

// Paints a panel the way the widgets do: a rounded frame, the slider bar and the eyebrow band.
class cLookSample : public QWidget
{
public:
    explicit cLookSample(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        cDrawingUtility::SetHighQuality(painter);
        QPainterPath frame;
        cDrawingUtility::DrawMajorMinorRoundedRect(frame, QRectF(rect()), 12, 3, false, true, false, true);
        painter.fillPath(frame, QColor(0, 0, 200));
        // A new pixmap has undefined contents. PaintValueWidgetSlider clears it, so only the lit
        // bar covers the frame when it is drawn over it.
        QPixmap slider(size());
        cDrawingUtility::Instance()->PaintValueWidgetSlider(slider, size(), 0.75f, false);
        painter.drawPixmap(0, 0, slider);
        QPainterPath brow;
        cDrawingUtility::DrawEyeBrowOutline(brow, size(), M_PI / 3, 10);
        // The pen of 8 is the line width the outline reckons with at a width of 140, so the band
        // covers y 10 to 18 in the middle.
        painter.strokePath(brow, QPen(QColor(255, 0, 0), 8));
    }
};

TEST_F(DrawingUtilityTest, APanelDrawnWithTheUtilitiesShowsInTheXServer)
{
    // The child is made before the window is shown, so it is shown together with its parent, which
    // also owns it.
    cLookSample* const sample = new cLookSample(mWindow);
    sample->setGeometry(20, 20, 140, 80);
    ShowWindow();
    const QImage image = sample->grab().toImage();
    ASSERT_EQ(image.size(), QSize(140, 80));
    EXPECT_GT(DrawnPixels(image), 140 * 80 / 2);
    // The frame's major corners are cut, its minor ones nearly square.
    EXPECT_LT(qBlue(image.pixel(1, 1)), 100);
    EXPECT_GT(qBlue(image.pixel(138, 1)), 150);
    // The slider bar in the theme colour, lit to three quarters of 11..129.
    const QColor fill = cThemeColours::Instance()->mainThemeColour;
    // Three quarters of the bar end at 11 + 118 * 0.75 = 99.5, so x 60 is lit. At x 125 the bar is
    // unlit and the blue frame shows through.
    EXPECT_EQ(QColor(image.pixel(60, 66)), fill);
    EXPECT_GT(qBlue(image.pixel(125, 66)), 150);
    // The eyebrow's top, red, at 14 below the top in the middle.
    EXPECT_GT(qRed(image.pixel(70, 14)), 200);
    EXPECT_LT(qBlue(image.pixel(70, 14)), 60);
    // Row 30 lies below the band and above the slider, so it has the frame's blue again.
    EXPECT_GT(qBlue(image.pixel(70, 30)), 150);
}
} // namespace
