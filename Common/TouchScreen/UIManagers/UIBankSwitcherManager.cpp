/*
 * Gives the touch screen its view of the surface's banks: per bank it holds tables of assigned,
 * visible and spill channel strips plus a bank object for QML, and it links its own net parameters
 * to the surface's bank switchers and manager. Build lays this out from a hardware description at
 * construction; afterwards the getters look a bank up and read its tables under the assignment
 * mutex. Layer requests go out at once as messages, while strip settings and layer links marked as
 * pending wait for a tick that gets its locks. Table contents are packed under lock and sent after
 * release.
 */
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/ChannelStripAssignments.h"
#include "Common/TouchScreen/UIManagers/Layer.h"
#include "Common/TouchScreen/UIManagers/Strip.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include <QQmlEngine>

#include <vector>

namespace
{
// QML reports this text when a page tries to create one of these types itself.
constexpr const char* kOwnedReason = "Owned by cUIBankSwitcherManager";

// Metatypes are needed before such values can travel in queued signals, and the QML types before a
// page can name them, so Build calls this first.
void RegisterTypes()
{
    // The initialiser of a function-local static runs once, even with several managers or threads,
    // so repeated calls register nothing twice.
    static const bool registered = [] {
        qRegisterMetaType<eBank>("eBank");
        qRegisterMetaType<UBYTE>("UBYTE");
        qRegisterMetaType<sChannelStripKey>("sChannelStripKey");
        qRegisterMetaType<eChannelStripType>("eChannelStripType");
        qRegisterMetaType<cUIBankSwitcherManager::sUIStripAssignmentEvent>("sUIStripAssignmentEvent");
        qRegisterMetaType<QList<cUIBankSwitcherManager::sUIStripAssignmentEvent>>(
            "QList<cUIBankSwitcherManager::sUIStripAssignmentEvent>");
        qmlRegisterUncreatableType<cUIBankSwitcherManager>(
            "Trelon", 1, 0, "BankSwitcherManager", "cUIBankSwitcherManager created and owned by UIManagerHolder");
        qmlRegisterUncreatableType<cBank>("Trelon", 1, 0, "Bank", kOwnedReason);
        qmlRegisterUncreatableType<cLayer>("Trelon", 1, 0, "Layer", kOwnedReason);
        qmlRegisterUncreatableType<cStrip>("Trelon", 1, 0, "Strip", kOwnedReason);
        return true;
    }();
    (void)registered;
}

// The right bank's parameter follows the left bank's.
UWORD ForBank(UWORD leftParameter, eBank bank)
{
    // With a left parameter of 0x10 the right bank gets 0x11. A bank that is neither left nor
    // right gets the left one's number, so callers pass a known bank.
    return UWORD(bank == RIGHT_BANK ? leftParameter + 1 : leftParameter);
}
} // namespace

cUIBankSwitcherManager::cUIBankSwitcherManager(const char* name, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters, true, false)
{
    cSurfaceDiscovery* const discovery = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        discovery != nullptr ? discovery->GetSurfaceDiscoveryObject() : nullptr;
    if (surface != nullptr)
    {
        // Borrowed from the surface, not copied: the description has to outlive this manager,
        // which keeps reading it through the pointer.
        mHardware = &surface->GetSurfaceHardware();
        mSurfacePrefix = surface->GetHostPrefix();
        mLocalObjects = surface->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS;
    }
    else
    {
        // No surface yet: the full-size description, as a description starts.
        mOwnHardware = std::make_unique<cSurfaceHardwareDiscoveryBase>();
        // The unit type must be set before Build runs, since Build takes the banks and their strip
        // counts from this description.
        mOwnHardware->SetUnitType(TRELON_FULL);
        mHardware = mOwnHardware.get();
    }
    Build();
}

// Takes the description from the caller instead of from surface discovery. Only its address is
// kept, so the caller must keep the hardware object alive as long as the manager.
cUIBankSwitcherManager::cUIBankSwitcherManager(const char* name, QObject* parent,
                                               const cSurfaceHardwareDiscoveryBase& hardware,
                                               const std::string& surfacePrefix, bool localObjects)
    : QObject(parent), cNetObject(name, kNumberOfParameters, true, false), mHardware(&hardware),
      mSurfacePrefix(surfacePrefix), mLocalObjects(localObjects)
{
    Build();
}

