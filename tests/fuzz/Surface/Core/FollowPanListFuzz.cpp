// Arbitrary bytes as a follow-pan list: as the data of a 0x1000 message
// (first byte even) or as the text of a show's "FollowPanSettings.dat"
// (first byte odd), read as the engine and the show component read them.
//
// Input: one selector byte, then the message data or the file text.
//
// A list read holds no entry of an unknown type, and packed and read again it
// comes back the same; a message that is refused leaves the list as it was.
// A difference aborts.
#include "Common/StageBox/FollowPanSettingsBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "Surface/Core/ShowManagement/FollowPanSettingsArchiverRestorer.h"
#include "tests/Support/SilentEventLogger.h"

#include <QByteArray>
#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "FollowPanListFuzz: %s\n", what);
    abort();
}

bool Same(const cFollowPanSettingsBase::containerType& a, const cFollowPanSettingsBase::containerType& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].mChannelStripKey.mChannelStripType != b[i].mChannelStripKey.mChannelStripType ||
            a[i].mChannelStripKey.mChannelStripTypeNumber != b[i].mChannelStripKey.mChannelStripTypeNumber ||
            a[i].mFollow != b[i].mFollow || a[i].mInvert != b[i].mInvert)
        {
            return false;
        }
    }
    return true;
}

void CheckTypes(const cFollowPanSettingsBase::containerType& list, bool zeroAllowed)
{
    for (const sFollowPanSetting& setting : list)
    {
        const int type = int(setting.mChannelStripKey.mChannelStripType);
        if (type < 0 || type > STEREO_PAFL_CHANNEL || (!zeroAllowed && type == NO_CHANNEL))
        {
            Fail("an entry of a type that is not read");
        }
    }
}

void RoundTrip(const cFollowPanSettingsBase::containerType& list)
{
    cJVNetMessage packed;
    cFollowPanSettingsBase::PackJVNetMessage(packed, list);
    cFollowPanSettingsBase::containerType again;
    if (!cFollowPanSettingsBase::UnpackJVNetMessage(again, packed))
    {
        Fail("a packed list is refused");
    }
    cFollowPanSettingsBase::containerType kept;
    for (const sFollowPanSetting& setting : list)
    {
        if (setting.mChannelStripKey.mChannelStripType != NO_CHANNEL)
        {
            kept.push_back(setting);
        }
    }
    if (!Same(again, kept))
    {
        Fail("a packed list reads back differently");
    }
}

void ReadMessage(const uint8_t* data, size_t size)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(data, UWORD(size));
    cFollowPanSettingsBase::containerType list(1);
    const cFollowPanSettingsBase::containerType before = list;
    if (!cFollowPanSettingsBase::UnpackJVNetMessage(list, message))
    {
        if (size % cFollowPanSettingsBase::kBytesPerSetting == 0 || !Same(list, before))
        {
            Fail("a refused message changed the list, or a whole one was refused");
        }
        return;
    }
    CheckTypes(list, false);
    RoundTrip(list);
}

void ReadFile(const uint8_t* data, size_t size)
{
    QByteArray text(reinterpret_cast<const char*>(data), int(size));
    QTextStream stream(&text, QIODevice::ReadOnly);
    cFollowPanSettingsBase::containerType list;
    if (!cFollowPanSettingsArchiverRestorer::ReadSettings(stream, list))
    {
        return;
    }
    CheckTypes(list, true);
    RoundTrip(list);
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
    if (size == 0 || size > 0xFFFF)
    {
        return 0;
    }
    if ((data[0] & 1) == 0)
    {
        ReadMessage(data + 1, size - 1);
    }
    else
    {
        ReadFile(data + 1, size - 1);
    }
    return 0;
}
