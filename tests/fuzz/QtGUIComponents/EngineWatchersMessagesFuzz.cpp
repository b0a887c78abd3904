// Arbitrary messages to the two engine-object watchers of the GUI project layer, the global meter
// sources' follower and the preamp-model type watcher, delivered through the registry as their
// linked engine objects' would be, with the GUI thread's queued work between them.
//
// Input: a sequence of records: a target byte (even: the meter sources' follower, odd: the preamp
// watcher), a method byte (0x1000 + the byte, so 0 and 1 reach the parameters and the rest the
// default entry point), a length byte n and n bytes of payload; a record cut short by the end of
// the input is sent with what there is.
//
// A known type on a watched parameter must be the one kept after it; anything else must leave the
// kept types as they were. The sanitizers watch the rest.
#include "QtGUIComponents/MeteringSourcesSlaveQObject.h"
#include "QtGUIComponents/PreampModelTypeWatcher.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cMeteringSourcesSlaveQObject* gSources = nullptr;
cPreampModelTypeWatcher* gPreamp = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("EngineWatchersMessagesFuzz", what);
}

struct sKept
{
    int mFirst, mSecond, mPreamp;
    bool operator==(const sKept& other) const
    {
        return mFirst == other.mFirst && mSecond == other.mSecond && mPreamp == other.mPreamp;
    }
};

sKept Kept()
{
    return {gSources->GetMeteringSourceType(cMeteringSourcesSlaveQObject::METER_LOCATION_1),
            gSources->GetMeteringSourceType(cMeteringSourcesSlaveQObject::METER_LOCATION_2),
            gPreamp->GetPreampModelType()};
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gSources = new cMeteringSourcesSlaveQObject("Fuzz Metering Sources Slave", nullptr);
    gPreamp = new cPreampModelTypeWatcher("Fuzz Preamp Model Type Watcher", nullptr);
    gRegistryRouter->SyscallPoll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 3 <= size)
    {
        const bool sources = (data[position] & 1) == 0;
        const UWORD method = UWORD(0x1000 + data[position + 1]);
        const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
        const uint8_t* const payload = data + position + 3;
        const sKept before = Kept();
        cJVNetMessage message;
        message.mConnectionId = 3;
        message.mSource = 77;
        message.mDestination = sources ? gSources->GetHandle() : gPreamp->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(payload, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        gRegistryRouter->SyscallPoll();
        QCoreApplication::processEvents();
        sKept expected = before;
        if (length >= 1 && sources && (method == 0x1000 || method == 0x1001) && payload[0] < kNumberOfMeterTypes)
        {
            (method == 0x1000 ? expected.mFirst : expected.mSecond) = payload[0];
        }
        if (length >= 1 && !sources && method == cPreampModelTypeWatcher::kTypeParameter &&
            payload[0] <= nPreampModel::PMM_TUBE_STAGE_VALVE)
        {
            expected.mPreamp = payload[0];
        }
        if (!(Kept() == expected))
        {
            Fail("the kept types are not the ones received");
        }
        position += 3 + length;
    }
    return 0;
}
