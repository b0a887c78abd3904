#pragma once

// "Copy Paste Reset Switch Interpreter": turns the surface's copy, paste and
// reset keys and the strips' mix keys into requests for "Copy Paste Reset
// Manager". Holding a task key makes its task pending (and published, for the
// touch screen); each mix key pressed meanwhile asks for that strip's mix
// assignments to be copied, pasted or reset. Created and deleted by the
// surface under the message-poll lock; messages arrive on the syscall thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"

class cSurfaceHardwareDiscoveryBase;

class cCopyPasteResetSwitchInterpreter : public cNetObject
{
public:
    static constexpr const char* kName = "Copy Paste Reset Switch Interpreter";
    static constexpr const char* kBankSwitchesFormat = "%s Switches";
    static constexpr UWORD kNumberOfParameters = 26;
    static constexpr UWORD COPY_REQUEST_PARAMETER = 0x1000;
    static constexpr UWORD COPY_KEY_PARAMETER = 0x1003;
    static constexpr UWORD PASTE_KEY_PARAMETER = 0x1004;
    static constexpr UWORD RESET_KEY_PARAMETER = 0x1005;
    static constexpr UWORD CHANNEL_MIX_PARAMETER = 0x1015;
    static constexpr UWORD TASK_PENDING_PARAMETER = 0x1017;
    static constexpr UWORD CUSTOM_TASK_PARAMETER = 0x1019;
    // Each bank's switches tell the strip of a mix key pressed while a task key is held here.
    static constexpr UWORD BANK_MIX_KEY_PARAMETER = 0x1001;

    explicit cCopyPasteResetSwitchInterpreter(const cSurfaceHardwareDiscoveryBase& hardware);
    ~cCopyPasteResetSwitchInterpreter() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    static nCopyPasteReset::eTarget GetMixAssignmentTargetForChannelStripType(UBYTE type);
    nCopyPasteReset::eTask GetPendingTask() const { return mPendingTask; }

private:
    void CreateAssignments(const cSurfaceHardwareDiscoveryBase& hardware);
    void CopyPasteResetSwitchMessage(const cJVNetMessage& message, nCopyPasteReset::eTask task);
    void SendTaskPending(nCopyPasteReset::eTask task);
    void ChannelMixMessage(const cJVNetMessage& message);
    void CustomTaskRequestMessage(const cJVNetMessage& message);
    void SendCopyPasteResetCommand(nCopyPasteReset::eTask task, UBYTE target, sChannelStripKey key);

    nCopyPasteReset::eTask mPendingTask = nCopyPasteReset::NO_TASK;
};
