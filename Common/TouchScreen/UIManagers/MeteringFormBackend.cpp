/*
 * Builds the strips once, then keeps three things in step with the mixer: which list a strip
 * stands in, which meter point it is linked to, and which strips the user rows show. Signals from
 * the UI manager holder and its managers arrive at the slots, which unlink with the old state,
 * change it and link again. The tab lists and user rows hold pointers to the same strips, so user
 * rows are filled by looking strips up in the other lists and must be rebuilt after those.
 */
#include "Common/TouchScreen/UIManagers/MeteringFormBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/CustomMeterConfig.h"
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/MeteringSourcesManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/TabModel.h"

#include <QMetaType>

#include <cstdio>
#include <string>

// The texts and the values of the list box are both read from this table, so entry n of one
// belongs to entry n of the other. Reordering the table changes only the order of the offer.
const std::array<cMeteringFormBackend::tDescribedMeterType,
                 cMeteringFormBackend::NUMBER_OF_INPUT_METERING_SOURCE_POINTS>
    cMeteringFormBackend::DESCRIBED_INPUT_METERING_SOURCE_POINTS = {{
        {METER_INPUT_POST_PREAMP, QStringLiteral("Post Preamp")},
        {METER_INPUT_POST_GATE_PEQ, QStringLiteral("Post Gate/PEQ")},
        {METER_INPUT_POST_COMPRESSOR, QStringLiteral("Post Compressor")},
        {METER_INPUT_POST_DELAY, QStringLiteral("Post Delay")},
    }};

// Not in value order: the insert return stands second, and the post-mix-matrix point is not offered.
const std::array<cMeteringFormBackend::tDescribedMeterType,
                 cMeteringFormBackend::NUMBER_OF_MIX_METERING_SOURCE_POINTS>
    cMeteringFormBackend::DESCRIBED_MIX_METERING_SOURCE_POINTS = {{
        {METER_MIX_POST_DIGITAL_ATTENUATION, QStringLiteral("Post Preamp")},
        {METER_MIX_POST_INSERT_RETURN, QStringLiteral("Post Insert Return")},
        {METER_MIX_POST_PEQ, QStringLiteral("Post PEQ")},
        {METER_MIX_POST_GEQ, QStringLiteral("Post NEQ")},
        {METER_MIX_POST_COMPRESSOR, QStringLiteral("Post Compressor")},
        {METER_MIX_POST_FADER, QStringLiteral("Post Fader")},
    }};

namespace
{
// Indexed by eMeteringTab, so the order must follow that enum: kTabNames[3] is "User 1" because
// User_1 is 3.
constexpr const char* kTabNames[] = {"Inputs", "FX", "Mix", "User 1", "User 2", "User 3", "User 4", "RTA"};

template <std::size_t N>
QStringList Texts(const std::array<cMeteringFormBackend::tDescribedMeterType, N>& described)
{
    QStringList texts;
    for (const auto& entry : described)
    {
        texts.append(entry.second);
    }
    return texts;
}

template <std::size_t N>
QList<eMeterType> Types(const std::array<cMeteringFormBackend::tDescribedMeterType, N>& described)
{
    QList<eMeterType> types;
    for (const auto& entry : described)
    {
        types.append(entry.first);
    }
    return types;
}

void RegisterTypes()
{
    // The static's initialiser runs once, however many back ends are built. The names are spelled
    // as in the Q_PROPERTY declarations, because Qt looks types up by that text.
    static const bool registered = [] {
        qRegisterMetaType<MetersModel*>("MetersModel*");
        qRegisterMetaType<cMeterStripBackend*>("cMeterStripBackend*");
        qRegisterMetaType<cTabModel*>("cTabModel*");
        qRegisterMetaType<eMeterType>("eMeterType");
        qRegisterMetaType<cQtListBoxBackend<eMeterType>*>("cQtListBoxBackend<eMeterType>*");
        return true;
    }();
    (void)registered;
}

bool IsFXStrip(eChannelStripType type)
{
    return type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL || type == FX_RETURN_CHANNEL;
}

bool IsMixStrip(eChannelStripType type)
{
    // Two ranges over the enum's order: a type added between the ends of either range counts as a
    // mix strip without any change here.
    return (type >= MONO_GROUP_CHANNEL && type <= STEREO_AUX_CHANNEL) ||
           (type >= MAIN_CHANNEL && type <= STEREO_MATRIX_CHANNEL);
}
} // namespace

