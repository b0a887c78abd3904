/*
 * Builds a row by copying what it needs from the list item, which may be deleted afterwards.
 */
#include "TouchScreen/Forms/Setup/Utility/EventLogEntry.h"

#include "TouchScreen/Forms/Setup/Utility/EventLogListItem.h"

cEventLogEntry::cEventLogEntry(const cEventLogListItem& item)
    : QObject(nullptr)
    , mName(item.GetRowText())
    , mError(item.IsError())
    , mNotification(item.GetLevel() == EventLogger::EVENT_LOG_NOTIFICATION)
{
}
