/*
 * Remembers which of the copy, paste and reset keys is held and turns the mix keys and custom
 * requests that arrive meanwhile into requests for one strip. The constructor queues the links
 * that bring the keys in and carry the requests out. A task key sets or clears mPendingTask and
 * publishes it; both kinds of strip request read it and are dropped while it is NO_TASK. Both end
 * in SendCopyPasteResetCommand, which picks the outgoing parameter from the task.
 */
#include "Surface/Core/CopyPasteReset/CopyPasteResetSwitchInterpreter.h"

#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"
#include "Surface/Core/SurfaceSwitchManager.h"

#include <cstdio>
#include <iterator>

using namespace nCopyPasteReset;

namespace
{
// The mix-assignments target of each strip type 0 to 18.
constexpr eTarget kMixAssignmentTargets[] = {
    NO_TARGET,                              // 0
    INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, // 1 input
    GROUP_MIX_ASSIGNMENTS_TARGET,           // 2, 3 groups
    GROUP_MIX_ASSIGNMENTS_TARGET,
    AUX_MIX_ASSIGNMENTS_TARGET, // 4, 5 auxes
    AUX_MIX_ASSIGNMENTS_TARGET,
    FX_SEND_MIX_ASSIGNMENTS_TARGET, // 6, 7 FX sends
    FX_SEND_MIX_ASSIGNMENTS_TARGET,
    MAIN_MIX_ASSIGNMENTS_TARGET,   // 8 main
    MATRIX_MIX_ASSIGNMENTS_TARGET, // 9, 10 matrices
    MATRIX_MIX_ASSIGNMENTS_TARGET,
    INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, // 11 FX return
    DCA_MIX_ASSIGNMENTS_TARGET,             // 12 DCA
    NO_TARGET,                              // 13 to 18
    NO_TARGET,
    NO_TARGET,
    NO_TARGET,
    NO_TARGET,
    NO_TARGET,
};
// Rows are looked up by raw strip type, so their order matters as much as their count, and only
// the count is checked here.
static_assert(std::size(kMixAssignmentTargets) == 19, "one target per strip type 0 to 18");

// Byte 0 is the strip type, byte 1 the strip number.
constexpr UWORD kMixKeyLength = 2;
constexpr UWORD kRequestLength = cCopyPasteResetManager::kRequestLength;
} // namespace

cCopyPasteResetSwitchInterpreter::cCopyPasteResetSwitchInterpreter(const cSurfaceHardwareDiscoveryBase& hardware)
    : cNetObject(kName, kNumberOfParameters)
{
    CreateAssignments(hardware);
}

cCopyPasteResetSwitchInterpreter::~cCopyPasteResetSwitchInterpreter()
{
    // Done in this body because, once it ends, virtual calls no longer reach this class's
    // EntrypointMessage.
    Unregister();
}

void cCopyPasteResetSwitchInterpreter::CreateAssignments(const cSurfaceHardwareDiscoveryBase& hardware)
{
    // Relies on copy, paste and reset being numbered consecutively at both ends. Paste leaves on
    // 0x1001, the same number as BANK_MIX_KEY_PARAMETER, but that one is a parameter of the bank
    // switches, not of this object.
    for (UWORD request = 0; request < 3; ++request)
    {
        cAudioDriver::QueueLinkCommand(kName, UWORD(COPY_REQUEST_PARAMETER + request), cCopyPasteResetManager::kName,
                                       UWORD(cCopyPasteResetManager::COPY_PARAMETER + request), false, false, false);
    }
    for (UWORD key = 0; key < 3; ++key)
    {
        cAudioDriver::QueueLinkCommand(cSurfaceSwitchManager::kName,
                                       UWORD(cSurfaceSwitchManager::FIRST_SWITCH_PARAMETER + key), kName,
                                       UWORD(COPY_KEY_PARAMETER + key), false, false, false);
    }
    char switches[128];
    for (eBank bank : hardware.GetBanks())
    {
        // A longer name is cut to 127 characters; " Switches" takes 9 of them, which leaves 118
        // for the bank's name.
        snprintf(switches, sizeof(switches), kBankSwitchesFormat, hardware.GetBankSwitcherName(bank).c_str());
        cAudioDriver::QueueLinkCommand(switches, BANK_MIX_KEY_PARAMETER, kName, CHANNEL_MIX_PARAMETER, false, false,
                                       false);
    }
}

