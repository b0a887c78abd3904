// One datagram, alone, into each of the three unit-discovery readers: as a
// request, a reply and an announcement, the way the responder and the finder
// read what reaches their ports.
//
// Input: the datagram's bytes, at most one byte past the longest datagram
// read, as a socket hands them over.
//
// A read may look at no byte past the datagram (the sanitizers see that: the
// datagram lies in a buffer of exactly its size). A datagram read as good
// must write back, through its own writer, to a datagram that reads again as
// the same; a fault leaves what it was to fill untouched. A difference aborts.
#include "JVNet/QT/UnitFinderDatagram.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
using namespace nUnitFinderDatagram;

void Fail(const char* what)
{
    fprintf(stderr, "UnitFinderDatagramFuzz: %s\n", what);
    abort();
}

// Strings are read as Latin-1 and written in the local encoding; only where
// both agree (plain ASCII without a zero) does writing back promise the same bytes.
bool IsPlain(const QString& text)
{
    for (const QChar c : text)
    {
        if (c.unicode() == 0 || c.unicode() >= 0x80)
        {
            return false;
        }
    }
    return true;
}

void CheckRequest(const char* data, qint64 length)
{
    sRequest request;
    request.mFindString = QStringLiteral("untouched");
    const eDatagramFault fault = ReadRequest(data, length, request);
    if (fault != DATAGRAM_GOOD)
    {
        if (request.mFindString != QStringLiteral("untouched") || request.mPlain || request.mV2)
        {
            Fail("a refused request changed what it was to fill");
        }
        return;
    }
    if (request.mPlain && request.mV2)
    {
        Fail("a request read as both plain and V2");
    }
    if (!IsPlain(request.mFindString) || (!request.mPlain && !request.mV2))
    {
        return;
    }
    const QByteArray again = WriteRequest(request.mFindString, request.mPlain);
    sRequest reread;
    if (ReadRequest(again.constData(), again.size(), reread) != DATAGRAM_GOOD ||
        reread.mFindString != request.mFindString || reread.mPlain != request.mPlain || reread.mV2 != request.mV2)
    {
        Fail("a request written back reads differently");
    }
}

void CheckReply(const char* data, qint64 length)
{
    QString unitName = QStringLiteral("untouched");
    const eDatagramFault fault = ReadReply(data, length, unitName);
    if (fault != DATAGRAM_GOOD)
    {
        if (unitName != QStringLiteral("untouched"))
        {
            Fail("a refused reply changed the unit name");
        }
        return;
    }
    const QByteArray again = WriteReply(unitName);
    QString reread;
    if (ReadReply(again.constData(), again.size(), reread) != DATAGRAM_GOOD || reread != unitName)
    {
        Fail("a reply written back reads differently");
    }
}

void CheckAnnouncement(const char* data, qint64 length)
{
    sAnnouncement announcement;
    announcement.mUnitName = QStringLiteral("untouched");
    const eDatagramFault fault = ReadAnnouncement(data, length, announcement);
    if (fault != DATAGRAM_GOOD)
    {
        if (announcement.mUnitName != QStringLiteral("untouched") || !announcement.mFindString.isEmpty() ||
            !announcement.mDescription.isEmpty())
        {
            Fail("a refused announcement changed what it was to fill");
        }
        return;
    }
    if (!IsPlain(announcement.mFindString) || !IsPlain(announcement.mUnitName) ||
        !IsPlain(announcement.mDescription))
    {
        return;
    }
    const QByteArray again = WriteAnnouncement(announcement);
    sAnnouncement reread;
    if (ReadAnnouncement(again.constData(), again.size(), reread) != DATAGRAM_GOOD ||
        reread.mFindString != announcement.mFindString || reread.mUnitName != announcement.mUnitName ||
        reread.mDescription != announcement.mDescription)
    {
        Fail("an announcement written back reads differently");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(kMaximumLength) + 1)
    {
        return 0;
    }
    // A buffer of exactly the datagram, so that a read past it shows.
    const std::vector<char> datagram(data, data + size);
    const char* bytes = datagram.empty() ? nullptr : datagram.data();
    const qint64 length = qint64(datagram.size());
    CheckRequest(bytes, length);
    CheckReply(bytes, length);
    CheckAnnouncement(bytes, length);
    return 0;
}
