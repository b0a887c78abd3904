#pragma once

// A screen's ear on the console's channel selector: a two-way link of its one
// parameter with the selector's selected-channel parameter. A selection the
// console reports (strip type, number) reaches the screen's dialog as
// ChangeChannel on the GUI thread; a selection made on the screen goes back
// to the selector as three bytes (strip type, number, channel number; zeros
// for none). Made by the dialog after the initial enquiry and deleted by it
// under the message-poll lock; entry point on the syscall thread.
#include "JVNet/Core/NetObject.h"

#include <string>

class cChannel;
class cUserInterfaceDialog;

class cUIChannelSelectListener : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "UI Channel Select Listener %01d";
    static constexpr UWORD kSelectionParameter = PARAMETER_BASE;
    static constexpr UWORD kSelectorParameter = 0x10DA;

    // Queues the two-way link with the stage box's selector of that name (the prefix goes in front).
    cUIChannelSelectListener(const char* name, const char* channelSelectorName, cUserInterfaceDialog* dialog,
                             const std::string& stageBoxPrefix = std::string());
    ~cUIChannelSelectListener() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    // GUI thread; takes the message-poll lock to send.
    void SelectChannel(cChannel* channel);
    const std::string& GetListenerName() const { return mName; }

private:
    const std::string mName;
    cUserInterfaceDialog* const mDialog;
};
