#pragma once

// One event as the event-log page keeps it: its time, the text shown for it
// (the unit's prefix before the event's text), its level, its sequence number
// and its source. Plain data, owned by the page back end's lists; GUI thread.
// Its texts are made when first asked for and kept: most items of a long log
// are pruned unseen, and a shown one is asked again at every rebuild.
#include "Common/EventRecord.h"
#include "TouchScreen/Core/EventLogSources.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class cEventLogListItem
{
public:
    // internalErrorText shows an error as "<prefix> - Internal Error" rather than its text.
    cEventLogListItem(const sTraceEvent& event, const QString& prefix, eEventLogSources source,
                      bool internalErrorText);
    // The same with the event's text (UTF-8) given, so that an event's two items share it.
    cEventLogListItem(const sTraceEvent& event, const QByteArray& text, const QString& prefix, eEventLogSources source,
                      bool internalErrorText);
    virtual ~cEventLogListItem() = default;

    // The description becomes "<prefix> - <text>" (null: empty text); date, time and prefix stay.
    void ResetText(const char* text);
    const QString& GetDescription() const;
    // " <date>  <time>  <description>", the row's text.
    QString eventLogEntryName() const;
    // The same with every new line as a tab, as a row shows it.
    const QString& GetRowText() const;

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
    // The event's text, or what ResetText gave, as UTF-8.
    QByteArray mText;
    QString mPrefix;
    EventLogger::eEventLogLevel mLevel;
    SLONG mSequenceNumber;
    eEventLogSources mSource;
    bool mInternalErrorText;
    // Made on first use; emptied when the text changes.
    mutable QString mDescription;
    mutable QString mRowText;
};
