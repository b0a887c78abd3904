#pragma once

// The factors by which the interface is drawn: the program's own drawing
// scale (1 while Qt's high-DPI scaling does the scaling), the factor for QML
// text, and the primary screen's device pixel ratio. Static only; set once by
// the program's entry before any page exists, read by the widgets. GUI
// thread.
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
