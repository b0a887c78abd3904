/*
 * Keeps one trace event and builds its texts in steps: prefix and text make the description, time
 * and description make the entry name, and the entry name makes the row text. An empty cached
 * string means "not made yet", so a change of the text must clear both caches.
 */
#include "TouchScreen/Forms/Setup/Utility/EventLogListItem.h"

cEventLogListItem::cEventLogListItem(const sTraceEvent& event, const QString& prefix, eEventLogSources source,
                                     bool internalErrorText)
    : cEventLogListItem(event, QByteArray(event.mText), prefix, source, internalErrorText)
{
}

// Only EVENT_LOG_ERROR can hide its text; an EVENT_LOG_EXPLICIT_ERROR keeps it, although IsError()
// is true for both.
cEventLogListItem::cEventLogListItem(const sTraceEvent& event, const QByteArray& text, const QString& prefix,
                                     eEventLogSources source, bool internalErrorText)
    : mTime(event.mDateTime)
    , mText(text)
    , mPrefix(prefix)
    , mLevel(event.mLevel)
    , mSequenceNumber(SLONG(event.mNumber))
    , mSource(source)
    , mInternalErrorText(internalErrorText && event.mLevel == EventLogger::EVENT_LOG_ERROR)
{
}

void cEventLogListItem::ResetText(const char* text)
{
    mText = QByteArray(text != nullptr ? text : "");
    // Without this an item made as an internal error would go on hiding the new text.
    mInternalErrorText = false;
    mDescription.clear();
    mRowText.clear();
}

const QString& cEventLogListItem::GetDescription() const
{
    if (mDescription.isEmpty())
    {
        // Both values go in by one arg call, so a "%1" or "%2" inside the prefix stays as it is.
        mDescription = mInternalErrorText ? QString("%1 - Internal Error").arg(mPrefix)
                                          : QString("%1 - %2").arg(mPrefix, QString::fromUtf8(mText));
    }
    return mDescription;
}

QString cEventLogListItem::eventLogEntryName() const
{
    return QString(" %1  %2  %3")
        .arg(mTime.toString("ddd dd.MM.yy"), mTime.time().toString("HH:mm:ss"), GetDescription());
}

const QString& cEventLogListItem::GetRowText() const
{
    if (mRowText.isEmpty())
    {
        mRowText = eventLogEntryName().replace('\n', '\t');
    }
    return mRowText;
}
