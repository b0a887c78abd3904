#pragma once

// The automatic-mic-mixer meter of one strip LCD, in its least form: the
// name prefix its drivers take and the channel it follows. It makes no driver
// yet, so there is nothing to link or destroy. GUI thread; owned by its parent.
#include <QObject>
#include <QString>

class cChannel;

class cAMMMeterBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
public:
    cAMMMeterBackend(const QString& prefix, cChannel* channel, QObject* parent)
        : QObject(parent), mPrefix(prefix), mChannel(channel)
    {
    }

    const QString& GetPrefix() const { return mPrefix; }
    cChannel* GetChannel() const { return mChannel; }
    void SetChannel(cChannel* channel)
    {
        if (channel != mChannel)
        {
            mChannel = channel;
            emit channelChanged();
        }
    }
    void DestroyDrivers() {}

signals:
    void channelChanged();

private:
    const QString mPrefix;
    cChannel* mChannel;
};
