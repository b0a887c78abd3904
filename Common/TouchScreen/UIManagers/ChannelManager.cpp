/*
 * Makes the whole set of channels from one table, joins them into stereo legs, and answers lookups
 * by key, by type, by layout or by neighbour. The constructor builds group by group, pairs before
 * the final synchronisation, and then fills the stereo flags and creates the views. The rows keep
 * the table's order for good, and lookups and updates count on inputs coming first and mixes right
 * after them. A new configuration does not make new channels: the rows concerned release their
 * parentage and synchronise again in place.
 */
#include "Common/TouchScreen/UIManagers/ChannelManager.h"

#include <QMutexLocker>

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/Trace.h"

#include <memory>

// Shared by all managers. It starts with the filter model's role, and the constructor replaces it
// with the role that the channel list gives to "qtObject".
int cChannelManager::mObjectRole = cSimpleFilterModel::kObjectRole;

namespace
{
// Table 1: the channel list, in row order.
struct sChannelGroup
{
    cChannel::eChannelType mKind;
    int mFirst;
    int mCount;
    // Passed to the channel's constructor to put off its synchronisation until it has its partner.
    bool mDeferSync;
    // Neighbours in the group belong together. For mixes the layout decides which ones, so the
    // constructor sends them through PairMixes() instead of PairChannels().
    bool mPaired;
    // True makes the manager the owner; otherwise it is the manager's parent, if there is one.
    bool mChildOfManager;
};

// The order is relied on elsewhere: inputs must be the first rows and mixes the next, because
// mixes are reached as row kNumberOfInputs plus mix number.
const sChannelGroup kChannelGroups[] = {
    {cChannel::INPUT_CHANNEL, 0, cChannelManager::kNumberOfInputs, true, true, true},
    {cChannel::MIX_CHANNEL, 0, cChannelManager::kNumberOfMixes, true, true, false},
    {cChannel::FX_RETURN_CHANNEL, 0, cChannelManager::kNumberOfFXReturns, true, true, false},
    {cChannel::DCA_CHANNEL, 0, cChannelManager::kNumberOfDCAs, false, false, false},
    {cChannel::MUTE_GROUP_CHANNEL, cChannelManager::kFirstMuteGroup, cChannelManager::kNumberOfMuteGroups, false,
     false, false},
    {cChannel::MONITOR_CHANNEL, 0, cChannelManager::kNumberOfMonitors, false, false, false},
    {cChannel::MIDI_CHANNEL, 0, cChannelManager::kNumberOfMIDIStrips, false, false, false},
};

sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

// One channel per strip for the configuration files: both legs of a stereo mix or FX return carry
// one key, so the left one stands for the strip; mute groups have no name or colour of their own.
bool IsImportedStrip(const cChannel& channel, eChannelStripType type)
{
    return channel.GetChannelStripType() == type && !channel.isMuteGroup() &&
           (channel.isInput() || channel.LeftHandSide());
}

// Null when there is no discovery, no stage box object, or one of another type; dynamic_cast
// passes a null pointer through as null.
const cStageBoxDiscoveryObjectBase* StageBox()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    return discovery != nullptr
               ? dynamic_cast<const cStageBoxDiscoveryObjectBase*>(discovery->GetStageBoxDiscoveryObject())
               : nullptr;
}
} // namespace

