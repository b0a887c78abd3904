/*
 * Does the work of the safes net object that is the same for each kind: section sizes, choice of
 * configuration, links and sending. The template's EntrypointMessage checks an arriving payload
 * against SectionLength, and its ApplyFromGrid hands copies of both records to SendSections, whose
 * messages come back through that same handler. Nothing is kept here between calls.
 */
#include "Common/TouchScreen/UIManagers/UISceneSafeNetObject.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"

namespace nUISceneSafeNetObject
{
namespace
{
// In method order: the seven stage-box sections, then the surface record.
constexpr UWORD kSectionLengths[kNumberOfParameters] = {
    cStageBoxSceneSafesOrRecallFilter::kInputMessageLength,    cStageBoxSceneSafesOrRecallFilter::kMixMessageLength,
    cStageBoxSceneSafesOrRecallFilter::kFXMessageLength,       cStageBoxSceneSafesOrRecallFilter::kFXSendMessageLength,
    cStageBoxSceneSafesOrRecallFilter::kFXReturnMessageLength, cStageBoxSceneSafesOrRecallFilter::kDCAMessageLength,
    cStageBoxSceneSafesOrRecallFilter::kOtherMessageLength,    cSurfaceSceneSafesOrRecallFilter::kMessageLength,
};
} // namespace

UWORD SectionLength(UWORD method)
{
    // Also guards the table index: 0x1000 reads entry 0, 0x1007 entry 7, and 0x1008 gives 0.
    if (method < kFirstStageBoxMethod || method > kSurfaceMethod)
    {
        return 0;
    }
    return kSectionLengths[method - kFirstStageBoxMethod];
}

sMixerConfigurationSettings CurrentMixerConfiguration(const cUISceneSafeManager& grid)
{
    cDiscovery* const discovery = cDiscovery::Instance();
    // The cast gives null for a missing object and for one of another type, so both fall back to
    // the grid.
    const auto* const box = discovery != nullptr ? dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
                                                       discovery->GetStageBoxDiscoveryObject())
                                                 : nullptr;
    return box != nullptr ? box->GetMixerConfiguration() : grid.GetMixerConfiguration();
}

void QueueLinks(bool remove, const char* own, const char* stageBoxPeer, const char* surfacePeer)
{
    for (UWORD section = 0; section < kNumberOfStageBoxSections; ++section)
    {
        // The peers number their sections from 0x1001.
        cAudioDriver::QueueLinkCommand(stageBoxPeer, UWORD(kFirstStageBoxMethod + section + 1), own,
                                       UWORD(kFirstStageBoxMethod + section), remove, true, true);
    }
    if (surfacePeer != nullptr)
    {
        cAudioDriver::QueueLinkCommand(surfacePeer, kSurfacePeerParameter, own, kSurfaceMethod, remove, true, true);
    }
}

void SendSections(UWORD handle, const cStageBoxSceneSafesOrRecallFilter& stageBox,
                  const cSurfaceSceneSafesOrRecallFilter& surface)
{
    // Held over the whole loop, so polling waits until the eight sections are sent.
    cSyscallMessagesPollLocker pollLock;
    for (UWORD parameter = 0; parameter < kNumberOfParameters; ++parameter)
    {
        cJVNetMessage message;
        if (parameter < kNumberOfStageBoxSections)
        {
            // Parts count from 1, as in the handler that unpacks them.
            stageBox.AddPartToJVNetMessage(parameter + 1, message);
        }
        else
        {
            message.SetLength(0);
            surface.PackIntoMessage(message);
        }
        message.mMethod = UWORD(kFirstStageBoxMethod + parameter);
        // The local connection with the object's own handle as source is what IsLinkedSender
        // accepts without a link.
        message.mConnectionId = kLocalConnection;
        message.mDestination = handle;
        message.mSource = handle;
        SyscallSendMessage(message);
    }
}
} // namespace nUISceneSafeNetObject
