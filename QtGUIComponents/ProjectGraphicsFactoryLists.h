#pragma once

// The graphics-factory painters of the list controls and the progress bar: the
// list selection widget's body and drop-down handle, the list box's background,
// rows, scroll slider and groove, the list item overlay, and the progress bar's
// background, bar and end. Each returns a new image for a size and a style whose
// words it finds anywhere in the text, case-sensitively, first match winning.
// Reached through tProjectGraphicsFactory::GetImage (cProjectGraphicsFactory
// names them too), which caches by size and style; any thread: they keep no
// shared state and read the theme and the scale factor only.
#include <QImage>
#include <QSize>
#include <QString>

struct cListPainters
{
    // A pill with a framed text field at its left; "OPAQUE" on black, else on transparent;
    // "DISABLED" darker with a black frame.
    struct ListSelectionWidgetBase
    {
        static constexpr const char* kName = "ListSelectionWidgetBase";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A bevelled button with a downward triangle; "DISABLED" darker.
    struct ListSelectionWidgetHandle
    {
        static constexpr const char* kName = "ListSelectionWidgetHandle";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A framed rounded box: "TFTACTIVE", "INACTIVE", else a silver frame.
    struct ListboxBackground
    {
        static constexpr const char* kName = "ListboxBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A rounded pill ("Horizontal" lies along the width; "Indicator" darker).
    struct ListboxSlider
    {
        static constexpr const char* kName = "ListboxSlider";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct ListboxSliderGroove
    {
        static constexpr const char* kName = "ListboxSliderGroove";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A row: "SELECTED"/"TFTACTIVE" with "NEXT", "SPECIAL", "STORE"; "NEXT", "TOUCHED",
    // "INACTIVE", "OVERWRITE"; else black.
    struct ListboxItemBackground
    {
        static constexpr const char* kName = "ListboxItemBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
    // Asked for by no control: a green outline for "GO OUTLINE...", a blue fill for the other
    // known styles; a trace and a null image for the rest.
    struct ListboxItemOverlay
    {
        static constexpr const char* kName = "ListboxItemOverlay";
        static QImage GetPixmap(QSize size, QString style);
    };
    // The progress bar's parts; the style is not read.
    struct ProgressBarBackground
    {
        static constexpr const char* kName = "ProgressBarBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct ProgressBar
    {
        static constexpr const char* kName = "ProgressBar";
        static QImage GetPixmap(QSize size, QString style);
    };
    // A square as high as the size, left blank.
    struct ProgressBarEnd
    {
        static constexpr const char* kName = "ProgressBarEnd";
        static QImage GetPixmap(QSize size, QString style);
    };
};
