// Arbitrary messages to the surface channel colours and to the bank switcher
// manager's spill settings and mix selection, as the engine's name/colour
// managers and the touch screen send them: any parameter, any length.
//
// Input: records of a target byte, a method byte, a length byte and that many
// payload bytes (cut at the input's end). The target picks the colour object
// (parameter 0x1000 + the method byte and the next record byte's low bit times
// 256, so that every one of the 402 colours and a few past them are reached) or
// the manager (parameters 0x1005, 0x1013 and 0x1015 to 0x101D).
//
// Nothing may crash or read past a message's data (the sanitizers abort on
// it). A colour message without data or with a colour above 7 changes no
// colour; a spill-setting message without data, or an order or layout above 1,
// changes no stored setting; no stored colour is ever above 7, and the spill
// channel is always none or a DCA. A difference aborts.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/SpillManager.h"
#include "Surface/Core/SurfaceChannelColours.h"
#include "tests/fuzz/Support/BankSwitcherSurface.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<nFuzz::sBankSwitcherSurface> gSurface;
cBankSwitcherManager* gManager = nullptr;

constexpr UWORD kManagerMethods[] = {0x1005, 0x1013, 0x1015, 0x1016, 0x1017, 0x1018,
                                     0x1019, 0x101A, 0x101B, 0x101C, 0x101D};

void Fail(const char* what)
{
    nFuzz::Fail("ColourSpillMessagesFuzz", what);
}

std::vector<UBYTE> Colours()
{
    std::vector<UBYTE> colours;
    const cSurfaceChannelColours& object = *gManager->GetChannelColours();
    for (int type = INPUT_CHANNEL; type <= FX_RETURN_CHANNEL; ++type)
    {
        for (int number = 0; number < 96; ++number)
        {
            colours.push_back(object.GetChannelColour(eChannelStripType(type), UBYTE(number)));
        }
    }
    return colours;
}

// The stored spill settings, as the manager's status carries them.
std::vector<UBYTE> SpillSettings()
{
    cJVNetMessage status;
    gManager->FillStatus(status);
    std::vector<UBYTE> bytes;
    for (UWORD at : {33, 34, 35, 36, 37, 38, 43, 44})
    {
        bytes.push_back(status.GetDataBufferUBYTE(at));
    }
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    gSurface = nFuzz::StartBankSwitcherSurface(argc, argv);
    gManager = gSurface->mManager.get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHeader = 3;
    size_t position = 0;
    while (position + kHeader <= size)
    {
        const bool colours = data[position] % 2 == 0;
        const UBYTE pick = data[position + 1];
        const size_t length = std::min<size_t>(data[position + 2], size - position - kHeader);
        const UBYTE* payload = data + position + kHeader;
        const size_t next = position + kHeader + length;
        const bool high = next < size && (data[next] & 1) != 0;
        cNetObject& target = colours ? static_cast<cNetObject&>(*gManager->GetChannelColours()) : *gManager;
        const UWORD method = colours ? UWORD(0x1000 + pick + (high ? 256 : 0))
                                     : kManagerMethods[pick % std::size(kManagerMethods)];
        const std::vector<UBYTE> coloursBefore = Colours();
        const std::vector<UBYTE> spillBefore = SpillSettings();

        nFuzz::Send(target.GetHandle(), method, payload, length);

        const bool badColour = colours && (length == 0 || payload[0] > 7);
        if (badColour && Colours() != coloursBefore)
        {
            Fail("a colour message without data or with a colour above 7 changed a colour");
        }
        const bool spillSetting = !colours && method >= 0x1015 && method <= 0x101D && method != 0x101A;
        const bool badSpill = spillSetting && (length == 0 || ((method == 0x1016 || method == 0x1017) && payload[0] > 1));
        if (badSpill && SpillSettings() != spillBefore)
        {
            Fail("a spill-setting message without data or out of range changed a setting");
        }
        for (UBYTE colour : Colours())
        {
            if (colour > 7)
            {
                Fail("a stored colour is above 7");
            }
        }
        const eChannelStripType spilled = gManager->GetSpillManager()->GetSpillChannel().mChannelStripType;
        if (spilled != NO_CHANNEL && spilled != DCA_CHANNEL)
        {
            Fail("the spill channel is neither none nor a DCA");
        }
        position = next;
    }
    return 0;
}
