// Arbitrary bytes as soft settings: as a message holding settings back to
// back, read through the engine's, the surface's and both IP controllers'
// factories at a running offset, and as a 70-byte storage slot.
//
// Input: byte 0 chooses in its low bit the message form (0) or the slot (1);
// the rest is the data (a slot is cut or padded with zeros to 70 bytes).
//
// Every factory call must give a setting; the running offset must only move
// forward and stay within the message; a setting read whole must write its
// form again and read back from it to an equal setting, and the settings of
// fixed size (lock master, virtual sound check, channel processing and USB
// transport) keep their sizes whatever they read. A difference aborts; the
// sanitizers watch the rest.
#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/SilentEventLogger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "SoftSettingReaderFuzz: %s\n", what);
    abort();
}

// The message and image sizes of the settings whose size never depends on their values.
void CheckFixedSizes(const cSoftSetting& setting)
{
    static const struct
    {
        nSoftKey::eFunction mFunction;
        UWORD mMessage;
        UWORD mImage;
    } kFixed[] = {
        {nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION, 5, 3},
        {nSoftKey::CHANNEL_PROCESSING_FUNCTION, 7, 5},
        {nSoftKey::USB_MEDIA_TRANSPORT_FUNCTION, 70, 68},
        {nSoftKey::LOCK_MASTER_FUNCTION, 4, 2},
    };
    for (const auto& fixed : kFixed)
    {
        if (fixed.mFunction == setting.GetFunction() &&
            (setting.GetSizeofData() != fixed.mMessage || setting.GetSizeofImage() != fixed.mImage))
        {
            Fail("a fixed-size setting changed its size");
        }
    }
}

// Writes the setting's message form and reads it back into a copy.
void CheckMessageRoundTrip(const cSoftSetting& setting)
{
    cJVNetMessage message;
    if (!setting.SetLengthAndPackMessage(message))
    {
        Fail("a setting read whole did not pack");
    }
    std::unique_ptr<cSoftSetting> again(setting.CreateNewCopy());
    UWORD offset = 0;
    if (!again->UnpackMessage(message, offset) || offset != message.GetLength() || *again != setting)
    {
        Fail("a packed setting did not read back equal");
    }
}

void CheckImageRoundTrip(const cSoftSetting& setting)
{
    UBYTE slot[cSoftSetting::kSlotSize];
    UWORD offset = 0;
    if (!setting.WriteToBBSRAM(slot, offset, sizeof(slot)))
    {
        Fail("a setting read whole did not fit its slot");
    }
    std::unique_ptr<cSoftSetting> again(setting.CreateNewCopy());
    offset = 0;
    if (!again->ReadFromBBSRAM(slot, offset, sizeof(slot)) || *again != setting)
    {
        Fail("a stored setting did not read back equal");
    }
}

void ReadMessage(const cSoftSettingFactoryBase& factory, const cJVNetMessage& message)
{
    UWORD offset = 0;
    while (offset < message.GetLength())
    {
        const UWORD before = offset;
        bool complete = false;
        std::unique_ptr<cSoftSetting> setting(factory.FromJVNetMessage(message, offset, &complete));
        if (!setting)
        {
            Fail("the factory gave no setting");
        }
        if (offset > message.GetLength() || (complete && offset <= before) || (!complete && offset != before))
        {
            Fail("the running offset went astray");
        }
        if (!complete)
        {
            return;
        }
        CheckFixedSizes(*setting);
        CheckMessageRoundTrip(*setting);
        CheckImageRoundTrip(*setting);
    }
}

void ReadSlot(const cSoftSettingFactoryBase& factory, const UBYTE* slot)
{
    bool complete = false;
    std::unique_ptr<cSoftSetting> setting(factory.FromBBSRAM(slot, &complete));
    if (!setting || !complete)
    {
        Fail("a 70-byte slot did not give a whole setting");
    }
    CheckFixedSizes(*setting);
    CheckImageRoundTrip(*setting);
    CheckMessageRoundTrip(*setting);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    if (size < 1 || size > cJVNetMessage::kMaximumLength)
    {
        return 0;
    }
    const bool slotForm = (data[0] & 1) != 0;
    const UBYTE* bytes = data + 1;
    const size_t count = size - 1;

    const cSoftSettingFactoryBase base;
    const cSurfaceSoftSettingFactory surface;
    const cIPCtlrStageBoxSoftSettingFactory engineController;
    const cIPCtlrSurfaceSoftSettingFactory surfaceController;
    const cSoftSettingFactoryBase* const factories[] = {&base, &surface, &engineController, &surfaceController};
    if (slotForm)
    {
        UBYTE slot[cSoftSetting::kSlotSize] = {};
        memcpy(slot, bytes, count < sizeof(slot) ? count : sizeof(slot));
        for (const cSoftSettingFactoryBase* factory : factories)
        {
            ReadSlot(*factory, slot);
        }
        return 0;
    }
    cJVNetMessage message;
    message.SetLength(UWORD(count));
    if (count > 0)
    {
        memcpy(message.GetDataBuffer(), bytes, count);
    }
    for (const cSoftSettingFactoryBase* factory : factories)
    {
        ReadMessage(*factory, message);
    }
    return 0;
}
