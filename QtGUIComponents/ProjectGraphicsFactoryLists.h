#pragma once

// The graphics-factory painters of the list boxes and list selection widgets:
// the list box frame ("DEFAULT", "TFTACTIVE"), its rows ("DEFAULT",
// "TFTACTIVE", "SELECTED", "TOUCHED", "INACTIVE"), scroller and groove, and
// the list selection widget's base ("OPAQUE", "DISABLED") and handle
// ("DISABLED"). Reached through tProjectGraphicsFactory::GetImage, which
// caches by size and style; any thread, they touch no shared state.
// Plain placeholder art.
#include <QImage>
#include <QSize>
#include <QString>

struct cListPainters
{
    struct ListboxBackground
    {
        static constexpr const char* kName = "ListboxBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct ListboxItemBackground
    {
        static constexpr const char* kName = "ListboxItemBackground";
        static QImage GetPixmap(QSize size, QString style);
    };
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
    struct ListSelectionWidgetBase
    {
        static constexpr const char* kName = "ListSelectionWidgetBase";
        static QImage GetPixmap(QSize size, QString style);
    };
    struct ListSelectionWidgetHandle
    {
        static constexpr const char* kName = "ListSelectionWidgetHandle";
        static QImage GetPixmap(QSize size, QString style);
    };
};
