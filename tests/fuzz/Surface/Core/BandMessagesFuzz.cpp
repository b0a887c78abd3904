// Arbitrary messages to the graphic-EQ and PEQ band controls, the preamp
// option copy and the bank fader and rotaries that show the band controls, as
// the engine and the surface drivers send them: any method, any length.
//
// Input: records of a target byte, a method offset byte pair, a length byte
// and that many payload bytes (cut at the input's end). The target picks one
// of the objects; the method is 0x1000 plus the offset modulo its parameters.
//
// Nothing may crash or read past a message's data; the sanitizers abort on it.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/Bands/GEQBandControl.h"
#include "Surface/Core/Bands/PEQBandControl.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Processing/PreAmpOptionDiscovery.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripGroupChannel.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<cBankSwitcherManager> gManager;
std::unique_ptr<cChannelStripControl> gGroup;
std::vector<std::unique_ptr<cGEQBandControl>> gGEQBands;
std::vector<std::unique_ptr<cPEQBandControl>> gPEQBands;
std::unique_ptr<cPreAmpOptionDiscovery> gOptions;
std::unique_ptr<cBankFader> gFaders;
std::unique_ptr<cBankRotaries> gRotaries;
cDummyFaderController gDummyFader;
cDummyRotaryController gDummyRotary;
std::vector<cNetObject*> gTargets;

void MakeObjects()
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 2;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.UpdateCache();
    gManager = std::make_unique<cBankSwitcherManager>();
    gManager->SetMixerConfiguration(configuration);
    gGroup = std::make_unique<cStripGroupChannel>("Surface Strip, Fuzz Group", sChannelStripKey{MONO_GROUP_CHANNEL, 0},
                                                  gManager.get(),
                                                  sStripEngine("", configuration, sInputConfigurationSettings()),
                                                  nullptr, nullptr, nullptr);
    gGEQBands.push_back(std::make_unique<cGEQBandControl>("GEQ Band 0 Control", 0));
    gGEQBands.push_back(std::make_unique<cGEQBandControl>("GEQ Band 27 Control", 27));
    for (const auto& band : gGEQBands)
    {
        band->SetGEQChannel(gGroup.get());
    }
    gPEQBands.push_back(std::make_unique<cPEQBandControl>("PEQ Band Control 0", 1, 0, gManager.get()));
    gPEQBands.push_back(std::make_unique<cPEQBandControl>("PEQ Band Control 4", 1, 4, gManager.get()));
    gPEQBands.push_back(std::make_unique<cPEQBandControl>("PEQ Band Control 11", 1, 11, gManager.get()));
    for (const auto& band : gPEQBands)
    {
        band->CreateAssignments();
    }
    gOptions = std::make_unique<cPreAmpOptionDiscovery>("", nullptr);
    gFaders = std::make_unique<cBankFader>("Fuzz Bank Faders", LEFT_BANK, &gDummyFader, nullptr, 4, 0, 6, nullptr);
    gRotaries = std::make_unique<cBankRotaries>("Fuzz Bank Rotaries", nullptr, 4, 0, 6, nullptr, &gDummyRotary);
    // Every band is shown twice, so the fan-outs reach an origin and another binding.
    for (UBYTE position = 0; position < 4; ++position)
    {
        gFaders->SetController(position, gGEQBands[position % gGEQBands.size()].get());
        gRotaries->SetController(position, gPEQBands[position % gPEQBands.size()].get());
    }
    gTargets = {gGEQBands[0].get(), gGEQBands[1].get(), gPEQBands[0].get(), gPEQBands[1].get(),
                gPEQBands[2].get(), gOptions.get(),     gFaders.get(),      gRotaries.get()};
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    // No engine here: the links are given up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    {
        cSyscallMessagesPollLocker pollLock;
        MakeObjects();
    }
    nFuzz::SettleLinks(1000000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzz::SendToParameters(data, size, gTargets);
    return 0;
}
