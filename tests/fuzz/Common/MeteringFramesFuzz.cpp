// Meter frames, RTA data, ballistics, statuses and channel selections, as the
// metering sources, a mirrored repeater, a show or a surface channel selector
// send them, to the touch-screen metering repeater, with subscribers on its
// meters, indicators and selected-channel parameters so that every inform runs.
//
// Input: a sequence of records, each a selector byte (which method, from the
// table below, modulo its size; bit 7 pads the payload to the method's full
// length with its last byte), a length byte (times 4) and that many payload
// bytes; a record cut short by the end of the input is sent with what there is.
//
// A frame of any other length must be counted and left undecoded; the
// sanitizers watch for reads past a payload and for out-of-range indexes.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/MeteringRepeater.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreenMeteringRepeater.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
typedef cMeteringRepeater R;

struct sSelector
{
    UWORD mMethod;
    UWORD mFullLength;
};

constexpr sSelector kSelectors[] = {
    {0x1000, 960}, {0x1001, 768}, {0x1002, 1008}, {0x1003, 4},  {0x1004, 640},
    {0x1005, 512}, {0x1006, 128}, {0x1007, 224},  {0x1008, 512}, {R::PROCESSED_RTA, 131},
    {R::PROCESSED_SONOGRAM, 64}, {R::CHANNEL_SELECT, 3}, {R::CHANNEL_SELECT + 1, 3},
    {R::RISE_STEP, 2}, {R::FALL_STEP, 2}, {R::PEAK_HOLD_COUNT, 2}, {R::PEAK_HOLD_RESET, 0}, {R::HOOK_BYTE, 1},
    {M_ALL_SET_CURRENT_STORE, R::kStatusLength}, {M_ALL_GET_CURRENT_STORE, 0},
    {M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, 0},
};
constexpr size_t kNumberOfSelectors = sizeof(kSelectors) / sizeof(kSelectors[0]);

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
std::unique_ptr<cTouchScreenMeteringRepeater> gRepeater;
std::unique_ptr<nFuzz::cAsker> gSink;

void Subscribe(UWORD method)
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = gSink->GetHandle();
    message.mDestination = gRepeater->GetHandle();
    message.mMethod = M_OBJECT_ADD_TO_INFORM_LIST;
    message.AppendDataBufferUWORD(kLocalConnection);
    message.AppendDataBufferUWORD(gSink->GetHandle());
    message.AppendDataBufferUWORD(method);
    message.AppendDataBufferUWORD(method);
    message.AppendDataBufferUBYTE(0);
    message.AppendDataBufferUBYTE(1);
    gRegistryRouter->AddMessageToMessageBuffer(message);
}

void Send(UWORD method, const std::vector<UBYTE>& payload)
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = gSink->GetHandle();
    message.mDestination = gRepeater->GetHandle();
    message.mMethod = method;
    message.AppendDataBufferUBYTES(payload.data(), UWORD(payload.size()));
    gRegistryRouter->AddMessageToMessageBuffer(message);
    nFuzz::DeliverAll();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gStorage = std::make_unique<cNonVolatileStorageManager>(gFolder->filePath("EngineNV.dat"), 0x10000, false, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gRepeater = std::make_unique<cTouchScreenMeteringRepeater>(cTouchScreenMeteringRepeater::kName, *gStorage);
        gSink = std::make_unique<nFuzz::cAsker>("Metering Fuzz Sink");
    }
    // A subscriber on every parameter, so that no inform is skipped for want of one.
    for (UWORD method = 0x1000; method <= 0x1B3C; ++method)
    {
        Subscribe(method);
    }
    nFuzz::DeliverAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    constexpr size_t kHeader = 2;
    while (position + kHeader <= size)
    {
        const sSelector& selector = kSelectors[(data[position] & 0x7F) % kNumberOfSelectors];
        const bool pad = (data[position] & 0x80) != 0;
        const size_t length = std::min<size_t>(size_t(data[position + 1]) * 4, size - position - kHeader);
        std::vector<UBYTE> payload(data + position + kHeader, data + position + kHeader + length);
        if (pad && !payload.empty() && payload.size() < selector.mFullLength)
        {
            payload.resize(selector.mFullLength, payload.back());
        }
        Send(selector.mMethod, payload);
        position += kHeader + length;
    }
    return 0;
}
