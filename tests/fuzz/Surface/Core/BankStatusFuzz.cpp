// Arbitrary messages to the fader banks and their manager, as the touch
// screen, the scene and show recalls and the layer switches send them: any
// method, any length.
//
// Input: records of a target byte, a method byte, a length byte and that many
// payload bytes (cut at the input's end). The target picks the left bank, the
// right bank or the manager; the method byte picks a status method (10, 14,
// 11, 15, 18) or a parameter 0x1000 + byte modulo the target's parameters.
//
// Nothing may crash or read past a message's data (the sanitizers abort on
// it). A bank status or strip settings message shorter than its keys, a
// manager status whose length does not fit its version, and an active rotary
// row that is missing or past the last row, leave the status as it was. A
// difference aborts.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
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
std::vector<cNetObject*> gTargets;

constexpr UWORD kStatusMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
                                    M_ALL_GET_CURRENT_STORE, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE,
                                    M_CURRENT_STORE_TRACKING_CHANGES};

void Fail(const char* what)
{
    nFuzz::Fail("BankStatusFuzz", what);
}

std::vector<UBYTE> StatusOf(cNetObject& target)
{
    cJVNetMessage message;
    if (&target == gManager)
    {
        gManager->FillStatus(message);
    }
    else
    {
        static_cast<cBankSwitcher&>(target).FillStatus(message);
    }
    return std::vector<UBYTE>(message.GetDataBuffer(), message.GetDataBuffer() + message.GetLength());
}

// Whether the message is one that must be refused whole.
bool MustBeRefused(cNetObject& target, UWORD method, const UBYTE* payload, UWORD length)
{
    const bool status = method == M_ALL_SET_CURRENT_STORE || method == M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED;
    if (&target == gManager)
    {
        const UWORD expected = length > 0 && payload[0] == 1 ? 43 : 45;
        if (method == cBankSwitcherManager::ACTIVE_ROTARY_FUNCTION_PARAMETER)
        {
            return length == 0 || payload[0] >= kNumberOfRotaryRows;
        }
        return method == M_ALL_SET_CURRENT_STORE && (length == 0 || length != expected);
    }
    const auto& bank = static_cast<cBankSwitcher&>(target);
    if (status)
    {
        return length < cBankSwitcher::kStatusLength;
    }
    return method == cBankSwitcher::CHANNEL_STRIP_SETTINGS_PARAMETER &&
           length < 2 * bank.GetNumberOfLayers() * bank.GetNumberOfStrips();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    gSurface = nFuzz::StartBankSwitcherSurface(argc, argv);
    gManager = gSurface->mManager.get();
    gTargets = {gManager->GetBankSwitcher(0), gManager->GetBankSwitcher(1), gManager};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHeader = 3;
    size_t position = 0;
    while (position + kHeader <= size)
    {
        cNetObject& target = *gTargets[data[position] % gTargets.size()];
        const UBYTE pick = data[position + 1];
        const UWORD method = pick < 16 ? kStatusMethods[pick % std::size(kStatusMethods)]
                                       : UWORD(0x1000 + pick % target.GetNumberOfParameters());
        const size_t length = std::min<size_t>(data[position + 2], size - position - kHeader);
        const UBYTE* payload = data + position + kHeader;
        const std::vector<UBYTE> before = StatusOf(target);
        nFuzz::Send(target.GetHandle(), method, payload, length);
        if (MustBeRefused(target, method, payload, UWORD(length)) && StatusOf(target) != before)
        {
            Fail("a message shorter than its keys or of the wrong length changed the status");
        }
        position += kHeader + length;
    }
    return 0;
}
