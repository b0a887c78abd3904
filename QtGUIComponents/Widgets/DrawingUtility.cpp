/*
 * Computes and draws shapes shared by the widgets, mostly in static functions that change the
 * caller's rectangle, path, image or pixmap in place. The path functions append to the path they
 * are given, and the quarter arcs start from its current point, so successive calls can form one
 * outline. Screen scale and theme colour are read afresh by each call that uses them.
 */
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include "JVNet/Core/Trace.h"

#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <cmath>

bool cDrawingUtility::mAllowUpdates = true;

namespace
{
// One quarter arc: its box's origin from the current point in radii, its start angle and sweep.
struct sQuarterArc
{
    int mBoxX;
    int mBoxY;
    double mStart;
    double mSweep;
};

// Rows follow the numeric order of eEllipseSector, which indexes them. Sectors 0, 1, 2, 3 drawn in
// turn close a full clockwise circle, each starting where the last ended; the anticlockwise table
// does so in the order 3, 2, 1, 0.
constexpr sQuarterArc kClockwiseArcs[] = {{0, -1, 180, -90}, {-1, 0, 90, -90}, {-2, -1, 0, -90}, {-1, -2, 270, -90}};
constexpr sQuarterArc kAntiClockwiseArcs[] = {{-1, 0, 90, 90}, {-2, -1, 0, 90}, {-1, -2, 270, 90}, {0, -1, 180, 90}};

void AppendQuarterArc(QPainterPath& path, const sQuarterArc (&arcs)[4], cDrawingUtility::eEllipseSector sector,
                      int radius)
{
    if (sector < 0 || sector > 3)
    {
        DEBUG_ERR_TRACE("Unhandled enum value");
        path.arcTo(QRectF(), 0, arcs[0].mSweep);
        return;
    }
    const sQuarterArc& arc = arcs[sector];
    const QPointF from = path.currentPosition();
    const double r = radius;
    // The box is placed so that the start angle falls on the current point, which keeps arcTo from
    // adding a joining line. Clockwise sector 0 from (0, 10) with radius 10 gets the box (0, 0,
    // 20, 20) and ends at the top, (10, 0).
    path.arcTo(QRectF(from.x() + arc.mBoxX * r, from.y() + arc.mBoxY * r, 2 * r, 2 * r), arc.mStart, arc.mSweep);
}
} // namespace

cDrawingUtility* cDrawingUtility::Instance()
{
    if (gDrawingUtility == nullptr)
    {
        DEBUG_ERR_TRACE("gDrawingUtility is NULL");
    }
    return gDrawingUtility;
}

void cDrawingUtility::ShrinkRect(QRect& rect, int margin)
{
    rect.adjust(margin, margin, -margin, -margin);
}

void cDrawingUtility::ShrinkRectF(QRectF& rect, double margin)
{
    rect = QRectF(rect.x() + margin, rect.y() + margin, rect.width() - 2 * margin, rect.height() - 2 * margin);
}

QRect cDrawingUtility::ShrunkRect(const QRect& rect, int margin)
{
    QRect shrunk = rect;
    ShrinkRect(shrunk, margin);
    return shrunk;
}

QRectF cDrawingUtility::ShrunkRectF(const QRectF& rect, double margin)
{
    QRectF shrunk = rect;
    ShrinkRectF(shrunk, margin);
    return shrunk;
}

void cDrawingUtility::SetHighQuality(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Qt 5.15 folds its high-quality antialiasing hint into Antialiasing.
}

void cDrawingUtility::CentreRectInRect(QRectF& inner, const QRectF& outer)
{
    inner.moveTo(outer.x() + (outer.width() - inner.width()) / 2, outer.y() + (outer.height() - inner.height()) / 2);
}

void cDrawingUtility::CentreRectInRect(QRect& inner, const QRect& outer)
{
    inner.moveTo(outer.x() + (outer.width() - inner.width()) / 2, outer.y() + (outer.height() - inner.height()) / 2);
}

void cDrawingUtility::DrawClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius)
{
    AppendQuarterArc(path, kClockwiseArcs, sector, radius);
}

void cDrawingUtility::DrawAntiClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius)
{
    AppendQuarterArc(path, kAntiClockwiseArcs, sector, radius);
}

void cDrawingUtility::DrawMajorMinorRoundedRect(QPainterPath& path, QRectF rect, double major, double minor,
                                                bool topLeft, bool topRight, bool bottomRight, bool bottomLeft)
{
    DrawMajorMinorRoundedRect(path, rect, major, minor, true, true, true, true, topLeft, topRight, bottomRight,
                              bottomLeft);
}

