// Statuses, tables, numbers of AMMs and every other parameter, as scenes,
// shows, touch screens and the input mixer send them, to the automatic mic
// mixer, each followed by an action tick and a setup phase of its hardware
// side; and level frames, run through a whole gain pass on a copy of the
// settings those messages left.
//
// Input: a sequence of records, each a selector byte (which method, from the
// table below, modulo its size; bit 7 pads a payload up to the method's full
// length with its last byte), an index byte (added to a method that has one
// per input or AMM, modulo their count), a length byte and that many payload
// bytes; a record cut short by the end of the input is sent with what there
// is. The level-frame selector takes its payload as the two frames' bytes.
//
// Every reader must check the length, the version and every index; the
// sanitizers watch for the reads, writes and arithmetic that do not.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/AutoMicMixerGains.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr UWORD kLevelFrames = 0xFFFF;

struct sSelector
{
    UWORD mMethod;
    UBYTE mCount; // methods from mMethod; the record's index byte modulo this is added
    UWORD mFullLength;
};

constexpr sSelector kSelectors[] = {
    {M_ALL_SET_CURRENT_STORE, 1, cAutoMicMixer::kStatusLength},
    {M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, 1, cAutoMicMixer::kStatusLength},
    {M_ALL_GET_CURRENT_STORE, 1, 0},
    {M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, 1, 0},
    {M_CURRENT_STORE_TRACKING_CHANGES, 1, 1},
    {M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, 1, 0},
    {cAutoMicMixer::OUTPUT_GAINS, 1, 192},
    {cAutoMicMixer::ACTIVE_INPUT, 96, 1},
    {cAutoMicMixer::NUMBER_OF_AMMS, 1, 1},
    {cAutoMicMixer::AMM_CHANNELS, 1, 128},
    {cAutoMicMixer::GATE_DEPTH, 1, 2},
    {cAutoMicMixer::HOLD_TIME, 1, 2},
    {cAutoMicMixer::ATTEN_PER_OPEN_MIC, 1, 1},
    {cAutoMicMixer::PRIORITY_LEVEL, 96, 2},
    {cAutoMicMixer::MODE, 1, 1},
    {cAutoMicMixer::SC_HPF_FREQUENCY, 1, 2},
    {cAutoMicMixer::SC_LPF_FREQUENCY, 1, 2},
    {cAutoMicMixer::SOLO, 96, 1},
    {cAutoMicMixer::CHAIR, 96, 1},
    {cAutoMicMixer::CHAIR_OVERRIDE_GAIN, 1, 2},
    {cAutoMicMixer::BMO, 4, 1},
    {cAutoMicMixer::SPARE_WORD, 96, 2},
    {cAutoMicMixer::CHAIR_THRESHOLD, 1, 2},
    {cAutoMicMixer::BYPASS, 4, 1},
    {cAutoMicMixer::FOLLOW_FADER_MODE, 1, 1},
    {cAutoMicMixer::CHANNEL_MUTE, 96, 1},
    {cAutoMicMixer::FADER_GAIN, 96, 2},
    {cAutoMicMixer::MUTED_BY_DCA, 96, 1},
    {cAutoMicMixer::MUTE, 96, 1},
    {cAutoMicMixer::STATUS, 1, cAutoMicMixer::kStatusLength},
    {cAutoMicMixer::PAFL_SOURCE, 1, 1},
    {0x1376, 1, 0}, // beyond the parameters
    {kLevelFrames, 1, 2 * nAMMGains::kLevelFrameLength},
};
constexpr size_t kNumberOfSelectors = sizeof(kSelectors) / sizeof(kSelectors[0]);

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
sInputConfigurationSettings gInputConfiguration;
sMixerConfigurationSettings gMixerConfiguration;
std::unique_ptr<cMeterLevelTodBConvertLookup> gLookup;
std::unique_ptr<cAutoMicMixer> gMixer;
sAMMDetectionState gDetection;

// One gain pass over the frames, on a working copy of what the messages left.
void RunGainPass(const std::vector<UBYTE>& payload)
{
    std::vector<UBYTE> frames(payload);
    frames.resize(2 * nAMMGains::kLevelFrameLength, frames.empty() ? 0 : frames.back());
    sAMMCrossThreadMembers hardware(gMixer->GetShared());
    nAMMGains::ExtractFDSPMeterDataOnUSB(frames.data(), gDetection.mRawLevels[0], nAMM::kNumberOfInputs);
    nAMMGains::ExtractFDSPMeterDataOnUSB(frames.data() + nAMMGains::kLevelFrameLength, gDetection.mRawLevels[1],
                                         nAMM::kNumberOfInputs);
    nAMMGains::ComputePass(hardware, gDetection, *gLookup);
    sAMMGainWrite writes[nAMM::kNumberOfInputs];
    nAMMGains::CollectSendGainWrites(hardware, writes);
    SWORD gains[nAMM::kNumberOfInputs];
    nAMMGains::OutputGains(hardware, gDetection, gains);
}

void Send(UWORD method, const std::vector<UBYTE>& payload)
{
    nFuzz::Post(gMixer->GetHandle(), kNoHandle, method, payload);
    nFuzz::DeliverAll();
    gMixer->ActionTick();
    gMixer->Kick();
    gMixer->USBSetup();
    nFuzz::DeliverAll();
}

void SendRecord(const uint8_t* header, const uint8_t* bytes, size_t length)
{
    const sSelector& selector = kSelectors[(header[0] & 0x7F) % kNumberOfSelectors];
    const std::vector<UBYTE> payload =
        nFuzz::PaddedPayload(bytes, length, (header[0] & 0x80) != 0, selector.mFullLength);
    if (selector.mMethod == kLevelFrames)
    {
        RunGainPass(payload);
    }
    else
    {
        Send(UWORD(selector.mMethod + header[1] % selector.mCount), payload);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gStorage = std::make_unique<cNonVolatileStorageManager>(gFolder->filePath("EngineNV.dat"), 0x10000, false, true);
    gLookup = std::make_unique<cMeterLevelTodBConvertLookup>();
    gInputConfiguration.mIsStereo[10] = true; // inputs 20 and 21: the table must refuse them
    gMixerConfiguration.mNumberOfPAFLs = 2;
    {
        cSyscallMessagesPollLocker pollLock;
        gMixer = std::make_unique<cAutoMicMixer>(*gStorage, gInputConfiguration, gMixerConfiguration, nullptr,
                                                 nullptr);
    }
    // The links' other ends do not exist here: the builder gives them up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    nFuzz::SettleLinks(100000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzz::ForEachRecord<3>(data, size, 0, SendRecord);
    return 0;
}