cChannelManager::cChannelManager(cAudioSendReceivePointManager* patchManager,
                                 const sMixerConfigurationSettings& mixerConfig,
                                 const sInputConfigurationSettings& inputConfig, QObject* parent)
    : QObject(parent), mPatchManager(patchManager), mMixerConfiguration(mixerConfig)
{
    mChannels = new QQmlObjectListModel<cChannel>(this);
    mObjectRole = mChannels->roleForName("qtObject");
    for (const sChannelGroup& group : kChannelGroups)
    {
        // Without a parent the manager owns each channel itself, and none is then listed as
        // foreign.
        QObject* const owner = group.mChildOfManager || parent == nullptr ? static_cast<QObject*>(this) : parent;
        QList<cChannel*> made;
        for (int i = 0; i < group.mCount; ++i)
        {
            const UBYTE number = UBYTE(group.mFirst + i);
            // The two IEM legs wait for their pairing; the wedge synchronises at once.
            const bool defer = group.mKind == cChannel::MONITOR_CHANNEL ? number != 0 : group.mDeferSync;
            cChannel* const channel =
                new cChannel(group.mKind, number, mPatchManager, mixerConfig, inputConfig, defer, owner);
            made.append(channel);
            if (owner != this)
            {
                // These outlive the manager unless its destructor deals with them. They are held
                // by QPointer because their owner may delete them first.
                mForeignChannels.append(channel);
            }
            // Monitors are held back and enter the list further down, once their legs are paired.
            if (group.mKind != cChannel::MONITOR_CHANNEL)
            {
                mChannels->append(channel);
            }
        }
        if (group.mKind == cChannel::MIX_CHANNEL)
        {
            // All mixes are paired before the first one synchronises, so each finds its partner
            // already set.
            PairMixes(made.toVector(), mixerConfig);
            for (cChannel* const channel : made)
            {
                channel->SyncState(mixerConfig, inputConfig, true);
            }
        }
        else if (group.mPaired)
        {
            PairChannels(made, mixerConfig, inputConfig);
        }
        if (group.mKind == cChannel::MONITOR_CHANNEL)
        {
            // Leaves out the wedge at index 0, so that the two IEM legs, 1 and 2, become the pair.
            PairChannels(made.mid(1), mixerConfig, inputConfig);
            for (cChannel* const channel : made)
            {
                mChannels->append(channel);
            }
        }
        // Holds each channel, the ones not valid at present too; GetChannel() tests that on
        // lookup.
        mRows += made.toVector();
    }
    // Needs the input rows complete and synchronised, so it comes after the loop, as do the views.
    StoreInputPairs();
    CreateViews();
}

// Deals only with the channels owned by the parent; the manager's own children are deleted by
// QObject.
cChannelManager::~cChannelManager()
{
    for (const QPointer<cChannel>& channel : mForeignChannels)
    {
        if (channel != nullptr)
        {
            // Off the network at once: a manager made next makes drivers of the same names.
            channel->DestroyDrivers();
            channel->deleteLater();
        }
    }
}

void cChannelManager::PairChannels(const QList<cChannel*>& channels, const sMixerConfigurationSettings& mixerConfig,
                                   const sInputConfigurationSettings& inputConfig)
{
    // Steps in twos, and an odd last channel stays alone: of five channels, 0 and 1 pair, then 2
    // and 3. Both partners are set before either synchronises.
    for (int i = 0; i + 1 < channels.size(); i += 2)
    {
        cChannel* const first = channels[i];
        cChannel* const second = channels[i + 1];
        first->SetPairedChannel(second);
        second->SetPairedChannel(first);
        first->SyncState(mixerConfig, inputConfig, true);
        second->SyncState(mixerConfig, inputConfig, true);
    }
}

void cChannelManager::PairMixes(const QVector<cChannel*>& mixes, const sMixerConfigurationSettings& mixerConfig)
{
    // As the engine pairs them: a bus that its block makes a left leg with the bus after it.
    for (int mix = 0; mix < mixes.size(); ++mix)
    {
        // The bounds are tested before the layout is asked: a left leg needs a bus after it, and
        // the number must lie within the layout's cache.
        if (mix + 1 < mixes.size() && mix < sMixerConfigurationSettings::kMixNumberCacheSize &&
            mixerConfig.IsMixChannelStereoLHS(UBYTE(mix)))
        {
            mixes[mix]->SetPairedChannel(mixes[mix + 1], false);
            mixes[mix + 1]->SetPairedChannel(mixes[mix], false);
            // Skips the right leg: if bus 4 is a left one, 4 and 5 are joined and the loop goes on
            // with 6.
            ++mix;
            continue;
        }
        // Clears a partner left from the former layout.
        mixes[mix]->SetPairedChannel(nullptr, false);
    }
}

