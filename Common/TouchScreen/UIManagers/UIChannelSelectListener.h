#pragma once

// A screen's ear on the console's channel selector: a two-way link of its one
// parameter with the selector's selected-channel parameter. A selection the
// console reports (strip type, number) reaches the screen's dialog as
// ChangeChannel on the GUI thread; a selection made on the screen goes back
// to the selector as three bytes (strip type, number, channel number; zeros
// for none). Made by the dialog after the initial enquiry and deleted by it
// under the message-poll lock; entry point on the syscall thread.
//
// A screen's selection is newer than any selector value that reached the
// listener before it: such a value still queued for the GUI thread is
// dropped. A channel selected before the link exists is kept and sent once the
// selector's first value shows the link is there, in place of that value.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"

#include <atomic>
#include <memory>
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
    // Counts the screen's selections; shared with the calls still queued, which may outlive the listener.
    const std::shared_ptr<std::atomic<ULONG>> mLocalSelections = std::make_shared<std::atomic<ULONG>>(0);
    // Under the message-poll lock: a selection no selector has heard yet, and its message.
    bool mUnsentSelection = false;
    cJVNetMessage mUnsentMessage;
};
