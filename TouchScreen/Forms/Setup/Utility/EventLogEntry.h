#pragma once

// One row of the event-log page's list, made from a list item: its text (new
// lines shown as tabs) and whether it is an error or a notification. Owned by
// the list model; GUI thread.
#include <QObject>
#include <QString>

class cEventLogListItem;

class cEventLogEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString eventLogEntryName READ eventLogEntryName CONSTANT)
    Q_PROPERTY(bool errorEventLogEntry READ errorEventLogEntry CONSTANT)
    Q_PROPERTY(bool notificationEventLogEntry READ notificationEventLogEntry CONSTANT)
public:
    explicit cEventLogEntry(const cEventLogListItem& item);

    const QString& eventLogEntryName() const { return mName; }
    bool errorEventLogEntry() const { return mError; }
    bool notificationEventLogEntry() const { return mNotification; }

private:
    const QString mName;
    const bool mError;
    const bool mNotification;
};