void cDrawingUtility::DrawMajorMinorRoundedRect(QPainterPath& path, QRectF rect, double major, double minor,
                                                bool roundedTopLeft, bool roundedTopRight, bool roundedBottomRight,
                                                bool roundedBottomLeft, bool minorTopLeft, bool minorTopRight,
                                                bool minorBottomRight, bool minorBottomLeft)
{
    const auto radius = [major, minor](bool rounded, bool useMinor) {
        // An unrounded corner gets radius 0 whatever its minor flag says; its two edges then meet
        // at the corner itself.
        return rounded ? (useMinor ? minor : major) : 0.0;
    };
    const double tl = radius(roundedTopLeft, minorTopLeft);
    const double tr = radius(roundedTopRight, minorTopRight);
    const double br = radius(roundedBottomRight, minorBottomRight);
    const double bl = radius(roundedBottomLeft, minorBottomLeft);
    const double l = rect.x();
    const double t = rect.y();
    const double r = l + rect.width();
    const double b = t + rect.height();
    // Runs clockwise from the end of the top-left arc. Each line stops one radius short of its
    // corner, where the next arc begins, so neighbouring radii must fit together in the side they
    // share.
    path.moveTo(l + tl, t);
    path.lineTo(r - tr, t);
    path.arcTo(QRectF(r - 2 * tr, t, 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r, b - br);
    path.arcTo(QRectF(r - 2 * br, b - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(l + bl, b);
    path.arcTo(QRectF(l, b - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(l, t + tl);
    path.arcTo(QRectF(l, t, 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
}

void cDrawingUtility::DrawEyeBrowOutline(QPainterPath& path, QSize size, double angle, double offset)
{
    const double lineWidth = 8.0 * cScreenScaling::GetScalingFactor();
    const int halfWidth = size.width() / 2;
    const double halfChord = halfWidth - lineWidth;
    // Half the chord is the radius times the sine of half the angle, solved here for the radius,
    // so the arc ends one line width in from the sides. At scale 1, width 216 and angle pi/3 give
    // 100 / 0.5 = 200. The angle must not be 0, as its sine divides.
    const double radius = halfChord / std::sin(angle / 2);
    const double degrees = angle * 360.0 / 6.283185307179586;
    const QRectF box(halfWidth - radius, lineWidth / 2 + offset, 2 * radius, 2 * radius);
    const double start = degrees / 2 + 90.0;
    // Starting half the angle before the top centres the arc: 60 degrees run from 120 to 60.
    // Without arcMoveTo, arcTo would first draw a line from the path's current point.
    path.arcMoveTo(box, start);
    path.arcTo(box, start, -degrees);
}

void cDrawingUtility::Update(QWidget* widget)
{
    if (widget == nullptr || !mAllowUpdates || !widget->isVisible() || !widget->updatesEnabled() ||
        widget->width() < 1 || widget->height() < 1)
    {
        return;
    }
    QMetaObject::invokeMethod(widget, "update", Qt::AutoConnection);
}

void cDrawingUtility::ApplyAlpha(QImage& image, unsigned char alpha)
{
    if (image.isNull())
    {
        return;
    }
    // The colour bytes are kept as they are only in straight (not premultiplied) ARGB words.
    if (image.format() != QImage::Format_ARGB32)
    {
        image = image.convertToFormat(QImage::Format_ARGB32);
    }
    for (int y = 0; y < image.height(); ++y)
    {
        QRgb* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            // Fully transparent pixels are skipped so the background stays invisible. Alpha is
            // replaced, not scaled: with 0x80, 0xFF102030 becomes 0x80102030. After a call with
            // alpha 0, no later call can bring the picture back.
            if (qAlpha(line[x]) != 0)
            {
                line[x] = (line[x] & 0x00FFFFFFu) | (QRgb(alpha) << 24);
            }
        }
    }
}

QColor cDrawingUtility::TransformColour(const QColor& colour, int hue, int saturation, int value, int alpha)
{
    // QColor::fromHsv needs a hue in 0..359: 350 + 30 wraps to 20, and 10 - 30 to 340.
    int newHue = colour.hsvHue() + hue;
    while (newHue < 0)
    {
        newHue += 360;
    }
    while (newHue > 359)
    {
        newHue -= 360;
    }
    const int newSaturation = std::clamp(colour.hsvSaturation() + saturation, 0, 255);
    const int newValue = std::clamp(colour.value() + value, 0, 255);
    const int newAlpha = std::clamp(colour.alpha() + alpha, 0, 255);
    return QColor::fromHsv(newHue, newSaturation, newValue, newAlpha);
}

void cDrawingUtility::RotateByDegrees(QPixmap& pixmap, double degrees)
{
    // The result grows to the bounding box of the rotated picture: a square turned by 45 degrees
    // comes back about 1.41 times as wide.
    pixmap = pixmap.transformed(QTransform().rotate(degrees, Qt::ZAxis), Qt::FastTransformation);
}

QImage cDrawingUtility::LoadSvgAtSize(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is cleared before the early return can hand
    // it out.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || image.isNull())
    {
        return image;
    }
    QPainter painter(&image);
    SetHighQuality(painter);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    return image;
}

void cDrawingUtility::PaintValueWidgetSlider(QPixmap& pixmap, QSize, float fraction, bool)
{
    if (pixmap.isNull())
    {
        return;
    }
    // Cleared before the theme check, so that without a theme no old bar remains.
    pixmap.fill(Qt::transparent);
    const cThemeColours* const theme = cThemeColours::Instance();
    if (theme == nullptr)
    {
        return;
    }
    QPainter painter(&pixmap);
    SetHighQuality(painter);
    const QRectF slider = GetValueWidgetSliderRect(pixmap.size());
    QPainterPath clip;
    clip.addRoundedRect(slider, 2.5, 2.5);
    // The clip rounds the bar's ends while the fill stays a plain rectangle; a fraction above 1 is
    // cut off at the bar's end.
    painter.setClipPath(clip);
    painter.fillRect(QRectF(slider.left(), slider.top(), slider.width() * double(fraction), slider.height()),
                     theme->mainThemeColour);
}

QRectF cDrawingUtility::GetValueWidgetSliderRect(QSize size)
{
    const double scale = cScreenScaling::GetScalingFactor();
    // At scale 1 a 122 x 40 pixmap gives the bar (11, 24, 100, 5), with 11 pixels free at each
    // side and below.
    return QRectF(11 * scale, size.height() - 16 * scale, size.width() - 22 * scale, 5 * scale);
}
