#pragma once

// One event as the event-log page keeps it: its time, the text shown for it
// (the unit's prefix before the event's text), its level, its sequence number
// and its source. Plain data, owned by the page back end's lists; GUI thread.
#include "Common/EventRecord.h"
#include "TouchScreen/Core/EventLogSources.h"

#include <QDateTime>
#include <QString>

class cEventLogListItem
{
public:
    // internalErrorText shows an error as "<prefix> - Internal Error" rather than its text.
    cEventLogListItem(const sTraceEvent& event, const QString& prefix, eEventLogSources source,
                      bool internalErrorText);
    virtual ~cEventLogListItem() = default;

    // The description becomes "<prefix> - <text>" (null: empty text); date, time and prefix stay.
    void ResetText(const char* text);
    const QString& GetDescription() const { return mDescription; }
    // " <date>  <time>  <description>", the row's text.
    QString eventLogEntryName() const;

    const QDateTime& GetTime() const { return mTime; }
    EventLogger::eEventLogLevel GetLevel() const { return mLevel; }
    SLONG GetSequenceNumber() const { return mSequenceNumber; }
    eEventLogSources GetSource() const { return mSource; }
    bool IsError() const
    {
        return mLevel == EventLogger::EVENT_LOG_ERROR || mLevel == EventLogger::EVENT_LOG_EXPLICIT_ERROR;
    }

private:
    QDateTime mTime;
    QString mDescription;
    QString mDateText;
    QString mTimeText;
    EventLogger::eEventLogLevel mLevel;
    SLONG mSequenceNumber;
    eEventLogSources mSource;
    QString mPrefix;
};
