/*
 * Keeps a local copy of the name and LED colour of each channel strip, tells listeners when one
 * changes and links the copies to the stage box and surface servers. Names and colours run through
 * the same templates over two separate sides, each with its own values, listeners, send queue and
 * locks, indexed by one flat slot number. A change made here is stored, queued for ActionTick to
 * send and delivered to listeners; one arriving in EntrypointMessage is stored and delivered but
 * not queued. Within a side the data lock comes before the queue or listener lock, and listeners
 * are called with none of them held.
 */
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"

#include "Common/Discovery.h"
#include "Common/StageBox/NameColourManager.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QMutexLocker>
#include <QTextCodec>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kMonitorServer = "Monitor Channel Name Colour Manager";
// Every slot starts with this name, and GetName also answers it for a strip that has no slot.
constexpr const char* kDefaultName = "NoName";
constexpr const char* kNoStripName = "Unused";

// Keeps the order of first appearance. It serves both the listener lists and the lists of changed
// slots, where a double entry would mean a double delivery or send.
template <typename T>
void AppendOnce(std::vector<T>& list, const T& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
    {
        list.push_back(value);
    }
}

// Takes an int so that a raw byte from a message can be tested before it is cast to the enum. Both
// ends of the range count as colours.
bool IsColour(int value)
{
    return value >= int(RGB_LED_OFF) && value <= int(RGB_LED_WHITE);
}

// Mute groups share the DCA strip type and are told apart by number alone: number 15 is still a
// DCA, number 16 is the first mute group.
bool IsMuteGroup(const sChannelStripKey& key)
{
    return key.mChannelStripType == DCA_CHANNEL && key.mChannelStripTypeNumber >= 16;
}

// Names the touch screen may set: every held type but the two monitor strips.
bool TakesNamesFromHere(eChannelStripType type)
{
    // Type 15 is the MIDI strips' row of kStripTypes; it lies past the two monitor rows, 13 and
    // 14, so it needs its own test.
    return (type >= INPUT_CHANNEL && type <= DCA_CHANNEL) || type == eChannelStripType(15);
}

} // namespace

// A UTF-8 form is cut before a character that does not fit whole, so the server never holds half a
// character.
QByteArray cUINameColourManager::WireName(const QString& name)
{
    QByteArray bytes = name.toLocal8Bit();
    if (bytes.size() <= cUINameColourManager::kNameBytes)
    {
        return bytes;
    }
    int cut = cUINameColourManager::kNameBytes;
    const QTextCodec* const codec = QTextCodec::codecForLocale();
    // 106 is the registered MIB number of UTF-8. In other encodings the name is cut at the byte
    // limit as it stands.
    if (codec != nullptr && codec->mibEnum() == 106)
    {
        // bytes[cut] is the first byte to be left out, and it exists because the name is longer
        // than the limit. If it is a continuation byte (binary 10xxxxxx) the cut falls inside a
        // character, so it moves back to that character's lead byte, which is then left out too. A
        // two-byte character starting one byte before the limit moves the cut back by one.
        while (cut > 0 && (UBYTE(bytes[cut]) & 0xC0) == 0x80)
        {
            --cut;
        }
    }
    return bytes.left(cut);
}

namespace
{
// The slot of each held type's first strip, in strip-type order.
std::array<int, cUINameColourManager::kLastHeldType + 2> FirstSlots()
{
    std::array<int, cUINameColourManager::kLastHeldType + 2> first{};
    int next = 0;
    for (int type = 0; type <= cUINameColourManager::kLastHeldType; ++type)
    {
        // A type's first slot is the sum of the counts before it. Row 0 holds no strips, so types
        // 0 and 1 both start at slot 0.
        first[type] = next;
        next += cUINameColourManager::kStripTypes[type].mCount;
    }
    // The extra entry holds the total, so first[type + 1] is the end of a type's slots for the
    // last type as well.
    first[cUINameColourManager::kLastHeldType + 1] = next;
    return first;
}
} // namespace

// Builds the row of one engine server. In both numberings the colours follow directly after the
// names, so a row takes twice its channel count from own upwards. The next row's base must leave
// that room: from 0x1000 to 0x10C0 there are 192 numbers, enough for 96 strips.
#define ENGINE_ROW(index, own)                                                                                    \
    sStripType                                                                                                     \
    {                                                                                                              \
        kEngineNameColourManagers[index].mName, false, kEngineNameColourManagers[index].mNumberOfChannels, own,   \
            UWORD(own + kEngineNameColourManagers[index].mNumberOfChannels), PARAMETER_BASE,                       \
            UWORD(PARAMETER_BASE + kEngineNameColourManagers[index].mNumberOfChannels)                             \
    }

