/*
 * Composes and parses the byte layouts of unit discovery and takes single datagrams off a socket.
 * ReceiveDatagram fills a buffer, and the Read functions check its length before they look at the
 * content. Replies and announcements are then cut into strings by TakeString, which moves a
 * position from one terminating 0 to the next. A fault is returned as a code that DescribeFault
 * puts into words, and the caller's output keeps its old value.
 */
#include "JVNet/QT/UnitFinderDatagram.h"

#include <QUdpSocket>

#include <algorithm>
#include <cstring>

namespace nUnitFinderDatagram
{
namespace
{
// Both lengths leave out the terminating 0 (7 and 2 bytes); the code adds 1 where the 0 must match
// too.
constexpr qint64 kSentinelLength = sizeof(kDiscoverySentinel) - 1;
constexpr qint64 kV2FlagLength = sizeof(kV2Flag) - 1;

eDatagramFault CheckLength(const char* data, qint64 length)
{
    if (data == nullptr || length <= 0)
    {
        return DATAGRAM_EMPTY;
    }
    // 1024 bytes still pass; 1025, the most that ReceiveDatagram stores, are too long.
    return length > kMaximumLength ? DATAGRAM_TOO_LONG : DATAGRAM_GOOD;
}

// The string at position, up to its 0; position then stands behind the 0.
// Position and length are trusted to lie inside the datagram.
eDatagramFault TakeString(const char* data, qint64 length, qint64& position, QString& text)
{
    // With "AB", 0, "C" the first call gives "AB" and moves position from 0 to 3; the second finds
    // no 0 and reports DATAGRAM_NO_TERMINATOR. Without the "C", position 3 equals the length and
    // the string is missing.
    if (position >= length)
    {
        return DATAGRAM_MISSING_STRING;
    }
    const char* const start = data + position;
    const void* const zero = std::memchr(start, 0, static_cast<size_t>(length - position));
    if (zero == nullptr)
    {
        return DATAGRAM_NO_TERMINATOR;
    }
    const qint64 textLength = static_cast<const char*>(zero) - start;
    text = QString::fromLatin1(start, static_cast<int>(textLength));
    position += textLength + 1;
    return DATAGRAM_GOOD;
}

void AppendString(QByteArray& datagram, const QByteArray& text)
{
    datagram.append(text);
    datagram.append('\0');
}
} // namespace

const char* DescribeFault(eDatagramFault fault)
{
    switch (fault)
    {
    case DATAGRAM_GOOD:
        return "it is good";
    case DATAGRAM_EMPTY:
        return "it is empty";
    case DATAGRAM_TOO_LONG:
        return "it is too long";
    case DATAGRAM_NO_SENTINEL:
        return "it does not begin with the discovery sentinel";
    case DATAGRAM_MISSING_STRING:
        return "a string is missing";
    case DATAGRAM_NO_TERMINATOR:
        return "its last string has no terminating zero byte";
    }
    // Reached by a value outside the enumeration; the switch has no default, so a compiler can
    // warn of an enumerator without a text.
    return "it is unreadable";
}

QByteArray WriteRequest(const QString& findString, bool plain)
{
    QByteArray datagram = findString.toLocal8Bit();
    if (!plain)
    {
        datagram.append('\0');
        AppendString(datagram, QByteArray(kV2Flag));
    }
    return datagram;
}

eDatagramFault ReadRequest(const char* data, qint64 length, sRequest& request)
{
    const eDatagramFault fault = CheckLength(data, length);
    if (fault != DATAGRAM_GOOD)
    {
        return fault;
    }
    const void* const zero = std::memchr(data, 0, static_cast<size_t>(length));
    const qint64 textLength = zero != nullptr ? static_cast<const char*>(zero) - data : length;
    request.mFindString = QString::fromLatin1(data, static_cast<int>(textLength));
    request.mPlain = zero == nullptr;
    // "AB Find", 0, "V2", 0 has 11 bytes: the text takes 7, rest is 11 - 7 - 1 = 3, and the flag
    // with its 0 fits. Without a 0, rest is -1. The test of rest comes before memcmp and keeps it
    // inside the datagram.
    const qint64 rest = length - textLength - 1;
    request.mV2 = zero != nullptr && rest == kV2FlagLength + 1 &&
                  std::memcmp(data + textLength + 1, kV2Flag, kV2FlagLength + 1) == 0;
    return DATAGRAM_GOOD;
}

QByteArray WriteReply(const QString& unitName)
{
    QByteArray datagram;
    AppendString(datagram, unitName.toLatin1());
    return datagram;
}

eDatagramFault ReadReply(const char* data, qint64 length, QString& unitName)
{
    const eDatagramFault fault = CheckLength(data, length);
    if (fault != DATAGRAM_GOOD)
    {
        return fault;
    }
    qint64 position = 0;
    return TakeString(data, length, position, unitName);
}

QByteArray WriteAnnouncement(const sAnnouncement& announcement)
{
    QByteArray datagram;
    AppendString(datagram, QByteArray(kDiscoverySentinel));
    AppendString(datagram, announcement.mFindString.toLocal8Bit());
    AppendString(datagram, announcement.mUnitName.toLocal8Bit());
    AppendString(datagram, announcement.mDescription.toLocal8Bit());
    return datagram;
}

eDatagramFault ReadAnnouncement(const char* data, qint64 length, sAnnouncement& announcement)
{
    const eDatagramFault fault = CheckLength(data, length);
    if (fault != DATAGRAM_GOOD)
    {
        return fault;
    }
    // The comparison covers 8 bytes, so the length must exceed 7 first. Including the 0 rejects a
    // longer word that merely begins like the sentinel.
    if (length <= kSentinelLength || std::memcmp(data, kDiscoverySentinel, kSentinelLength + 1) != 0)
    {
        return DATAGRAM_NO_SENTINEL;
    }
    qint64 position = kSentinelLength + 1;
    // Read into a local, so a fault in a later string does not leave the caller a half-filled
    // announcement.
    sAnnouncement read;
    for (QString* text : {&read.mFindString, &read.mUnitName, &read.mDescription})
    {
        const eDatagramFault stringFault = TakeString(data, length, position, *text);
        if (stringFault != DATAGRAM_GOOD)
        {
            return stringFault;
        }
    }
    announcement = read;
    return DATAGRAM_GOOD;
}
bool ReceiveDatagram(QUdpSocket& socket, sReceivedDatagram& datagram)
{
    // Asked before the read, which removes the datagram and drops what does not fit. Of 3000
    // bytes, mLength becomes 1025 and mDatagramLength 3000.
    const qint64 pending = socket.pendingDatagramSize();
    const qint64 length = socket.readDatagram(datagram.mBytes, sizeof(datagram.mBytes), &datagram.mSender,
                                              &datagram.mSenderPort);
    if (length < 0)
    {
        return false;
    }
    datagram.mLength = length;
    datagram.mDatagramLength = std::max(pending, length);
    bool isIPv4 = false;
    // An IPv4-mapped IPv6 sender converts as well, so one unit does not show up under two unequal
    // addresses.
    const quint32 ipv4 = datagram.mSender.toIPv4Address(&isIPv4);
    if (isIPv4)
    {
        datagram.mSender = QHostAddress(ipv4);
    }
    return true;
}
} // namespace nUnitFinderDatagram
