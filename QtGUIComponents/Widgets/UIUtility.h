#pragma once

// Static helpers of the widget code: touches near a widget, distances, a
// touch-to-mouse converter, number padding, keyboard labels, palette and
// colour helpers and the twin-text placement. GUI thread.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class QMouseEvent;
class QObject;
class QTouchEvent;
class QWidget;
class cTextDisplay;

// Where a point lies against a rectangle.
struct sLocationDelta
{
    int mDistance;
    int mOffsetX;
    int mOffsetY;
};

class cUIUtility
{
public:
    enum eAlignment
    {
        ALIGN_LEFT = 0,
        ALIGN_CENTRE = 1,
        ALIGN_RIGHT = 2,
    };

    // A release counts as a click within this margin around a control.
    static constexpr int kNearMargin = 20;

    cUIUtility() = delete;

    static bool IsNearBounds(QRect rect, const QPoint& point, int margin);
    static bool IsNearBounds(QWidget* widget, QMouseEvent* event);
    static double Distance(double x1, double y1, double x2, double y2);
    static int DistanceInt(int x1, int y1, int x2, int y2);
    static sLocationDelta GetFullLocationDelta(const QPoint& point, QRect rect);
    static int GetLocationDelta(const QPoint& point, QRect rect);
    static void SetTransparent(QWidget* widget);
    static void DeleteAllChildren(QWidget* widget);
    static QColor GetPastel(QColor& colour, int amount);
    static QString PadNumberString(QString number, int width, bool truncate);
    static QString GetKeyboardButtonLabel(uint key);
    // A new mouse event the caller owns, or null with a trace for other events.
    static QMouseEvent* SynthesiseMouseEvent(QTouchEvent* event);
    // The object's path of names from the top; nameless objects on the way are traced.
    static QString PrintObjectParentPath(QObject* object);
    static void LayoutTwinTextDisplays(QRect rect, cTextDisplay* first, cTextDisplay* second, eAlignment alignment);
};
