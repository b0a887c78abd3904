// Arbitrary messages to a screen's channel-select listener, delivered through
// the registry as the console's channel selector's would be, with the GUI
// thread's queued work between them.
//
// Input: a sequence of records: a method byte (0x1000 + the byte, so most go
// to the listener's one parameter and the rest to the default entry point), a
// length byte n and n bytes of payload; a record cut short by the end of the
// input is sent with what there is.
//
// Every selection must leave the dialog with no channel or with a channel of
// the channel model whose key is the one received; the sanitizers watch the
// rest.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIChannelSelectListener.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cUserInterfaceDialog* gDialog = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("ChannelSelectListenerFuzz", what);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cUIManagerHolder::CreateInstance();
    gDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
    gDialog->InitialEnquiryComplete();
    // The channels alone, as the holder's property write gives them; kept to the process's end.
    static nHolderPhases::cGivenChannelManager* const channels = new nHolderPhases::cGivenChannelManager();
    (void)channels;
    gRegistryRouter->SyscallPoll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const UWORD listener = gDialog->GetChannelSelectListener()->GetHandle();
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UWORD method = UWORD(0x1000 + data[position]);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        cJVNetMessage message;
        message.mConnectionId = 3;
        message.mSource = 77;
        message.mDestination = listener;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(data + position + 2, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        gRegistryRouter->SyscallPoll();
        QCoreApplication::processEvents();
        if (method == cUIChannelSelectListener::kSelectionParameter && length >= 2)
        {
            sChannelStripKey key;
            key.mChannelStripType = eChannelStripType(data[position + 2]);
            key.mChannelStripTypeNumber = data[position + 3];
            if (gDialog->GetSelectedChannel() != channels->GetChannel(key))
            {
                Fail("the selected channel is not the one received");
            }
        }
        position += 2 + length;
    }
    return 0;
}
