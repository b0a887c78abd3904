#pragma once

// An event logger that keeps nothing, so that each trace reaches standard
// output once (without a logger, traces are also written a second time as
// the logger's fallback).
#include "JVNet/Core/EventLoggerInterface.h"

class cSilentEventLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportErrorEvent(const char*) override {}
    void EventLoggerReportHistory(const char*) override {}
    void EventLoggerReportExplicitErrorEvent(const char*) override {}
};