// The row index is the strip type, so rows must stay in strip-type order. The ranges of own
// numbers must not overlap, because EntrypointMessage takes the first row that matches. For type
// 14, the second monitor strip, the name is 0x1345 here and 0x1001 at the server, and the colour
// is 0x1347 here and 0x1003 there.
const std::array<cUINameColourManager::sStripType, cUINameColourManager::kLastHeldType + 1>
    cUINameColourManager::kStripTypes = {{
        {nullptr, false, 0, 0, 0, 0, 0},
        ENGINE_ROW(0, 0x1000),
        ENGINE_ROW(1, 0x10C0),
        ENGINE_ROW(2, 0x1130),
        ENGINE_ROW(3, 0x1168),
        ENGINE_ROW(4, 0x11D8),
        ENGINE_ROW(5, 0x1210),
        ENGINE_ROW(6, 0x1230),
        ENGINE_ROW(7, 0x1250),
        ENGINE_ROW(8, 0x125C),
        ENGINE_ROW(9, 0x12CC),
        ENGINE_ROW(10, 0x1304),
        ENGINE_ROW(11, 0x1324),
        // The two monitor strips share one server and one block of four.
        {kMonitorServer, false, 1, 0x1344, 0x1346, 0x1000, 0x1002},
        {kMonitorServer, false, 1, 0x1345, 0x1347, 0x1001, 0x1003},
        {kMidiStripNameColourManager.mName, true, kMidiStripNameColourManager.mNumberOfChannels, 0x1348, 0x1368,
         PARAMETER_BASE, UWORD(PARAMETER_BASE + kMidiStripNameColourManager.mNumberOfChannels)},
    }};
#undef ENGINE_ROW

namespace
{
// Must stay below kStripTypes, whose counts it sums, and above kNumberOfSlots, which reads its
// last entry: initialisers in one source file run from top to bottom.
const std::array<int, cUINameColourManager::kLastHeldType + 2> kFirstSlot = FirstSlots();
const int kNumberOfSlots = kFirstSlot[cUINameColourManager::kLastHeldType + 1];
} // namespace

cUINameColourManager::sUINCMNameTask cUINameColourManager::sUINCMNameTask::FromKey(const sChannelStripKey& key)
{
    sUINCMNameTask task;
    task.mKey = key;
    // Strip numbers count from 0 and the default names from 1, so strip number 4 is reset to "5".
    // A monitor strip gets the general default instead, which ActionNameTask then ignores, since
    // those names are not set from here.
    task.mName = TakesNamesFromHere(key.mChannelStripType) ? QString::number(key.mChannelStripTypeNumber + 1)
                                                           : QString::fromLatin1(kDefaultName);
    return task;
}

cUINameColourManager::sUINCMColourTask cUINameColourManager::sUINCMColourTask::FromKey(const sChannelStripKey& key)
{
    sUINCMColourTask task;
    task.mKey = key;
    task.mColour = cProjectUIUtility::GetChannelStripDefaultColour(key.mChannelStripType);
    return task;
}

sChannelStripKey cUINameColourManager::Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

std::string cUINameColourManager::SurfacePrefix()
{
    return nDiscoveryPrefixes::Surface();
}

cUINameColourManager::cUINameColourManager(const char* name, const std::string& stageBoxPrefix,
                                           const std::string& surfacePrefix, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters, true)
{
    // The four lists get one entry per slot before any link is queued. Later code indexes them by
    // slot without a bounds check, relying on SlotOf having refused keys out of range.
    mNames.mValues.assign(size_t(kNumberOfSlots), QString::fromLatin1(kDefaultName));
    mNames.mListeners.resize(size_t(kNumberOfSlots));
    mColours.mValues.assign(size_t(kNumberOfSlots), RGB_LED_OFF);
    mColours.mListeners.resize(size_t(kNumberOfSlots));
    // The stereo pairs the stage box has now: made after a configuration arrived, the manager hears
    // of the next one only.
    cDiscovery* const discovery = cDiscovery::Instance();
    // Either the discovery or its stage box object may be absent, or the object may be of another
    // class; the pairs then keep their initial state until SetInputConfiguration is called.
    const auto* const stageBox = discovery != nullptr
                                     ? dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
                                           discovery->GetStageBoxDiscoveryObject())
                                     : nullptr;
    if (stageBox != nullptr)
    {
        SetInputConfiguration(stageBox->GetInputConfiguration());
    }
    CreateAssignments(stageBoxPrefix, surfacePrefix);
}

