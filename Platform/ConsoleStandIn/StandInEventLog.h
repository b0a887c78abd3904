#pragma once

// The console's event log as the stand-in runs it: the program's own file
// event logger, with its files below this process's data home (set
// XDG_DATA_HOME to move them), the sink of every trace, so that the event log
// server serves them to a peer; each event is also written on standard error
// as one line, its kind ("ERROR", "EVENT", ...) and its text. Made and
// destroyed on the main thread, around everything that traces; the echo runs
// on the logger's thread as it takes each event.
class cEventLoggerController;

class cStandInEventLog
{
public:
    // Returns once the logger has read back its files and takes events.
    cStandInEventLog();
    // Every event reported so far is written and echoed before it returns.
    ~cStandInEventLog();

    cStandInEventLog(const cStandInEventLog&) = delete;
    cStandInEventLog& operator=(const cStandInEventLog&) = delete;

private:
    cEventLoggerController* mController = nullptr;
};
