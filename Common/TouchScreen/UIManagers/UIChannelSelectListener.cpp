#include "Common/TouchScreen/UIManagers/UIChannelSelectListener.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QMetaObject>

cUIChannelSelectListener::cUIChannelSelectListener(const char* name, const char* channelSelectorName,
                                                   cUserInterfaceDialog* dialog, const std::string& stageBoxPrefix)
    : cNetObject(name, 1), mName(name), mDialog(dialog)
{
    nTouchScreenLinks::QueueLink(stageBoxPrefix.c_str(),
                                 {channelSelectorName, kSelectorParameter, kSelectionParameter, true, true},
                                 mName.c_str());
}

cUIChannelSelectListener::~cUIChannelSelectListener()
{
    Unregister();
}

void cUIChannelSelectListener::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kSelectionParameter)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("Channel selection of %u bytes", unsigned(message.GetLength()));
        return;
    }
    if (mUnsentSelection)
    {
        // The link's first value is the selector's old one: the screen chose since, so the selector
        // hears that choice instead.
        if (HasSubscribers(kSelectionParameter))
        {
            mUnsentSelection = false;
            InformOtherObjects(mUnsentMessage);
        }
        return;
    }
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(0));
    key.mChannelStripTypeNumber = message.GetDataBufferUBYTE(1);
    // The channel is looked up on the GUI thread, which owns the channel model: a channel read here
    // could be gone by the time the call runs. A call still queued when the dialog goes is dropped.
    // A selection the screen makes before the call runs is newer and wins.
    cUserInterfaceDialog* const dialog = mDialog;
    if (dialog == nullptr)
    {
        return;
    }
    const std::shared_ptr<std::atomic<ULONG>> selections = mLocalSelections;
    const ULONG seen = selections->load();
    QMetaObject::invokeMethod(
        dialog,
        [dialog, key, selections, seen] {
            if (selections->load() != seen)
            {
                return;
            }
            cUIManagerHolder* const holder = cUIManagerHolder::Instance();
            cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
            dialog->ChangeChannel(channels != nullptr ? channels->GetChannel(key) : nullptr);
        },
        Qt::QueuedConnection);
}

void cUIChannelSelectListener::SelectChannel(cChannel* channel)
{
    cJVNetMessage message(3);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mMethod = kSelectionParameter;
    message.SetDataBufferUBYTE(channel != nullptr ? UBYTE(channel->GetKey().mChannelStripType) : 0, 0);
    message.SetDataBufferUBYTE(channel != nullptr ? channel->GetKey().mChannelStripTypeNumber : 0, 1);
    // The number within the channel's kind (input, mix or FX return number), not the strip number.
    message.SetDataBufferUBYTE(channel != nullptr ? channel->GetChannelNumber() : 0, 2);
    cSyscallMessagesPollLocker pollLock;
    mLocalSelections->fetch_add(1);
    if (!HasSubscribers(kSelectionParameter))
    {
        // No link yet: the selector's first value will show when it is there. Only a channel is kept:
        // "none" before the link (a recall's end, a lock) must not clear what the console selected.
        mUnsentSelection = channel != nullptr;
        mUnsentMessage = message;
        return;
    }
    mUnsentSelection = false;
    InformOtherObjects(message);
}
