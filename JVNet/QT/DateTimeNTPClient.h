#pragma once

// The connected unit's clock, as an offset to the local one: asks the unit's
// NTP service at construction, every 300 s once the unit's date-time manager
// is found, and whenever that manager says its clock changed; it sets the
// unit's clock through the manager. Lives on the GUI thread, which owns the
// socket and the timer; EntrypointMessage and FoundObject run on the syscall
// thread and reach the GUI thread by queued calls. GetDateTime may be called
// from any thread. The owner calls DestroyDrivers, then deletes it.
#include "JVNet/Core/DateTimeInterface.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

#include <atomic>
#include <functional>

class QTimer;

class cDateTimeNTPClient : public QObject, public cDateTimeInterface, public cSeekObject
{
    Q_OBJECT

public:
    static constexpr quint16 kNTPServerPort = 123;
    static constexpr int kNTPPacketLength = 48;
    static constexpr int kSyncPeriodMilliseconds = 300000;
    // From 1900-01-01, where NTP counts from, to 1970-01-01.
    static constexpr qint64 kNTPEpochToUnixEpochMilliseconds = 2208988800000LL;
    static constexpr int kPrefixLength = 16;

    // The server port is the NTP port; only tests give another.
    cDateTimeNTPClient(const char* objectName, const char* unitPrefix, bool maySetUnitClock,
                       quint16 serverPort = kNTPServerPort);
    ~cDateTimeNTPClient() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // Any thread; sends nothing until the manager has been found.
    void SetDateTime(unsigned int seconds) override;
    // The same, saying whether the message went: false before the manager is found or when the
    // message system refused it, so a caller can tell its user nothing was set.
    bool SendDateTime(unsigned int seconds);
    // Any thread: whether the unit's date-time manager has been found.
    bool IsManagerFound() const { return mManagerFound.load(); }
    // Any thread.
    QDateTime GetDateTime() override;
    // Syscall thread.
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // GUI thread, as are the four below.
    void SyncTime();
    // One datagram as the socket handed it over, with its sender: taken as the answer to the
    // request under way only when it is one (each refusal is traced).
    void ReadReply(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort);
    void SetHostAddress(const QHostAddress& address);
    void SetLocalClock(qint64 milliseconds);
    void DestroyDrivers();

    // Any thread: what GetDateTime adds to the local clock, in milliseconds.
    qint64 GetOffset() const { return mOffset.load(); }
    // Tests only, before the client is used: where the local current date-time comes from.
    void SetCurrentDateTimeSource(std::function<QDateTime()> source);

    // An NTP timestamp (seconds since 1900 and binary fraction) as milliseconds since 1970, and back.
    static qint64 NTPTimestampToMSecsSinceEpoch(ULONG seconds, ULONG fraction);
    static void MSecsSinceEpochToNTPTimestamp(qint64 milliseconds, ULONG& seconds, ULONG& fraction);

signals:
    void TimeUpdated();
    void StartSyncTimerSignal();

public slots:
    void NTPReplyRecieved();
    void SyncTimerFired();
    void StartSyncTimer();

private:
    void CreateQHostAddress(const char* unitPrefix);
    void ConnectSignals();
    void CreateAssignments(const char* unitPrefix);
    // A clear trace for each reason a datagram is not the answer to our request.
    bool IsAcceptableReply(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort);

    QHostAddress mServerAddress;
    QUdpSocket mSocket;
    // Written by the syscall thread, read by whichever thread sets the unit's clock.
    std::atomic<bool> mManagerFound{false};
    std::atomic<UWORD> mManagerConnectionId{0xFFFF};
    std::atomic<UWORD> mManagerHandle{0xFFFF};
    std::atomic<qint64> mOffset{0};
    QTimer* mTimer = nullptr;
    bool mMaySetUnitClock;
    bool mFirstReplyPending = true;
    quint16 mServerPort;
    // The transmit timestamp of the request still unanswered; a reply must carry it as its originate time.
    bool mRequestPending = false;
    ULONG mRequestSeconds = 0;
    ULONG mRequestFraction = 0;
    std::function<QDateTime()> mCurrentDateTime;
};
