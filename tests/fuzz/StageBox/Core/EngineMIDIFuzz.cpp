// Arbitrary MIDI bytes to the engine's "MIDI Manager", as a TCP MIDI client's
// off-node MIDI, over the whole engine box the console stand-in runs with a
// mixer configuration that has buses of every kind; then a tick and its tock
// apply what was received through the real mixers, DCA object, FX mixers and preamps.
//
// Input: byte 0 chooses in its low bit the parameter the bytes arrive on (0:
// parameter 1, the manager's own handlers; 1: parameter 2, the base parser),
// and in bit 1 whether the clock used for the tempo stands still; the rest is
// the MIDI bytes.
//
// Every handler must check the lengths of system-exclusive data and every
// strip, bus, DCA and socket number it takes from a data byte; the sanitizers
// watch for the reads, writes and arithmetic that do not.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/VXBox.h"
#include "StageBox/Core/VXIdentification.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("EngineMIDIFuzz", what);
}

// The MIDI client: what the manager sends back comes here and is dropped.
class cClient : public cNetObject
{
public:
    cClient() : cNetObject("Fuzz MIDI Client", 2, false, false) {}
    ~cClient() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage&) override {}
};

void DeliverUntilQuiet()
{
    if (!nFuzz::DeliverUntilQuiet())
    {
        Fail("the engine did not come to rest");
    }
}

void Send(UWORD destination, UWORD source, UWORD method, const UBYTE* data, size_t length)
{
    nFuzz::Post(destination, source, method, data, std::min<size_t>(length, 0xFFFF));
    DeliverUntilQuiet();
}

// Two of each mono and stereo bus kind, LR mains as one stereo strip.
void ApplyMixerConfiguration(UWORD identification, UWORD source)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 2;
    configuration.mNumberOfStereoGroups = 2;
    configuration.mNumberOfMonoFXSends = 2;
    configuration.mNumberOfStereoFXSends = 2;
    configuration.mNumberOfMonoAuxes = 2;
    configuration.mNumberOfStereoAuxes = 2;
    configuration.mNumberOfMonoMatrices = 2;
    configuration.mNumberOfStereoMatrices = 2;
    configuration.mNumberOfPAFLs = 2;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.mStereoLRChannels = true;
    configuration.UpdateCache();
    cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
    configuration.PackJVNetMessage(message, 0);
    message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
    message.mConnectionId = kLocalConnection;
    message.mSource = source;
    message.mDestination = identification;
    message.mMethod = cVXIdentification::SET_MIXER_CONFIGURATION;
    gRegistryRouter->AddMessageToMessageBuffer(message);
    DeliverUntilQuiet();
}

QTemporaryDir* gFolder = nullptr;
// Never destroyed at exit: their destructors take the poll lock, whose per-thread record has gone by then.
cVXBox* gBox = nullptr;
cClient* gClient = nullptr;
cStageBoxMIDIManager* gManager = nullptr;
bool gStill = false;

void BuildEngine()
{
    {
        cSyscallMessagesPollLocker pollLock;
        gBox = new cVXBox(nullptr, gFolder->path());
        gClient = new cClient();
    }
    DeliverUntilQuiet();
    UWORD identification = kNoHandle;
    UWORD client = kNoHandle;
    {
        cSyscallMessagesPollLocker pollLock;
        gManager = static_cast<cStageBoxMIDIManager*>(
            gRegistryRouter->GetObject(gRegistryRouter->GetHandle(cStageBoxMIDIManager::kName)));
        identification = gRegistryRouter->GetHandle(cVXIdentification::kName);
        client = gClient->GetHandle();
    }
    if (gManager == nullptr || identification == kNoHandle)
    {
        Fail("the engine has no MIDI manager or identification");
    }
    ApplyMixerConfiguration(identification, client);
    cSyscallMessagesPollLocker pollLock;
    gManager->AddObjectToInformList(kLocalConnection, client, cMIDIManager::OFF_NODE_MIDI,
                                    cMIDIManager::OFF_NODE_MIDI, 0, 0, false);
    // Clocks 21 ms apart, or all in one instant.
    gManager->SetMillisecondClock([]
                                  {
                                      static int64_t now = 0;
                                      return gStill ? now : (now += 21);
                                  });
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    nFuzz::KeepSettingsIn(gFolder->path(), "EngineMIDIFuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (gManager == nullptr)
    {
        BuildEngine();
    }
    if (size < 1)
    {
        return 0;
    }
    const UWORD method = (data[0] & 1) != 0 ? cMIDIManager::OFF_NODE_MIDI_BASE_PARSER : cMIDIManager::OFF_NODE_MIDI;
    gStill = (data[0] & 2) != 0;
    UWORD manager = kNoHandle;
    UWORD client = kNoHandle;
    {
        cSyscallMessagesPollLocker pollLock;
        manager = gManager->GetHandle();
        client = gClient->GetHandle();
    }
    Send(manager, client, method, data + 1, size - 1);
    {
        cSyscallMessagesPollLocker pollLock;
        gManager->ActionTick();
        gManager->ActionTock();
    }
    DeliverUntilQuiet();
    return 0;
}
