// Arbitrary get, set and reset requests to the mix-assignments status object
// over a channel list of every kind, as the copy/paste/reset manager and other
// units send them: any key, any version, any length.
//
// Input: records of a method byte (get, set or reset by its value modulo 3), a
// length byte and that many payload bytes (cut at the input's end).
//
// Nothing may crash or read past a message's data (the sanitizers abort on
// it). A set status whose version is not 1, or whose length is not that of the
// named channel's own status plus its two-byte key, must leave the channel's
// status and every DCA membership as they were. A difference aborts.
//
// The channel list first: its header names a parameter "slots", which Qt's headers define away.
#include "Surface/Core/SurfaceChannels.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/CopyPasteReset/MixAssignmentsCopyPasteResetManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "tests/fuzz/Support/StripConfiguration.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<cBankSwitcherManager> gManager;
std::unique_ptr<cSurfaceChannels> gChannels;
std::unique_ptr<cMixAssignmentsCopyPasteResetManager> gObject;

constexpr UWORD kMethods[] = {M_ALL_GET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE};

void Fail(const char* what)
{
    nFuzz::Fail("MixAssignmentsStatusFuzz", what);
}

sMixerConfigurationSettings Configuration()
{
    return nFuzz::OneBusOfEachKind(nMixerConfig::SURR_5P1);
}

void MakeObjects()
{
    sInputConfigurationSettings inputs;
    inputs.mIsStereo[0] = true;
    inputs.mIsStereo[20] = true;
    gManager = std::make_unique<cBankSwitcherManager>();
    gManager->SetMixerConfiguration(Configuration());
    gChannels = std::make_unique<cSurfaceChannels>(gManager.get(), nullptr, 0, nullptr, nullptr);
    gChannels->UseEngine(sStripEngine("", Configuration(), inputs));
    gChannels->InitialEnquiryComplete(nullptr);
    gObject = std::make_unique<cMixAssignmentsCopyPasteResetManager>(gManager.get(), gChannels.get(), inputs);
}

// A channel's status, empty when it has none.
std::vector<UBYTE> StatusOf(sChannelStripKey key)
{
    cJVNetMessage status;
    if (!cMixAssignmentsCopyPasteResetManager::CanCopyPasteChannelType(key.mChannelStripType) ||
        gChannels->GetChannel(key) == nullptr || !gObject->FillStatus(key, status))
    {
        return {};
    }
    return std::vector<UBYTE>(status.GetDataBuffer(), status.GetDataBuffer() + status.GetLength());
}

std::vector<std::vector<UBYTE>> DCAStatuses()
{
    std::vector<std::vector<UBYTE>> statuses;
    for (UBYTE dca = 0; dca < 16; ++dca)
    {
        statuses.push_back(StatusOf({DCA_CHANNEL, dca}));
    }
    return statuses;
}

void Send(UWORD method, const UBYTE* payload, UWORD length)
{
    nFuzz::Send(gObject->GetHandle(), method, payload, length);
}

// A set status that may change something: version 1 and the length of the named channel's own status.
bool MayApply(const UBYTE* payload, UWORD length, const std::vector<UBYTE>& status)
{
    return length >= 5 && payload[0] == 1 && !status.empty() && length == status.size() + 2;
}

void SendSet(const UBYTE* payload, UWORD length)
{
    const sChannelStripKey key =
        length >= 3 ? sChannelStripKey{eChannelStripType(payload[1]), payload[2]} : sChannelStripKey{};
    const std::vector<UBYTE> before = StatusOf(key);
    const std::vector<std::vector<UBYTE>> dcas = DCAStatuses();
    Send(M_ALL_SET_CURRENT_STORE, payload, length);
    if (!MayApply(payload, length, before) && (StatusOf(key) != before || DCAStatuses() != dcas))
    {
        Fail("a refused set status changed the strips");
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
    constexpr size_t kHeader = 3;
    size_t position = 0;
    while (position + kHeader <= size)
    {
        const UWORD method = kMethods[data[position] % 3];
        const size_t length =
            std::min<size_t>(size_t(data[position + 1]) << 8 | data[position + 2], size - position - kHeader);
        const UBYTE* payload = data + position + kHeader;
        if (method == M_ALL_SET_CURRENT_STORE)
        {
            SendSet(payload, UWORD(length));
        }
        else
        {
            Send(method, payload, UWORD(length));
        }
        position += kHeader + length;
    }
    return 0;
}
