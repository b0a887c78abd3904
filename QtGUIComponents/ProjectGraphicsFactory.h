#pragma once

// The project's graphics factory: the painters that draw the widgets'
// backgrounds and switch faces from a style text, with one cache for all of
// them in the frame (cGraphicsFactoryInterface). The class holds no data: it only
// scopes the painters. The art is plain placeholder art: flat rounded shapes whose hue comes
// from the style's name, lit faces clearly brighter than unlit ones. Any
// thread through cGraphicsFactoryInterface; painters touch no shared state.
#include "QtGUIComponents/GraphicsFactoryInterface.h"
#include "QtGUIComponents/ProjectGraphicsFactoryLists.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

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
    // A button or switch face: the beginning of the style picks one of the button painters below,
    // which reads the state markers ("*ON*", "*OFF*", "*DOWN*", "*DISABLED*", " *State:1*") in it.
    // A style that begins with no known text gives a trace and a null image.
    struct Button
    {
        static constexpr const char* kName = "Button";
        static QImage GetPixmap(QSize size, QString style);
    };
    using ButtonPixmap = Button;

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

    // Whether a switch face style is drawn lit.
    static bool IsLitStyle(const QString& style);
    // The part of a panel style between its two bars, empty without them.
    static QString CustomPart(const QString& style, const QString& name);
};

using tProjectGraphicsFactory = cGraphicsFactoryInterface<cProjectGraphicsFactory>;

// The bevelled button most buttons are built on: a body-coloured ring, a thin rim and a face whose
// upper half shines in gloss; with icon, a round well for an icon at the right end. Any thread.
QImage CreateButtonPixmap(QSize size, QColor body, QColor rim, QColor gloss, bool icon);
