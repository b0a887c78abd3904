#pragma once

// One remote-controller slot as the surface's holder of the controller managers reports it: how
// its unit is connected, whether it is in error, the host it is assigned to and the unit's name.
// Plain data set by the status manager on the GUI thread (the holder's messages are copied there
// first), so QML and the name searches never read a string being written. Owned by the manager.
#include <QObject>
#include <QString>

class cIPStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int connectionState READ GetConnectionState NOTIFY statusChanged)
    Q_PROPERTY(bool error READ GetError NOTIFY statusChanged)
    Q_PROPERTY(QString targetHostName READ GetTargetHostName NOTIFY statusChanged)
    Q_PROPERTY(QString unitName READ GetUnitName NOTIFY statusChanged)
public:
    enum eIPConnectionStateCopy
    {
        IP_NOT_CONNECTED = 0,
        IP_CONNECTING = 1,
        IP_UPDATING_FIRMWARE = 2,
        IP_CONNECTED = 3,
    };
    Q_ENUM(eIPConnectionStateCopy)

    explicit cIPStatus(QObject* parent) : QObject(parent) {}

    int GetConnectionState() const { return mConnectionState; }
    bool GetError() const { return mError; }
    const QString& GetTargetHostName() const { return mTargetHostName; }
    const QString& GetUnitName() const { return mUnitName; }
    // GUI thread: replaces the whole state and signals.
    void Set(int connectionState, bool error, const QString& targetHostName, const QString& unitName);

signals:
    void statusChanged();

private:
    int mConnectionState = IP_NOT_CONNECTED;
    bool mError = false;
    QString mTargetHostName;
    QString mUnitName;
};
