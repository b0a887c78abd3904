#pragma once

// The project's graphics factory: the painters that draw the widgets'
// backgrounds and switch faces from a style text, with one cache for all of
// them in the frame (cGraphicsFactoryInterface). The class holds no data but constant
// colours: it only scopes the painters. Any thread through cGraphicsFactoryInterface; painters
// touch no shared state.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/GraphicsFactoryInterface.h"
#include "QtGUIComponents/ProjectGraphicsFactoryLists.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QLinearGradient;
class QPainter;

class cProjectGraphicsFactory
{
public:
    // A tab on black: a grey separator at its far end ("VERTICAL": across the bottom; "LAST": none)
    // and, unless "INACTIVE" or "DISABLED" (but always with "INVERTED"), a theme-coloured bar with
    // a notch; "MAIN" tabs have their own bar, "INVERTED" "MAIN" ones only the notch.
    struct TabBackground
    {
        static constexpr const char* kName = "TabBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
    // Behind a tab bar's tabs: black, whatever the style.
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
    // List, list selection and progress bar painters (ProjectGraphicsFactoryLists.h).
    using ListSelectionWidgetBase = cListPainters::ListSelectionWidgetBase;
    using ListSelectionWidgetHandle = cListPainters::ListSelectionWidgetHandle;
    using ListboxBackground = cListPainters::ListboxBackground;
    using ListboxSlider = cListPainters::ListboxSlider;
    using ListboxSliderGroove = cListPainters::ListboxSliderGroove;
    using ListboxItemBackground = cListPainters::ListboxItemBackground;
    using ListboxItemOverlay = cListPainters::ListboxItemOverlay;
    using ProgressBarBackground = cListPainters::ProgressBarBackground;
    using ProgressBar = cListPainters::ProgressBar;
    using ProgressBarEnd = cListPainters::ProgressBarEnd;

    // A button or switch face: the beginning of the style picks one of the button painters below,
    // which reads the state markers ("*ON*", "*OFF*", "*DOWN*", "*DISABLED*", " *State:1*") in it.
    // A style that begins with no known text gives a trace and a null image.
    struct Button
    {
        static constexpr const char* kName = "Button";
        static QImage GetPixmap(QSize size, QString style);
    };
    using ButtonPixmap = Button;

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
    // A user-control meter: only "AMM_VALUE_WIDGET" styles, painted as the AMM value widget;
    // anything else gives a trace and a null image.
    struct UserControlMeter
    {
        static constexpr const char* kName = "UserControlMeter";
        static QImage GetPixmap(QSize size, QString style);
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

    // Fader painters: the knob, the slot of each fader skin (skin name + " ACTIVE" or
    // " INACTIVE") and the background behind the slot, with the editor fader's text scale
    // ("FADER_STYLE_EDITOR_FADER...SCALE", its size and travel in the "**" sections 1 and 3).
    struct FaderKnob
    {
        static constexpr const char* kName = "FaderKnob";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct FaderSlot
    {
        static constexpr const char* kName = "FaderSlot";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct FaderBackground
    {
        static constexpr const char* kName = "FaderBackground";
        static QImage GetPixmap(QSize size, QString style);
    };

    // Rotary, pan and value-widget painters. The value box: "VALUE_ACTIVE", "VALUE_INACTIVE" or
    // "VALUE_DISABLED", maybe "_SLIDER" and "_LABEL", and a colour word or "CUSTOM_" + colour name
    // (the AMM box when the style holds "AMM_VALUE_WIDGET"). The pan arc: "PAN_ACTIVE",
    // "PAN_INACTIVE", "PAN_DISABLED", "NO_LR" without the L and R, "#" + hex colour to tint it.
    // The rotary's track and its dial ("*ON*" lit); their other words only key the cache.
    struct ValueWidgetBase
    {
        static constexpr const char* kName = "ValueWidgetBase";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct PanWidgetBase
    {
        static constexpr const char* kName = "PanWidgetBase";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct Rotary
    {
        static constexpr const char* kName = "Rotary";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct RotaryDial
    {
        static constexpr const char* kName = "RotaryDial";
        static QImage GetPixmap(QSize size, QString style);
    };
    // The automatic mic mixer's value box: white, with a slider strip below it ("WITH_SLIDER"),
    // lit while "ON" (the highlight colour with "GLOW").
    static QImage CreateAMMValueWidgetPixmap(QSize size, QString style);

    // Button painters. Each takes the requested size and the whole style; those that derive a
    // pressed or disabled look ask the frame for the up image, so that it is cached as well.
    // Bevelled buttons whose colours follow the first colour word of the style.
    static QImage CreateMomentaryButtonPixmap(QSize size, QString style);
    static QImage CreateLatchingButtonPixmap(QSize size, QString style);
    // The on, up latching look of "BLACK"; no style of the dispatcher leads to it.
    static QImage CreateTableHeaderButtonPixmap(QSize size);
    // A glass-like face in the colour, dark and translucent when off.
    static QImage CreateSimStyleButtonPixmap(QSize size, QString style, QColor colour);
    // One flat shape; an invalid off colour is grey.
    static QImage CreateEditorStyleButtonPixmap(QSize size, QString style, QColor onColour, QColor offColour);
    // The flat shape whose on colour is the LED colour number between "**" and "**".
    static QImage CreateEditorStyleRGBButtonPixmap(QSize size, QString style, QColor offColour);
    static QImage CreateMomentaryRTAButtonPixmap(QSize size, QString style);
    static QImage CreateLatchingRTAButtonPixmap(QSize size, QString style);
    static QImage CreateKeyboardKeyPixmap(QSize size, QString style);
    static QImage CreateTextEditBoxPixmap(QSize size, QString style);
    static QImage CreateTextBasedButtonPixmap(QSize size, QString style, QColor colour);
    static QImage CreateRoundIconButtonPixmap(QSize size, QString style);
    static QImage CreateSystemPanelButtonPixmap(QSize size, QString style);
    // An opaque image of the size with nothing drawn (black).
    static QImage CreateBlankPixmap(QSize size);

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
    // The compressor models' stepped meters, one picture all unlit ("OFF") and one all lit ("ON"),
    // aligned pixel for pixel: "STEPPED_METER <look> <ON|OFF> Steps:<n> [GR] [Marks:<step>=<text>;...]".
    // Looks "STRIP_16T" and "STRIP_DYNA" are columns of n lamps from the bottom with their marks
    // at the left; "VU_16", "VU_OPTO", "VU_76" and "VU_LEVEL" are VU faces whose arc is cut into
    // n steps from the left, the marks above it. "GR" lights a strip's lamps amber. Steps below 1,
    // an unknown look or a size with no room give a trace and a null image.
    struct SteppedMeterFace
    {
        static constexpr const char* kName = "SteppedMeterFace";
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

// The bevelled button most buttons are built on: a body-coloured ring, a thin rim and a face whose
// upper half shines in gloss; with icon, a round well for an icon at the right end. Any thread.
QImage CreateButtonPixmap(QSize size, QColor body, QColor rim, QColor gloss, bool icon);