// A static library's resources are linked in only when named.
static void InitMeteringPageResources()
{
    // The macro declares a function where it is used, so it must stay in a function outside any
    // namespace; that is why this one is not in the unnamed namespace above.
    Q_INIT_RESOURCE(metering);
}

void cMeteringFormBackend::LoadPageResources()
{
    // Initialising a local static is thread-safe in C++, so callers on several threads load the
    // resources once and later calls do nothing.
    static const bool loaded = [] {
        InitMeteringPageResources();
        return true;
    }();
    (void)loaded;
}

// The order matters. The models must exist before CreateMeters fills them, and mRepeaterName must
// be written before any strip is linked with it. ConnectToHolder fetches the current source
// points, without which ConfigurationChanged would link no input or mix strip. The user rows come
// last, as they look strips up in the finished lists.
cMeteringFormBackend::cMeteringFormBackend(Lazy<cChannelManager>& channelManager, QObject* parent)
    : QObject(parent)
{
    RegisterTypes();
    LoadPageResources();
    mLeftTabModel = new cTabModel(this);
    FillTabs(mLeftTabModel);
    mRightTabModel = new cTabModel(this);
    FillTabs(mRightTabModel);
    mInputSourcePoints = new cQtListBoxBackend<eMeterType>(kInputListName, InputMeteringSourcePointStrings(),
                                                           InputMeteringSourcePoints(), this);
    mMixSourcePoints = new cQtListBoxBackend<eMeterType>(kMixListName, MixMeteringSourcePointStrings(),
                                                         MixMeteringSourcePoints(), this);
    // A longer name is cut to 127 characters and still terminated.
    std::snprintf(mRepeaterName, sizeof(mRepeaterName), "%sMetering Repeater", nDiscoveryPrefixes::StageBox().c_str());
    setObjectName(QStringLiteral("MeteringFormBackend"));
    mInputMeters = new MetersModel(this);
    mFXMeters = new MetersModel(this);
    mMixMeters = new MetersModel(this);
    mMonitorMeters = new MetersModel(this);
    mMixAndFXMeters = new MetersModel(this);
    for (auto& view : mUserRows)
    {
        for (MetersModel*& row : view)
        {
            row = new MetersModel(this);
        }
    }
    // One strip without a channel serves every gap in every user row.
    mSpacer = new cMeterStripBackend(this, nullptr);
    CreateMeters(channelManager);
    ConnectToHolder();
    const std::string sources = nDiscoveryPrefixes::StageBox() + cMeteringSourcesManager::kGlobalSourcesName;
    mInputSourcePoints->Link(sources.c_str(), cMeteringSourcesManager::kInputParameter, 0, 1);
    mMixSourcePoints->Link(sources.c_str(), cMeteringSourcesManager::kMixParameter, 0, 1);
    ConfigurationChanged();
    ConfigureCustomMeters();
}

// Does nothing more if DestroyDrivers was called earlier. The lists are children of this object,
// so they still exist here and go only afterwards, in the QObject destructor.
cMeteringFormBackend::~cMeteringFormBackend()
{
    DestroyDrivers();
}

void cMeteringFormBackend::FillTabs(cTabModel* model)
{
    for (int id = Inputs; id <= RTA; ++id)
    {
        model->appendTab(new cTabInfo(QString::fromLatin1(kTabNames[id]), id, true, true, QVariant()));
    }
}

void cMeteringFormBackend::ConnectToHolder()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Without a holder both meter types stay METER_TYPE_NONE, and LinkMeters then leaves the input
    // and mix strips unlinked.
    if (holder == nullptr)
    {
        return;
    }
    connect(holder, &cUIManagerHolder::inputConfigurationChanged, this, &cMeteringFormBackend::InputConfigChanged);
    connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cMeteringFormBackend::MixerConfigChanged);
    if (cCustomMeteringManagerClient* const custom = holder->GetCustomMeteringManagerClient())
    {
        // Queued, so the rows are rebuilt later from this object's event loop and not in the
        // middle of the emitter's own change.
        connect(custom, &cCustomMeteringManagerClient::CustomMeteringChanged, this,
                &cMeteringFormBackend::CustomMeteringChanged, Qt::QueuedConnection);
    }
    if (cMeteringSourcesManager* const sources = holder->GetMeteringSourcesManager())
    {
        connect(sources, &cMeteringSourcesManager::inputMeterSourcePointChanged, this,
                &cMeteringFormBackend::setInputMeteringSourceType);
        connect(sources, &cMeteringSourcesManager::mixMeterSourcePointChanged, this,
                &cMeteringFormBackend::setMixMeteringSourceType);
        // The signals report only later changes, so the starting points are read here; the
        // constructor links the strips to them through ConfigurationChanged.
        mInputMeterType = sources->GetInputMeterSourcePoint();
        mMixMeterType = sources->GetMixMeterSourcePoint();
    }
}

