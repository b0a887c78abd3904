/*
 * Drives the ganging page by keeping an edited state of the current gang beside the gang stored in
 * its driver, and comparing the two. Each gang has its own marks over the input list and over the
 * mix list, and the strip proxies page through those of the current gang. Page actions change
 * marks or attributes, which are then counted and compared to decide the dirty and Apply states.
 * Apply sends the marked channels to the driver, while a change signal from a driver overwrites
 * that gang's marks. Where marks are reloaded, this comes before LoadGang, which counts them.
 */
#include "TouchScreen/Forms/Ganging/GangingFormBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/GangDriverQObject.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

// Outside any namespace: the resource's initialiser is a global function.
static void InitialiseGangingPageResources()
{
    Q_INIT_RESOURCE(ganging);
}

namespace
{
// Null without a holder; the set-up methods then give the wrappers a null source, so the page
// starts with empty lists.
cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}

bool IsInputOrGroupType(int type)
{
    return type == INPUT_CHANNEL || type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL;
}
} // namespace

cGangingFormBackend::cGangingFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    // The resource is registered once per process, however many forms are created.
    static std::once_flag once;
    std::call_once(once, InitialiseGangingPageResources);
    setObjectName(ApplyObjectNamePrefix(QStringLiteral("GangingForm")));
    // Init comes before the holder's signals are connected, because their handlers use the
    // wrappers, tabs and settings that it creates.
    Init();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cGangingFormBackend::MixerConfigurationChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cGangingFormBackend::InputConfigurationChanged);
    }
}

cGangingFormBackend::~cGangingFormBackend()
{
    // The drivers have no QObject parent, so they must be deleted here, and the lock has to span
    // the whole loop.
    cSyscallMessagesPollLocker pollLock;
    for (cGangDriverQObject*& driver : mDrivers)
    {
        delete driver;
        driver = nullptr;
    }
}

// Creation order matters here: the wrappers must exist before the strips are set up on them, and
// the drivers, settings and permissions before UpdateApplyEnabled, which reads all of them.
void cGangingFormBackend::Init()
{
    mInputStrips = new QQmlObjectListModel<cGangChannelProxy>(this);
    mInputMemberSelectionTabs = new cTabModel(this);
    for (UBYTE gang = 0; gang < kNumberOfGangs; ++gang)
    {
        mInputMembers[gang] = new cDecorateProxyModelWrapper(this);
        mMissingMembers[gang] = false;
    }
    SetupInputChannelStrips();

    mMixStrips = new QQmlObjectListModel<cGangChannelProxy>(this);
    mMixMemberSelectionTabs = new cTabModel(this);
    mCurrentGangSettings = new cChannelGangQObjectWrapper(this);
    for (UBYTE gang = 0; gang < kNumberOfGangs; ++gang)
    {
        mMixMembers[gang] = new cDecorateProxyModelWrapper(this);
    }
    SetupMixChannelStrips();

    mTabs = new cTabModel(this);
    {
        // The caller holds the message-poll lock already; the locker nests.
        cSyscallMessagesPollLocker pollLock;
        for (UBYTE gang = 0; gang < kNumberOfGangs; ++gang)
        {
            char name[sScreenObjectName::kCapacity];
            snprintf(name, sizeof(name), kDriverName, int(gang));
            // No QObject parent: the drivers are net objects, deleted under the message-poll lock.
            cGangDriverQObject* const driver =
                new cGangDriverQObject(gang, ApplyPrefix(GetPosition(), name).Text(), nullptr);
            mDrivers[gang] = driver;
            // Told on the GUI thread outside the delivery, so heard here at once.
            connect(driver, &cGangDriverQObject::ReceivedNewGangSettings, this,
                    &cGangingFormBackend::ExternalStateChange);
            mTabs->appendTab(new cHighlightTabInfo(QString::number(gang + 1), gang, true, true, QVariant()));
        }
    }

    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    if (profiles != nullptr)
    {
        connect(profiles, &cUserPermissionSource::PermissionChanged, this, &cGangingFormBackend::PermissionChanged);
        // The signal reports later changes only, so the present permissions are read once here.
        mInputPermission = profiles->GetCurrentUserPermission(nPermissions::INPUT_GANGING);
        mMixPermission = profiles->GetCurrentUserPermission(nPermissions::MIX_GANGING);
    }
    else
    {
        // Without a user system every user may gang (the permission source's own rule).
        mInputPermission = cUserPermissionSource::CurrentUserHasPermission(nPermissions::INPUT_GANGING);
        mMixPermission = cUserPermissionSource::CurrentUserHasPermission(nPermissions::MIX_GANGING);
    }

    // The attribute signals share one signature, so a single member pointer type can hold them
    // all. Each one leads to a fresh comparison with the driver, so switching an attribute on and
    // off again leaves the form unchanged.
    typedef void (cChannelGangQObjectWrapper::*tSignal)();
    for (const tSignal signal :
         {&cChannelGangQObjectWrapper::gangedGainTrimChanged, &cChannelGangQObjectWrapper::gangedPolarityChanged,
          &cChannelGangQObjectWrapper::gangedFilterChanged, &cChannelGangQObjectWrapper::gangedGateChanged,
          &cChannelGangQObjectWrapper::gangedPEQChanged, &cChannelGangQObjectWrapper::gangedCompressorChanged,
          &cChannelGangQObjectWrapper::gangedGEQChanged, &cChannelGangQObjectWrapper::gangedDeessLimiterChanged,
          &cChannelGangQObjectWrapper::gangedDelayChanged, &cChannelGangQObjectWrapper::gangedMainGainChanged,
          &cChannelGangQObjectWrapper::gangedMainMuteChanged, &cChannelGangQObjectWrapper::gangedPansChanged,
          &cChannelGangQObjectWrapper::gangedRoutingChanged})
    {
        connect(mCurrentGangSettings, signal, this, &cGangingFormBackend::SetFormIsDirty);
    }
    UpdateApplyEnabled();
}

