// The copy/paste/reset manager's message handlers: what the surface's
// copy/paste/reset manager and switch interpreter report.
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

// Each length is a minimum that EntrypointMessage checks before the call, so the handlers read
// their bytes without testing again. A handler that starts to read a further byte needs its length
// raised here.
const cUICopyPasteResetManager::sHandler cUICopyPasteResetManager::kHandlers[] = {
    {STATUS_PARAMETER, 1, &cUICopyPasteResetManager::StatusMessage, "status"},
    {PENDING_TASK_PARAMETER, 1, &cUICopyPasteResetManager::PendingTaskMessage, "pending task"},
    {ACTION_DONE_PARAMETER, kActionDoneLength, &cUICopyPasteResetManager::ActionDoneMessage, "action done"},
};

void cUICopyPasteResetManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= COPY_PARAMETER && method <= RESET_PARAMETER)
    {
        // Our own requests; nothing comes back on them.
        return;
    }
    for (const sHandler& handler : kHandlers)
    {
        if (method != handler.mMethod)
        {
            continue;
        }
        // Longer messages are accepted and the extra bytes ignored. A short one is dropped here
        // and does not go on to the base class.
        if (message.GetLength() < handler.mLength)
        {
            DEBUG_ERR_TRACE("%s: %s 0x%04X of %u bytes, %u needed; dropped", GetName(), handler.mWhat,
                            unsigned(method), unsigned(message.GetLength()), unsigned(handler.mLength));
            return;
        }
        (this->*handler.mHandler)(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cUICopyPasteResetManager::StatusMessage(const cJVNetMessage& message)
{
    const UBYTE status = message.GetDataBufferUBYTE(0);
    // Checked as a raw byte, before the cast, so no value above the last known status reaches the
    // switch in UpdateStatusString.
    if (status > nCopyPasteReset::CANNOT_RESET_STATUS)
    {
        DEBUG_ERR_TRACE("%s: unknown status %d; dropped", GetName(), int(status));
        return;
    }
    UpdateStatusString(nCopyPasteReset::eStatus(status));
}

void cUICopyPasteResetManager::PendingTaskMessage(const cJVNetMessage& message)
{
    const UBYTE received = message.GetDataBufferUBYTE(0);
    if (received >= nCopyPasteReset::NUMBER_OF_TASKS)
    {
        DEBUG_ERR_TRACE("%s: unknown pending task %d; dropped", GetName(), int(received));
        return;
    }
    const nCopyPasteReset::eTask task = nCopyPasteReset::eTask(received);
    // The new task is stored before any signal goes out, because
    // UpdateHighlightWidgetsForPendingTask reads it back below. A repeated task emits no
    // TaskPendingChanged, but the text, notification and widgets are still refreshed.
    if (mPendingTask.exchange(task) != task)
    {
        emit TaskPendingChanged(task);
    }
    QString text;
    const QString word = GetTaskNamePresent(task);
    if (!word.isEmpty())
    {
        text = tr("%1...", "%1: Task").arg(word);
    }
    // Sent for NO_TASK too, where the empty text clears the status line.
    emit StatusStringChanged(text);
    if (task != nCopyPasteReset::NO_TASK && !text.isEmpty())
    {
        ShowNotification(text);
    }
    else
    {
        HideNotification();
    }
    mStatusSuppressed.store(task == nCopyPasteReset::NO_TASK);
    UpdateHighlightWidgetsForPendingTask();
}

// The bytes are task, target, strip type and number. For 1, 23, 0, 4 the text is "Copied PEQ",
// target 23 becomes the most recently copied one, and the highlight signal names strip type 0,
// number 4.
void cUICopyPasteResetManager::ActionDoneMessage(const cJVNetMessage& message)
{
    const UBYTE task = message.GetDataBufferUBYTE(0);
    const UBYTE target = message.GetDataBufferUBYTE(1);
    if (task < nCopyPasteReset::COPY_TASK || task > nCopyPasteReset::RESET_TASK || !IsKnownTarget(target))
    {
        DEBUG_ERR_TRACE("%s: action done of task %d on target %d; dropped", GetName(), int(task), int(target));
        return;
    }
    sChannelStripKey channel;
    channel.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(2));
    channel.mChannelStripTypeNumber = message.GetDataBufferUBYTE(3);
    const nCopyPasteReset::eTarget done = nCopyPasteReset::eTarget(target);
    if (!mStatusSuppressed.load())
    {
        const QString text = tr("%1 %2", "%1: Task %2: Target")
                                 .arg(GetTaskNamePast(nCopyPasteReset::eTask(task)), GetTargetName(done));
        emit StatusStringChanged(text);
        ShowNotification(text);
    }
    // Outside the suppression test on purpose: a copy reported after the task has ended shows no
    // text, yet a later paste must still know its target.
    if (task == nCopyPasteReset::COPY_TASK)
    {
        mMostRecentlyCopiedTarget.store(done);
    }
    emit CurrentActiveTarget(done, channel);
}
