#include "Platform/ConsoleStandIn/StandInEventLog.h"

#include "Common/EventLogger.h"
#include "Common/EventRecord.h"

#include <QObject>

#include <cstdio>
#include <iterator>

namespace
{
// By level, as the event log numbers them.
constexpr const char* kKinds[] = {"HISTORY", "NOTIFICATION", "ERROR", "EVENT", "EXPLICIT ERROR"};

// Logger thread: one whole line per event, so that standard output keeps the printed traces and "READY".
void Echo(const sTraceEvent& event)
{
    const int level = int(event.mLevel);
    const char* kind = level >= 0 && level < int(std::size(kKinds)) ? kKinds[level] : "UNKNOWN";
    fprintf(stderr, "%s %s\n", kind, event.mText);
    fflush(stderr);
}
} // namespace

cStandInEventLog::cStandInEventLog() : mController(cEventLoggerController::InitEventLogger())
{
    cBaseEventLogger* logger = cBaseEventLogger::BaseEventLoggerInstance();
    if (mController == nullptr || logger == nullptr)
    {
        fprintf(stderr, "ERROR the event logger did not start\n");
        return;
    }
    // Direct: written as the logger takes the event, even while the main thread is busy or ending.
    QObject::connect(logger, &cBaseEventLogger::EventOccurred, logger, &Echo, Qt::DirectConnection);
}

cStandInEventLog::~cStandInEventLog()
{
    delete mController;
}