void cChannelManager::StoreInputPairs()
{
    for (int pair = 0; pair < int(mInputPairStereo.size()); ++pair)
    {
        // Inputs are the first rows, so pair 3 looks at row 6, its left leg. A pair beyond the
        // inputs is stored as false.
        const int row = 2 * pair;
        mInputPairStereo[pair].store(row < kNumberOfInputs && mRows[row]->IsStereo());
    }
}

bool cChannelManager::IsInputPairStereo(UBYTE pair) const
{
    // Reads a stored flag and touches no channel; a pair out of range counts as not stereo.
    return pair < mInputPairStereo.size() && mInputPairStereo[pair].load();
}

// ---------------------------------------------------------------- lookups

cChannel* cChannelManager::GetChannel(sChannelStripKey key) const
{
    // The first match decides. Both legs of a stereo mix carry one key, so the lower bus, the left
    // leg, is found. If that match is not valid the answer is null, without looking further.
    for (cChannel* const channel : mRows)
    {
        if (IsSameStripKey(channel->GetKey(), key))
        {
            return channel->IsValid() ? channel : nullptr;
        }
    }
    return nullptr;
}

cChannel* cChannelManager::GetChannel(eChannelStripType type, UBYTE number) const
{
    return GetChannel(Key(type, number));
}

cChannel* cChannelManager::GetChannel(sChannelStripKey key, const sMixerConfigurationSettings& config) const
{
    // Mix types are resolved by the layout passed in, not by the keys that the channels carry now,
    // so the answer holds for a layout they have not yet taken on. Other types use the plain
    // lookup.
    const eChannelStripType type = key.mChannelStripType;
    if (type < MONO_GROUP_CHANNEL || type > STEREO_MATRIX_CHANNEL)
    {
        return GetChannel(key);
    }
    if (!config.DoesMixChannelExist(key))
    {
        return nullptr;
    }
    // The mix channels are rows in mix-number order, after the inputs.
    const int mix = config.GetNumberOfMixChannel(key);
    return mix < kNumberOfMixes ? mRows[kNumberOfInputs + mix] : nullptr;
}

cChannel* cChannelManager::GetChannel(eChannelStripType type, UBYTE number,
                                      const sMixerConfigurationSettings& config) const
{
    return GetChannel(Key(type, number), config);
}

// Null when the row is out of range or holds no cChannel.
cChannel* cChannelManager::RowOf(const cSimpleFilterModel* view, int row) const
{
    const QVariant value = view->index(row, 0).data(mObjectRole);
    return qobject_cast<cChannel*>(value.value<QObject*>());
}

cChannel* cChannelManager::GetPreviousChannel(cChannel* channel) const
{
    if (channel == nullptr)
    {
        return nullptr;
    }
    // The view is made for this call alone, and the unique_ptr deletes it on every way out.
    const std::unique_ptr<cSimpleFilterModel> view(GetVisibleChannelsAsModel(channel->GetChannelStripType()));
    const int row = ListModelHelper<cChannel>(view.get(), mObjectRole).indexOf(channel);
    // Covers the first row and a channel that is not in the view. An IEM then steps back to the
    // wedge, which is in another type's view; any other channel is returned itself, so stepping
    // stops at the end and does not wrap round.
    if (row <= 0)
    {
        cChannel* const wedge = channel->GetChannelStripType() == STEREO_IEM_CHANNEL
                                    ? GetChannel(MONO_WEDGE_CHANNEL, 0)
                                    : nullptr;
        return wedge != nullptr ? wedge : channel;
    }
    return RowOf(view.get(), row - 1);
}

cChannel* cChannelManager::GetNextChannel(cChannel* channel) const
{
    if (channel == nullptr)
    {
        return nullptr;
    }
    const std::unique_ptr<cSimpleFilterModel> view(GetVisibleChannelsAsModel(channel->GetChannelStripType()));
    const int row = ListModelHelper<cChannel>(view.get(), mObjectRole).indexOf(channel);
    // The mirror of the step back: from the last row the wedge goes on to the IEM, and any other
    // channel stays where it is.
    if (row + 1 >= view->rowCount())
    {
        cChannel* const iem = channel->GetChannelStripType() == MONO_WEDGE_CHANNEL
                                  ? GetChannel(STEREO_IEM_CHANNEL, 0)
                                  : nullptr;
        return iem != nullptr ? iem : channel;
    }
    return RowOf(view.get(), row + 1);
}