// Puts every gang's input wrapper on the same channel list, then builds two pages that look at the
// current gang's wrapper. The tab names come last because they are made from the rows now in that
// wrapper.
void cGangingFormBackend::SetupInputChannelStrips()
{
    mInputStrips->clear();
    cChannelManager* const channels = Channels();
    for (cDecorateProxyModelWrapper* const members : mInputMembers)
    {
        members->GetModel()->setSourceModel(channels != nullptr ? channels->visibleInputChannels() : nullptr);
    }
    for (int page = 0; page < 2; ++page)
    {
        auto* const proxy = new cGangChannelProxy(page * kPageSize, (page + 1) * kPageSize, mInputStrips);
        proxy->UpdateSourceModel(mInputMembers[mCurrentGang]->GetModel());
        mInputStrips->append(proxy);
    }
    SetInputChannelTabs();
}

void cGangingFormBackend::SetupMixChannelStrips()
{
    mMixStrips->clear();
    cChannelManager* const channels = Channels();
    for (cDecorateProxyModelWrapper* const members : mMixMembers)
    {
        members->GetModel()->setSourceModel(channels != nullptr ? channels->visibleMixOutputChannelsWithoutFXSends()
                                                                : nullptr);
    }
    for (int page = 0; page < 2; ++page)
    {
        auto* const proxy = new cGangChannelProxy(page * kPageSize, (page + 1) * kPageSize, mMixStrips);
        proxy->UpdateSourceModel(mMixMembers[mCurrentGang]->GetModel());
        mMixStrips->append(proxy);
    }
    SetMixChannelTabs();
}

// Names each page after the channel numbers of its first and last rows, not after row positions.
// If hidden inputs leave a page that starts with index 0 and ends with index 6, its tab reads
// "1-7". A row without a channel falls back to its position.
void cGangingFormBackend::SetInputChannelTabs()
{
    QStringList names;
    const cDecorateProxyModelWrapper* const members = mInputMembers[mCurrentGang];
    for (int page = 0; page < 2; ++page)
    {
        const int first = page * kPageSize;
        const int last = std::min(members->RowCount(), first + kPageSize) - 1;
        // A page that starts beyond the end of the list gets no tab, so an empty list gives no
        // names at all.
        if (last < first)
        {
            break;
        }
        const cChannel* const a = members->ChannelAt(first);
        const cChannel* const b = members->ChannelAt(last);
        names.append(QStringLiteral("%1-%2")
                         .arg(a != nullptr ? a->GetIndex() + 1 : first + 1)
                         .arg(b != nullptr ? b->GetIndex() + 1 : last + 1));
    }
    mInputMemberSelectionTabs->setTabNames(names);
}

