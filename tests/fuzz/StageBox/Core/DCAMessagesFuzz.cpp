// Status records and parameter messages of any length and version to "DCA
// Levels and Mutes", as scenes, surfaces, touch screens and other units send
// them, with MIDI changes and action ticks between them so that fades run.
// The whole input is first read alone as one status record into a scratch
// copy.
//
// Input: a byte giving the cross-fade length of recalls, then records of a
// selector byte, a length byte and that many payload bytes; a record cut
// short by the end of the input is sent with what there is. Selectors 0 to 5
// are the status methods (10, 11, 14, 15, 18, 19), 6 to 249 the methods from
// 0x1000 (past the object's 180 parameters too), 250 and 251 a MIDI level and
// mute (group and value from the payload).
//
// Whatever arrives, switches stay booleans, solo in place stays a state of
// its three on one of the two buses, and a record is either refused whole or
// read to its 97th byte; the sanitizers watch the arithmetic. A difference aborts.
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
#include "StageBox/Core/FXSendMixerDriver.h"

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
constexpr qint64 kStorageSize = 1 << 12;
constexpr UWORD kStatusMethods[] = {
    M_ALL_SET_CURRENT_STORE,      M_ALL_GET_CURRENT_STORE,          M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
    M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, M_CURRENT_STORE_TRACKING_CHANGES, M_ALL_RELATIVE_UPDATE_CURRENT_STORE,
};
constexpr UBYTE kFirstParameterSelector = std::size(kStatusMethods);
constexpr UBYTE kMIDILevel = 250;
constexpr UBYTE kMIDIMute = 251;

void Fail(const char* what)
{
    nFuzz::Fail("DCAMessagesFuzz", what);
}

void Check(const cDCALevelsAndMutes& dca)
{
    for (UBYTE group = 0; group < cDCALevelsAndMutes::kNumberOfDCAs; ++group)
    {
        const cDCALevelsAndMutes::sDCAAttributes& a = dca.GetDCAAttributes(group);
        if (a.mMute > 1 || a.mForceTo0dB > 1 || a.mPAFLState[0] > 1 || a.mPAFLState[1] > 1)
        {
            Fail("a switch holds something other than 0 or 1");
        }
    }
    if (dca.GetSoloInPlaceState() > SOLO_IN_PLACE_ACTIVE || dca.GetSoloInPlacePAFLNumber() > 1)
    {
        Fail("solo in place left its states or buses");
    }
}

void ReadAlone(cDCALevelsAndMutes& dca, const uint8_t* data, size_t size)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(data, UWORD(std::min<size_t>(size, cJVNetMessage::kMaximumLength)));
    cDCALevelsAndMutes::tGroups groups{};
    const int end = dca.SetStatus(groups, message, true, true, 0);
    if (end != 0 && end != cDCALevelsAndMutes::kStatusLength)
    {
        Fail("a record was read to somewhere other than its end");
    }
    if (end != 0 && (size < cDCALevelsAndMutes::kStatusLength || data[0] != cDCALevelsAndMutes::DCA_VERSION1))
    {
        Fail("a short record or one of another version was read");
    }
}

void SendMIDI(cDCALevelsAndMutes& dca, UBYTE selector, const uint8_t* payload, size_t length)
{
    const UBYTE group = length > 0 ? payload[0] : 0;
    const UWORD value = length > 2 ? UWORD((payload[1] << 8) | payload[2]) : 0x8000;
    if (selector == kMIDILevel)
    {
        dca.MIDISetDCAGroupGain(group, value);
    }
    else if (selector == kMIDIMute)
    {
        dca.MIDISetDCAGroupMute(group, length > 1 && payload[1] != 0);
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
    nFuzz::cMappedStorage storage("DCAMessagesFuzz", "SRAM", kStorageSize, false);
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfPAFLs = UBYTE(data[0] % 3);
    cStageBoxSceneSafesOrRecallFilter recallFilter;
    cStageBoxSceneSafesOrRecallFilter updateFilter;
    for (UBYTE group = 0; group < cDCALevelsAndMutes::kNumberOfDCAs; group += 5)
    {
        recallFilter.GetDCASceneSafeRecallFilter(group).mFlags[group % 2] = true;
        updateFilter.GetDCASceneSafeRecallFilter(group).mFlags[(group + 1) % 2] = true;
    }
    nFuzz::cAsker asker("Fuzz DCA Asker");
    cDCALevelsAndMutes dca(storage, recallFilter, updateFilter, configuration);
    cFXSendMixerDriver fxSends(storage, &dca, recallFilter, updateFilter, nullptr, configuration);
    gRegistryRouter->SyscallPoll();
    ReadAlone(dca, data, size);
    gCrossFadeTimeInFrames = data[0];

    nFuzz::ForEachRecord<2>(data, size, 1,
                            [&](const uint8_t* header, const uint8_t* payload, size_t length)
                            {
                                const UBYTE selector = header[0];
                                if (selector >= kMIDILevel)
                                {
                                    SendMIDI(dca, selector, payload, length);
                                }
                                else
                                {
                                    nFuzz::Post(dca.GetHandle(), asker.GetHandle(),
                                                selector < kFirstParameterSelector
                                                    ? kStatusMethods[selector]
                                                    : UWORD(PARAMETER_BASE + selector - kFirstParameterSelector),
                                                payload, length);
                                    gRegistryRouter->SyscallPoll();
                                }
                                dca.ActionTick();
                                Check(dca);
                            });
    gCrossFadeTimeInFrames = 0;
    gRegistryRouter->SyscallPoll();
    return 0;
}
