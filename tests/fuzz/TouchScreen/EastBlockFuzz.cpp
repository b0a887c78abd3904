// An east soft-rotary block made from an arbitrary configuration, as the
// soft-control object hands it over from the surface, and then told arbitrary
// compressor and gate types through its watchers, as a channel selector or an
// intermediate would report them, with the GUI thread's queued work between.
//
// Input: the block's 8-byte message form (control type, behaviour, source type
// and number, FX unit, destination type and number, colour; zero-filled when
// the input is shorter), a byte for the screen position (modulo 3), then any
// number of records: a watcher byte (even: compressor, odd: gate) and a length
// byte n with n bytes of payload; a record cut short by the end of the input
// is sent with what there is.
//
// After each record a block whose effective control is none must be hidden,
// and a hidden or refused block must keep its LED off; the sanitizers watch
// the rest.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/East/EastComponentBlock.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
cUserInterfaceDialog* gDialogs[3] = {};

void Fail(const char* what)
{
    nFuzz::Fail("EastBlockFuzz", what);
}

void Check(const cEastComponentBlock& block)
{
    if (block.GetEffectiveControl() == nSoftRotary::SRCT_UNUSED && block.controlVisible())
    {
        Fail("a block without a control is shown");
    }
    if ((!block.controlVisible() || !block.permitted()) && block.colourDriver()->GetIntegerValue() != 0)
    {
        Fail("a hidden or refused block lights its LED");
    }
}

void Deliver()
{
    gRegistryRouter->SyscallPoll();
    QCoreApplication::processEvents();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    cUIManagerHolder::CreateInstance();
    const nTouchScreen::ePosition positions[3] = {nTouchScreen::Left, nTouchScreen::Right, nTouchScreen::Other};
    for (int position = 0; position < 3; ++position)
    {
        gDialogs[position] =
            new cUserInterfaceDialog(positions[position], cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        gDialogs[position]->InitialEnquiryComplete();
    }
    // The channels alone, as the holder's property write gives them; kept to the process's end.
    static nHolderPhases::cGivenChannelManager* const channels = new nHolderPhases::cGivenChannelManager();
    (void)channels;
    Deliver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cJVNetMessage form;
    UBYTE bytes[nSoftRotary::kBlockMessageLength] = {};
    std::memcpy(bytes, data, std::min<size_t>(size, sizeof(bytes)));
    form.AppendDataBufferUBYTES(bytes, UWORD(sizeof(bytes)));
    UWORD at = 0;
    const sSoftControlBlock configuration = UnpackSoftControlBlock(form, at);
    size_t position = sizeof(bytes);
    const int screen = position < size ? data[position++] % 3 : 0;
    cUserInterfaceDialog* const dialog = gDialogs[screen];

    auto* const block = new cEastComponentBlock(UBYTE(configuration.mControlType % 3), *dialog, configuration, nullptr);
    Deliver();
    Check(*block);
    while (position + 2 <= size)
    {
        const bool compressor = data[position] % 2 == 0;
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        cQtIntegerSwitchDriver* const watcher = compressor ? block->GetCompTypeWatcher() : block->GetGateTypeWatcher();
        const char* const name = watcher != nullptr ? watcher->GetName() : nullptr;
        if (name != nullptr && name[0] != '\0')
        {
            cSyscallMessagesPollLocker pollLock;
            cNetObject* const object = gRegistryRouter->GetNameTable().Find(name);
            if (object != nullptr)
            {
                cJVNetMessage message;
                message.mConnectionId = 3;
                message.mSource = 77;
                message.mDestination = object->GetHandle();
                message.mMethod = 0x1000;
                message.AppendDataBufferUBYTES(data + position + 2, UWORD(length));
                gRegistryRouter->AddMessageToMessageBuffer(message);
            }
        }
        Deliver();
        Check(*block);
        position += 2 + length;
    }
    block->DestroyDriver();
    delete block;
    Deliver();
    return 0;
}
