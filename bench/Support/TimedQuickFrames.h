#pragma once

// What a benchmark that times Qt Quick frames sets before its application: the basic render loop,
// so each frame is drawn on the GUI thread it is timed on; no wait for the display's refresh in
// the swap, since the frames are timed, not paced; traces silenced. Called first in main.
#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/SilentEventLogger.h"

#include <QSurfaceFormat>
#include <QtGlobal>

inline void PrepareTimedQuickFrames()
{
    qputenv("QSG_RENDER_LOOP", "basic");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
}
