// Arbitrary bytes as IP-controller controller settings and layers.
//
// Input: byte 0 chooses in its low bit the record form (0) or a stored layer
// (1). Records: the rest is a message of 13-byte records read back to back at
// a running offset. A layer: byte 1 chooses the model (modulo 3) and, in its
// top bit, whether the sentinels are left as the bytes give them (set) or
// made correct (clear); the rest is the layer's storage from its start
// sentinel on, cut or padded with zeros.
//
// A record read whole must pack again to the same bytes (but its version) and
// store and read back equal; a refused record must leave the offset where it
// was. A layer must answer every index, and what it holds must be stored so
// that a second layer read from the same storage holds the same. A difference
// aborts; the sanitizers watch the rest.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/IPCtlrLayerData.h"
#include "Common/SoftSettings/IPCtlrLayerDataModels.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/SilentEventLogger.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using tCC = cIPCtlrContinuousControllerSetting;

constexpr qint64 kStorageSize = 8192;

void Fail(const char* what)
{
    fprintf(stderr, "IPCtlrLayerDataReaderFuzz: %s\n", what);
    abort();
}

void CheckRecordRoundTrip(const tCC& setting, const UBYTE* record)
{
    cJVNetMessage message;
    if (!setting.SetLengthAndPackMessage(message) || message.GetLength() != tCC::kMessageSize)
    {
        Fail("a record read whole did not pack");
    }
    // Booleans other than 0 and 1 come back as 1; the version as 1.
    for (size_t i = 1; i < tCC::kMessageSize; ++i)
    {
        const bool boolean = i == 10 || i == 12;
        const UBYTE expected = boolean ? UBYTE(record[i] != 0) : record[i];
        if (message.GetDataBuffer()[i] != expected)
        {
            Fail("a record did not pack to the bytes it was read from");
        }
    }
    UBYTE image[tCC::kImageSize];
    UWORD offset = 0;
    if (!setting.WriteToBBSRAM(image, offset, sizeof(image)))
    {
        Fail("a record read whole did not store");
    }
    std::unique_ptr<tCC> again(cIPCtlrCCSettingUtility::FromBBSRAM(image));
    if (!again || *again != setting)
    {
        Fail("a stored record did not read back equal");
    }
}

void ReadRecords(const UBYTE* bytes, size_t count)
{
    cJVNetMessage message;
    message.SetLength(UWORD(count));
    if (count > 0)
    {
        memcpy(message.GetDataBuffer(), bytes, count);
    }
    UWORD offset = 0;
    while (offset < message.GetLength())
    {
        const UWORD before = offset;
        std::unique_ptr<tCC> setting(cIPCtlrCCSettingUtility::FromJVNetMessage(message, offset));
        if (!setting)
        {
            if (offset != before)
            {
                Fail("a refused record moved the offset");
            }
            return;
        }
        if (offset != before + tCC::kMessageSize)
        {
            Fail("a record did not take 13 bytes");
        }
        CheckRecordRoundTrip(*setting, bytes + before);
    }
}

// The surface's factory; the layer keys of IP controllers come in as unused settings.
const cSurfaceSoftSettingFactory& Factory()
{
    static const cSurfaceSoftSettingFactory factory;
    return factory;
}

class cEveryChannel : public cIPCtlrLayerChannelCheck
{
public:
    bool ChannelIsNotHidden(sChannelStripKey key) const override { return key.mChannelStripTypeNumber % 2 == 0; }
};

void CheckSameLayer(const cIPCtlrLayerData& a, const cIPCtlrLayerData& b)
{
    for (UWORD i = 0; i <= a.GetNumberOfKeySwitches(); ++i)
    {
        if (*a.GetSoftSwitchSetting(i) != *b.GetSoftSwitchSetting(i) ||
            *a.GetSoftLEDSetting(i) != *b.GetSoftLEDSetting(i) ||
            a.IsSoftSwitchSettingValid(i) != b.IsSoftSwitchSettingValid(i))
        {
            Fail("a stored key did not read back equal");
        }
    }
    for (UWORD i = 0; i <= a.GetNumberOfControllers(); ++i)
    {
        if (*a.GetContinuousControllerSetting(UBYTE(i)) != *b.GetContinuousControllerSetting(UBYTE(i)) ||
            a.IsContinuousControllerSettingValid(UBYTE(i)) != b.IsContinuousControllerSettingValid(UBYTE(i)))
        {
            Fail("a stored controller did not read back equal");
        }
    }
}

void ReadLayer(const UBYTE* bytes, size_t count)
{
    static QTemporaryDir folder;
    if (count < 1 || !folder.isValid())
    {
        return;
    }
    const nIPCtlrModel::sModel& model = nIPCtlrModel::kModels[bytes[0] % nIPCtlrModel::NUMBER_OF_MODELS];
    const bool keepSentinels = (bytes[0] & 0x80) != 0;
    const size_t layerBytes = 4 + (size_t(model.mKeySwitches) + model.mKeyLEDs) * 70 + size_t(model.mControllers) * 12;
    std::vector<UBYTE> storageBytes(size_t(kStorageSize), 0);
    memcpy(storageBytes.data(), bytes + 1, std::min(count - 1, layerBytes));
    if (!keepSentinels)
    {
        memcpy(&storageBytes[0], &cIPCtlrLayerData::kStartSentinel, 2);
        memcpy(&storageBytes[layerBytes - 2], &cIPCtlrLayerData::kEndSentinel, 2);
    }
    const QString path = folder.filePath("LayerNV.dat");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(storageBytes.data()), qint64(storageBytes.size())) != kStorageSize)
        {
            Fail("the storage file could not be written");
        }
    }
    cNonVolatileStorageManager storage(path, kStorageSize, false, false);
    UBYTE* start = storage.GetNextFreeAddress();
    const cEveryChannel channels;
    cIPCtlrLayerData first(model.mKeySwitches, model.mKeyLEDs, model.mControllers, storage, &channels, &Factory(),
                           model.mLCDViewKeyIndex);
    storage.SetNextFreeAddress(start);
    cIPCtlrLayerData second(model.mKeySwitches, model.mKeyLEDs, model.mControllers, storage, &channels, &Factory(),
                            model.mLCDViewKeyIndex);
    CheckSameLayer(first, second);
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
    if ((data[0] & 1) == 0)
    {
        ReadRecords(data + 1, size - 1);
    }
    else
    {
        ReadLayer(data + 1, size - 1);
    }
    return 0;
}
