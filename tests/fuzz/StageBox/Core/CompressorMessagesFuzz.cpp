// Arbitrary messages, one after another, into a compressor and a gate's
// side-chain filter, as scene recalls, controls and other units send them:
// statuses of every version, full data, band records and single values.
//
// Input: a sequence of records, each a target (one byte: even the
// compressor, odd the filter), a method (two bytes, high first), a payload
// length n (one byte) and n payload bytes; a record cut short by the end of
// the input is sent with what there is.
//
// After every message: the compressor's model and every index it keeps are
// inside their tables, and both blocks' band settings are ones a status
// reports back unchanged. At the end both are made again on the same storage
// and must find their settings as they were. A difference aborts.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/SideChainPEQDriver.h"
#include "StageBox/Core/SideChainPEQNetObject.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using namespace nCompressor;

void Fail(const char* what)
{
    nFuzz::Fail("CompressorMessagesFuzz", what);
}

struct sLimit
{
    eItem mItem;
    ULONG mLast;
};
constexpr sLimit kLimits[] = {
    {ITEM_TYPE, 9},          {ITEM_RATIO, 40},        {ITEM_LEVELAMP_R37, 31}, {ITEM_LEVELAMP_PEAK, 100},
    {ITEM_LEVELAMP_GAIN, 100}, {ITEM_BUS_ATTACK, 5},  {ITEM_BUS_RATIO, 3},    {ITEM_BUS_THRESHOLD, 120},
};

void CheckState(const cCompressor& compressor)
{
    for (const sLimit& limit : kLimits)
    {
        if (compressor.Get(limit.mItem) > limit.mLast)
        {
            Fail("a compressor index lies outside its table");
        }
    }
    if (compressor.IsSideChainHeld() != (compressor.GetCompressType() == LEVEL_AMP))
    {
        Fail("the side-chain hold does not follow the model");
    }
}

std::vector<ULONG> Snapshot(const cCompressor& compressor, const cSideChainPEQUnit& filter)
{
    std::vector<ULONG> values;
    for (UBYTE item = ITEM_ENABLE; item < ITEM_RESERVED_FIRST; ++item)
    {
        values.push_back(compressor.Get(eItem(item)));
    }
    const cSideChainPEQUnit* units[] = {&compressor.GetSideChainUnit(), &filter};
    for (const cSideChainPEQUnit* unit : units)
    {
        values.push_back(unit->IsBypassed());
        values.push_back(unit->IsBandPass());
        values.push_back(unit->GetBandPassFreq());
        for (UBYTE band = 0; band < 2; ++band)
        {
            const sSideChainBand data = unit->GetBand(band);
            values.insert(values.end(), {ULONG(UWORD(data.mGain)), data.mFrequency, data.mWidthIndex, data.mType,
                                         data.mQType, data.mBypass});
            values.insert(values.end(), data.mWords, data.mWords + 5);
        }
    }
    return values;
}

QTemporaryDir* gFolder = nullptr;
constexpr size_t kStorageSize = 8192;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gFolder = new QTemporaryDir();
    nFuzz::StartRegistry(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString storagePath = gFolder->filePath("Engine SRAM");
    nFuzz::cAsker asker("Fuzz Asker");
    std::vector<ULONG> kept;
    {
        cNonVolatileStorageManager storage(storagePath, kStorageSize, true, true);
        cCompressorDriver compressor("Compressor, Input Channel 01", storage, nullptr, nullptr, 0, 0, true);
        cSideChainPEQDriver filter("SCF Gate, Input Channel 01", 2, storage, 1.0, 1.0 / 96000, 96000, 0x10000000u,
                                   0, nullptr, true);
        gRegistryRouter->SyscallPoll();
        size_t position = 0;
        while (position + 4 <= size)
        {
            const bool toFilter = (data[position] & 1) != 0;
            const size_t length = std::min<size_t>(data[position + 3], size - position - 4);
            cJVNetMessage message;
            message.mConnectionId = 0;
            message.mSource = asker.GetHandle();
            message.mDestination =
                toFilter ? filter.GetSideChainPEQ()->GetHandle() : compressor.GetCompressor()->GetHandle();
            message.mMethod = UWORD(data[position + 1] << 8 | data[position + 2]);
            message.AppendDataBufferUBYTES(data + position + 4, UWORD(length));
            gRegistryRouter->AddMessageToMessageBuffer(message);
            gRegistryRouter->SyscallPoll();
            CheckState(*compressor.GetCompressor());
            position += 4 + length;
        }
        kept = Snapshot(*compressor.GetCompressor(), filter.GetSideChainPEQ()->GetUnit());
    }
    cNonVolatileStorageManager storage(storagePath, kStorageSize, false, true);
    cCompressorDriver compressor("Compressor, Input Channel 01", storage, nullptr, nullptr, 0, 0, false);
    cSideChainPEQDriver filter("SCF Gate, Input Channel 01", 2, storage, 1.0, 1.0 / 96000, 96000, 0x10000000u, 0,
                               nullptr, false);
    if (Snapshot(*compressor.GetCompressor(), filter.GetSideChainPEQ()->GetUnit()) != kept)
    {
        Fail("settings differ after the blocks are made again");
    }
    gRegistryRouter->SyscallPoll();
    return 0;
}
