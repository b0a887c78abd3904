// Arbitrary bytes as the payload of a custom meter view that the surface's
// custom metering manager sends the touch screen's client.
//
// A payload read is never larger than its bytes, and written back it gives
// exactly the bytes it was read from (rows and strips counted in one byte
// each always fit again); a refused payload leaves the strips as they were.
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"
#include "JVNet/Core/Message.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFF)
    {
        return 0;
    }
    const sChannelStripKey marker{INPUT_CHANNEL, 77};
    tCustomMeterStrips strips{{marker}};
    if (!cCustomMeteringManagerClient::ReadCustomMeters(data, UWORD(size), strips))
    {
        if (strips.size() != 1 || strips[0].size() != 1 || strips[0][0].mChannelStripTypeNumber != 77)
        {
            abort();
        }
        return 0;
    }
    size_t used = 1;
    for (const QList<sChannelStripKey>& row : strips)
    {
        used += 1 + 2 * size_t(row.size());
    }
    if (used > size)
    {
        abort();
    }
    cJVNetMessage message;
    if (!cCustomMeteringManagerClient::AddCustomeMetersToMessage(strips, message) || message.GetLength() != used ||
        std::memcmp(message.GetDataBuffer(), data, used) != 0)
    {
        abort();
    }
    return 0;
}