QStringList cMeteringFormBackend::InputMeteringSourcePointStrings()
{
    return Texts(DESCRIBED_INPUT_METERING_SOURCE_POINTS);
}

QStringList cMeteringFormBackend::MixMeteringSourcePointStrings()
{
    return Texts(DESCRIBED_MIX_METERING_SOURCE_POINTS);
}

QList<eMeterType> cMeteringFormBackend::InputMeteringSourcePoints()
{
    return Types(DESCRIBED_INPUT_METERING_SOURCE_POINTS);
}

QList<eMeterType> cMeteringFormBackend::MixMeteringSourcePoints()
{
    return Types(DESCRIBED_MIX_METERING_SOURCE_POINTS);
}

MetersModel* cMeteringFormBackend::GetUserMeters(int view, int row) const
{
    // Tested while still signed: a negative value cast to size_t would become a huge index.
    if (view < 0 || view >= kNumberOfUserViews || row < 0 || row > 1)
    {
        return nullptr;
    }
    return mUserRows[std::size_t(view)][std::size_t(row)];
}

cMeterStripBackend* cMeteringFormBackend::MakeStrip(cChannel* channel)
{
    return new cMeterStripBackend(this, channel);
}

// Meant to run once, since it appends without clearing: a second call would add a second strip for
// every channel. Hidden channels get strips too, so that one shown later needs only
// ReconfigureMixesAndFX.
void cMeteringFormBackend::CreateMeters(Lazy<cChannelManager>& channelManager)
{
    const cChannelManager* const channels = channelManager.Resolve();
    if (channels == nullptr)
    {
        DEBUG_ERR_TRACE("No channel manager: the metering page shows no strips");
        return;
    }
    for (cChannel* channel : channels->GetAllInputChannels())
    {
        mInputMeters->append(MakeStrip(channel));
    }
    for (cChannel* channel : channels->GetAllMixOutputChannels())
    {
        mMixAndFXMeters->append(MakeStrip(channel));
    }
    for (cChannel* channel : channels->GetAllFXReturnChannels())
    {
        mMixAndFXMeters->append(MakeStrip(channel));
    }
    for (cChannel* channel : channels->GetMonitorChannels())
    {
        mMonitorMeters->append(MakeStrip(channel));
    }
    ReconfigureMixesAndFX();
}

// Sorts the visible strips of mMixAndFXMeters into the FX and mix lists, keeping their order.
// Links are not touched, so a caller must unlink both lists first: a strip that drops out here can
// no longer be reached through them, and would keep its links while hidden.
void cMeteringFormBackend::ReconfigureMixesAndFX()
{
    mFXMeters->clear();
    mMixMeters->clear();
    for (int row = 0; row < mMixAndFXMeters->count(); ++row)
    {
        cMeterStripBackend* const strip = mMixAndFXMeters->at(row);
        const cChannel* const channel = strip->GetChannel();
        if (channel == nullptr || !channel->IsVisible())
        {
            continue;
        }
        // Asked before isMixOutput, so a send that also counts as a mix output appears on the FX
        // tab only.
        if (channel->IsFXSend() || channel->isFXReturn())
        {
            mFXMeters->append(strip);
        }
        else if (channel->isMixOutput())
        {
            mMixMeters->append(strip);
        }
    }
}

void cMeteringFormBackend::LinkMeters(MetersModel* list, std::optional<eMeterType> meterType, bool remove)
{
    // An empty optional passes this test and reaches the strips, whereas METER_TYPE_NONE stops the
    // whole list. To remove links, callers pass the type that the links were made with.
    if (list == nullptr || (meterType.has_value() && *meterType == METER_TYPE_NONE))
    {
        return;
    }
    for (int row = 0; row < list->count(); ++row)
    {
        list->at(row)->LinkMeters(meterType, mRepeaterName, remove);
    }
}

void cMeteringFormBackend::LinkToIntermediates(MetersModel* list)
{
    if (list == nullptr)
    {
        return;
    }
    for (int row = 0; row < list->count(); ++row)
    {
        list->at(row)->LinkToIntermediates();
    }
}

