#pragma once

// The project's graphics factory: the painters that draw the widgets'
// backgrounds and switch faces from a style text, with one cache for all of
// them in the frame (cGraphicsFactoryInterface). The class holds no data: it only
// scopes the painters. The art is plain placeholder art: flat rounded shapes whose hue comes
// from the style's name, lit faces clearly brighter than unlit ones. Any
// thread through cGraphicsFactoryInterface; painters touch no shared state.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/GraphicsFactoryInterface.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QLinearGradient;
class QPainter;

class cProjectGraphicsFactory
{
public:
    // A tab: a filled face with a separator at its far end ("VERTICAL": across the bottom; "LAST":
    // none); "INACTIVE", "DISABLED", "INVERTED" and "MAIN" choose the colours.
    struct TabBackground
    {
        static constexpr const char* kName = "TabBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
    // Behind a tab bar's tabs: one fixed colour, whatever the style.
    struct TabBar
    {
        static constexpr const char* kName = "TabBar";
        static QImage GetPixmap(QSize size, QString style);
    };
    // Behind a tab pane's content: the panel background of the style.
    struct TabPane
    {
        static constexpr const char* kName = "TabPane";
        static QImage GetPixmap(QSize size, QString style);
    };

    // A panel background; custom parts between two bars ("-BGCOLOUR:#aarrggbb-",
    // "-FGCOLOUR:...-", "-BGPATTERN:name-") change it, "TITLE" adds a title bar.
    struct Panel
    {
        static constexpr const char* kName = "Panel";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A named icon.
    struct Icon
    {
        static constexpr const char* kName = "Icon";
        static QImage GetPixmap(QSize size, QString name);
    };
    // A switch face for one of the switch image styles ("NAME *OFF*", "NAME *State:1*DOWN*", ...).
    struct Button
    {
        static constexpr const char* kName = "Button";
        static QImage GetPixmap(QSize size, QString style);
    };

    // Meter painters. Styles are upper-case words; the bottom and top gains travel between "**"
    // separators (" Mono Min:**%1** Max:**%2** "); "INACTIVE" anywhere dims the meter. A style the
    // gradient, the image meter or a numbered scale does not know gives an error trace and a null
    // image; an empty or upside-down range paints no bands and divides by nothing.
    struct MeterBorderedBackground
    {
        static constexpr const char* kName = "MeterBorderedBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
    // One half of a stereo pair: overlaps its neighbour by one column.
    struct StereoMeterBorderedBackground
    {
        static constexpr const char* kName = "StereoMeterBorderedBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct MeterGradient
    {
        static constexpr const char* kName = "MeterGradient";
        static QImage GetPixmap(QSize size, QString style);
        static QImage GetPixmap(QSize size, QString style, bool inactive, GAIN min, GAIN max);
    };
    struct StereoMeterGradient
    {
        static constexpr const char* kName = "StereoMeterGradient";
        static QImage GetPixmap(QSize size, QString style);
        static QImage GetPixmap(QSize size, QString style, bool inactive, bool right, GAIN min, GAIN max);
    };
    // Red above 14 dB, yellow down to the lower threshold, green below, in flat bands.
    struct ThreeColourMeter
    {
        static constexpr const char* kName = "ThreeColourMeter";
        static QImage GetPixmap(QSize size, QString style);
    };
    // An expander page's bitmap meter at the size of its file.
    struct ImageMeter
    {
        static QImage GetPixmap(QString style, bool inactive);
    };
    struct RTAMeter
    {
        static QImage GetPixmap(QSize size, QString style, bool inactive);
    };
    // The colour ramp of the sonogram, 1 x 201 whatever is asked.
    struct SonogramGradient
    {
        static constexpr const char* kName = "SonogramGradient";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A meter gradient with its dB scale over it.
    struct ScaledMeter
    {
        static constexpr const char* kName = "ScaledMeter";
        static QImage GetPixmap(QSize size, QString style);
        static QImage GetPixmap(QSize size, QString style, bool inactive, GAIN min, GAIN max, bool numbers);
    };
    struct ScaledStereoMeter
    {
        static constexpr const char* kName = "ScaledStereoMeter";
        static QImage GetPixmap(QSize size, QString style);
        static QImage GetPixmap(QSize size, QString style, bool inactive, bool right, GAIN min, GAIN max,
                                bool numbers);
    };
    // Text labels (+10 to -20 dB) for the side of a meter; right-aligned for a "LEFT" scale.
    struct SeparateMeterScale
    {
        static constexpr const char* kName = "SeparateMeterScale";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A QML meter's texture from a JSON object (keys "style", "active", "min", "max", "stereo",
    // "rhs", "labelScale", "radius", "borderWidth", "borderColour", "background"), framed by a
    // rounded border; a null image for text that does not parse.
    struct MeterJsonStyle
    {
        static constexpr const char* kName = "MeterJsonStyle";
        static QImage GetPixmap(QSize size, QString json);
    };

    // Adds the three-colour meter's stops (red above 15 dB to dark green at the bottom) to a
    // gradient the caller made, for a meter of the size's height.
    static void FillThreeColourMeterGradient(QLinearGradient* gradient, QSize size, QString style);
    static void FillThreeColourMeterGradient(QLinearGradient* gradient, QSize size, bool inactive, GAIN min,
                                             GAIN max);
    // Three full-width bands: high on top, mid under it, low from lowTop down.
    static QImage GetThreeColourPixmap(QSize size, QColor low, QColor mid, QColor high, int highRows, int lowTop,
                                       int midRows, int lowRows);
    // The faint lines of a meter's dB scale, with number badges when asked ("NUMERICAL_SCALE").
    static QImage GetMeterScale(QSize size, QString style);
    static QImage GetMeterScale(QSize size, QString style, GAIN min, GAIN max, bool numbers);
    // One half (" RIGHT " or not) of the scale of a stereo pair built across both.
    static QImage GetStereoMeterScale(QSize size, QString style);
    static QImage GetStereoMeterScale(QSize size, QString style, bool right, GAIN min, GAIN max, bool numbers);
    // One round number badge.
    static QImage GetMeterScaleNumber(QSize size, QString text);
    // Draws an image file, centred on the row at the height from the bottom.
    static void PaintMeterScaleNumberFromImage(QSize size, unsigned short height, QString fileName,
                                               QPainter& painter);

    // Fader painters.

    // Rotary, pan and value-widget painters.

    // Button painters.

    // Panel, icon, cell and small painters.

    // Whether a switch face style is drawn lit.
    static bool IsLitStyle(const QString& style);
    // The part of a panel style between its two bars, empty without them.
    static QString CustomPart(const QString& style, const QString& name);
};

using tProjectGraphicsFactory = cGraphicsFactoryInterface<cProjectGraphicsFactory>;