// Unlike the input tabs, these names count positions in the list: the mix list holds several strip
// types, and an index alone would not tell their channels apart.
void cGangingFormBackend::SetMixChannelTabs()
{
    QStringList names;
    const int rows = mMixMembers[mCurrentGang]->RowCount();
    for (int page = 0; page < 2; ++page)
    {
        const int count = std::min(rows - page * kPageSize, kPageSize);
        if (count <= 0)
        {
            break;
        }
        names.append(QStringLiteral("%1-%2").arg(page * kPageSize + 1).arg(page * kPageSize + count));
    }
    mMixMemberSelectionTabs->setTabNames(names);
}

// Gives null for an invalid gang, and for every gang once DestroyDrivers has run, although the
// objects still exist until the destructor. Callers must therefore treat null as a normal result.
cGangDriverQObject* cGangingFormBackend::GetGangDriver(UBYTE gang) const
{
    if (gang >= kNumberOfGangs || mDriversDestroyed)
    {
        return nullptr;
    }
    return mDrivers[gang];
}

cDecorateProxyModelWrapper* cGangingFormBackend::GetInputMembers(UBYTE gang) const
{
    return gang < kNumberOfGangs ? mInputMembers[gang] : nullptr;
}

cDecorateProxyModelWrapper* cGangingFormBackend::GetMixMembers(UBYTE gang) const
{
    return gang < kNumberOfGangs ? mMixMembers[gang] : nullptr;
}

cHighlightTabInfo* cGangingFormBackend::GetGangTab(UBYTE gang) const
{
    return gang < kNumberOfGangs ? qobject_cast<cHighlightTabInfo*>(mTabs->tabs()->at(gang)) : nullptr;
}

// A null is ignored because other methods use mCurrentGangSettings without checking it.
void cGangingFormBackend::SetCurrentGangSettings(cChannelGangQObjectWrapper* settings)
{
    if (settings == nullptr || settings == mCurrentGangSettings)
    {
        return;
    }
    mCurrentGangSettings = settings;
    emit currentGangSettingsChanged();
}

QList<UBYTE> cGangingFormBackend::GetMemberChannelNumbers(UBYTE gang) const
{
    const cGangDriverQObject* const driver = GetGangDriver(gang);
    return driver != nullptr ? driver->GetMemberChannelNumbers() : QList<UBYTE>();
}

// Searches the gangs as stored in the drivers, not the marks on the page, and returns
// kNumberOfGangs when none holds the key.
UBYTE cGangingFormBackend::GangContaining(sChannelStripKey key) const
{
    for (UBYTE gang = 0; gang < kNumberOfGangs; ++gang)
    {
        const cGangDriverQObject* const driver = GetGangDriver(gang);
        if (driver != nullptr && driver->Contains(key))
        {
            return gang;
        }
    }
    return kNumberOfGangs;
}

// Like GangContaining, but skips the current gang, so a channel already stored in the gang being
// edited is not reported as a rival's.
UBYTE cGangingFormBackend::PotentialMemberIsPartOfRivalGang(sChannelStripKey key) const
{
    for (UBYTE gang = 0; gang < kNumberOfGangs; ++gang)
    {
        const cGangDriverQObject* const driver = GetGangDriver(gang);
        if (gang != mCurrentGang && driver != nullptr && driver->Contains(key))
        {
            return gang;
        }
    }
    return kNumberOfGangs;
}

// The result is a gang number and not a yes or no: 0 means that the first gang holds the channel,
// and kNumberOfGangs means that no other gang does. A null channel counts as free.
int cGangingFormBackend::channelIsNotInRivalGang(cChannel* channel) const
{
    if (channel == nullptr)
    {
        return kNumberOfGangs;
    }
    return PotentialMemberIsPartOfRivalGang(channel->GetKey());
}

// An unused gang has no kind yet, so either permission is enough. Groups come under the input
// permission even though MembersOfKind keeps their marks in the mix list.
bool cGangingFormBackend::HasPermissionFor(int stripType) const
{
    if (stripType == NO_CHANNEL)
    {
        return mInputPermission || mMixPermission;
    }
    return IsInputOrGroupType(stripType) ? mInputPermission : mMixPermission;
}

// With only the input permission, a gang stored as mains stays locked even after its edited type
// has become input, since applying it would replace the mains gang.
bool cGangingFormBackend::CurrentGangPermitted() const
{
    // Both the gang as stored and as edited: neither may be replaced without its permission.
    const cGangDriverQObject* const driver = GetGangDriver(mCurrentGang);
    const int stored = driver != nullptr ? int(driver->GetStripType()) : int(NO_CHANNEL);
    const int edited = mCurrentGangSettings->GetGangChannelType();
    return (stored == NO_CHANNEL || HasPermissionFor(stored)) && HasPermissionFor(edited);
}

