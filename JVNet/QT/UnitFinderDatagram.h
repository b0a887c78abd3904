#pragma once

// The datagrams of unit discovery, each layout written and read by one pair of
// functions here:
//   request:      the find string alone (plain), or find string, 0, "V2", 0
//   reply:        unit name, 0
//   announcement: "JV_UFV2", 0, find string, 0, unit name, 0, description, 0
// Strings are written in the local 8-bit encoding (the reply in Latin-1) and
// read as Latin-1. A read is given the datagram's bytes and length and never
// looks beyond them. Pure functions; any thread.
#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QtGlobal>

class QUdpSocket;

namespace nUnitFinderDatagram
{
// Responders listen on the request port and finders send to it; announcers
// send to the announcement port and finders listen on it.
constexpr quint16 kRequestPort = 51320;
constexpr quint16 kAnnouncementPort = 51319;

inline constexpr char kDiscoverySentinel[] = "JV_UFV2";
inline constexpr char kV2Flag[] = "V2";

// Four short strings take a small part of this; anything longer is not ours.
constexpr int kMaximumLength = 1024;

// Why a datagram cannot be read; each is traced by the socket that got it.
enum eDatagramFault
{
    DATAGRAM_GOOD = 0,
    DATAGRAM_EMPTY,
    DATAGRAM_TOO_LONG,
    DATAGRAM_NO_SENTINEL,
    DATAGRAM_MISSING_STRING,
    DATAGRAM_NO_TERMINATOR,
};

// For the trace: "a string is missing" and so on.
const char* DescribeFault(eDatagramFault fault);

struct sRequest
{
    QString mFindString;
    // Exactly the find string's bytes: the first generation's request.
    bool mPlain = false;
    // The find string, 0, "V2", 0.
    bool mV2 = false;
};
QByteArray WriteRequest(const QString& findString, bool plain);
// A request that is neither plain nor V2 reads without fault: it is someone
// else's and gets no answer.
eDatagramFault ReadRequest(const char* data, qint64 length, sRequest& request);

QByteArray WriteReply(const QString& unitName);
eDatagramFault ReadReply(const char* data, qint64 length, QString& unitName);

struct sAnnouncement
{
    QString mFindString;
    QString mUnitName;
    QString mDescription;
};
QByteArray WriteAnnouncement(const sAnnouncement& announcement);
// Bytes after the fourth string's 0 are left unread.
eDatagramFault ReadAnnouncement(const char* data, qint64 length, sAnnouncement& announcement);

// One datagram taken from a socket, cut one byte beyond the maximum so that
// the reads above see a longer one as too long.
struct sReceivedDatagram
{
    char mBytes[kMaximumLength + 1];
    // The bytes held in mBytes.
    qint64 mLength = 0;
    // As the socket reported it, for the trace.
    qint64 mDatagramLength = 0;
    // An IPv4 sender as a plain IPv4 address.
    QHostAddress mSender;
    quint16 mSenderPort = 0;
};
// The socket's next pending datagram; false when none could be read. The
// socket's thread.
bool ReceiveDatagram(QUdpSocket& socket, sReceivedDatagram& datagram);
} // namespace nUnitFinderDatagram
