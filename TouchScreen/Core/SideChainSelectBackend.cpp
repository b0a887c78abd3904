/*
 * Holds two guarded channel pointers, the page's own channel and the one that keys it, and works
 * out the source type from the pair on every read. A choice on the page enters through apply,
 * which stores it at once and sends its key through the select object. A source heard from the
 * network enters through SetTargetChannelStripKey, which stores it and sends nothing back. Both
 * paths end in sourceChannelChanged, and apply does nothing until SetChannel has given a channel.
 */
#include "TouchScreen/Core/SideChainSelectBackend.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/SideChainSelectQObject.h"

#include <cstdio>

namespace
{
// The mix configuration the engine runs now; none before the engine is known.
bool MixExists(sChannelStripKey key)
{
    // A missing discovery, a missing stage box and an object of another class all end as a null
    // pointer here, so each answers false.
    cDiscovery* const discovery = cDiscovery::Instance();
    const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
        discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
    return stageBox != nullptr && stageBox->GetMixerConfiguration().DoesMixChannelExist(key);
}
} // namespace

cSideChainSelectBackend::cSideChainSelectBackend(const char* name, bool compressor, const cControlData& controlData,
                                                 QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    char selectName[sScreenObjectName::kCapacity];
    // "Le Gate" becomes "Le Gate Side Chain Select"; a name too long for the buffer is cut but
    // still terminated.
    std::snprintf(selectName, sizeof(selectName), cSideChainSelectQObject::kNameFormat, name != nullptr ? name : "");
    {
        cSyscallMessagesPollLocker pollLock;
        mSelect = new cSideChainSelectQObject(this, selectName);
    }
    // Connected before the link is queued, so the source that the link asks for finds its
    // receiver.
    connect(mSelect, &cSideChainSelectQObject::NetworkSelectedSource, this,
            &cSideChainSelectBackend::SetTargetChannelStripKey);
    mSelect->LinkToChannelSelector(compressor, GetChannelSelectorName().Text());
}

cSideChainSelectBackend::~cSideChainSelectBackend()
{
    // The select object is a child and is deleted only after this body, without the poll lock.
    // Unregistering it here leaves its own destructor nothing to unregister.
    DestroyDrivers();
}

cSideChainSelectBackend::eSideChainSourceType cSideChainSelectBackend::GetSourceTypeForChannelType(
    eChannelStripType type)
{
    switch (type)
    {
    case INPUT_CHANNEL:
        return INPUT;
    case MONO_GROUP_CHANNEL:
        return MONO_GROUP;
    case STEREO_GROUP_CHANNEL:
        return STEREO_GROUP;
    case MONO_AUX_CHANNEL:
        return MONO_AUX;
    case STEREO_AUX_CHANNEL:
        return STEREO_AUX;
    case MAIN_CHANNEL:
        return MONO_MAIN;
    case MONO_MATRIX_CHANNEL:
        return MONO_MATRIX;
    case STEREO_MATRIX_CHANNEL:
        return STEREO_MATRIX;
    default:
        // No strip, the FX sends and every other kind key nothing but themselves.
        return SELF_KEYED;
    }
}

cSideChainSelectBackend::eSideChainSourceType cSideChainSelectBackend::sourceType() const
{
    cChannel* const source = mSourceChannel.data();
    cChannel* const own = mChannel.data();
    if (source == nullptr || own == nullptr || source == own)
    {
        return SELF_KEYED;
    }
    const sChannelStripKey key = source->GetKey();
    // The range test depends on the enum's order: kinds from mono group to stereo matrix must
    // exist in the mixer configuration, while others go straight to the mapping.
    const bool mixStrip = key.mChannelStripType >= MONO_GROUP_CHANNEL && key.mChannelStripType <= STEREO_MATRIX_CHANNEL;
    if (mixStrip && !MixExists(key))
    {
        // The source pointer stays set, so the type can read SELF_KEYED while GetSourceChannel
        // still returns the strip.
        return SELF_KEYED;
    }
    return GetSourceTypeForChannelType(key.mChannelStripType);
}

void cSideChainSelectBackend::SetChannel(cChannel* channel)
{
    if (mChannel == channel)
    {
        return;
    }
    mChannel = channel;
    emit channelChanged(channel);
}

void cSideChainSelectBackend::DestroyDrivers()
{
    cSyscallMessagesPollLocker pollLock;
    mSelect->DestroyDrivers();
}

void cSideChainSelectBackend::apply(cChannel* SourceChannel)
{
    cChannel* const own = mChannel.data();
    if (own == nullptr)
    {
        DEBUG_ERR_TRACE("no channel!");
        return;
    }
    // Stored before sending, so the page shows the choice without waiting for the network. A null
    // source and the own channel both read as SELF_KEYED.
    mSourceChannel = SourceChannel;
    emit sourceChannelChanged();
    // No source means keyed by itself.
    mSelect->SetChannel(SourceChannel != nullptr ? SourceChannel->GetKey() : own->GetKey());
}

void cSideChainSelectBackend::SetTargetChannelStripKey(sChannelStripKey TargetChannelStripKey)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    cChannel* source = channels != nullptr ? channels->GetChannel(TargetChannelStripKey) : nullptr;
    // A stereo input pair shows as its left-hand channel, whichever side keys.
    if (source != nullptr && TargetChannelStripKey.mChannelStripType == INPUT_CHANNEL && !source->LeftHandSide() &&
        source->GetPairedChannel() != nullptr)
    {
        // A right-hand channel without a partner stays as it is.
        source = source->GetPairedChannel();
    }
    // A key that matches no channel clears the source, which then reads as SELF_KEYED.
    mSourceChannel = source;
    emit sourceChannelChanged();
}