cUINameColourManager::~cUINameColourManager()
{
    // DestroyDrivers may already have unregistered the object, so the destructor asks first.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cUINameColourManager::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cUINameColourManager::CreateAssignments(const std::string& stageBoxPrefix, const std::string& surfacePrefix)
{
    for (int type = kFirstHeldType; type <= kLastHeldType; ++type)
    {
        const sStripType& row = kStripTypes[type];
        // The MIDI strips are the one row whose server sits on the surface; the other rows use the
        // stage box prefix.
        const char* const prefix = row.mOnSurface ? surfacePrefix.c_str() : stageBoxPrefix.c_str();
        // A surface in this program that keeps no MIDI strip names leaves them here alone, unlinked.
        if (row.mOnSurface && surfacePrefix.empty() && gRegistryRouter != nullptr &&
            gRegistryRouter->GetHandle(row.mServer) == kNoHandle)
        {
            DEBUG_NOTIF_TRACE("%s: no %s in this program; its strips' names and colours stay here",
                              cNetObject::GetName(), row.mServer);
            continue;
        }
        // The monitor strips' names are the server's alone: linked one way.
        const bool namesBothWays = TakesNamesFromHere(eChannelStripType(type));
        // Each strip takes two links, one for its name and one for its colour. The strip number is
        // added to both bases alike, so MIDI strip 3 links its name to 0x134B here and to
        // PARAMETER_BASE + 3 at the server.
        for (UWORD n = 0; n < row.mCount; ++n)
        {
            nTouchScreenLinks::QueueLink(
                prefix, {row.mServer, UWORD(row.mServerName + n), UWORD(row.mOwnName + n), namesBothWays, true},
                cNetObject::GetName());
            // Colours are linked both ways for every type, the monitor strips included;
            // ActionColourTask accepts them accordingly.
            nTouchScreenLinks::QueueLink(
                prefix, {row.mServer, UWORD(row.mServerColour + n), UWORD(row.mOwnColour + n), true, true},
                cNetObject::GetName());
        }
    }
}

// Gives -1 for a type without a row, for type 0 and for a number past the type's count. Callers
// must test for that before they index with the result.
int cUINameColourManager::SlotOf(const sChannelStripKey& key)
{
    const int type = int(key.mChannelStripType);
    if (type < kFirstHeldType || type > kLastHeldType || key.mChannelStripTypeNumber >= kStripTypes[type].mCount)
    {
        return -1;
    }
    return kFirstSlot[type] + key.mChannelStripTypeNumber;
}

sChannelStripKey cUINameColourManager::KeyOfSlot(int slot)
{
    int type = kLastHeldType;
    // Walks down from the last type to the first one that starts at or below the slot. A type with
    // no strips shares its start with the next type, and coming from above finds the next one,
    // which really holds the slot. The slot itself is not checked, so it must be one that SlotOf
    // gave.
    while (type > kFirstHeldType && slot < kFirstSlot[type])
    {
        --type;
    }
    return Key(eChannelStripType(type), UBYTE(slot - kFirstSlot[type]));
}

void cUINameColourManager::SetInputConfiguration(const sIPStereoConfigurationData& configuration)
{
    for (int pair = 0; pair < sIPStereoConfigurationData::kNumberOfInputPairs; ++pair)
    {
        // Each pair is stored on its own, so a reader on another thread may briefly see some pairs
        // new and others old.
        mStereoPairs[size_t(pair)].store(configuration.mIsStereo[pair]);
    }
}

bool cUINameColourManager::IsStereoPairLeft(int slot) const
{
    // The left member of a pair has the even number: input 6 is the left of pair 3 and input 7 its
    // right. Slots past the inputs are ruled out first, since their numbers would otherwise pass
    // for pairs.
    const int number = slot - kFirstSlot[INPUT_CHANNEL];
    return slot < kFirstSlot[INPUT_CHANNEL + 1] && number % 2 == 0 && number / 2 < int(mStereoPairs.size()) &&
           IsInputPairStereo(number / 2);
}

// The readers and CreateChangeEvents call this with a side's data lock held, so nothing reached
// from here may wait for that lock.
bool cUINameColourManager::IsInputPairStereo(int pair) const
{
    // The stage box's configuration as it stands: a copy handed in later by the holder lags behind
    // the engine's names that arrive meanwhile, so the pair's right member would read its own.
    const cDiscovery* const discovery = cDiscovery::Instance();
    const auto* const stageBox =
        discovery != nullptr
            ? dynamic_cast<const cStageBoxDiscoveryObjectBase*>(discovery->GetStageBoxDiscoveryObject())
            : nullptr;
    if (stageBox != nullptr)
    {
        return stageBox->GetInputConfiguration().mIsStereo[pair];
    }
    // Without a stage box object the last configuration handed to SetInputConfiguration decides.
    return mStereoPairs[size_t(pair)].load();
}

// Tells where a strip's value is read from. The right member of a stereo pair reads its left
// neighbour: with pair 3 stereo, input 7 gives the value of input 6. Its own value stays stored in
// its slot and is read again once the pair is no longer stereo.
int cUINameColourManager::ReadSlot(int slot) const
{
    const int number = slot - kFirstSlot[INPUT_CHANNEL];
    if (slot < kFirstSlot[INPUT_CHANNEL + 1] && number % 2 == 1 && IsStereoPairLeft(slot - 1))
    {
        return slot - 1;
    }
    return slot;
}

// ---------------------------------------------------------------- reads

QString cUINameColourManager::GetName(const sChannelStripKey& key) const
{
    if (key.mChannelStripType == NO_CHANNEL)
    {
        return QString::fromLatin1(kNoStripName);
    }
    const int slot = SlotOf(key);
    if (slot < 0)
    {
        DEBUG_ERR_TRACE("Unhandled channel strip type, %d, %d", int(key.mChannelStripType),
                        int(key.mChannelStripTypeNumber));
        return QString::fromLatin1(kDefaultName);
    }
    // Slot choice and copy happen under one hold of the data lock, so the text cannot change while
    // it is copied.
    QMutexLocker lock(&mNames.mData);
    return mNames.mValues[size_t(ReadSlot(slot))];
}

eRGBLEDColours cUINameColourManager::GetLCDBacklightColour(const sChannelStripKey& key) const
{
    if (key.mChannelStripType == NO_CHANNEL)
    {
        return RGB_LED_OFF;
    }
    const int slot = SlotOf(key);
    if (slot < 0)
    {
        DEBUG_ERR_TRACE("Unhandeled channel strip type, %d, %d", int(key.mChannelStripType),
                        int(key.mChannelStripTypeNumber));
        return RGB_LED_OFF;
    }
    QMutexLocker lock(&mColours.mData);
    return mColours.mValues[size_t(ReadSlot(slot))];
}

QColor cUINameColourManager::GetQColor(const sChannelStripKey& key) const
{
    return cProjectUIUtility::GetQColour(GetLCDBacklightColour(key));
}

QVector<QString> cUINameColourManager::GetNames(eChannelStripType type) const
{
    if (type < kFirstHeldType || type > kLastHeldType)
    {
        return {};
    }
    QMutexLocker lock(&mNames.mData);
    // Copies the stored values of the whole type in strip order. They do not pass through
    // ReadSlot, so the right member of a stereo pair appears with its own stored name, where
    // GetName would give the left one's.
    return QVector<QString>(mNames.mValues.begin() + kFirstSlot[type], mNames.mValues.begin() + kFirstSlot[type + 1]);
}

QVector<eRGBLEDColours> cUINameColourManager::GetColours(eChannelStripType type) const
{
    if (type < kFirstHeldType || type > kLastHeldType)
    {
        return {};
    }
    QMutexLocker lock(&mColours.mData);
    return QVector<eRGBLEDColours>(mColours.mValues.begin() + kFirstSlot[type],
                                   mColours.mValues.begin() + kFirstSlot[type + 1]);
}

std::vector<cNameChangeListener*> cUINameColourManager::GetNameListeners(const sChannelStripKey& key) const
{
    const int slot = SlotOf(key);
    QMutexLocker lock(&mNames.mListenerLock);
    // The caller gets a copy, as the list may change as soon as the lock is released. Being in the
    // copy does not protect a listener from going away; only a delivery made by
    // ProcessChangeEvents does that.
    return slot < 0 ? std::vector<cNameChangeListener*>() : mNames.mListeners[size_t(slot)];
}

std::vector<cColourChangeListener*> cUINameColourManager::GetColourListeners(const sChannelStripKey& key) const
{
    const int slot = SlotOf(key);
    QMutexLocker lock(&mColours.mListenerLock);
    return slot < 0 ? std::vector<cColourChangeListener*>() : mColours.mListeners[size_t(slot)];
}

// ---------------------------------------------------------------- listening

template <typename tSide, typename tListener>
void cUINameColourManager::Listen(tSide& side, tListener* listener, const sChannelStripKey& key,
                                  const char* muteGroupTrace)
{
    if (IsMuteGroup(key))
    {
        DEBUG_ERR_TRACE("%s", muteGroupTrace);
        return;
    }
    const int slot = SlotOf(key);
    // The listener is not told the present value on joining; it hears of the next change, so it
    // has to read the current one itself.
    if (slot < 0 || listener == nullptr)
    {
        return;
    }
    QMutexLocker lock(&side.mListenerLock);
    // Listening twice for the same strip leaves one entry, which a single stop removes.
    AppendOnce(side.mListeners[size_t(slot)], listener);
}

// On return the listener is off this strip's list and no other thread is inside a call to it from
// this side. The wait covers deliveries for any strip, since those under way are noted by listener
// and not by key. The caller must not hold a lock that the listener's update method needs, or the
// two threads wait for each other.
template <typename tSide, typename tListener>
void cUINameColourManager::StopListening(tSide& side, tListener* listener, const sChannelStripKey& key,
                                         const char* muteGroupTrace)
{
    if (IsMuteGroup(key))
    {
        DEBUG_ERR_TRACE("%s", muteGroupTrace);
        return;
    }
    const int slot = SlotOf(key);
    if (slot < 0)
    {
        return;
    }
    QMutexLocker lock(&side.mListenerLock);
    auto& list = side.mListeners[size_t(slot)];
    // Removal comes before the wait: ProcessChangeEvents looks in this list before each delivery,
    // so no new one for this strip can begin while the old one ends.
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    // A delivery another thread has under way ends before the listener may go; one on this thread
    // is the caller itself.
    const Qt::HANDLE self = QThread::currentThreadId();
    // A listener may stop itself from within its own update. Counting that delivery as busy would
    // make the thread wait for itself for ever.
    const auto busy = [&] {
        return std::any_of(side.mInFlight.begin(), side.mInFlight.end(),
                           [&](const auto& entry) { return entry.first == listener && entry.second != self; });
    };
    ++side.mWaiting;
    while (busy())
    {
        // The wait gives up the listener lock while it sleeps, which the delivering thread needs
        // to remove its entry. The condition is tested again on each wake, as the delivery that
        // ended may have been another listener's.
        side.mDelivered.wait(&side.mListenerLock);
    }
    --side.mWaiting;
}

void cUINameColourManager::ListenToNameChanges(cNameChangeListener* listener, const sChannelStripKey& key)
{
    Listen(mNames, listener, key, "Cannot Listen to name changes for Mute Groups");
}

void cUINameColourManager::StopListeningToNameChanges(cNameChangeListener* listener, const sChannelStripKey& key)
{
    StopListening(mNames, listener, key, "Cannot stop listening to name changes for Mute Groups");
}

void cUINameColourManager::ListenToColourChanged(cColourChangeListener* listener, const sChannelStripKey& key)
{
    Listen(mColours, listener, key, "Cannot Listen to colour changes for Mute Groups");
}

void cUINameColourManager::StopListeningToColourChanged(cColourChangeListener* listener,
                                                        const sChannelStripKey& key)
{
    StopListening(mColours, listener, key, "Cannot stop listening to colour changes for Mute Groups");
}

// ---------------------------------------------------------------- change tracking

template <typename tSide>
void cUINameColourManager::Changed(tSide& side, int slot)
{
    // Runs under the side's data lock. A slot is noted once per batch, however often it changes.
    if (side.mTrackingForUI)
    {
        AppendOnce(side.mChangedForUI, slot);
    }
    // Only the Perform methods switch this on. A value received from a server therefore never
    // enters the send queue and is not echoed back from there.
    if (side.mTrackingForNetwork)
    {
        AppendOnce(side.mChangedForNetwork, slot);
    }
}

template <typename tSide>
void cUINameColourManager::SignalChangesToNetwork(tSide& side)
{
    QMutexLocker lock(&side.mQueueLock);
    // The queue holds slots, not values: the value is read when the message is built. A strip
    // changed again before the next tick is thus sent with its latest value, once for each batch
    // that changed it.
    side.mSendQueue.insert(side.mSendQueue.end(), side.mChangedForNetwork.begin(), side.mChangedForNetwork.end());
    side.mChangedForNetwork.clear();
    side.mTrackingForNetwork = false;
    // Set even when the batch changed nothing, which costs the next tick one look at an empty
    // queue.
    side.mMessagesPending.store(true);
}

// Caller holds the side's data lock.
template <typename tSide, typename tEvent>
std::vector<tEvent> cUINameColourManager::CreateChangeEvents(tSide& side, const char* notTracking)
{
    // Taken inside the data lock, never the other way round: ProcessChangeEvents holds this lock
    // without the data lock and releases it before it calls a listener that may read values.
    QMutexLocker lock(&side.mListenerLock);
    if (!side.mTrackingForUI)
    {
        DEBUG_ERR_TRACE("%s", notTracking);
    }
    std::vector<tEvent> events;
    // Room for the changed slots' listeners at once: a name reaches many, one event each.
    size_t listeners = 0;
    for (const int slot : side.mChangedForUI)
    {
        listeners += side.mListeners[size_t(slot)].size();
    }
    events.reserve(listeners);
    // The list grows while it is walked: the right member of a stereo pair follows its left one.
    for (size_t i = 0; i < side.mChangedForUI.size(); ++i)
    {
        // Copied by index, because the append below may move the list's storage and would break an
        // iterator or reference. With inputs 6 and 7 a stereo pair, a change of 6 turns the list
        // from 6 into 6, 7; the odd 7 adds nothing further.
        const int slot = side.mChangedForUI[i];
        if (IsStereoPairLeft(slot))
        {
            AppendOnce(side.mChangedForUI, slot + 1);
        }
        const sChannelStripKey key = KeyOfSlot(slot);
        for (auto* listener : side.mListeners[size_t(slot)])
        {
            // The event carries its own value, so it can be delivered after the data lock is gone.
            // For the right member of a pair this is the left one's value, even if the right one's
            // own slot was what changed.
            events.push_back(tEvent{listener, key, side.mValues[size_t(ReadSlot(slot))]});
        }
    }
    side.mChangedForUI.clear();
    side.mTrackingForUI = false;
    return events;
}

// Must be called without the side's data lock, because a listener may read or set values from
// within its update and would otherwise block on it.
template <typename tSide, typename tEvent, typename tDeliver>
void cUINameColourManager::ProcessChangeEvents(tSide& side, const std::vector<tEvent>& events, tDeliver deliver,
                                               const char* nullTrace)
{
    if (events.empty())
    {
        return;
    }
    const Qt::HANDLE self = QThread::currentThreadId();
    // One hold of the listener lock between two deliveries ends the one and admits the next.
    QMutexLocker lock(&side.mListenerLock);
    for (const tEvent& event : events)
    {
        if (event.mListener == nullptr)
        {
            if (nullTrace != nullptr)
            {
                lock.unlock();
                DEBUG_ERR_TRACE("%s", nullTrace);
                lock.relock();
            }
            continue;
        }
        const int slot = SlotOf(event.mKey);
        // A listener that stopped since the event was made hears nothing more.
        if (slot < 0 || std::find(side.mListeners[size_t(slot)].begin(), side.mListeners[size_t(slot)].end(),
                                  event.mListener) == side.mListeners[size_t(slot)].end())
        {
            continue;
        }
        // Noted before the lock is released, so that a StopListening which gets the lock during
        // the call sees the delivery and waits for it.
        side.mInFlight.emplace_back(event.mListener, self);
        lock.unlock();
        deliver(event);
        lock.relock();
        // Erases one matching entry only. If the listener sets a value during its update, a nested
        // delivery to it on this thread adds an equal entry, and each level has to take away just
        // its own.
        side.mInFlight.erase(
            std::find(side.mInFlight.begin(), side.mInFlight.end(), std::make_pair(event.mListener, self)));
        // The waiting count spares the wake-up when no thread is in StopListening. It is read
        // under the same lock that guards its changes.
        if (side.mWaiting > 0)
        {
            side.mDelivered.wakeAll();
        }
    }
}

// ---------------------------------------------------------------- changes made here

void cUINameColourManager::ActionNameTask(const sUINCMNameTask& task)
{
    // The caller holds the data lock and has switched tracking on. An unknown strip, a monitor
    // strip or an equal name is passed over, so it causes neither an event nor a message.
    const int slot = SlotOf(task.mKey);
    if (slot >= 0 && TakesNamesFromHere(task.mKey.mChannelStripType) && mNames.mValues[size_t(slot)] != task.mName)
    {
        mNames.mValues[size_t(slot)] = task.mName;
        Changed(mNames, slot);
    }
}

void cUINameColourManager::ActionColourTask(const sUINCMColourTask& task)
{
    const int slot = SlotOf(task.mKey);
    if (slot >= 0 && !IsColour(int(task.mColour)))
    {
        DEBUG_ERR_TRACE("%s: colour %d for strip %d, %d is none of the %d LED colours; not set", cNetObject::GetName(),
                        int(task.mColour), int(task.mKey.mChannelStripType), int(task.mKey.mChannelStripTypeNumber),
                        int(RGB_LED_WHITE) + 1);
        return;
    }
    if (slot >= 0 && mColours.mValues[size_t(slot)] != task.mColour)
    {
        mColours.mValues[size_t(slot)] = task.mColour;
        Changed(mColours, slot);
    }
}

// The whole batch is applied under one hold of the data lock, so readers see all of it or none.
// Two tasks that rename one strip to "A" and then "B" produce one event per listener and one
// queued slot, both with "B".
void cUINameColourManager::PerformNameTasks(const std::vector<sUINCMNameTask>& tasks)
{
    std::vector<sNameChangeEvent> events;
    {
        QMutexLocker lock(&mNames.mData);
        // Both flags go on before the first task, since Changed notes nothing without them. The
        // two calls after the loop switch them off again.
        mNames.mTrackingForUI = true;
        mNames.mTrackingForNetwork = true;
        for (const sUINCMNameTask& task : tasks)
        {
            ActionNameTask(task);
        }
        SignalChangesToNetwork(mNames);
        events = CreateChangeEvents<tNameSide, sNameChangeEvent>(mNames, "Not tracking name changes");
    }
    ProcessChangeEvents(mNames, events,
                        [](const sNameChangeEvent& event) { event.mListener->UpdateName(event.mKey, event.mName); },
                        "Invalid name change listener");
}

void cUINameColourManager::PerformColourTasks(const std::vector<sUINCMColourTask>& tasks)
{
    std::vector<sColourChangeEvent> events;
    {
        QMutexLocker lock(&mColours.mData);
        mColours.mTrackingForUI = true;
        mColours.mTrackingForNetwork = true;
        for (const sUINCMColourTask& task : tasks)
        {
            ActionColourTask(task);
        }
        SignalChangesToNetwork(mColours);
        events = CreateChangeEvents<tColourSide, sColourChangeEvent>(mColours, "Not tracking colour changes");
    }
    ProcessChangeEvents(mColours, events, [](const sColourChangeEvent& event) {
        event.mListener->UpdateColour(event.mKey, event.mColour);
    }, nullptr);
}

void cUINameColourManager::PerformNameTask(const sUINCMNameTask& task)
{
    PerformNameTasks({task});
}

void cUINameColourManager::PerformColourTask(const sUINCMColourTask& task)
{
    PerformColourTasks({task});
}

void cUINameColourManager::SetName(const sChannelStripKey& key, const QString& name)
{
    PerformNameTask(sUINCMNameTask{key, name});
}

void cUINameColourManager::ResetName(const sChannelStripKey& key)
{
    PerformNameTask(sUINCMNameTask::FromKey(key));
}

void cUINameColourManager::SetColour(const sChannelStripKey& key, eRGBLEDColours colour)
{
    PerformColourTask(sUINCMColourTask{key, colour});
}

// ---------------------------------------------------------------- sending

template <typename tSide, typename tSend>
void cUINameColourManager::SendQueued(tSide& side, tSend send)
{
    // An idle tick stops at the flag without touching the lock. If a setter holds the lock, the
    // tick does not wait: the flag stays set and the next tick tries again.
    if (!side.mMessagesPending.load() || !side.mQueueLock.tryLock())
    {
        return;
    }
    // Cleared while the lock is still held. A setter that queues more after the unlock sets the
    // flag again, so its slots are not left lying; clearing it later could wipe out that signal.
    side.mMessagesPending.store(false);
    std::deque<int> queue;
    queue.swap(side.mSendQueue);
    side.mQueueLock.unlock();
    // Sent outside the queue lock: a send reads the data, which comes before the queue in the lock order.
    for (const int slot : queue)
    {
        send(slot);
    }
}

// Both senders fill the same mMessage, so they must run one after the other, as they do here.
void cUINameColourManager::ActionTick()
{
    SendQueued(mNames, [this](int slot) { CreateNameMessage(slot); });
    SendQueued(mColours, [this](int slot) { CreateColourMessage(slot); });
}

void cUINameColourManager::CreateNameMessage(int slot)
{
    const sChannelStripKey key = KeyOfSlot(slot);
    // GetName applies the stereo rule, so the right member of a pair is sent under its own number
    // with the left one's name. It also takes the data lock, which is why the queue lock has to be
    // free by now.
    const QByteArray bytes = WireName(GetName(key));
    mMessage.SetLength(kNameMessageLength);
    // The message has a fixed length, and the zeros pad a short name so that no bytes of the
    // previous message remain behind it. WireName limits the copy to kNameBytes, which must not
    // exceed kNameMessageLength.
    std::memset(mMessage.GetDataBuffer(), 0, kNameMessageLength);
    std::memcpy(mMessage.GetDataBuffer(), bytes.constData(), size_t(bytes.size()));
    mMessage.mConnectionId = 0xFFFF;
    mMessage.mDestination = 0xFFFF;
    mMessage.mMethod = UWORD(kStripTypes[key.mChannelStripType].mOwnName + key.mChannelStripTypeNumber);
    InformOtherObjects(mMessage);
}

void cUINameColourManager::CreateColourMessage(int slot)
{
    const sChannelStripKey key = KeyOfSlot(slot);
    mMessage.SetLength(1);
    mMessage.SetDataBufferUBYTE(UBYTE(GetLCDBacklightColour(key)), 0);
    mMessage.mConnectionId = 0xFFFF;
    mMessage.mDestination = 0xFFFF;
    // The base and strip number together name the parameter, the reverse of what EntrypointMessage
    // does: MIDI strip 3 sends its colour as 0x1368 + 3 = 0x136B.
    mMessage.mMethod = UWORD(kStripTypes[key.mChannelStripType].mOwnColour + key.mChannelStripTypeNumber);
    InformOtherObjects(mMessage);
}

// ---------------------------------------------------------------- receiving

void cUINameColourManager::EntrypointMessage(cJVNetMessage& message)
{
    // Finds the row whose name or colour range holds the method number; the distance from the
    // range's start is the strip number. Method 0x1347 falls in the colour range of type 14 and
    // gives strip 0 of that type. Numbers outside all ranges go to the base class.
    for (int type = kFirstHeldType; type <= kLastHeldType; ++type)
    {
        const sStripType& row = kStripTypes[type];
        if (message.mMethod >= row.mOwnName && message.mMethod < row.mOwnName + row.mCount)
        {
            NewName(message, kFirstSlot[type] + message.mMethod - row.mOwnName);
            return;
        }
        if (message.mMethod >= row.mOwnColour && message.mMethod < row.mOwnColour + row.mCount)
        {
            NewColour(message, kFirstSlot[type] + message.mMethod - row.mOwnColour);
            return;
        }
    }
    cNetObject::EntrypointMessage(message);
}

void cUINameColourManager::NewName(const cJVNetMessage& message, int slot)
{
    if (message.GetLength() == 0)
    {
        DEBUG_ERR_TRACE("%s: name 0x%X without its text; dropped", cNetObject::GetName(), int(message.mMethod));
        return;
    }
    // The text ends at its NUL or at the message's end, whichever comes first.
    const char* const text = reinterpret_cast<const char*>(message.GetDataBuffer());
    // The length limit keeps the scan inside the message when the text fills it and has no NUL.
    const QString name = QString::fromUtf8(text, int(strnlen(text, message.GetLength())));
    std::vector<sNameChangeEvent> events;
    {
        QMutexLocker lock(&mNames.mData);
        if (mNames.mValues[size_t(slot)] != name)
        {
            // Only listener tracking is switched on, and only for a real change;
            // CreateChangeEvents switches it off. The monitor strips' names are accepted here, as
            // this is the one way they change.
            mNames.mTrackingForUI = true;
            mNames.mValues[size_t(slot)] = name;
            Changed(mNames, slot);
            events = CreateChangeEvents<tNameSide, sNameChangeEvent>(mNames, "Not tracking name changes");
        }
    }
    ProcessChangeEvents(mNames, events,
                        [](const sNameChangeEvent& event) { event.mListener->UpdateName(event.mKey, event.mName); },
                        "Invalid name change listener");
    // Passed on even when the name was the same and no listener was called, and only after the
    // data lock is released.
    InformOtherObjects(message);
}

void cUINameColourManager::NewColour(const cJVNetMessage& message, int slot)
{
    if (message.GetLength() == 0)
    {
        DEBUG_ERR_TRACE("%s: colour 0x%X without its value; dropped", cNetObject::GetName(), int(message.mMethod));
        return;
    }
    // Servers store any byte; one that names no colour would index the pages' colour tables.
    const UBYTE value = message.GetDataBufferUBYTE(0);
    // Tested before the cast, so the stored values stay within the LED colours whichever way they
    // came in.
    if (!IsColour(value))
    {
        DEBUG_ERR_TRACE("%s: colour 0x%X of %d is none of the %d LED colours; dropped", cNetObject::GetName(),
                        int(message.mMethod), int(value), int(RGB_LED_WHITE) + 1);
        return;
    }
    const eRGBLEDColours colour = eRGBLEDColours(value);
    std::vector<sColourChangeEvent> events;
    {
        QMutexLocker lock(&mColours.mData);
        mColours.mTrackingForUI = true;
        if (mColours.mValues[size_t(slot)] != colour)
        {
            mColours.mValues[size_t(slot)] = colour;
            Changed(mColours, slot);
            events = CreateChangeEvents<tColourSide, sColourChangeEvent>(mColours, "Not tracking colour changes");
        }
        else
        {
            // With no change CreateChangeEvents is not called, so the flag set above has to be
            // taken back here.
            mColours.mTrackingForUI = false;
        }
    }
    ProcessChangeEvents(mColours, events, [](const sColourChangeEvent& event) {
        event.mListener->UpdateColour(event.mKey, event.mColour);
    }, nullptr);
    InformOtherObjects(message);
}