// Full relink, also used for the first link at construction. The inputs keep their list, so they
// are unlinked and linked in place; FX and mix strips are unlinked before the regrouping and
// linked after it. The monitor strips follow no global source point and so pass no type.
void cMeteringFormBackend::ConfigurationChanged()
{
    LinkMeters(mInputMeters, mInputMeterType, true);
    LinkMeters(mInputMeters, mInputMeterType, false);
    LinkToIntermediates(mInputMeters);
    LinkMeters(mFXMeters, std::nullopt, true);
    LinkMeters(mMixMeters, mMixMeterType, true);
    ReconfigureMixesAndFX();
    LinkMeters(mFXMeters, std::nullopt, false);
    LinkMeters(mMixMeters, mMixMeterType, false);
    LinkToIntermediates(mMixMeters);
    LinkMeters(mMonitorMeters, std::nullopt, true);
    LinkMeters(mMonitorMeters, std::nullopt, false);
}

// Only the input strips are relinked: their list never changes after CreateMeters, so there is
// nothing to regroup.
void cMeteringFormBackend::InputConfigChanged()
{
    if (mTearingDown)
    {
        return;
    }
    // A changed stereo pairing changes which strips have right-hand meters.
    LinkMeters(mInputMeters, mInputMeterType, true);
    LinkMeters(mInputMeters, mInputMeterType, false);
    LinkToIntermediates(mInputMeters);
}

void cMeteringFormBackend::MixerConfigChanged()
{
    if (mTearingDown)
    {
        return;
    }
    // Both lists are unlinked while they still hold the old grouping, which includes strips about
    // to be hidden.
    LinkMeters(mMixMeters, mMixMeterType, true);
    LinkMeters(mFXMeters, std::nullopt, true);
    ReconfigureMixesAndFX();
    LinkMeters(mMixMeters, mMixMeterType, false);
    LinkMeters(mFXMeters, std::nullopt, false);
    LinkToIntermediates(mMixMeters);
    // The user rows take FX and mix strips from the lists just rebuilt, so they follow them. They
    // are cleared first because configuring only appends.
    UnconfigureCustomMeters(kAllViews);
    ConfigureCustomMeters();
}

// The reference is to the member that holds the type, and it must change between the two calls:
// going from Post Preamp to Post Delay removes the Post Preamp links, stores the new type, then
// makes the Post Delay links. A change to METER_TYPE_NONE only removes, and one from it only adds.
void cMeteringFormBackend::ChangeSourceType(MetersModel* list, eMeterType& current, eMeterType next)
{
    if (mTearingDown || next == current)
    {
        return;
    }
    LinkMeters(list, current, true);
    current = next;
    LinkMeters(list, current, false);
}

void cMeteringFormBackend::setInputMeteringSourceType(eMeterType NewMeterType)
{
    ChangeSourceType(mInputMeters, mInputMeterType, NewMeterType);
}

void cMeteringFormBackend::setMixMeteringSourceType(eMeterType NewMeterType)
{
    ChangeSourceType(mMixMeters, mMixMeterType, NewMeterType);
}

// Clears the view before filling it, so a null configuration leaves it empty.
void cMeteringFormBackend::CustomMeteringChanged(cCustomMeterConfig* Config, UBYTE CustomViewIndex)
{
    UnconfigureCustomMeters(CustomViewIndex);
    ConfigureCustomMeters(Config, CustomViewIndex);
}

void cMeteringFormBackend::ConfigureCustomMeters()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cCustomMeteringManagerClient* const custom =
        holder != nullptr ? holder->GetCustomMeteringManagerClient() : nullptr;
    if (custom == nullptr)
    {
        return;
    }
    const QQmlObjectListModel<cCustomMeterConfig>* const views = custom->GetViews();
    // Bounded by both counts: with two configured views only user rows 0 and 1 are filled.
    for (UBYTE view = 0; view < kNumberOfUserViews && view < views->count(); ++view)
    {
        ConfigureCustomMeters(views->at(view), view);
    }
}

cMeterStripBackend* cMeteringFormBackend::FindByKey(const MetersModel* list, sChannelStripKey key)
{
    for (int row = 0; row < list->count(); ++row)
    {
        cMeterStripBackend* const strip = list->at(row);
        // A strip without a channel is skipped, so a spacer can never be the match.
        if (strip->GetChannel() != nullptr && IsSameStripKey(strip->GetChannel()->GetKey(), key))
        {
            return strip;
        }
    }
    return nullptr;
}

