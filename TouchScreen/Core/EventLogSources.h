#pragma once

// The source of an event-log notification, as the aggregator stamps it.
#include <QMetaType>

// The stage box, the surface, this unit, the Pendrix, the console, the touch screen.
enum eEventLogSources
{
    EVENT_LOG_SOURCE_STAGEBOX = 0,
    EVENT_LOG_SOURCE_SURFACE = 1,
    EVENT_LOG_SOURCE_LOCAL = 2,
    EVENT_LOG_SOURCE_PENDRIX = 3,
    EVENT_LOG_SOURCE_CONSOLE = 4,
    EVENT_LOG_SOURCE_TOUCHSCREEN = 5,
};
Q_DECLARE_METATYPE(eEventLogSources)
