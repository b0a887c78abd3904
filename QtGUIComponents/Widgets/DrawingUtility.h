#pragma once

// Shared drawing helpers of the widgets. Update may be called from any thread
// (the repaint is posted to the widget's thread); the rest are plain painting
// helpers for the GUI thread. The instance is made and deleted by the widget
// graphics start-up; the helpers are static.
#include <QPainterPath>
#include <QRectF>

class QImage;
class QPainter;
class QPixmap;
class QWidget;

class QSize;

class cDrawingUtility
{
public:
    cDrawingUtility() = default;
    cDrawingUtility(const cDrawingUtility&) = delete;
    cDrawingUtility& operator=(const cDrawingUtility&) = delete;

    static cDrawingUtility* Instance();

    // Schedules a repaint of a visible widget; nothing while repaints are held off. Any thread.
    static void Update(QWidget* widget);
    static void SetHighQuality(QPainter& painter);
    // A closed rectangle whose flagged corners take the minor radius, the others the major one.
    static void DrawMajorMinorRoundedRect(QPainterPath& path, QRectF rect, double majorRadius, double minorRadius,
                                          bool topLeft, bool topRight, bool bottomRight, bool bottomLeft);
    static void CentreRectInRect(QRectF& rect, const QRectF& area);
    static void ShrinkRectF(QRectF& rect, double margin);
    static void RotateByDegrees(QPixmap& pixmap, double degrees);
    static void ApplyAlpha(QImage& image, unsigned char alpha);
    // The pan control's band: two arcs of one circle, spanning angle radians, thickness apart, across the size.
    static void DrawEyeBrowOutline(QPainterPath& path, QSize size, double angle, double thickness);
    // Repaints the whole pixmap (at size) with the value box's slider strip filled to position. GUI thread.
    void PaintValueWidgetSlider(QPixmap& pixmap, QSize size, float position, bool connected);

    static bool mAllowUpdates;
};
