// The engine filter set's two readers of outside bytes, the scene-file stream
// and the eight message parts, fed arbitrary bytes.
//
// Input: byte 0 chooses the reader. 0: the rest is a stream as it is. 1: a
// whole-length stream is made of the rest: its first 14 bytes are the version
// and the configuration, the following bytes are repeated to fill the flags,
// and the last input byte is the end byte. 2: byte 1 names a part (taken 1 to
// 9, 9 being no part), byte 2 how many bytes to drop from or add to its length,
// and the rest is repeated to fill the message.
//
// A read that is refused (unknown version, stream or message too short) must
// leave the set as it was; a stream read whole must write back to the same
// flags; a part read must write back to the same bytes, the reserved ones 0.
// A difference aborts; the sanitizers watch the rest.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/SilentEventLogger.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;
constexpr int kHead = 1 + sMixerConfigurationSettings::kFileLength;

void Fail(const char* what)
{
    fprintf(stderr, "SceneFilterFuzz: %s\n", what);
    abort();
}

std::unique_ptr<cFilter> StartingSet()
{
    auto filter = std::make_unique<cFilter>();
    filter->GetDCASceneSafeRecallFilter(3).mFlags[1] = true;
    filter->GetOtherSceneSafeRecallFilter().mFlags[14] = true;
    return filter;
}

QByteArray Repeat(const uint8_t* data, size_t size, int length)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; size > 0 && i < length; ++i)
    {
        bytes[i] = char(data[size_t(i) % size]);
    }
    return bytes;
}

void CheckStream(const QByteArray& input)
{
    auto filter = StartingSet();
    const auto before = std::make_unique<cFilter>(*filter);
    QByteArray copy = input;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    device >> *filter;
    const int version = input.isEmpty() ? 0 : UBYTE(input[0]);
    const int flags = version == 1 ? cFilter::kNumberOfStreamFlags - 1 : cFilter::kNumberOfStreamFlags;
    const bool whole = (version == 1 || version == 2) && device.pos() == kHead + flags + 1;
    if (!whole)
    {
        if (!(*filter == *before))
        {
            Fail("a refused stream changed the set");
        }
        return;
    }
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    out << *filter;
    // Flags read as 0 or 1, in the same places; version 1 lacks the RTA flag, the last of the other record.
    QByteArray expected = input.mid(kHead, flags);
    for (char& byte : expected)
    {
        byte = byte != 0 ? 1 : 0;
    }
    if (version == 1)
    {
        expected.insert(76432 + 34, '\0');
    }
    if (written.mid(kHead, cFilter::kNumberOfStreamFlags) != expected)
    {
        Fail("a stream read whole writes back to other flags");
    }
}

void CheckPart(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return;
    }
    const int part = 1 + data[0] % 9;
    cJVNetMessage sample;
    StartingSet()->AddPartToJVNetMessage(part, sample);
    const int length = std::max(0, int(sample.GetLength()) + int(SBYTE(data[1])));
    const QByteArray bytes = Repeat(data + 2, size - 2, length);
    cJVNetMessage message(static_cast<UWORD>(length));
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(message.GetDataBuffer()));
    const int start = int(data[1] & 3);

    auto filter = StartingSet();
    const auto before = std::make_unique<cFilter>(*filter);
    if (!filter->GetPartFromJVNetMessage(part, message, start))
    {
        if (!(*filter == *before))
        {
            Fail("a refused part changed the set");
        }
        return;
    }
    if (part == 8)
    {
        return; // the configuration keeps its values as sent
    }
    cJVNetMessage written;
    filter->AddPartToJVNetMessage(part, written);
    for (int i = 0; i < written.GetLength(); ++i)
    {
        const bool reserved = part == 7 && i >= 463;
        const UBYTE expected = reserved ? 0 : UBYTE(message.GetDataBuffer()[start + i] != 0);
        if (written.GetDataBuffer()[i] != expected)
        {
            Fail("a part read writes back to other bytes");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    switch (data[0] % 3)
    {
    case 0:
        CheckStream(QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)));
        break;
    case 1:
    {
        if (size < 2 + kHead)
        {
            return 0;
        }
        QByteArray stream(reinterpret_cast<const char*>(data + 1), kHead);
        const int flags = UBYTE(stream[0]) == 1 ? cFilter::kNumberOfStreamFlags - 1 : cFilter::kNumberOfStreamFlags;
        stream += Repeat(data + 1 + kHead, size - 2 - kHead, flags);
        stream += char(data[size - 1]);
        CheckStream(stream);
        break;
    }
    default:
        CheckPart(data + 1, size - 1);
        break;
    }
    return 0;
}
