#pragma once

// Makes this unit known: announces it once a second on the announcement port
// of every local IPv4 subnet and, when it listens, answers plain requests for
// its find string with its unit name. Lives for its owner's lifetime (the
// engine box owns one) on the owner's thread, which does all its socket work;
// no lock.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

class cFindMe : public QObject
{
    Q_OBJECT
public:
    static constexpr int TIMER_PERIOD_MILLISECONDS = 1000;

    cFindMe(const QString& findString, const QString& unitName, const QString& description, QObject* parent,
            bool listen);

    // Rebuilds the reply and the announcement.
    void SetUnitName(const QString& unitName);

    const QByteArray& GetReply() const { return mReply; }
    const QByteArray& GetAnnouncement() const { return mAnnouncement; }

public slots:
    void UDPRead();
    void TimerFired();

private:
    void SetDatagram();

    QString mFindString;
    QString mUnitName;
    QString mDescription;
    QByteArray mReply;
    // Bound to the request port, only when the unit answers requests.
    std::unique_ptr<QUdpSocket> mListenSocket;
    // Unbound: the system picks the port.
    QUdpSocket mSendSocket;
    QHostAddress mLastBroadcastAddress;
    QTimer mTimer;
    QByteArray mAnnouncement;
    bool mListen;
};
