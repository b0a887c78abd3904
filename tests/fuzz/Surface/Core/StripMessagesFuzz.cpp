// Arbitrary messages to the mix, input and FX return strips, the bank controls that show them and
// the bank switcher manager, as other units and the surface drivers send them:
// any method, any length, any selection of the mix in between.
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
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripAuxChannel.h"
#include "Surface/Core/Strips/StripFXReturn.h"
#include "Surface/Core/Strips/StripGroupChannel.h"
#include "Surface/Core/Strips/StripInputChannel.h"
#include "Surface/Core/Strips/StripMainChannel.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "tests/fuzz/Support/StripConfiguration.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<cBankSwitcherManager> gManager;
std::vector<std::unique_ptr<cChannelStripControl>> gStrips;
std::unique_ptr<cBankFader> gFaders;
std::unique_ptr<cBankRotaries> gRotaries;
std::unique_ptr<cBankSwitches> gSwitches;
cDummyFaderController gDummyFader;
cDummyRotaryController gDummyRotary;
cDummySwitchesController gDummySwitches;
cDisplayADriver* gDisplays[cBankRotaries::kLaidOutRotaries] = {};
std::vector<cNetObject*> gTargets;

void MakeObjects()
{
    sInputConfigurationSettings inputs;
    inputs.mIsStereo[1] = true;
    const sMixerConfigurationSettings configuration = nFuzz::OneBusOfEachKind(nMixerConfig::LRM);
    const sStripEngine engine("", configuration, inputs);
    gManager = std::make_unique<cBankSwitcherManager>();
    gManager->SetMixerConfiguration(configuration);
    cBankSwitcherManager* m = gManager.get();
    gStrips.push_back(std::make_unique<cStripGroupChannel>("Surface Strip, Fuzz Group", sChannelStripKey{MONO_GROUP_CHANNEL, 0}, m, engine, nullptr, nullptr, nullptr));
    gStrips.push_back(std::make_unique<cStripGroupChannel>("Surface Strip, Fuzz Stereo Group", sChannelStripKey{STEREO_GROUP_CHANNEL, 0}, m, engine, nullptr, nullptr, nullptr));
    gStrips.push_back(std::make_unique<cStripAuxChannel>("Surface Strip, Fuzz Aux", sChannelStripKey{STEREO_AUX_CHANNEL, 0}, m, engine, nullptr, false, nullptr, nullptr));
    gStrips.push_back(std::make_unique<cStripAuxChannel>("Surface Strip, Fuzz FX", sChannelStripKey{STEREO_FX_SEND_CHANNEL, 0}, m, engine, nullptr, true, nullptr, nullptr));
    gStrips.push_back(std::make_unique<cStripMainChannel>("Surface Strip, Fuzz Main", sChannelStripKey{MAIN_CHANNEL, 0}, m, engine, nullptr, nullptr, nullptr));
    gStrips.push_back(std::make_unique<cStripMatrixChannel>("Surface Strip, Fuzz Matrix", sChannelStripKey{STEREO_MATRIX_CHANNEL, 0}, m, engine, nullptr, nullptr, nullptr));
    gStrips.push_back(std::make_unique<cStripInputChannel>("Surface Strip, Fuzz Input", sChannelStripKey{INPUT_CHANNEL, 0}, m, engine, nullptr, nullptr, nullptr));
    gStrips.push_back(std::make_unique<cStripInputChannel>("Surface Strip, Fuzz Stereo Input", sChannelStripKey{INPUT_CHANNEL, 2}, m, engine, nullptr, nullptr, nullptr));
    gStrips.push_back(std::make_unique<cStripFXReturnChannel>("Surface Strip, Fuzz FX Return", sChannelStripKey{FX_RETURN_CHANNEL, 15}, m, engine));
    static cDisplayADriver displays[cBankRotaries::kLaidOutRotaries] = {
        cDisplayADriver("0"), cDisplayADriver("1"), cDisplayADriver("2"), cDisplayADriver("3"),
        cDisplayADriver("4"), cDisplayADriver("5"), cDisplayADriver("6"), cDisplayADriver("7"),
        cDisplayADriver("8"), cDisplayADriver("9"), cDisplayADriver("10"), cDisplayADriver("11")};
    for (size_t i = 0; i < cBankRotaries::kLaidOutRotaries; ++i)
    {
        gDisplays[i] = &displays[i];
    }
    gFaders = std::make_unique<cBankFader>("Fuzz Bank Faders", LEFT_BANK, &gDummyFader, gDisplays, 12, 0, 6, nullptr);
    gRotaries = std::make_unique<cBankRotaries>("Fuzz Bank Rotaries", gDisplays, 12, 0, 6, nullptr, &gDummyRotary);
    gSwitches = std::make_unique<cBankSwitches>("Fuzz Bank Switches", gManager.get(), LEFT_BANK, nullptr,
                                                 &gDummySwitches, gDisplays, 12, 0, 6);
    // Every strip is shown twice, so the fan-outs reach an origin and another binding.
    for (UBYTE position = 0; position < 12; ++position)
    {
        cChannelStripControl* strip = gStrips[position % gStrips.size()].get();
        gFaders->SetController(position, strip);
        gRotaries->SetController(position, strip);
        gSwitches->SetController(position, strip);
    }
    gTargets = {gManager.get(), gFaders.get(), gRotaries.get(), gSwitches.get()};
    for (const auto& strip : gStrips)
    {
        gTargets.push_back(strip.get());
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    {
        cSyscallMessagesPollLocker pollLock;
        MakeObjects();
    }
    // No engine here: the strips' links are given up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    nFuzz::SettleLinks(1000000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzz::SendToParameters(data, size, gTargets);
    return 0;
}