void cGangingFormBackend::PermissionChanged(bool allowed, nPermissions::eUserPermissions permission)
{
    if (permission == nPermissions::MIX_GANGING)
    {
        mMixPermission = allowed;
        emit mixPermissionChanged();
    }
    else if (permission == nPermissions::INPUT_GANGING)
    {
        mInputPermission = allowed;
        emit inputPermissionChanged();
    }
    else
    {
        return;
    }
    UpdateApplyEnabled();
}

// Moves the page to another gang; an invalid number or the current one changes nothing.
// mCurrentGang is set before LoadGang because the count made there reads the marks of
// mCurrentGang, and the dirty check follows because it needs that count.
void cGangingFormBackend::setCurrentGangIndex(int gang)
{
    if (gang < 0 || gang >= kNumberOfGangs)
    {
        DEBUG_ERR_TRACE("%s: there is no gang %d; gang %d stays", qPrintable(objectName()), gang, int(mCurrentGang));
        return;
    }
    if (gang == mCurrentGang)
    {
        return;
    }
    mCurrentGang = UBYTE(gang);
    LoadGang(mCurrentGang);
    SetFormIsDirtyTo(CheckDirtyState());
    emit currentGangIndexChanged();
    emit gangHasMissingMembersChanged();
    UpdateApplyEnabled();
}

// Copies the stored attributes and type into the edited settings and points the strips at this
// gang's wrappers. It leaves the marks alone, so a caller that wants the stored members back must
// run LoadGangChannelNumbers first. The gang passed must be the current one, as the count is made
// for mCurrentGang.
void cGangingFormBackend::LoadGang(UBYTE gang)
{
    const cGangDriverQObject* const driver = GetGangDriver(gang);
    if (driver == nullptr)
    {
        return;
    }
    mCurrentGangSettings->SetGangAttributes(driver->GetGangAttributes());
    mCurrentGangSettings->SetGangChannelType(int(driver->GetStripType()));
    emit mCurrentGangSettings->gangChannelTypeChanged();
    emit currentGangSettingsChanged();
    for (int page = 0; page < mInputStrips->count(); ++page)
    {
        mInputStrips->at(page)->UpdateSourceModel(mInputMembers[gang]->GetModel());
    }
    for (int page = 0; page < mMixStrips->count(); ++page)
    {
        mMixStrips->at(page)->UpdateSourceModel(mMixMembers[gang]->GetModel());
    }
    // Both calls read the edited type, so they have to follow the SetGangChannelType call above.
    SetNumberOfChannelsInCurrentGang();
    SetTabsVisibity();
    emit showInputTabsChanged();
    emit showMixTabsChanged();
}

// Only inputs use the input list; every other type, NO_CHANNEL included, gets the mix list. The
// gang number is not checked here, so callers must pass a valid one.
cDecorateProxyModelWrapper* cGangingFormBackend::MembersOfKind(UBYTE gang, int type) const
{
    return type == INPUT_CHANNEL ? mInputMembers[gang] : mMixMembers[gang];
}

