#pragma once

// The graphics-factory painters of the continuous controls' backgrounds: the
// value box ("VALUE_INACTIVE", "VALUE_ACTIVE", "VALUE_DISABLED", each maybe
// followed by "_SLIDER_" and a custom style) and the pan control
// ("PAN_INACTIVE", "PAN_ACTIVE", "PAN_DISABLED"). Reached through
// tProjectGraphicsFactory::GetImage, which caches by size and style; any
// thread, they touch no shared state. Plain placeholder art.
#include <QImage>
#include <QSize>
#include <QString>

struct cControlBackgrounds
{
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
};