eTarget cCopyPasteResetSwitchInterpreter::GetMixAssignmentTargetForChannelStripType(UBYTE type)
{
    // The bound makes unknown types harmless to look up: 5 gives the aux target, 19 and above give
    // NO_TARGET.
    return type < std::size(kMixAssignmentTargets) ? kMixAssignmentTargets[type] : NO_TARGET;
}

// ---------------------------------------------------------------- messages

void cCopyPasteResetSwitchInterpreter::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case COPY_KEY_PARAMETER:
        CopyPasteResetSwitchMessage(message, COPY_TASK);
        return;
    case PASTE_KEY_PARAMETER:
        CopyPasteResetSwitchMessage(message, PASTE_TASK);
        return;
    case RESET_KEY_PARAMETER:
        CopyPasteResetSwitchMessage(message, RESET_TASK);
        return;
    case CHANNEL_MIX_PARAMETER:
        ChannelMixMessage(message);
        return;
    case CUSTOM_TASK_PARAMETER:
        CustomTaskRequestMessage(message);
        return;
    default:
        break;
    }
    cNetObject::EntrypointMessage(message);
}

void cCopyPasteResetSwitchInterpreter::CopyPasteResetSwitchMessage(const cJVNetMessage& message, eTask task)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: key 0x%04x without its state, dropped", GetName(), message.mMethod);
        return;
    }
    // One task at a time: another key's press or release is ignored while one is held.
    if (mPendingTask != NO_TASK && mPendingTask != task)
    {
        return;
    }
    // With copy held, a paste press is ignored; releasing copy then gives NO_TASK even if paste is
    // still down, and paste becomes pending only with its next press message.
    mPendingTask = UBYTEToBool(message.GetDataBufferUBYTE(0)) ? task : NO_TASK;
    SendTaskPending(mPendingTask);
}

void cCopyPasteResetSwitchInterpreter::SendTaskPending(eTask task)
{
    InformParameterUBYTE(TASK_PENDING_PARAMETER, task);
}

void cCopyPasteResetSwitchInterpreter::ChannelMixMessage(const cJVNetMessage& message)
{
    if (message.GetLength() < kMixKeyLength)
    {
        DEBUG_ERR_TRACE("%s: mix key of %d bytes, %d needed, dropped", GetName(), message.GetLength(), kMixKeyLength);
        return;
    }
    if (mPendingTask == NO_TASK)
    {
        return;
    }
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(0));
    key.mChannelStripTypeNumber = message.GetDataBufferUBYTE(1);
    // A type without mix assignments is still sent on, with NO_TARGET as its target.
    SendCopyPasteResetCommand(mPendingTask, GetMixAssignmentTargetForChannelStripType(UBYTE(key.mChannelStripType)),
                              key);
}

void cCopyPasteResetSwitchInterpreter::CustomTaskRequestMessage(const cJVNetMessage& message)
{
    if (message.GetLength() < kRequestLength)
    {
        DEBUG_ERR_TRACE("%s: custom request of %d bytes, %d needed, dropped", GetName(), message.GetLength(),
                        kRequestLength);
        return;
    }
    if (mPendingTask == NO_TASK)
    {
        return;
    }
    sChannelStripKey key;
    // The key sits one byte later than in a mix key message, because byte 0 names the target.
    key.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(1));
    key.mChannelStripTypeNumber = message.GetDataBufferUBYTE(2);
    SendCopyPasteResetCommand(mPendingTask, message.GetDataBufferUBYTE(0), key);
}

void cCopyPasteResetSwitchInterpreter::SendCopyPasteResetCommand(eTask task, UBYTE target, sChannelStripKey key)
{
    // The method number below is computed from the task, and NO_TASK would give 0x0fff, outside
    // the three request parameters.
    if (task != COPY_TASK && task != PASTE_TASK && task != RESET_TASK)
    {
        return;
    }
    cJVNetMessage message(kRequestLength);
    message.SetDataBufferUBYTE(target, 0);
    message.SetDataBufferUBYTE(UBYTE(key.mChannelStripType), 1);
    message.SetDataBufferUBYTE(key.mChannelStripTypeNumber, 2);
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    // Paste, for example, gives 0x1000 + 2 - 1 = 0x1001.
    message.mMethod = UWORD(COPY_REQUEST_PARAMETER + task - COPY_TASK);
    InformOtherObjects(message);
}