// Rewrites one gang's marks from its driver in a single pass over the sorted member numbers and
// the list rows. This relies on the rows of one strip type standing in ascending index order. With
// members 2 and 5 and only indexes 0 to 3 visible, row 2 is marked, the pass ends still waiting
// for 5, and a mix gang is flagged as having missing members.
void cGangingFormBackend::LoadGangChannelNumbers(UBYTE gang)
{
    const cGangDriverQObject* const driver = GetGangDriver(gang);
    if (driver == nullptr)
    {
        return;
    }
    const int type = int(driver->GetStripType());
    // An unused gang can have no members in either list, so both are cleared.
    if (type == NO_CHANNEL)
    {
        for (cDecorateProxyModelWrapper* const members : {mInputMembers[gang], mMixMembers[gang]})
        {
            for (int row = 0; row < members->RowCount(); ++row)
            {
                members->SetMarked(row, false);
            }
        }
        emit gangHasMissingMembersChanged();
        return;
    }
    QList<UBYTE> numbers = driver->GetMemberChannelNumbers();
    std::sort(numbers.begin(), numbers.end());
    cDecorateProxyModelWrapper* const members = MembersOfKind(gang, type);
    // The other kind's list holds none of this gang.
    cDecorateProxyModelWrapper* const other = type == INPUT_CHANNEL ? mMixMembers[gang] : mInputMembers[gang];
    for (int row = 0; row < other->RowCount(); ++row)
    {
        other->SetMarked(row, false);
    }
    // Position of the next member number still to be found. It does not move past a number whose
    // channel is absent, so after the pass the marks match the front part of the sorted numbers,
    // which CheckDirtyState relies on when members are missing.
    int next = 0;
    for (int row = 0; row < members->RowCount(); ++row)
    {
        const cChannel* const channel = members->ChannelAt(row);
        bool mark = false;
        // The mix list mixes strip types that can share an index, so the type must match as well
        // as the number. For an input gang the index alone decides, as only the input list is
        // searched.
        if (next < numbers.size() && channel != nullptr &&
            (type == INPUT_CHANNEL || int(channel->GetChannelStripType()) == type) &&
            channel->GetIndex() == numbers.at(next))
        {
            mark = true;
            // Members 0 and 1 of a stereo main are both used up by the row with index 0: the first
            // by this step, and 1, being odd, by the next. Without the second step 1 would be
            // waited for and reported missing.
            ++next;
            // A stereo main holds its right leg's number too.
            if (type == MAIN_CHANNEL && channel->IsStereo() && next < numbers.size() && (numbers.at(next) & 1) != 0)
            {
                ++next;
            }
            if (type != INPUT_CHANNEL && next == numbers.size())
            {
                mMissingMembers[gang] = false;
            }
        }
        members->SetMarked(row, mark);
    }
    // Input gangs keep their flag: an input configuration hides no input.
    if (type != INPUT_CHANNEL && next < numbers.size())
    {
        mMissingMembers[gang] = true;
    }
    emit gangHasMissingMembersChanged();
}

void cGangingFormBackend::LoadAllGangChannelNumbers()
{
    for (UBYTE gang = 0; gang < kNumberOfGangs; ++gang)
    {
        LoadGangChannelNumbers(gang);
    }
}

// Recounts the marks in the list that fits the edited type, so the type must be set first; with
// NO_CHANNEL the count is 0. A stereo main counts as one. The limit of 255 keeps a larger count
// from wrapping round in the UBYTE, where 256 would become 0.
void cGangingFormBackend::SetNumberOfChannelsInCurrentGang()
{
    const int type = mCurrentGangSettings->GetGangChannelType();
    int count = 0;
    if (type != NO_CHANNEL)
    {
        const cDecorateProxyModelWrapper* const members = MembersOfKind(mCurrentGang, type);
        for (int row = 0; row < members->RowCount(); ++row)
        {
            count += members->IsMarked(row) ? 1 : 0;
        }
    }
    mChannelsInCurrentGang = UBYTE(std::min<int>(count, 255));
    setGangIsFull();
}

// Views are told only when the answer changes, so it may be called after every count.
void cGangingFormBackend::setGangIsFull()
{
    const bool full = mChannelsInCurrentGang >= kNumberOfMembers;
    if (full != mGangIsFull)
    {
        mGangIsFull = full;
        emit gangIsFullChanged();
    }
}

// An unused gang shows both sets of tabs, so its first member can come from either. It only sets
// the flags; the callers emit the signals.
void cGangingFormBackend::SetTabsVisibity()
{
    const int type = mCurrentGangSettings->GetGangChannelType();
    mShowInputTabs = type == NO_CHANNEL || type == INPUT_CHANNEL;
    mShowMixTabs = type != INPUT_CHANNEL;
}

void cGangingFormBackend::SetEditedType(int type)
{
    mCurrentGangSettings->SetGangChannelType(type);
    SetTabsVisibity();
    emit showInputTabsChanged();
    emit showMixTabsChanged();
}

