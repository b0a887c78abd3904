/*
 * Joins what the mixer is configured with to the mix the user picks. A configuration signal from
 * the holder runs UpdateUI, which stores the counts by type and rebuilds the channel lists, then
 * SetTargetChannelStripKey, which looks the target up afresh and selects its type in the list box.
 * A change of row there runs MixSourceTypeChanged, which copies the stored count of that type into
 * the general one, so the counts have to be stored before the row is set. apply turns a position
 * in the current type's list into a key and signals the channel.
 */
#include "QtGUIComponents/qml/SelMixToPAFLBackend.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include <QStringList>

namespace
{
// The largest count either number may take.
constexpr int kCountLimit = 256;

// Looked up afresh on each call and not cached; null when there is no holder, so callers test the
// result.
cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}

// Shared by the int setters. An equal value returns without a signal, which keeps a QML binding
// that writes back what it was told from going round again. The field is written before the
// signal, so a handler that calls the getter already reads the new value.
void StoreIfChanged(int& field, int value, cSelMixToPAFLBackend* backend, void (cSelMixToPAFLBackend::*signal)(int))
{
    if (field == value)
    {
        return;
    }
    field = value;
    emit(backend->*signal)(value);
}
} // namespace

// This order fixes the rows of the list box. It also matches the enumerators, so row 2 is MONO_AUX
// = 2. The list is built on the first call and lives as long as the program, so the reference
// stays good.
const QList<cSelMixToPAFLBackend::eMixSourceType>& cSelMixToPAFLBackend::MixSourceTypes()
{
    static const QList<eMixSourceType> types = {MONO_GROUP, STEREO_GROUP, MONO_AUX,     STEREO_AUX,
                                                MONO_MAIN,  MONO_MATRIX,  STEREO_MATRIX};
    return types;
}

cSelMixToPAFLBackend::cSelMixToPAFLBackend(const char* name, const cControlData& control, QObject* parent)
    : QObject(parent), cControlData(control)
{
    Q_UNUSED(name);
    QStringList texts;
    for (const eMixSourceType type : MixSourceTypes())
    {
        // Texts are appended in MixSourceTypes order because the list box gets texts and values as
        // two parallel lists: text k has to describe value k.
        texts.append(DescribeMixSourceType(type));
    }
    // Not linked: the choice stays in the pop-up until it is applied.
    mMixTypes = new cQtListBoxBackend<eMixSourceType>(nullptr, texts, MixSourceTypes(), this);
    mMixTypes->setCurrentIndex(0);
    // Fills the counts and lists once directly, since the holder's signals report later changes
    // and not the present state.
    UpdateUI();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // Without a holder no refresh is connected, and the backend keeps what UpdateUI gave it.
        // Qt drops these connections when either end is destroyed.
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cSelMixToPAFLBackend::InputConfigurationChanged);
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cSelMixToPAFLBackend::MixerConfigurationChanged);
    }
    connect(mMixTypes, &cQtListBoxBackendBase::currentIndexChanged, this, &cSelMixToPAFLBackend::MixSourceTypeChanged);
}

// The list box is a QObject child and is deleted in the base destructor, after this body, so the
// pointer is still good here.
cSelMixToPAFLBackend::~cSelMixToPAFLBackend()
{
    DestroyDrivers();
}

// ---------------------------------------------------------------- the type mapping

QString cSelMixToPAFLBackend::DescribeMixSourceType(eMixSourceType type)
{
    const std::optional<eChannelStripType> strip = GetChannelTypeForMixSourceType(type);
    return cProjectUIUtility::GetChannelTypeFullName(strip ? *strip : NO_CHANNEL, true);
}

std::optional<eChannelStripType> cSelMixToPAFLBackend::GetChannelTypeForMixSourceType(eMixSourceType type)
{
    switch (type)
    {
    case MONO_GROUP: return MONO_GROUP_CHANNEL;
    case STEREO_GROUP: return STEREO_GROUP_CHANNEL;
    case MONO_AUX: return MONO_AUX_CHANNEL;
    case STEREO_AUX: return STEREO_AUX_CHANNEL;
    case MONO_MAIN: return MAIN_CHANNEL;
    case MONO_MATRIX: return MONO_MATRIX_CHANNEL;
    case STEREO_MATRIX: return STEREO_MATRIX_CHANNEL;
    }
    return std::nullopt;
}

