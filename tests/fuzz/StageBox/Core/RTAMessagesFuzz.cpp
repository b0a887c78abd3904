// The analyser's records and the messages of the engine's "RTA Control
// Manager" and the surface's "Surface RTA Control", of any length and version.
//
// Input: a byte whose bits make input pairs 0 to 7 stereo and whose top bit
// locks nothing or sets two PAFL buses, then records of a selector byte, a
// length byte and that many payload bytes; a record cut short by the end of
// the input is sent with what there is. Selectors 0 to 6 read the payload
// alone as one of the seven records; 7 to 14 are the scene methods (10, 11,
// 12, 14, 15, 18, 20, 21) to the engine's control, 15 to 27 its parameters
// from 0x1000; 28 to 35 the scene methods to the surface's control, 36 to 68
// its parameters from 0x1000.
//
// Whatever arrives, a record is refused whole, stopped after a wrong version
// byte or read to its end; the engine analyses only a channel it may analyse;
// the surface's switches stay booleans. A difference aborts.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "tests/fuzz/Support/StorageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/RTAControlData.h"
#include "Common/RTAProcessedMeterData.h"
#include "Common/RTASourceData.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/RTAControlNetObject.h"
#include "StageBox/Core/RTAMeterDataRaw.h"
#include "Surface/Core/SurfaceRTAControlNetObject.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace
{
constexpr UWORD kSceneMethods[] = {M_ALL_SET_CURRENT_STORE,
                                   M_ALL_GET_CURRENT_STORE,
                                   M_ALL_COPY_DEFAULT_TO_CURRENT_STORE,
                                   M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
                                   M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE,
                                   M_CURRENT_STORE_TRACKING_CHANGES,
                                   M_ALL_SET_CURRENT_STORE_EXTRACT_FILTERS,
                                   M_ALL_GET_CURRENT_STORE_WITH_FILTERS};
constexpr UBYTE kRecords = 7;
constexpr UBYTE kEngineScene = kRecords;
constexpr UBYTE kEngineParameters = kEngineScene + std::size(kSceneMethods);
constexpr UBYTE kSurfaceScene = kEngineParameters + cRTAControlNetObject::kNumberOfParameters;
constexpr UBYTE kSurfaceParameters = kSurfaceScene + std::size(kSceneMethods);
constexpr UBYTE kEnd = kSurfaceParameters + cSurfaceRTAControlNetObject::kNumberOfParameters;

void Fail(const char* what)
{
    nFuzz::Fail("RTAMessagesFuzz", what);
}

// Where a reader may leave the position: untouched, past a wrong version, or past the record.
void CheckEnd(int start, int end, int size, bool versionGood, bool fits)
{
    if (!fits ? end != start : (versionGood ? end != start + size : end != start + 1))
    {
        Fail("a record was read to somewhere other than its end");
    }
}

template <typename tRecord, typename tPosition>
void ReadRecord(const cJVNetMessage& message)
{
    tRecord record;
    tPosition position = 0;
    record.UnpackMessage(message, position);
    const bool fits = message.GetLength() >= tRecord::GetSizeofData();
    CheckEnd(0, int(position), tRecord::GetSizeofData(), message.GetLength() > 0 && message.GetDataBufferUBYTE(0) == 0,
             fits);
}

void ReadAlone(UBYTE which, const cJVNetMessage& message)
{
    switch (which)
    {
    case 0:
        ReadRecord<sRTAControlData, int>(message);
        break;
    case 1:
        ReadRecord<sRTASourceData, int>(message);
        break;
    case 2:
        ReadRecord<sRTAMeterDataRaw, UWORD>(message);
        break;
    case 3:
        ReadRecord<sRTAProcessedMeterData, UWORD>(message);
        break;
    case 4:
    {
        // The combined forms check their own version first; the inner one may still stop them.
        sRTACombinedMeterData record;
        UWORD position = 0;
        record.SelectivelyUnpackMessage(message.GetLength() % 2 == 1, message, position);
        break;
    }
    case 5:
        ReadRecord<sRTASonogramMeterData, UWORD>(message);
        break;
    default:
    {
        sRTASonogramCombinedMeterData record;
        UWORD position = 0;
        record.UnpackMessage(message, position);
        break;
    }
    }
}

void Check(const cRTAControlNetObject& engine, const cSurfaceRTAControlNetObject& surface)
{
    const sChannelStripKey current = engine.GetCurrentChannel();
    if (current.mChannelStripType != NO_CHANNEL && !engine.CheckChannelValidity(current))
    {
        Fail("the engine analyses a channel it may not");
    }
    for (UWORD method : {cSurfaceRTAControlNetObject::FOLLOW_LEFT, cSurfaceRTAControlNetObject::FOLLOW_RIGHT,
                         cSurfaceRTAControlNetObject::PEQ_TYPE, cSurfaceRTAControlNetObject::PEQ_SHOWN,
                         cSurfaceRTAControlNetObject::SHOW_RMS, cSurfaceRTAControlNetObject::SHOW_PEAK,
                         cSurfaceRTAControlNetObject::SHOW_MAX})
    {
        if (surface.GetSetting(method) > 1)
        {
            Fail("a switch holds something other than 0 or 1");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    // Made now, not under the poll lock an input's storage is mapped in.
    nFuzz::RunFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    cSyscallMessagesPollLocker pollLock;
    nFuzz::cMappedStorage storage("RTAMessagesFuzz", "SRAM", 1 << 18, true);
    cStageBoxSceneSafesOrRecallFilter filter;
    nFuzz::cAsker asker("Fuzz RTA Asker");
    cChannelMapper mapper(storage, nullptr, nullptr, nullptr, filter);
    sMixerConfigurationSettings mixer;
    mixer.mNumberOfStereoAuxes = 2;
    mixer.mNumberOfPAFLs = (data[0] & 0x80) != 0 ? 2 : 1;
    mixer.mMainMixMode = nMixerConfig::LR;
    mixer.mStereoLRChannels = true;
    mixer.UpdateCache();
    sInputConfigurationSettings inputs;
    for (int pair = 0; pair < 7; ++pair)
    {
        inputs.mIsStereo[pair] = ((data[0] >> pair) & 1) != 0;
    }
    mapper.NewMixerConfiguration(mixer);
    mapper.NewInputStereoConfiguration(inputs);
    cRTAControlNetObject engine("RTA Control Manager", nullptr, &mapper, storage);
    cSurfaceRTAControlNetObject surface(cSurfaceRTAControlNetObject::kName, storage, TRELON_HALF);
    gRegistryRouter->SyscallPoll();

    nFuzz::ForEachRecord<2>(data, size, 1,
                            [&](const uint8_t* header, const uint8_t* payload, size_t length)
                            {
                                const UBYTE selector = UBYTE(header[0] % kEnd);
                                if (selector < kRecords)
                                {
                                    cJVNetMessage message;
                                    message.AppendDataBufferUBYTES(payload, UWORD(length));
                                    ReadAlone(selector, message);
                                }
                                else
                                {
                                    const bool toEngine = selector < kSurfaceScene;
                                    const UBYTE first = toEngine ? kEngineScene : kSurfaceScene;
                                    const UBYTE parameters = toEngine ? kEngineParameters : kSurfaceParameters;
                                    nFuzz::Post(toEngine ? engine.GetHandle() : surface.GetHandle(),
                                                asker.GetHandle(),
                                                selector < parameters ? kSceneMethods[selector - first]
                                                                      : UWORD(PARAMETER_BASE + selector - parameters),
                                                payload, length);
                                    gRegistryRouter->SyscallPoll();
                                }
                                Check(engine, surface);
                            });
    gRegistryRouter->SyscallPoll();
    return 0;
}