// Both constructors end here, once mHardware, the prefix and the local flag are set. The links
// come last because they loop over the banks made here and use the master strip driver.
void cUIBankSwitcherManager::Build()
{
    RegisterTypes();
    mBanks = new QQmlObjectListModel<cBank>(this);
    const std::vector<eBank>& banks = mHardware->GetBanks();
    const cSurfaceHardwareDiscoveryBase::sBankTableRow* const table = mHardware->GetBankTable();
    for (size_t index = 0; index < banks.size(); ++index)
    {
        const eBank bank = banks[index];
        // A second entry for a bank would share its parameters, and ForBank has numbers for left
        // and right alone, so such entries are dropped.
        if (mBankIndex.count(bank) != 0 || (bank != LEFT_BANK && bank != RIGHT_BANK))
        {
            DEBUG_ERR_TRACE("%s: bank %d listed twice or unknown; left out", GetName(), int(bank));
            continue;
        }
        // The row goes by the position in the surface's list, dropped entries included. For left,
        // left, right, the right bank reads row 2 but is stored at index 1. A bank without a table
        // row gets no strips.
        const UBYTE strips = index < mHardware->GetNumberOfBanks() ? table[index].mNumberOfStrips : UBYTE(0);
        sBankState state;
        state.mBank = bank;
        state.mNumberOfStrips = strips;
        state.mAssigned = std::make_unique<cChannelStripAssignments>(bank, strips);
        state.mVisible = std::make_unique<cChannelStripAssignments>(bank, strips);
        state.mSpill = std::make_unique<cChannelStripAssignments>(bank, strips);
        // Grows in step with mBankOrder, so that one index from mBankIndex serves both.
        mPending.append(false);
        // Taken before the push_back below, when the size is still the index the new entry will
        // get.
        mBankIndex[bank] = int(mBankOrder.size());
        state.mObject = new cBank(bank, strips, mBankMutex, this);
        mBanks->append(state.mObject);
        // Moved because the state owns its three tables through unique pointers, which can't be
        // copied.
        mBankOrder.push_back(std::move(state));
    }
    // If the signal is emitted on another thread, Qt queues the call, so the slot and its own
    // signal run on this object's thread.
    connect(this, &cUIBankSwitcherManager::NewNoSendsOnFaders, this, &cUIBankSwitcherManager::NewNoSendsOnFadersSlot);
    mMasterStripModeDriver = new cQtBooleanSwitchDriver(this, kMasterStripModeDriverName, 50, true);
    CreateStaticAssignments();
}

cUIBankSwitcherManager::~cUIBankSwitcherManager()
{
    // Already false when DestroyDrivers was called first, so the object isn't unregistered twice.
    if (IsRegistered())
    {
        Unregister();
    }
}

// Takes the master strip driver down before the manager itself leaves the net. The destructor
// doesn't destroy the driver's net side, so the owner calls this beforehand.
void cUIBankSwitcherManager::DestroyDrivers()
{
    mMasterStripModeDriver->DestroyDriver();
    if (IsRegistered())
    {
        Unregister();
    }
}

// Queues the links from the surface's objects to this manager's parameters. Strip tables, spill
// tables and the surface manager are addressed with the surface prefix throughout; layer, spilt
// and layer-pressed follow the local flag.
void cUIBankSwitcherManager::CreateStaticAssignments()
{
    const std::string& prefix = mSurfacePrefix;
    const bool local = mLocalObjects;
    const char* const own = GetName();
    for (const sBankState& bank : mBankOrder)
    {
        const std::string switcher = prefix + mHardware->GetBankSwitcherName(bank.mBank);
        cAudioDriver::QueueLinkCommand(switcher.c_str(), kSurfaceStripSettingsParameter, own,
                                       GetBankStripSettingsParameter(bank.mBank), false, true, true);
        cAudioDriver::QueueLinkCommand(switcher.c_str(), kSurfaceSpillSettingsParameter, own,
                                       GetBankStripSpillSettingsParameter(bank.mBank), false, true, false);
        cAudioDriver::QueueLinkCommand(switcher.c_str(), kSurfaceStripSettingsWithFreezeParameter, own,
                                       GetBankStripSettingsWithFreezeParameter(bank.mBank), false, true, false);
    }
    const std::string manager = prefix + kSurfaceManagerName;
    cAudioDriver::QueueLinkCommand(manager.c_str(), kSurfaceLayerLinkedParameter, own, LAYER_LINKED_PARAMETER, false,
                                   true, true);
    cAudioDriver::QueueLinkCommand(manager.c_str(), kSurfaceNoSendsOnFadersParameter, own,
                                   NO_SENDS_ON_FADERS_PARAMETER, false, true, false);
    mMasterStripModeDriver->Link(manager.c_str(), kSurfaceMasterStripModeParameter, 0, 1, true);
    for (const sBankState& bank : mBankOrder)
    {
        // With local objects the bare switcher name is used, so these three links go to a
        // different object than the strip settings above. Otherwise both loops name the same one.
        const std::string switcher = (local ? std::string() : prefix) + mHardware->GetBankSwitcherName(bank.mBank);
        cAudioDriver::QueueLinkCommand(switcher.c_str(), kSurfaceLayerParameter, own,
                                       GetBankLayerParameter(bank.mBank), false, true, true);
        cAudioDriver::QueueLinkCommand(switcher.c_str(), kSurfaceSpiltParameter, own,
                                       GetBankSpiltParameter(bank.mBank), false, true, false);
        cAudioDriver::QueueLinkCommand(switcher.c_str(), kSurfaceLayerPressedParameter, own,
                                       GetBankLayerPressedParameter(bank.mBank), false, false, false);
    }
}

