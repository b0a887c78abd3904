// Arbitrary soft-rotary blocks, as the surface's soft-rotary manager sends them to the east
// soft-control mirror, shown by the Custom Rotary page's six panels, each record followed by an
// Apply of one panel as the page's popup would make it.
//
// Input: a sequence of records: 48 bytes of blocks (zero-filled when the input ends first), then a
// byte choosing the panel to apply (modulo 8: 6 and 7 apply none).
//
// A reload must leave every panel showing a known control type and behaviour and must write
// nothing back; an Apply must write a block of a known type and behaviour, coloured as its type,
// with channels only where the type has them. The sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupPanelBackend.h"
#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace nSoftRotary;

namespace
{
typedef cEastSoftRotaryControlNetObject tSoftControls;
tSoftControls* gSoftControls = nullptr;
cSoftRotarySetupBackend* gBackend = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("SoftRotarySetupFuzz", what);
}

void Deliver()
{
    gRegistryRouter->SyscallPoll();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CheckPanels()
{
    for (int index = 0; index < kNumberOfRotaries; ++index)
    {
        const cSoftRotarySetupPanelBackend* const panel = gBackend->GetPanel(index);
        if (panel->GetControlType() < SRCT_UNUSED || panel->GetControlType() > SRCT_FX_PARAMETER_5)
        {
            Fail("a panel shows an unknown control type");
        }
        if (panel->GetBehaviour() < SRBB_LOCKED || panel->GetBehaviour() > SRBB_NO_BEHAVIOUR)
        {
            Fail("a panel shows an unknown behaviour");
        }
    }
}

void CheckWritten(const sSoftControlBlock& block)
{
    const eControlType type = block.mControlType;
    if (type < SRCT_UNUSED || type > SRCT_FX_PARAMETER_5 || block.mBehaviour < SRBB_LOCKED ||
        block.mBehaviour > SRBB_NO_BEHAVIOUR)
    {
        Fail("an Apply wrote an unknown type or behaviour");
    }
    if (block.mColour != cSoftRotaryFunctionLookup::GetColourFromControlType(type))
    {
        Fail("an Apply wrote another colour than its type's");
    }
    const bool noChannels = type == SRCT_UNUSED || type == SRCT_MON_IEM || type == SRCT_MON_WEDGE ||
                            cSoftRotaryFunctionLookup::IsFXType(type);
    if (noChannels && (block.mSource.mChannelStripType != NO_CHANNEL || block.mDestination.mChannelStripType != NO_CHANNEL))
    {
        Fail("an Apply wrote channels for a type without them");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    cUIManagerHolder::CreateInstance();
    {
        cSyscallMessagesPollLocker pollLock;
        gSoftControls = new tSoftControls(nullptr);
    }
    cUIManagerHolder::Instance()->setEastSoftControlNetObject(gSoftControls);
    // The channels alone, as the holder's property write gives them; kept to the process's end.
    static nHolderPhases::cGivenChannelManager* const channels = new nHolderPhases::cGivenChannelManager();
    (void)channels;
    gBackend = new cSoftRotarySetupBackend(nullptr);
    Deliver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position < size)
    {
        UBYTE blocks[kBlocksMessageLength] = {};
        const size_t length = std::min<size_t>(kBlocksMessageLength, size - position);
        std::copy(data + position, data + position + length, blocks);
        position += length;
        const int apply = position < size ? data[position++] % 8 : 6;

        cJVNetMessage message;
        message.mConnectionId = 3;
        message.mSource = 77;
        message.mDestination = gSoftControls->GetHandle();
        message.mMethod = tSoftControls::kBlocksMethod;
        message.AppendDataBufferUBYTES(blocks, kBlocksMessageLength);
        gRegistryRouter->AddMessageToMessageBuffer(message);
        Deliver();
        if (gSoftControls->IsSendPending())
        {
            Fail("a reload wrote the blocks back");
        }
        CheckPanels();
        if (apply < kNumberOfRotaries)
        {
            cSoftRotarySetupPanelBackend* const panel = gBackend->GetPanel(apply);
            if (panel->applyButtonPressed())
            {
                CheckWritten(gSoftControls->GetSoftControl(apply));
            }
            gRegistryRouter->RegistryTick();
            Deliver();
            CheckPanels();
        }
    }
    return 0;
}
