#pragma once

// What the trace functions hand their texts to. The process's event logger
// (a layer above the message system) implements it and installs itself with
// SetInstance; until then, and after it has gone, Instance() returns null.
// Every operation may be called from any thread and must not block on storage.
class cEventLoggerInterface
{
public:
    virtual ~cEventLoggerInterface() = default;

    virtual void EventLoggerReportEvent(const char* text) = 0;
    virtual void EventLoggerReportNotification(const char* text) = 0;
    virtual void EventLoggerReportErrorEvent(const char* text) = 0;
    virtual void EventLoggerReportHistory(const char* text) = 0;

    // Null while no logger exists; each such call also writes the Qt debug
    // message "Event Logger has not been created yet!".
    static cEventLoggerInterface* Instance();

    // The logger calls this with itself once it is ready to take events, and
    // with null before it is destroyed.
    static void SetInstance(cEventLoggerInterface* logger);
};
