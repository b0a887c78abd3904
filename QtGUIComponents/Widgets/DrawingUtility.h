#pragma once

// The geometry and painting operations the widgets and painters share:
// shrinking and centring rectangles, quality hints, quarter-ellipse arcs,
// rectangles mixing two corner radii, the pan control's eyebrow arc, alpha and
// colour transforms, rotation, SVG rendering and the value widget's slider.
// GUI thread, except Update, which any thread may call: it posts the repaint
// to the widget's thread. The instance is made and deleted by the widget
// graphics start-up; all but the slider painter are static.
#include <QColor>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QSize>

class QImage;
class QPainter;
class QPixmap;
class QString;
class QWidget;

class cDrawingUtility
{
public:
    // The quarter of an ellipse an arc covers.
    enum eEllipseSector
    {
        UPPER_LEFT = 0,
        UPPER_RIGHT = 1,
        LOWER_RIGHT = 2,
        LOWER_LEFT = 3,
    };

    static constexpr double PI = 3.141592654;

    cDrawingUtility() = default;
    virtual ~cDrawingUtility() = default;
    cDrawingUtility(const cDrawingUtility&) = delete;
    cDrawingUtility& operator=(const cDrawingUtility&) = delete;

    // The published instance; null with the trace "gDrawingUtility is NULL" when there is none.
    static cDrawingUtility* Instance();

    // Every edge inward by margin.
    static void ShrinkRect(QRect& rect, int margin);
    static void ShrinkRectF(QRectF& rect, double margin);
    static QRect ShrunkRect(const QRect& rect, int margin);
    static QRectF ShrunkRectF(const QRectF& rect, double margin);
    static void SetHighQuality(QPainter& painter);
    // Keeps inner's size and centres it on outer; the integer form truncates the halving.
    static void CentreRectInRect(QRectF& inner, const QRectF& outer);
    static void CentreRectInRect(QRect& inner, const QRect& outer);
    // A quarter circle of radius that starts at the path's current point.
    static void DrawClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius);
    static void DrawAntiClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius);
    // A closed rectangle whose flagged corners take the minor radius, the others the major one.
    static void DrawMajorMinorRoundedRect(QPainterPath& path, QRectF rect, double major, double minor, bool topLeft,
                                          bool topRight, bool bottomRight, bool bottomLeft);
    // The same with square corners where a rounded flag is false.
    static void DrawMajorMinorRoundedRect(QPainterPath& path, QRectF rect, double major, double minor,
                                          bool roundedTopLeft, bool roundedTopRight, bool roundedBottomRight,
                                          bool roundedBottomLeft, bool minorTopLeft, bool minorTopRight,
                                          bool minorBottomRight, bool minorBottomLeft);
    // The pan control's arc: angle radians of a circle centred across the width, its top offset down.
    static void DrawEyeBrowOutline(QPainterPath& path, QSize size, double angle, double offset);
    // Repaints a visible, updatable widget of at least 1 x 1; nothing while repaints are held off. Any thread.
    static void Update(QWidget* widget);
    // Every pixel that is not fully transparent takes alpha; colours stay.
    static void ApplyAlpha(QImage& image, unsigned char alpha);
    // Adds to the HSV hue (wrapped into 0..359), saturation, value and alpha (each held to 0..255).
    static QColor TransformColour(const QColor& colour, int hue, int saturation, int value, int alpha);
    static void RotateByDegrees(QPixmap& pixmap, double degrees);
    // The drawing stretched over a transparent image of size; a file that does not load leaves it transparent.
    static QImage LoadSvgAtSize(const QString& path, const QSize& size);
    // Repaints the whole pixmap, at its own size, with the slider bar filled to fraction in the theme colour.
    void PaintValueWidgetSlider(QPixmap& pixmap, QSize size, float fraction, bool flag);
    static QRectF GetValueWidgetSliderRect(QSize size);

    // No part of the system clears it; Update does nothing while it is false.
    static bool mAllowUpdates;
};