eChannelStripType cSelMixToPAFLBackend::GetChannelStripTypeForMixSourceType(eMixSourceType type)
{
    return GetChannelTypeForMixSourceType(type).value_or(MAIN_CHANNEL);
}

// The reverse of GetChannelTypeForMixSourceType for the seven types. MONO_GROUP_CHANNEL has no
// case of its own and comes out right through the default.
cSelMixToPAFLBackend::eMixSourceType cSelMixToPAFLBackend::GetMixSourceTypeForChannelType(eChannelStripType type)
{
    switch (type)
    {
    case STEREO_GROUP_CHANNEL: return STEREO_GROUP;
    case MONO_AUX_CHANNEL: return MONO_AUX;
    case STEREO_AUX_CHANNEL: return STEREO_AUX;
    case MAIN_CHANNEL: return MONO_MAIN;
    case MONO_MATRIX_CHANNEL: return MONO_MATRIX;
    case STEREO_MATRIX_CHANNEL: return STEREO_MATRIX;
    default: return MONO_GROUP;
    }
}

cSelMixToPAFLBackend::eMixSourceType cSelMixToPAFLBackend::GetCurrentMixSourceType() const
{
    return mMixTypes->GetTypedValue();
}

QQmlObjectListModel<cChannel>* cSelMixToPAFLBackend::getChannelsForType(eMixSourceType SourceType) const
{
    // find is used rather than operator[], which would insert a null entry and could not be called
    // in a const method. Null here means UpdateUI has not yet got as far as building lists.
    const auto found = mChannelLists.find(int(SourceType));
    return found != mChannelLists.end() ? found->second : nullptr;
}

void cSelMixToPAFLBackend::DestroyDrivers()
{
    if (mMixTypes != nullptr)
    {
        mMixTypes->DestroyDriver();
    }
}

// ---------------------------------------------------------------- the counts

void cSelMixToPAFLBackend::setMaximumMixesCount(int Count)
{
    // The limit itself is refused: 255 is stored, 256 is ignored without a signal and the old
    // count stays.
    if (Count < kCountLimit)
    {
        StoreIfChanged(mMaximumMixesCount, Count, this, &cSelMixToPAFLBackend::maximumMixesCountChanged);
    }
}

void cSelMixToPAFLBackend::setConfiguredMixesCount(int Count)
{
    if (Count < kCountLimit)
    {
        StoreIfChanged(mConfiguredMixesCount, Count, this, &cSelMixToPAFLBackend::configuredMixesCountChanged);
    }
}

// Has no upper limit, unlike the two setters above.
void cSelMixToPAFLBackend::setSelectedMixNumber(int Number)
{
    StoreIfChanged(mSelectedMixNumber, Number, this, &cSelMixToPAFLBackend::selectedMixNumberChanged);
}

// Same store-then-signal order as StoreIfChanged, written out because that helper handles int
// fields.
void cSelMixToPAFLBackend::setSelectedMixText(const QString& Text)
{
    if (Text == mSelectedMixText)
    {
        return;
    }
    mSelectedMixText = Text;
    emit selectedMixTextChanged(Text);
}

void cSelMixToPAFLBackend::setConfiguredMonoGroupsCount(int Count)
{
    StoreIfChanged(mConfiguredMonoGroupsCount, Count, this, &cSelMixToPAFLBackend::configuredMonoGroupsCountChanged);
}

void cSelMixToPAFLBackend::setConfiguredStereoGroupsCount(int Count)
{
    StoreIfChanged(mConfiguredStereoGroupsCount, Count, this,
                   &cSelMixToPAFLBackend::configuredStereoGroupsCountChanged);
}

void cSelMixToPAFLBackend::setConfiguredMonoAuxesCount(int Count)
{
    StoreIfChanged(mConfiguredMonoAuxesCount, Count, this, &cSelMixToPAFLBackend::configuredMonoAuxesCountChanged);
}

void cSelMixToPAFLBackend::setConfiguredStereoAuxesCount(int Count)
{
    StoreIfChanged(mConfiguredStereoAuxesCount, Count, this, &cSelMixToPAFLBackend::configuredStereoAuxesCountChanged);
}

