// Arbitrary messages to a strip LCD of a screen's south area, delivered
// through the registry as the surface's display driver's would be, with the
// GUI thread's queued work between them.
//
// Input: a sequence of records: a method byte (0x1000 + the byte, so the
// LCD's parameters and the default entry point both get their share), a
// length byte n and n bytes of payload; a record cut short by the end of the
// input is sent with what there is.
//
// After each record the LCD must show a channel of the channel model whose key
// is the last one received (or none), a band text that is the band's label,
// and a finite fraction; the sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/DisplayABackend.h"
#include "TouchScreen/Core/GEQBandLabels.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{
cUserInterfaceDialog* gDialog = nullptr;
cDisplayABackend* gDisplay = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("StripLCDMessagesFuzz", what);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cUIManagerHolder::CreateInstance();
    gDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
    gDialog->InitialEnquiryComplete();
    gDialog->UserProfileInquiryComplete();
    // The channels alone, as the holder's property write gives them; kept to the process's end.
    static nHolderPhases::cGivenChannelManager* const channels = new nHolderPhases::cGivenChannelManager();
    (void)channels;
    cSouthChannelStrips* const south = gDialog->GetSouthFormBackend();
    if (south == nullptr)
    {
        Fail("the dialog has no south strips");
    }
    gDisplay = south->GetDisplays()->at(0);
    gRegistryRouter->SyscallPoll();
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UWORD method = UWORD(0x1000 + data[position]);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        cJVNetMessage message;
        message.mConnectionId = 3;
        message.mSource = 77;
        message.mDestination = gDisplay->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(data + position + 2, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        gRegistryRouter->SyscallPoll();
        QCoreApplication::processEvents();
        if (gDisplay->GetChannel() != channels->GetChannel(gDisplay->GetKey()))
        {
            Fail("the channel is not the one of the last key received");
        }
        if (gDisplay->GetGEQBandText() != nGEQBandLabels::LabelOf(gDisplay->GetGEQBand()))
        {
            Fail("the band text is not the band's label");
        }
        if (!std::isfinite(gDisplay->GetRotaryValue().GetNormalisedValue()) ||
            !std::isfinite(gDisplay->GetFaderValue().GetNormalisedValue()))
        {
            Fail("a fraction is not finite");
        }
        position += 2 + length;
    }
    return 0;
}