QQmlObjectListModelBase* cUIBankSwitcherManager::GetBanksModel() const
{
    return mBanks;
}

cBank* cUIBankSwitcherManager::GetBank(eBank bank) const
{
    const sBankState* const state = FindBankQuietly(bank);
    return state != nullptr ? state->mObject : nullptr;
}

// Null for a bank this surface lacks, without a trace, for callers to whom that is a normal
// answer. The result points into mBankOrder, so adding banks after Build could leave it dangling.
const cUIBankSwitcherManager::sBankState* cUIBankSwitcherManager::FindBankQuietly(eBank bank) const
{
    const auto found = mBankIndex.find(bank);
    return found != mBankIndex.end() ? &mBankOrder[size_t(found->second)] : nullptr;
}

const cUIBankSwitcherManager::sBankState* cUIBankSwitcherManager::FindBank(eBank bank) const
{
    const sBankState* const state = FindBankQuietly(bank);
    if (state == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no bank %d on this surface", GetName(), int(bank));
    }
    return state;
}

// The index is also the bank's row in the QML model, as Build appends to both in the same order.
// An unknown bank gives -1.
int cUIBankSwitcherManager::GetBankIndexForBank(eBank bank) const
{
    const auto found = mBankIndex.find(bank);
    if (found == mBankIndex.end())
    {
        DEBUG_ERR_TRACE("No Index Bank %d", int(bank));
        return -1;
    }
    return found->second;
}

// Zero for an unknown bank, which makes IsValidSlot refuse every strip of it.
UBYTE cUIBankSwitcherManager::GetNumberOfStrips(eBank bank) const
{
    const sBankState* const state = FindBankQuietly(bank);
    return state != nullptr ? state->mNumberOfStrips : UBYTE(0);
}

bool cUIBankSwitcherManager::IsValidSlot(eBank bank, UBYTE layer, UBYTE strip) const
{
    // The layer limit is inclusive, the strip limit exclusive: with 12 strips, strip 11 passes and
    // 12 fails.
    return layer <= kMaximumLayer && strip < GetNumberOfStrips(bank);
}

// The member pointer picks which of a bank's tables to read, so the assigned and visible getters
// share one check and one lock. The getter's name is there for the trace.
sChannelStripKey cUIBankSwitcherManager::ReadKey(tSet set, const char* getter, eBank bank, UBYTE layer,
                                                UBYTE strip) const
{
    if (!IsValidSlot(bank, layer, strip))
    {
        DEBUG_ERR_TRACE("Invalid Layer and Strip parameters passed into %s", getter);
        return sChannelStripKey{};
    }
    QMutexLocker assignments(&mAssignmentMutex);
    // No null check is needed: an unknown bank has no strips, so IsValidSlot has already turned it
    // away.
    return (FindBankQuietly(bank)->*set)->GetChannelStripKey(layer, strip);
}

// Gives one key per strip, in strip order. A layer out of range still yields a full list, of
// default keys with a trace for each; an unknown bank yields an empty one. ReadKey does the
// locking, strip by strip.
QList<sChannelStripKey> cUIBankSwitcherManager::ReadKeys(tSet set, const char* getter, eBank bank,
                                                         UBYTE layer) const
{
    QList<sChannelStripKey> keys;
    for (UBYTE strip = 0; strip < GetNumberOfStrips(bank); ++strip)
    {
        keys.append(ReadKey(set, getter, bank, layer, strip));
    }
    return keys;
}

