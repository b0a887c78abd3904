#pragma once

// The factors by which the interface is drawn: the program's own drawing
// scale (1 while Qt's high-DPI scaling does the scaling), the factor for QML
// text, and the primary screen's device pixel ratio. Static only; set once by
// the program's entry before any page exists, read by the widgets. GUI
// thread.
#include <QRect>

class cScreenScaling
{
public:
    cScreenScaling() = delete;

    // Also keeps factor times the running application's device pixel ratio for QML text.
    static void SetScalingFactor(double factor);
    static double GetScalingFactor() { return mScreenScalingFactor; }
    static double GetQMLFontScalingFactor() { return mQMLFontScalingFactor; }
    static void SetPixelDensity(double density) { mPixelDensity = density; }
    static double GetPixelDenisty() { return mPixelDensity; }
    // What the program divides its font scale by: no platform here scales fonts by its DPI.
    static double GetPlatformDpiFontScale() { return 1.0; }

private:
    static double mScreenScalingFactor;
    static double mQMLFontScalingFactor;
    static double mPixelDensity;
};

class QLayout;
class QSpacerItem;
class QWidget;

// Scales QWidget forms designed for the console's native screen by the program's
// drawing scale (cScreenScaling::GetScalingFactor()): forms call it on their panels
// once they are built, and place widgets and pop-ups given in native coordinates by
// GetScaledGeometry. At a scale of 1 nothing is changed. Channel strips, strip
// drag-source grids and scroll areas size themselves and are left alone. Static
// only; GUI thread.
class cQRMScreenScaling
{
public:
    cQRMScreenScaling() = delete;

    // The native rectangle of that position and size at the scale; each edge is cut toward zero.
    static QRect GetScaledGeometry(int x, int y, int width, int height);
    static QRect GetScaledGeometry(const QRect& rect);
    // Position, minimum, maximum and base sizes, size, then the widget's layout.
    static void ScaleWidget(QWidget* widget);
    // Margins, spacing, spacers and nested layouts; not the widgets in it.
    static void ScaleLayout(QLayout* layout);
    // One spacer's size, keeping its policies; at any scale.
    static void ScaleSpacer(QSpacerItem* spacer);
    // Every widget below this one, deepest first; not the widget itself.
    static void ScaleWidgetUIChildren(QWidget* widget);
};