// The key's type picks the list to search: an input channel is sought in mInputMeters, a stereo
// matrix in mMixMeters. Null tells the caller to leave the entry out.
cMeterStripBackend* cMeteringFormBackend::StripForEntry(cChannel* channel) const
{
    // An entry's channel that the mixer configuration has hidden since has no strip type any more: it
    // is dropped silently, where a spacer names no channel at all.
    if (channel != nullptr && !channel->IsValid())
    {
        // Without this exit, a hidden channel whose key reads as type 0, number 0 would be shown
        // as a spacer.
        return nullptr;
    }
    const sChannelStripKey key = channel != nullptr ? channel->GetKey() : sChannelStripKey();
    const eChannelStripType type = key.mChannelStripType;
    const int number = key.mChannelStripTypeNumber;
    if (type == NO_CHANNEL && number == 0)
    {
        return mSpacer;
    }
    if (IsFXStrip(type))
    {
        return FindByKey(mFXMeters, key);
    }
    if (type == INPUT_CHANNEL)
    {
        cMeterStripBackend* const strip = FindByKey(mInputMeters, key);
        if (strip == nullptr)
        {
            // Traced, unlike a missing FX or mix strip, because the input list is not filtered by
            // visibility: a miss means that no strip was made for the key. The same holds for the
            // monitor list below.
            DEBUG_ERR_TRACE("Could not find input strip %d %d", int(type), number);
        }
        return strip;
    }
    // Dropped silently when the mixer configuration has hidden it.
    if (IsMixStrip(type))
    {
        return FindByKey(mMixMeters, key);
    }
    if (type == MONO_WEDGE_CHANNEL || type == STEREO_IEM_CHANNEL)
    {
        cMeterStripBackend* const strip = FindByKey(mMonitorMeters, key);
        if (strip == nullptr)
        {
            DEBUG_ERR_TRACE("Could not find Monitor strip %d %d", int(type), number);
        }
        return strip;
    }
    DEBUG_ERR_TRACE("Unknown strip type %d %d", int(type), number);
    return nullptr;
}

// Appends to the view's two rows, so the caller clears them first.
void cMeteringFormBackend::ConfigureCustomMeters(cCustomMeterConfig* config, UBYTE viewIndex)
{
    if (viewIndex >= kNumberOfUserViews)
    {
        DEBUG_ERR_TRACE("Invalid CustomViewIndex");
        return;
    }
    if (config == nullptr)
    {
        return;
    }
    for (int row = 0; row < cCustomMeterConfig::kNumberOfRows; ++row)
    {
        MetersModel* const target = mUserRows[viewIndex][std::size_t(row)];
        const QQmlObjectListModel<cMeterStrip>* const entries = config->GetRow(row);
        // A null row is skipped by the loop condition and its target gets nothing.
        for (int entry = 0; entries != nullptr && entry < entries->count(); ++entry)
        {
            // An entry without a strip leaves no gap: of three entries whose second is hidden, the
            // row shows two strips side by side. A spacer does take a place.
            if (cMeterStripBackend* const strip = StripForEntry(entries->at(entry)->GetChannel()))
            {
                target->append(strip);
            }
        }
    }
}

void cMeteringFormBackend::UnconfigureCustomMeters(UBYTE viewIndex)
{
    // Must be tested before the single view, whose range check would refuse 255.
    if (viewIndex == kAllViews)
    {
        for (UBYTE view = 0; view < kNumberOfUserViews; ++view)
        {
            UnconfigureCustomMeterForViewIndex(view);
        }
        return;
    }
    UnconfigureCustomMeterForViewIndex(viewIndex);
}

void cMeteringFormBackend::UnconfigureCustomMeterForViewIndex(UBYTE viewIndex)
{
    if (viewIndex >= kNumberOfUserViews)
    {
        DEBUG_ERR_TRACE("Invalid CustomViewIndex");
        return;
    }
    // Only the rows are emptied. The strips' links stay, because the same strips may be on show in
    // the other tabs.
    for (MetersModel* row : mUserRows[viewIndex])
    {
        row->clear();
    }
}

void cMeteringFormBackend::DestroyDrivers()
{
    if (mTearingDown)
    {
        return;
    }
    // Set before any driver goes, so that a configuration or source point signal arriving later
    // does not link strips again.
    mTearingDown = true;
    // These three lists hold each channel's strip once, hidden ones included. The FX and mix lists
    // repeat strips of mMixAndFXMeters and are left out.
    for (MetersModel* list : {mInputMeters, mMixAndFXMeters, mMonitorMeters})
    {
        for (int row = 0; list != nullptr && row < list->count(); ++row)
        {
            list->at(row)->DestroyDrivers();
        }
    }
    mInputSourcePoints->DestroyDriver();
    mMixSourcePoints->DestroyDriver();
}