void cSelMixToPAFLBackend::setConfiguredMonoMatrixesCount(int Count)
{
    StoreIfChanged(mConfiguredMonoMatrixesCount, Count, this,
                   &cSelMixToPAFLBackend::configuredMonoMatrixesCountChanged);
}

void cSelMixToPAFLBackend::setConfiguredStereoMatrixesCount(int Count)
{
    StoreIfChanged(mConfiguredStereoMatrixesCount, Count, this,
                   &cSelMixToPAFLBackend::configuredStereoMatrixesCountChanged);
}

void cSelMixToPAFLBackend::setConfiguredMainsCount(int Count)
{
    StoreIfChanged(mConfiguredMainsCount, Count, this, &cSelMixToPAFLBackend::configuredMainsCountChanged);
}

// ---------------------------------------------------------------- the lists

void cSelMixToPAFLBackend::UpdateUI()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    // The cast gives null when the discovery object is of another kind, which is treated like
    // having none.
    auto* const engine = discovery != nullptr
                             ? dynamic_cast<cStageBoxDiscoveryObjectBase*>(discovery->GetStageBoxDiscoveryObject())
                             : nullptr;
    // With no engine the counts and lists stay as they were. During construction that means counts
    // of 0 and no lists at all.
    if (engine == nullptr)
    {
        return;
    }
    // One copy of the configuration serves all the setters, so the counts come from the same
    // reading.
    const sMixerConfigurationSettings configuration = engine->GetMixerConfiguration();
    setConfiguredMonoGroupsCount(configuration.mNumberOfMonoGroups);
    setConfiguredStereoGroupsCount(configuration.mNumberOfStereoGroups);
    setConfiguredMonoAuxesCount(configuration.mNumberOfMonoAuxes);
    setConfiguredStereoAuxesCount(configuration.mNumberOfStereoAuxes);
    setConfiguredMonoMatrixesCount(configuration.mNumberOfMonoMatrices);
    setConfiguredStereoMatrixesCount(configuration.mNumberOfStereoMatrices);
    cChannelManager* const channels = Channels();
    for (const eMixSourceType type : MixSourceTypes())
    {
        auto* const list = new QQmlObjectListModel<cChannel>(this, QByteArray(), QByteArray());
        // A reference into the map: the first pass for a type inserts a null entry, later ones
        // find the list to be replaced, and the assignment below updates the map itself.
        QQmlObjectListModel<cChannel>*& slot = mChannelLists[int(type)];
        if (slot != nullptr)
        {
            // QML may still read the old list until it hears of the new one.
            slot->deleteLater();
        }
        slot = list;
        // Without a channel manager the type still gets its new, empty list, so stale channels do
        // not linger and getChannelsForType returns a list rather than null.
        if (channels == nullptr)
        {
            continue;
        }
        // Position k is mix k of the type: one entry a pair.
        for (cChannel* const channel : channels->GetChannels(GetChannelStripTypeForMixSourceType(type)))
        {
            // A right-hand channel is left out, so a stereo pair takes one position and not two.
            if (channel != nullptr && channel->LeftHandSide())
            {
                list->append(channel);
            }
        }
    }
}

void cSelMixToPAFLBackend::MixSourceTypeChanged()
{
    const int row = mMixTypes->GetCurrentIndex();
    // With no valid row the typed value is not asked for, and mono groups stand in.
    const eMixSourceType type = row < 0 || row >= mMixTypes->GetCount() ? MONO_GROUP : GetCurrentMixSourceType();
    int maximum = 0;
    int configured = 0;
    // Pairs a fixed maximum with the stored count of the type. With 8 mono auxes configured,
    // choosing MONO_AUX gives 42 and 8. The stereo maxima are half the mono ones, 21 against 42,
    // and all of them lie under kCountLimit, so the setter accepts them.
    switch (type)
    {
    case MONO_GROUP:
        maximum = 42;
        configured = mConfiguredMonoGroupsCount;
        break;
    case STEREO_GROUP:
        maximum = 21;
        configured = mConfiguredStereoGroupsCount;
        break;
    case MONO_AUX:
        maximum = 42;
        configured = mConfiguredMonoAuxesCount;
        break;
    case STEREO_AUX:
        maximum = 21;
        configured = mConfiguredStereoAuxesCount;
        break;
    case MONO_MAIN:
        maximum = 6;
        configured = mConfiguredMainsCount;
        break;
    case MONO_MATRIX:
        maximum = 42;
        configured = mConfiguredMonoMatrixesCount;
        break;
    case STEREO_MATRIX:
        maximum = 21;
        configured = mConfiguredStereoMatrixesCount;
        break;
    default:
        // Returning here leaves both counts at the values of the previous type.
        DEBUG_ERR_TRACE("%s : Unhandled MixSourceType!", "MixSourceTypeChanged");
        return;
    }
    // The maximum is signalled first, so a handler of that signal still reads the previous
    // configured count.
    setMaximumMixesCount(maximum);
    setConfiguredMixesCount(configured);
}

