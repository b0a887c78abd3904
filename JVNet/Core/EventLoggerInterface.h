#pragma once

// What the trace functions hand their texts to. The process's event logger
// (a layer above the message system) implements it and installs itself with
// SetInstance; until then, and after it has gone, traces reach standard output
// only. Every operation may be called from any thread and must not block on
// storage or on a lock that a thread clearing the logger may hold.
//
// Shutdown: the logger calls SetInstance(nullptr) before it is destroyed;
// that returns only once no trace on any thread is still inside the logger,
// so the logger may be deleted right after. It must not be called with a lock
// held that the logger's own report operations take.
#include "JVNet/Core/GuardedInstance.h"

class cEventLoggerInterface
{
public:
    virtual ~cEventLoggerInterface() = default;

    virtual void EventLoggerReportEvent(const char* text) = 0;
    virtual void EventLoggerReportNotification(const char* text) = 0;
    virtual void EventLoggerReportErrorEvent(const char* text) = 0;
    virtual void EventLoggerReportHistory(const char* text) = 0;
    // A fault reported to the user; a logger that does not tell these apart keeps it as an error.
    virtual void EventLoggerReportExplicitErrorEvent(const char* text) { EventLoggerReportErrorEvent(text); }

    // Calls into the logger go through a use, which keeps it alive until the
    // use ends. A use while no logger exists also writes the Qt debug message
    // "Event Logger has not been created yet!".
    class cUse : public cGuardedInstance<cEventLoggerInterface>::cUse
    {
    public:
        cUse();
    };

    // The installed logger, null while none; only to compare against. Calling
    // into it from another thread needs a cUse.
    static cEventLoggerInterface* Instance();

    // The logger calls this with itself once it is ready to take events, and
    // with null before it is destroyed; it returns once no trace is still
    // inside the logger it replaced.
    static void SetInstance(cEventLoggerInterface* logger);
};