sChannelStripKey cChannelManager::constructChannelStripKey(eChannelStripType Type, UBYTE Number) const
{
    return Key(Type, Number);
}

QQmlObjectListModel<cChannel>* cChannelManager::GetChannels(eChannelStripType type, bool& deleteLater) const
{
    // A new list without a parent; deleteLater is set to tell the caller that deleting it is the
    // caller's task.
    auto* const list = new QQmlObjectListModel<cChannel>(nullptr);
    deleteLater = true;
    for (cChannel* const channel : mRows)
    {
        if (IsImportedStrip(*channel, type))
        {
            list->append(channel);
        }
    }
    return list;
}

int cChannelManager::GetNumberOfChannels(eChannelStripType type) const
{
    int count = 0;
    for (const cChannel* const channel : mRows)
    {
        // Uses the same test as GetChannels(), so the count equals the length of that list.
        count += IsImportedStrip(*channel, type) ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------- configurations

sMixerConfigurationSettings cChannelManager::GetMixerConfiguration() const
{
    // The copy is made while the lock is held, so a caller never gets half of a configuration that
    // is being replaced.
    QMutexLocker lock(&mConfigurationMutex);
    return mMixerConfiguration;
}

void cChannelManager::NewMixerConfiguration(const sMixerConfigurationSettings& mixerConfig,
                                            const sInputConfigurationSettings& inputConfig, bool)
{
    {
        // The inner block frees the lock before the channels synchronise; it guards the stored
        // copy and nothing else.
        QMutexLocker lock(&mConfigurationMutex);
        mMixerConfiguration = mixerConfig;
    }
    const QVector<cChannel*> mixes = mRows.mid(kNumberOfInputs, kNumberOfMixes);
    // Each mix lets go of its parentage before any pair changes, while the old partners are still
    // in place.
    for (cChannel* const channel : mixes)
    {
        channel->ReleaseAllParentage();
    }
    // The new pairs first, then the sides in bus order: a right leg then finds its left one done.
    PairMixes(mixes, mixerConfig);
    for (cChannel* const channel : mixes)
    {
        channel->SyncState(mixerConfig, inputConfig, false);
    }
    if (mPatchManager == nullptr)
    {
        return;
    }
    // Runs after the last mix has synchronised, so the validation sees the new layout on all of
    // them.
    for (cChannel* const channel : mixes)
    {
        mPatchManager->PerformInitialReceivePointValidation(channel);
    }
}

// Takes both configurations from the stage box; without one the channels are left untouched.
void cChannelManager::NewInputConfiguration()
{
    const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
    if (stageBox == nullptr)
    {
        DEBUG_ERR_TRACE("New input configuration without a stage box; the channels keep theirs");
        return;
    }
    NewInputConfiguration(stageBox->GetMixerConfiguration(), stageBox->GetInputConfiguration());
}

void cChannelManager::NewInputConfiguration(const sMixerConfigurationSettings& mixerConfig,
                                            const sInputConfigurationSettings& inputConfig)
{
    // Inputs keep the partners given at construction, so unlike the mixes they are not paired
    // again.
    const QVector<cChannel*> inputs = mRows.mid(0, kNumberOfInputs);
    for (cChannel* const channel : inputs)
    {
        channel->ReleaseAllParentage();
    }
    for (cChannel* const channel : inputs)
    {
        channel->SyncState(mixerConfig, inputConfig, false);
    }
    // Comes last, because the flags are read from the channels that have just been synchronised.
    StoreInputPairs();
}

// Covers all rows, whoever owns them; the channels themselves stay.
void cChannelManager::DestroyDrivers()
{
    for (cChannel* const channel : mRows)
    {
        channel->DestroyDrivers();
    }
}

