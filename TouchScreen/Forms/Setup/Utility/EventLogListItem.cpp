#include "TouchScreen/Forms/Setup/Utility/EventLogListItem.h"

cEventLogListItem::cEventLogListItem(const sTraceEvent& event, const QString& prefix, eEventLogSources source,
                                     bool internalErrorText)
    : mTime(event.mDateTime)
    , mDateText(event.mDateTime.toString("ddd dd.MM.yy"))
    , mTimeText(event.mDateTime.time().toString("HH:mm:ss"))
    , mLevel(event.mLevel)
    , mSequenceNumber(SLONG(event.mNumber))
    , mSource(source)
    , mPrefix(prefix)
{
    if (event.mLevel == EventLogger::EVENT_LOG_ERROR && internalErrorText)
    {
        mDescription = QString("%1 - Internal Error").arg(prefix);
    }
    else
    {
        ResetText(event.mText);
    }
}

void cEventLogListItem::ResetText(const char* text)
{
    mDescription = QString("%1 - %2").arg(mPrefix, QString::fromUtf8(text != nullptr ? text : ""));
}

QString cEventLogListItem::eventLogEntryName() const
{
    return QString(" %1  %2  %3").arg(mDateText, mTimeText, mDescription);
}