sChannelStripKey cUIBankSwitcherManager::GetAssignedChannelStripKey(eBank bank, UBYTE layer, UBYTE strip) const
{
    return ReadKey(&sBankState::mAssigned, "GetAssignedChannelStripKey", bank, layer, strip);
}

QList<sChannelStripKey> cUIBankSwitcherManager::GetAssignedChannelStripKeys(eBank bank, UBYTE layer) const
{
    return ReadKeys(&sBankState::mAssigned, "GetAssignedChannelStripKey", bank, layer);
}

sChannelStripKey cUIBankSwitcherManager::GetVisibleChannelStripKey(eBank bank, UBYTE layer, UBYTE strip) const
{
    return ReadKey(&sBankState::mVisible, "GetVisibleChannelStripKey", bank, layer, strip);
}

QList<sChannelStripKey> cUIBankSwitcherManager::GetVisibleChannelStripKeys(eBank bank, UBYTE layer) const
{
    return ReadKeys(&sBankState::mVisible, "GetVisibleChannelStripKey", bank, layer);
}

QList<sChannelStripKey> cUIBankSwitcherManager::GetSpillChannelStripKeys(eBank bank, UBYTE layer) const
{
    QList<sChannelStripKey> keys;
    const sBankState* const state = FindBankQuietly(bank);
    if (state == nullptr)
    {
        return keys;
    }
    // Held over the whole loop, so that the keys all come from one state of the spill table.
    QMutexLocker assignments(&mAssignmentMutex);
    for (UBYTE strip = 0; strip < state->mNumberOfStrips; ++strip)
    {
        // The table traces a layer above 5 and gives the empty key.
        keys.append(state->mSpill->GetChannelStripKey(layer, strip));
    }
    return keys;
}

bool cUIBankSwitcherManager::GetBankSpilt(eBank bank) const
{
    const sBankState* const state = FindBankQuietly(bank);
    if (state == nullptr)
    {
        return false;
    }
    QMutexLocker assignments(&mAssignmentMutex);
    return state->mObject->spilt();
}

UWORD cUIBankSwitcherManager::GetBankStripSettingsParameter(eBank bank)
{
    return ForBank(STRIP_SETTINGS_PARAMETER, bank);
}

UWORD cUIBankSwitcherManager::GetBankStripSettingsWithFreezeParameter(eBank bank)
{
    return ForBank(STRIP_SETTINGS_WITH_FREEZE_PARAMETER, bank);
}

UWORD cUIBankSwitcherManager::GetBankLayerParameter(eBank bank)
{
    return ForBank(LAYER_PARAMETER, bank);
}

UWORD cUIBankSwitcherManager::GetBankLayerPressedParameter(eBank bank)
{
    return ForBank(LAYER_PRESSED_PARAMETER, bank);
}

UWORD cUIBankSwitcherManager::GetBankSpiltParameter(eBank bank)
{
    return ForBank(SPILT_PARAMETER, bank);
}

UWORD cUIBankSwitcherManager::GetBankStripSpillSettingsParameter(eBank bank)
{
    return ForBank(STRIP_SPILL_SETTINGS_PARAMETER, bank);
}

void cUIBankSwitcherManager::UpdateBankLayerLinked()
{
    // Set before mAnyPending: the other way round, a tick in between could clear mAnyPending, find
    // no layer link to send and leave this request waiting.
    mLayerLinkPending = true;
    mAnyPending = true;
}

void cUIBankSwitcherManager::NewNoSendsOnFadersSlot(bool NoSendsOnFaders)
{
    // The exchange stores the new value and returns the old one in a single step, so a repeated
    // value emits nothing.
    if (mNoSendsOnFaders.exchange(NoSendsOnFaders) != NoSendsOnFaders)
    {
        emit NoSendsOnFadersChanged();
    }
}

void cUIBankSwitcherManager::setLeftBankLayer(int Layer)
{
    // The low byte alone is passed on: -1 becomes 255, which is dropped as above the highest
    // layer.
    ChangeBankSwitcherLayerIfNotSpilt(LEFT_BANK, UBYTE(Layer & 0xFF));
}

void cUIBankSwitcherManager::setRightBankLayer(int Layer)
{
    ChangeBankSwitcherLayerIfNotSpilt(RIGHT_BANK, UBYTE(Layer & 0xFF));
}