// Collects the indexes of the current gang's marked rows in the sorted form used for comparing
// with the driver's numbers. With pairStereoMains a stereo main at index 0 gives 0 and 1, since
// the driver may store both legs while the page has one mark.
QList<UBYTE> cGangingFormBackend::MarkedNumbers(int type, bool pairStereoMains) const
{
    QList<UBYTE> numbers;
    if (type == NO_CHANNEL)
    {
        return numbers;
    }
    const cDecorateProxyModelWrapper* const members = MembersOfKind(mCurrentGang, type);
    for (int row = 0; row < members->RowCount(); ++row)
    {
        const cChannel* const channel = members->ChannelAt(row);
        if (channel == nullptr || !members->IsMarked(row))
        {
            continue;
        }
        numbers.append(channel->GetIndex());
        if (pairStereoMains && type == MAIN_CHANNEL && channel->IsStereo())
        {
            numbers.append(UBYTE(channel->GetIndex() + 1));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Compares type, member count, attributes and member numbers in turn, and the first difference
// makes the form dirty. Without a driver there is nothing to compare with, so the form counts as
// unchanged.
bool cGangingFormBackend::CheckDirtyState() const
{
    const cGangDriverQObject* const driver = GetGangDriver(mCurrentGang);
    if (driver == nullptr)
    {
        return false;
    }
    const int type = mCurrentGangSettings->GetGangChannelType();
    if (type != int(driver->GetStripType()))
    {
        return true;
    }
    QList<UBYTE> stored = driver->GetMemberChannelNumbers();
    std::sort(stored.begin(), stored.end());
    const bool missing = mMissingMembers[mCurrentGang];
    // Counts are not compared for mains, where one stereo mark can stand for two stored numbers,
    // nor while members are missing, when fewer marks than stored numbers are expected.
    if (type != MAIN_CHANNEL && !missing && mChannelsInCurrentGang != stored.size())
    {
        return true;
    }
    const sChannelGang::sAttributes edited = mCurrentGangSettings->GetGangAttributes();
    const sChannelGang::sAttributes kept = driver->GetGangAttributes();
    for (bool sChannelGang::sAttributes::*flag : cGangDriverQObject::kAttributeOrder)
    {
        if (edited.*flag != kept.*flag)
        {
            return true;
        }
    }
    // A single stored number cannot be a pair, so a stereo main is then compared by its own index:
    // stored 0 matches a mark at index 0. With 0 and 1 stored, the same mark is expanded to both.
    const QList<UBYTE> marked = MarkedNumbers(type, stored.size() != 1);
    if (!missing)
    {
        return marked != stored;
    }
    if (marked.size() > stored.size())
    {
        return true;
    }
    // With 2 and 5 stored and 5 hidden, the mark on 2 equals the first stored number, so the
    // hidden channel alone does not make the form dirty. A mark on 3 instead would.
    return marked != stored.mid(0, marked.size());
}

void cGangingFormBackend::SetFormIsDirtyTo(bool dirty)
{
    if (dirty != mFormIsDirty)
    {
        mFormIsDirty = dirty;
        emit formIsDirtyChanged();
    }
    // Runs even when the dirty state stays the same, because missing members or permissions may
    // have changed in the meantime.
    UpdateApplyEnabled();
}

void cGangingFormBackend::SetFormIsDirty()
{
    SetFormIsDirtyTo(CheckDirtyState());
}

// Missing members enable Apply without any edit, so the user can store the gang with just the
// channels that are still visible.
void cGangingFormBackend::UpdateApplyEnabled()
{
    const bool enabled = (mFormIsDirty || mMissingMembers[mCurrentGang]) && CurrentGangPermitted();
    if (enabled != mApplyEnabled)
    {
        mApplyEnabled = enabled;
        emit applyEnabledChanged();
    }
}

// Adds a channel to the edited gang; the driver hears nothing until Apply. The first member fixes
// the gang's type, and later ones must have the same type.
void cGangingFormBackend::channelAddedtoGang(cChannel* channel)
{
    if (channel == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no channel to add to gang %d", qPrintable(objectName()), int(mCurrentGang) + 1);
        return;
    }
    const int type = int(channel->GetChannelStripType());
    cDecorateProxyModelWrapper* const members = MembersOfKind(mCurrentGang, type);
    const int row = members->RowOf(channel);
    const int edited = mCurrentGangSettings->GetGangChannelType();
    // The count and the full flag still describe the gang before this channel, even if the page
    // has marked it already, since they change only on a recount. With no channels counted, a type
    // left in the settings does not block a new one.
    const bool refused = !HasPermissionFor(type) || mGangIsFull || row < 0 ||
                         (edited != NO_CHANNEL && mChannelsInCurrentGang > 0 && edited != type);
    if (refused)
    {
        DEBUG_TRACE("%s: %s not added to gang %d", qPrintable(objectName()), qPrintable(channel->ShortName()),
                    int(mCurrentGang) + 1);
        // The page may have marked it already: the mark goes again.
        if (row >= 0 && members->IsMarked(row) && (edited != type || !HasPermissionFor(type) || mGangIsFull))
        {
            members->SetMarked(row, false);
        }
        return;
    }
    if (mChannelsInCurrentGang == 0)
    {
        // The type must be set before the recount: with NO_CHANNEL still in the settings the new
        // mark would be counted as 0.
        SetEditedType(type);
    }
    members->SetMarked(row, true);
    SetNumberOfChannelsInCurrentGang();
    SetFormIsDirty();
}

// Looks the channel up in the list of the gang's edited type. A null channel or one from the other
// list has no row there, so no mark changes and only the count and the dirty state are refreshed.
void cGangingFormBackend::channelRemovedFromGang(cChannel* channel)
{
    const int type = mCurrentGangSettings->GetGangChannelType();
    cDecorateProxyModelWrapper* const members = MembersOfKind(mCurrentGang, type);
    const int row = channel != nullptr ? members->RowOf(channel) : -1;
    if (!HasPermissionFor(type))
    {
        DEBUG_TRACE("%s: no permission to change gang %d", qPrintable(objectName()), int(mCurrentGang) + 1);
        // The page may have unmarked it already: the mark comes back.
        if (row >= 0)
        {
            members->SetMarked(row, true);
        }
        return;
    }
    if (row >= 0)
    {
        members->SetMarked(row, false);
    }
    // Counted again from the marks, so the count never falls below the marks, nor below 0.
    SetNumberOfChannelsInCurrentGang();
    if (mChannelsInCurrentGang == 0 && type != NO_CHANNEL)
    {
        // With its last member gone the gang is unused again, so both sets of tabs return and a
        // channel of any type can start it anew.
        SetEditedType(NO_CHANNEL);
    }
    SetFormIsDirty();
}

bool cGangingFormBackend::ApplyCurrentGang(const QList<sChannelStripKey>& members)
{
    cGangDriverQObject* const driver = GetGangDriver(mCurrentGang);
    if (driver == nullptr)
    {
        DEBUG_ERR_TRACE("%s: gang %d has no driver; nothing applied", qPrintable(objectName()), int(mCurrentGang));
        return false;
    }
    driver->SetGangAndInform(members, mCurrentGangSettings->GetGangAttributes());
    // The type is read back from the driver, so the edited type agrees with what the driver holds
    // after the call.
    mCurrentGangSettings->SetGangChannelType(int(driver->GetStripType()));
    return true;
}

// Sends the marked channels and the edited attributes to the driver as the new gang. Keys are
// taken in row order and stop at kNumberOfMembers. With no marks an empty list is sent and the
// edited type becomes NO_CHANNEL.
void cGangingFormBackend::applyButtonPressed()
{
    if (!CurrentGangPermitted())
    {
        DEBUG_TRACE("%s: no permission to apply gang %d", qPrintable(objectName()), int(mCurrentGang) + 1);
        return;
    }
    mChannelsInCurrentGang = 0;
    const int type = mCurrentGangSettings->GetGangChannelType();
    QList<sChannelStripKey> keys;
    if (type != NO_CHANNEL)
    {
        const cDecorateProxyModelWrapper* const members = MembersOfKind(mCurrentGang, type);
        for (int row = 0; row < members->RowCount() && keys.size() < kNumberOfMembers; ++row)
        {
            const cChannel* const channel = members->ChannelAt(row);
            if (channel == nullptr || !members->IsMarked(row))
            {
                continue;
            }
            sChannelStripKey key = channel->GetKey();
            // Input keys are built from the type INPUT_CHANNEL and the channel's index, whatever
            // type and number its own key carries. Mix channels keep their key unchanged.
            if (type == INPUT_CHANNEL)
            {
                key.mChannelStripType = INPUT_CHANNEL;
                key.mChannelStripTypeNumber = channel->GetIndex();
            }
            keys.append(key);
            ++mChannelsInCurrentGang;
        }
    }
    cGangDriverQObject* const driver = GetGangDriver(mCurrentGang);
    if (driver == nullptr)
    {
        DEBUG_ERR_TRACE("%s: gang %d has no driver; nothing applied", qPrintable(objectName()), int(mCurrentGang));
        return;
    }
    driver->SetGangAndInform(keys, mCurrentGangSettings->GetGangAttributes());
    mFormIsDirty = false;
    if (keys.isEmpty())
    {
        SetEditedType(NO_CHANNEL);
    }
    setGangIsFull();
    // The highlight is taken from the edited settings, so the type has to be settled for an empty
    // gang before this.
    GetGangTab(mCurrentGang)->SetHighlight(!mCurrentGangSettings->IsTypeUnused());
    emit formIsDirtyChanged();
    // Only visible channels were sent, so nothing is missing from the stored gang any more. The
    // flag must be cleared before UpdateApplyEnabled, or Apply would stay enabled.
    mMissingMembers[mCurrentGang] = false;
    emit gangHasMissingMembersChanged();
    UpdateApplyEnabled();
}

void cGangingFormBackend::resetButtonPressed()
{
    if (!CurrentGangPermitted())
    {
        DEBUG_TRACE("%s: no permission to reset gang %d", qPrintable(objectName()), int(mCurrentGang) + 1);
        return;
    }
    // The marks come back first because LoadGang counts them; the other way round the count and
    // the full flag would still describe the discarded edits.
    LoadGangChannelNumbers(mCurrentGang);
    LoadGang(mCurrentGang);
    mFormIsDirty = false;
    GetGangTab(mCurrentGang)->SetHighlight(!mCurrentGangSettings->IsTypeUnused());
    emit formIsDirtyChanged();
    // Apply can stay enabled after a reset, when the stored gang has members that are not visible.
    UpdateApplyEnabled();
}

void cGangingFormBackend::ExternalStateChange()
{
    // sender() names a driver only while this runs as a slot of that driver's signal; a direct
    // call would get null and end in the error branch.
    auto* const driver = qobject_cast<cGangDriverQObject*>(sender());
    if (driver == nullptr)
    {
        DEBUG_ERR_TRACE("Received gang change from non-cGangDriverQObject. This should not happen.");
    }
    else
    {
        ExternalGangChange(driver->GetGangNumber());
    }
    // Needed whichever gang changed: if it was the current one, its edits have just been replaced
    // and the form must turn clean.
    SetFormIsDirty();
    UpdateGangTabHighLight();
}

// Brings the marks and the tab of one gang into line with its driver. For a gang that is not on
// the page this is enough, since its attributes are read from the driver when it is selected.
void cGangingFormBackend::ExternalGangChange(UBYTE gang)
{
    const cGangDriverQObject* const driver = GetGangDriver(gang);
    if (driver == nullptr)
    {
        return;
    }
    LoadGangChannelNumbers(gang);
    GetGangTab(gang)->SetHighlight(driver->GetStripType() != NO_CHANNEL);
    // The page shows the engine's gang: edits not yet applied to it are replaced.
    if (gang == mCurrentGang)
    {
        LoadGang(gang);
    }
}

// Follows the stored gangs, so a type that is being edited but not yet applied does not light a
// tab.
void cGangingFormBackend::UpdateGangTabHighLight()
{
    for (UBYTE gang = 0; gang < kNumberOfGangs; ++gang)
    {
        const cGangDriverQObject* const driver = GetGangDriver(gang);
        if (driver != nullptr)
        {
            GetGangTab(gang)->SetHighlight(driver->GetStripType() != NO_CHANNEL);
        }
    }
}

// Gives all mix wrappers the current channel list and reads every gang's marks from the drivers
// again, which also drops marks not yet applied. The strips need no rebuilding, because they look
// at the wrappers' models and those stay the same objects.
void cGangingFormBackend::MixerConfigurationChanged()
{
    cChannelManager* const channels = Channels();
    for (cDecorateProxyModelWrapper* const members : mMixMembers)
    {
        members->GetModel()->setSourceModel(channels != nullptr ? channels->visibleMixOutputChannelsWithoutFXSends()
                                                                : nullptr);
    }
    SetMixChannelTabs();
    LoadAllGangChannelNumbers();
    // The marks of the edited gang may have changed with the channels: count them again.
    SetNumberOfChannelsInCurrentGang();
    // Also refreshes Apply, since a member hidden by the new configuration may just have set the
    // missing flag.
    SetFormIsDirty();
}

// The marks are not read from the drivers here: the wrappers keep them per channel object, so
// edits not yet applied survive. Only the tab names and the count depend on which inputs are
// visible now.
void cGangingFormBackend::InputConfigurationChanged()
{
    cChannelManager* const channels = Channels();
    for (cDecorateProxyModelWrapper* const members : mInputMembers)
    {
        members->GetModel()->setSourceModel(channels != nullptr ? channels->visibleInputChannels() : nullptr);
    }
    SetInputChannelTabs();
    SetNumberOfChannelsInCurrentGang();
}

// Ends the drivers' work but keeps the objects for the destructor to delete. From here on
// GetGangDriver gives null, so loading, comparing and applying all behave as if there were no
// driver.
void cGangingFormBackend::DestroyDrivers()
{
    for (cGangDriverQObject* const driver : mDrivers)
    {
        if (driver != nullptr)
        {
            driver->DestroyDriver();
        }
    }
    mDriversDestroyed = true;
}
