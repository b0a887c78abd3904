// Status records, scene-store updates and parameter messages of any length,
// version and method to "FX Send Mixer" and "FX Return Mixer", as scenes,
// surfaces, touch screens and other units send them, with action ticks between
// them so that cross-fades run. The whole input is first read alone as one FX
// send status into a scratch copy.
//
// Input: a byte giving the cross-fade length of recalls, then records of a
// target byte (even: the send mixer, odd: the return mixer), a method word, a
// length word and that many payload bytes; a record cut short by the end of the
// input is sent with what there is. A method below the parameters picks one
// of the status methods 10, 11, 14, 15, 18, 19, 256 and 257.
//
// Whatever arrives, the send mixer's switches stay booleans, a status is
// either refused whole or read to its 466th byte, a relative gain stays between
// -100 dB and +10 dB or off, and every return stays one side of a pair; the
// sanitizers watch the arithmetic. A difference aborts.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "tests/fuzz/Support/StorageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SceneManager.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FXReturnMixer.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/FollowPanSettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace
{
constexpr qint64 kStorageSize = 1 << 18;
// Methods below the parameters stand for the scene and status ones, which both mixers take.
constexpr UWORD kStatusMethods[] = {10, 11, 14, 15, 18, 19, 256, 257};

void Fail(const char* what)
{
    nFuzz::Fail("FXMixersMessagesFuzz", what);
}

bool IsBoolean(const bool& flag)
{
    UBYTE byte = 0;
    memcpy(&byte, &flag, 1);
    return byte <= 1;
}

void Check(const cFXSendMixer& sends, const cFXMixer& returns)
{
    for (UBYTE send = 0; send < cFXSendMixer::kNumberOfFXSends; ++send)
    {
        const cFXSendMixer::sFXSendAttributes& r = sends.GetAttributes(send);
        bool booleans = IsBoolean(r.mMute) && IsBoolean(r.mPAFL[0]) && IsBoolean(r.mPAFL[1]) &&
                        IsBoolean(r.mWedgeOn) && IsBoolean(r.mIEMOn);
        for (const bool& assigned : r.mInDCAGroup)
        {
            booleans = booleans && IsBoolean(assigned);
        }
        if (!booleans)
        {
            Fail("a send's switch holds something other than 0 or 1");
        }
    }
    for (UBYTE channel = 0; channel < cFXMixer::kNumberOfChannels; ++channel)
    {
        if (!returns.GetAttributes(channel).mStereo || returns.GetAttributes(channel).mLeft != (channel % 2 == 0))
        {
            Fail("an FX return side left its pair");
        }
    }
}

void ReadAlone(cFXSendMixer& sends, const uint8_t* data, size_t size)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(data, UWORD(std::min<size_t>(size, cJVNetMessage::kMaximumLength)));
    cFXSendMixer::tRecords records{};
    const int end = sends.SetStatus(records.data(), message, true, true, 0);
    if (end != 0 && end != cFXSendMixer::kStatusLength)
    {
        Fail("a status was read to somewhere other than its end");
    }
    if (end != 0 && (size < cFXSendMixer::kStatusLength || data[0] != cFXSendMixer::kStatusVersion))
    {
        Fail("a short status or one of another version was read");
    }
    if (size >= 6)
    {
        const auto gain = [data](int at) { return SWORD(UWORD((data[at] << 8) | data[at + 1])); };
        const SWORD sum = cFXSendMixer::AddRelativeGain(gain(0), gain(2), gain(4));
        if (sum != cFXSendMixer::kOff &&
            (sum < cFXSendMixer::kRelativeLowestGain || sum > cFXSendMixer::kRelativeHighestGain))
        {
            Fail("a relative gain left its range");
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
    nFuzz::cMappedStorage storage("FXMixersMessagesFuzz", "SRAM", kStorageSize, false);
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfPAFLs = UBYTE(1 + data[0] % 2);
    configuration.mNumberOfStereoAuxes = 2;
    configuration.mNumberOfStereoMatrices = 1;
    configuration.UpdateCache();
    cStageBoxSceneSafesOrRecallFilter sceneSafes;
    cStageBoxSceneSafesOrRecallFilter recallFilter;
    for (UBYTE send = 0; send < cFXSendMixer::kNumberOfFXSends; send += 3)
    {
        sceneSafes.GetFXSendSceneSafeRecallFilter(send).mFlags[send % 29] = true;
        recallFilter.GetFXSendSceneSafeRecallFilter(send).mFlags[(send + 1) % 29] = true;
    }
    nFuzz::cAsker asker("Fuzz FX Mixers Asker");
    cDCALevelsAndMutes dca(storage, sceneSafes, recallFilter, configuration);
    cFollowPanSettings followPan(storage, configuration);
    cFXMixerDriver returnDriver(storage, configuration, &dca, sceneSafes, recallFilter, nullptr, &followPan);
    cFXSendMixerDriver sendDriver(storage, &dca, sceneSafes, recallFilter, nullptr, configuration);
    cFXSendMixer& sends = *sendDriver.GetFXSendMixer();
    cFXMixer& returns = *returnDriver.GetFXMixer();
    gRegistryRouter->SyscallPoll();
    ReadAlone(sends, data, size);
    gCrossFadeTimeInFrames = data[0];

    size_t position = 1;
    while (position + 5 <= size)
    {
        const uint8_t* record = data + position;
        UWORD method = UWORD((record[1] << 8) | record[2]);
        if (method < PARAMETER_BASE)
        {
            method = kStatusMethods[method % std::size(kStatusMethods)];
        }
        const size_t length = std::min<size_t>(size_t((record[3] << 8) | record[4]), size - position - 5);
        nFuzz::Post(record[0] % 2 == 0 ? sends.GetHandle() : returns.GetHandle(), asker.GetHandle(), method,
                    record + 5, std::min<size_t>(length, cJVNetMessage::kMaximumLength));
        gRegistryRouter->SyscallPoll();
        sends.ActionTick();
        returns.ActionTick();
        Check(sends, returns);
        position += 5 + length;
    }
    gCrossFadeTimeInFrames = 0;
    gRegistryRouter->SyscallPoll();
    return 0;
}
