// Arbitrary requests, one after another, into the engine's identification
// ("VX Box Identification"), as other units' discovery objects send them.
//
// Input: a sequence of records, each a method (two bytes, high first), a
// payload length n (one byte) and n payload bytes; a record cut short by the
// end of the input is sent with what there is. Methods are taken as they
// come, so every request and parameter of the identification, and others,
// are reached.
//
// After every request: the stored mixer configuration is one the engine can
// mix, the audio core has been told only of valid changes, and the unit
// name, DSP version and network texts are terminated within their fields.
// At the end the identification is made again on the same storage and must
// find the configurations as they were. A difference aborts.
#include "tests/Support/SilentEventLogger.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/VXIdentification.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "IdentificationRequestFuzz: %s\n", what);
    abort();
}

// The sender of every request; the replies come back to it and are dropped.
class cAsker : public cNetObject
{
public:
    cAsker() : cNetObject("Fuzz Asker", 0, false, false) {}
    ~cAsker() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage&) override {}
};

class cEngineBox : public cVXIdentificationEngineBox
{
public:
    UBYTE GetBootStatus() override { return 0; }
    UBYTE GetInputAudioBoardID() override { return 255; }
    UBYTE GetMainBoardID() override { return 0; }
    void SceneManagerNewMixerConfiguration(bool) override {}
    void SceneManagerNewInputStereoConfiguration() override {}
};

// Checks, as it is told, that a change reached it only when the new configuration is valid and new.
class cAudioCore : public cVXIdentificationAudioCore
{
public:
    void NewMixerConfiguration(const sMixerConfigurationSettings& previous) override
    {
        if (mIdentification == nullptr)
        {
            Fail("audio core told without an identification");
        }
        const sMixerConfigurationSettings& current = mIdentification->GetMixerConfiguration();
        if (!current.IsValid() || current == previous)
        {
            Fail("audio core told of a configuration that is not a valid change");
        }
    }
    void NewInputStereoConfiguration(const sInputConfigurationSettings&) override {}
    void LoadOfflineKessrinDevice(UBYTE) override {}

    const cVXIdentification* mIdentification = nullptr;
};

bool Terminated(const char* text, size_t size)
{
    return memchr(text, '\0', size) != nullptr;
}

void CheckState(const cVXIdentification& identification)
{
    if (!identification.GetMixerConfiguration().IsValid())
    {
        Fail("stored mixer configuration is not valid");
    }
    if (!Terminated(identification.GetUnitName(), cVXBoxIdentificationBase::kUnitNameLength + 1))
    {
        Fail("unit name runs past its field");
    }
    if (!Terminated(identification.GetDSPVersion(), cVXIdentification::kDSPVersionLength + 1))
    {
        Fail("DSP version runs past its field");
    }
    const sIdentificationNetworkSettings& network = identification.GetNetworkSettingsValues();
    if (!Terminated(network.mAddress, sizeof(network.mAddress)) ||
        !Terminated(network.mSubnetMask, sizeof(network.mSubnetMask)) ||
        !Terminated(network.mGateway, sizeof(network.mGateway)))
    {
        Fail("network text runs past its field");
    }
}

QTemporaryDir* gFolder = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QStandardPaths::setTestModeEnabled(true);
    gFolder = new QTemporaryDir();
    QCoreApplication::setOrganizationName("OstrandFuzz");
    QCoreApplication::setApplicationName("IdentificationRequestFuzz");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, gFolder->filePath("Settings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, gFolder->filePath("Settings"));
    InitialiseSyscall();
    gRegistryRouter->SetSyscallPollCanRun(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString storagePath = gFolder->filePath("Engine SRAM");
    const QString unitNamePath = gFolder->filePath("OstrandUnitName.dat");
    cAsker asker;
    cEngineBox engineBox;
    cAudioCore audioCore;
    sMixerConfigurationSettings mixer;
    sInputConfigurationSettings input;
    {
        cNonVolatileStorageManager storage(storagePath, 4096, true, true);
        cVXIdentification identification(&engineBox, storage, unitNamePath);
        audioCore.mIdentification = &identification;
        identification.SetACDM(&audioCore);
        gRegistryRouter->SyscallPoll();

        size_t position = 0;
        while (position + 3 <= size)
        {
            const UWORD method = UWORD(data[position] << 8 | data[position + 1]);
            const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
            cJVNetMessage message;
            message.mConnectionId = 0;
            message.mSource = asker.GetHandle();
            message.mDestination = identification.GetHandle();
            message.mMethod = method;
            message.AppendDataBufferUBYTES(data + position + 3, UWORD(length));
            gRegistryRouter->AddMessageToMessageBuffer(message);
            gRegistryRouter->SyscallPoll();
            CheckState(identification);
            position += 3 + length;
        }
        mixer = identification.GetMixerConfiguration();
        input = identification.GetInputStereoConfiguration();
        audioCore.mIdentification = nullptr;
    }

    // What was stored is found again.
    cNonVolatileStorageManager storage(storagePath, 4096, false, true);
    cVXIdentification identification(&engineBox, storage, unitNamePath);
    if (!(identification.GetMixerConfiguration() == mixer) || !(identification.GetInputStereoConfiguration() == input))
    {
        Fail("configurations differ after the identification is made again");
    }
    gRegistryRouter->SyscallPoll();
    return 0;
}
