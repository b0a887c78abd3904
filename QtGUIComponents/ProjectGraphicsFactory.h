#pragma once

// The project's graphics factory: the painters that draw the widgets'
// backgrounds and switch faces from a style text, with one cache for all of
// them in the frame (cGraphicsFactoryInterface). The class holds no data but constant
// colours: it only scopes the painters. Painters not yet drawn to their designs use placeholder
// art: flat rounded shapes whose hue comes from the style's name, lit faces clearly brighter
// than unlit ones. Any thread through cGraphicsFactoryInterface; painters touch no shared state.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/GraphicsFactoryInterface.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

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

    // A switch face for one of the switch image styles ("NAME *OFF*", "NAME *State:1*DOWN*", ...).
    struct Button
    {
        static constexpr const char* kName = "Button";
        static QImage GetPixmap(QSize size, QString style);
    };

    // Meters: the background and scale of a mono or stereo bar meter, and its lit ("...ACTIVE")
    // or unlit ("...INACTIVE") bar, upright, plain or with a line or numerical scale overlay.
    struct MeterBorderedBackground
    {
        static constexpr const char* kName = "MeterBorderedBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct StereoMeterBorderedBackground
    {
        static constexpr const char* kName = "StereoMeterBorderedBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct MeterGradient
    {
        static constexpr const char* kName = "MeterGradient";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct StereoMeterGradient
    {
        static constexpr const char* kName = "StereoMeterGradient";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct ScaledMeter
    {
        static constexpr const char* kName = "ScaledMeter";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct ScaledStereoMeter
    {
        static constexpr const char* kName = "ScaledStereoMeter";
        static QImage GetPixmap(QSize size, QString style);
    };

    // Fader painters.

    // Rotary, pan and value-widget painters.

    // Button painters.

    // Panel, icon, cell and small painters.

    // A panel background: fill, border, width and shape chosen by the style's words, changed by a
    // custom part between two bars ("-BGCOLOUR:#aarrggbb-", "-FGCOLOUR:...-",
    // "-BGPATTERN:CONSTRUCTION_STRIPES-"); "TITLE" adds a title bar.
    struct Panel
    {
        static constexpr const char* kName = "Panel";
        static QImage GetPixmap(QSize size, QString style);
    };
    // With alpha, starting transparent.
    static QImage CreatePanelBackground(QSize size, QString style);
    // The bar alone, at its own size (30 or 50 pixels, scaled, across the top or down the left).
    static QImage CreatePanelTitleBar(QSize size, QString style);

    // One of the embedded SVG icons, chosen by a word of the style, fitted and centred.
    struct Icon
    {
        static constexpr const char* kName = "Icon";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A cell of the patch matrices, with its invalid and virtual sound-check stripes and the
    // L and R of a stereo cell.
    struct Cell
    {
        static constexpr const char* kName = "Cell";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A calendar day: "DISABLED", "ENABLED" or "SELECTED".
    struct CalendarCell
    {
        static constexpr const char* kName = "CalendarCell";
        static QImage GetPixmap(QSize size, QString style);
    };
    static const QColor UNSELECTABLE_CELL_BORDER;
    static const QColor UNSELECTABLE_CELL_FILL;
    static const QColor SELECTABLE_CELL_BORDER;
    static const QColor SELECTABLE_CELL_FILL;
    static const QColor SELECTED_CELL_BORDER;
    static const QColor SELECTED_CELL_FILL;
    static constexpr UBYTE CELL_BORDER_WIDTH = 2;

    // The editor's drop-down arrow: down, or "UP"; an outline, or filled when "ENABLED".
    struct EditorArrow
    {
        static constexpr const char* kName = "EditorArrow";
        static QImage GetPixmap(QSize size, QString style);
    };
    // The glow behind a touched "ROTARY" or "PAN" control.
    struct SelectionGlow
    {
        static constexpr const char* kName = "SelectionGlow";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A round LED: red, "GREEN" or "YELLOW"; dimmed without "*ON*".
    struct LED
    {
        static constexpr const char* kName = "LED";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A round radio button: blue, or grey with "*OFF*".
    struct RadioButton
    {
        static constexpr const char* kName = "RadioButton";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A pager's dot: filled, or a ring with "OFF".
    struct FlickablePagerDot
    {
        static constexpr const char* kName = "FlickablePagerDot";
        static QImage GetPixmap(QSize size, QString style);
    };
    // The image in the file the style names, at its own size: a resource (":/...") or a file in
    // the bundle's Resources folder; any other path gives a null image.
    struct ImageFromFile
    {
        static constexpr const char* kName = "ImageFromFile";
        static QImage GetPixmap(QSize size, QString style);
    };
    // The main-mix configuration buttons: one fader "Combined" under "LR", or two "Individual"
    // under "L" and "R"; lit unless "*OFF*". Need the project fonts.
    static QImage CreateMainLRGangedPixmap(QSize size, QString style);
    static QImage CreateMainLRIndividualPixmap(QSize size, QString style);

    // Whether a switch face style is drawn lit.
    static bool IsLitStyle(const QString& style);
    // The part of a panel style between its two bars, empty without them.
    static QString CustomPart(const QString& style, const QString& name);
};

using tProjectGraphicsFactory = cGraphicsFactoryInterface<cProjectGraphicsFactory>;