// ---------------------------------------------------------------- the choice and the target

void cSelMixToPAFLBackend::apply(int selectedChannelIndex)
{
    // The type comes from the list box at this moment, so the index has to be a position in the
    // list of the type now selected.
    const eMixSourceType type = GetCurrentMixSourceType();
    const eChannelStripType fallback = GetChannelStripTypeForMixSourceType(type);
    QQmlObjectListModel<cChannel>* const list = getChannelsForType(type);
    cChannel* const channel = list != nullptr ? list->at(selectedChannelIndex) : nullptr;
    if (channel != nullptr)
    {
        // The key is set in both branches before the signal, so a handler can read it with
        // GetChosenKey.
        mChosenKey = channel->GetKey();
    }
    else
    {
        // With no channel to ask, the key is made from the type and the position: index 3 under
        // STEREO_AUX gives STEREO_AUX_CHANNEL, number 3. The signal then carries null, and the
        // choice is found in GetChosenKey alone.
        mChosenKey = sChannelStripKey();
        mChosenKey.mChannelStripType = fallback;
        mChosenKey.mChannelStripTypeNumber = UBYTE(selectedChannelIndex);
    }
    emit channelChanged(channel);
}

// Key is taken by value, so the configuration slots can pass mTargetKey itself. The source channel
// has to be stored before SelectTargetMixType, which reads it.
void cSelMixToPAFLBackend::SetTargetChannelStripKey(sChannelStripKey Key)
{
    mTargetKey = Key;
    cChannelManager* const channels = Channels();
    cChannel* source = channels != nullptr ? channels->GetChannel(Key) : nullptr;
    // The right-hand input of a pair is shown as its left-hand partner. The target key and the
    // selected number keep the key as given; just the source channel moves.
    if (source != nullptr && Key.mChannelStripType == INPUT_CHANNEL && !source->LeftHandSide() &&
        source->GetPairedChannel() != nullptr)
    {
        source = source->GetPairedChannel();
    }
    mSourceChannel = source;
    setSelectedMixNumber(Key.mChannelStripTypeNumber);
    emit sourceChannelChanged(source);
    SelectTargetMixType();
    NotifySourceText();
}

// The source channel is held by a QPointer, which turns null if the channel is destroyed; the type
// in the target key then decides. A MONO_AUX_CHANNEL target sends value 2 to the list box, an
// INPUT_CHANNEL one falls to MONO_GROUP, value 0.
void cSelMixToPAFLBackend::SelectTargetMixType()
{
    const cChannel* const source = mSourceChannel.data();
    const eChannelStripType type = source != nullptr ? source->GetChannelStripType() : mTargetKey.mChannelStripType;
    mMixTypes->setValue(UBYTE(GetMixSourceTypeForChannelType(type)));
}

// Puts the list box back on the target's type after the user has browsed others. The chosen key
// from an earlier apply is left alone.
void cSelMixToPAFLBackend::reset()
{
    SelectTargetMixType();
}

void cSelMixToPAFLBackend::InputConfigurationChanged()
{
    UpdateUI();
    // UpdateUI has just replaced the lists, and the channel behind the key may have changed, so
    // the same key is resolved again.
    SetTargetChannelStripKey(mTargetKey);
}

void cSelMixToPAFLBackend::MixerConfigurationChanged()
{
    UpdateUI();
    SetTargetChannelStripKey(mTargetKey);
}

void cSelMixToPAFLBackend::NotifySourceText()
{
    // A connection to this slot is good for one text: the one that called drops all it made here.
    if (QObject* const caller = sender())
    {
        QObject::disconnect(caller, nullptr, this, SLOT(NotifySourceText()));
    }
    emit SelectedSourceText(QString());
}