// Asks for a layer through the bank's layer parameter and stores nothing here. A layer out of
// range, an unknown bank or a spilt bank ends the request without a trace.
void cUIBankSwitcherManager::ChangeBankSwitcherLayerIfNotSpilt(eBank Bank, UBYTE Layer)
{
    const sBankState* const state = FindBankQuietly(Bank);
    if (Layer > kMaximumLayer || state == nullptr || GetBankSpilt(Bank))
    {
        return;
    }
    cJVNetMessage message(1);
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = GetBankLayerParameter(Bank);
    message.SetDataBufferUBYTE(Layer, 0);
    // Taken after GetBankSpilt has returned and released the assignment mutex, so the two locks
    // aren't nested here.
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(message);
}

// Writes the bank's assigned table layer by layer, two bytes per strip: type, then number. The
// caller holds the assignment mutex, so that the table can't change halfway.
void cUIBankSwitcherManager::PackStripSettings(const sBankState& bank, cJVNetMessage& message) const
{
    message.SetLength(UWORD(kBytesPerStripAndLayer * bank.mNumberOfStrips));
    for (UBYTE layer = 0; layer < kNumberOfLayers; ++layer)
    {
        for (UBYTE strip = 0; strip < bank.mNumberOfStrips; ++strip)
        {
            const sChannelStripKey key = bank.mAssigned->GetChannelStripKey(layer, strip);
            // With 12 strips, layer 1 and strip 3 give 2 * (1 * 12 + 3) = 30: the type goes to
            // byte 30, the number to byte 31.
            const int at = 2 * (layer * bank.mNumberOfStrips + strip);
            message.SetDataBufferUBYTE(UBYTE(key.mChannelStripType), at);
            message.SetDataBufferUBYTE(key.mChannelStripTypeNumber, at + 1);
        }
    }
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = GetBankStripSettingsParameter(bank.mBank);
}

// The caller holds the bank mutex while the flags are read. Bytes 0 and 1 are zeroed first, so
// that a surface with a single bank reports the second as not linked.
void cUIBankSwitcherManager::PackLayerLinked(cJVNetMessage& message) const
{
    message.SetLength(kLayerLinkedLength);
    message.SetDataBufferUBYTE(0, 0);
    message.SetDataBufferUBYTE(0, 1);
    // Reserved; the receiver ignores it.
    message.SetDataBufferUBYTE(0, 2);
    // The byte follows the order in which the surface lists its banks, not the bank's value: if
    // right is listed first, it takes byte 0.
    for (size_t index = 0; index < mBankOrder.size() && index < 2; ++index)
    {
        message.SetDataBufferUBYTE(mBankOrder[index].mObject->layerLinked() ? 1 : 0, int(index));
    }
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = LAYER_LINKED_PARAMETER;
}

// Sends the table at once, without waiting for a tick or touching the pending flags.
void cUIBankSwitcherManager::SendStripSettingsMessage(eBank bank)
{
    const sBankState* const state = FindBank(bank);
    if (state == nullptr)
    {
        return;
    }
    cJVNetMessage message;
    {
        // The inner scope releases the mutex before the send below.
        QMutexLocker assignments(&mAssignmentMutex);
        PackStripSettings(*state, message);
    }
    InformOtherObjects(message);
}

void cUIBankSwitcherManager::ActionTick()
{
    // Spares the locks on ticks with nothing to send.
    if (!mAnyPending)
    {
        return;
    }
    // Packed under both locks, tried only; sent once both are released.
    std::vector<cJVNetMessage> messages;
    {
        // A tick doesn't wait for a busy lock. The flags are still set at this point, so a later
        // tick does the work.
        if (!mAssignmentMutex.tryLock())
        {
            return;
        }
        if (!mTickMutex.tryLock())
        {
            // The first mutex must be given back here, or the table getters would block for good.
            mAssignmentMutex.unlock();
            return;
        }
        // Cleared before the single flags are read: a request that comes during the packing raises
        // it again and is seen by the next tick, at worst one with nothing left to send.
        mAnyPending = false;
        for (const auto& entry : mBankIndex)
        {
            // A reference, so that clearing it below changes the stored flag and the table goes
            // out once per request.
            bool& pending = mPending[entry.second];
            if (pending)
            {
                pending = false;
                messages.emplace_back();
                PackStripSettings(mBankOrder[size_t(entry.second)], messages.back());
            }
        }
        if (mLayerLinkPending.exchange(false))
        {
            messages.emplace_back();
            // Innermost of the three locks, and waited for rather than tried, since the flag has
            // already been cleared and giving up here would lose the request.
            QMutexLocker bankLock(&mBankMutex);
            PackLayerLinked(messages.back());
        }
        mTickMutex.unlock();
        mAssignmentMutex.unlock();
    }
    for (const cJVNetMessage& message : messages)
    {
        InformOtherObjects(message);
    }
}
