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
#include "tests/fuzz/Support/MessageFuzzSupport.h"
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
    nFuzz::Fail("IdentificationRequestFuzz", what);
}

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
    nFuzz::StartRegistry(false);
    gFolder = new QTemporaryDir();
    nFuzz::KeepSettingsIn(gFolder->path(), "IdentificationRequestFuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString storagePath = gFolder->filePath("Engine SRAM");
    const QString unitNamePath = gFolder->filePath("OstrandUnitName.dat");
    nFuzz::cAsker asker("Fuzz Asker");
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

        nFuzz::ForEachRecord<3>(data, size, 0,
                                [&](const uint8_t* header, const uint8_t* payload, size_t length)
                                {
                                    nFuzz::Deliver(identification.GetHandle(), asker.GetHandle(),
                                                   UWORD(header[0] << 8 | header[1]), payload, length);
                                    CheckState(identification);
                                });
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
