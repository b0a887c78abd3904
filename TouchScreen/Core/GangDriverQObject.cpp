/*
 * Keeps a local copy of one gang's settings and exchanges it with the gang master as whole
 * records, never as single changes. An edit changes the copy and raises the dirty flag; ActionTick
 * later packs the copy and sends it, so several edits between two ticks leave as one message. In
 * the other direction NewGangSettings checks a record, decodes it and replaces the copy, unless an
 * edit is still waiting. The settings mutex guards the copy and the flag mutex the dirty flag.
 */
#include "TouchScreen/Core/GangDriverQObject.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QMutexLocker>

#include <string>

// Before C++17 a static constexpr member that is indexed at run time needs this definition outside
// the class, or linking fails.
constexpr std::array<bool sChannelGang::sAttributes::*, cGangDriverQObject::kNumberOfAttributes>
    cGangDriverQObject::kAttributeOrder;

sChannelGang::sAttributes cGangDriverQObject::DefaultAttributes()
{
    // The braces set every flag to false, so just the two named below start ganged.
    sChannelGang::sAttributes attributes{};
    attributes.gangedMainGain = true;
    attributes.gangedMainMute = true;
    return attributes;
}

cGangDriverQObject::sSettings cGangDriverQObject::DefaultSettings()
{
    sSettings settings{};
    settings.mStripType = NO_CHANNEL;
    settings.mMembers.fill(kEmptySlot);
    settings.mAttributes = DefaultAttributes();
    return settings;
}

cGangDriverQObject::cGangDriverQObject(UBYTE gang, const char* name, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters, true, false), mGang(gang), mSettings(DefaultSettings())
{
    // An out-of-range gang still yields a usable object with default settings, but linking it
    // would address a parameter outside the gang master's gangs.
    if (gang >= kNumberOfGangs)
    {
        DEBUG_ERR_TRACE("%s: gang %d beyond the %d gangs; not linked", GetName(), gang, kNumberOfGangs);
        return;
    }
    LinkToGangMaster();
}

cGangDriverQObject::~cGangDriverQObject()
{
    // DestroyDriver may already have unregistered the object; the check keeps this from happening
    // twice.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cGangDriverQObject::LinkToGangMaster()
{
    // The gangs' parameters are consecutive: gang 3 links to kFirstGangParameter + 3.
    const nTouchScreenLinks::sLink link = {cChannelGangingBase::kName, UWORD(cChannelGangingBase::kFirstGangParameter + mGang),
                                           kSettingsMethod, true, true};
    nTouchScreenLinks::QueueLink(nDiscoveryPrefixes::StageBox().c_str(), link, GetName());
}

void cGangDriverQObject::DestroyDriver()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- readers

eChannelStripType cGangDriverQObject::GetStripType() const
{
    QMutexLocker guard(&mSettingsMutex);
    return mSettings.mStripType;
}

sChannelGang::sAttributes cGangDriverQObject::GetGangAttributes() const
{
    QMutexLocker guard(&mSettingsMutex);
    return mSettings.mAttributes;
}

QList<sChannelStripKey> cGangDriverQObject::GetGangMembers() const
{
    QMutexLocker guard(&mSettingsMutex);
    QList<sChannelStripKey> members;
    // Empty slots are skipped, so the list can be shorter than the slot array and a list index is
    // not a slot number.
    for (UBYTE member : mSettings.mMembers)
    {
        if (member != kEmptySlot)
        {
            sChannelStripKey key;
            key.mChannelStripType = mSettings.mStripType;
            key.mChannelStripTypeNumber = member;
            members.append(key);
        }
    }
    return members;
}

QList<UBYTE> cGangDriverQObject::GetMemberChannelNumbers() const
{
    QMutexLocker guard(&mSettingsMutex);
    QList<UBYTE> numbers;
    for (UBYTE member : mSettings.mMembers)
    {
        if (member != kEmptySlot)
        {
            numbers.append(member);
        }
    }
    return numbers;
}

bool cGangDriverQObject::Contains(sChannelStripKey key) const
{
    QMutexLocker guard(&mSettingsMutex);
    // A gang holds a single strip type, so a key of another type cannot be a member even when its
    // number matches.
    if (key.mChannelStripType != mSettings.mStripType)
    {
        return false;
    }
    for (UBYTE member : mSettings.mMembers)
    {
        if (member == kEmptySlot)
        {
            return false;
        }
        if (member == key.mChannelStripTypeNumber)
        {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- writers

void cGangDriverQObject::PutMembers(sSettings& settings, const QList<sChannelStripKey>& members)
{
    // Clearing first keeps old members from surviving a shorter list: after five members, a new
    // list of two leaves slots 0 and 1 filled and the rest empty.
    settings.mMembers.fill(kEmptySlot);
    if (members.isEmpty())
    {
        settings.mStripType = NO_CHANNEL;
        return;
    }
    if (members.size() > kNumberOfMembers)
    {
        DEBUG_ERR_TRACE("A gang of %d channels: the first %d are kept", members.size(), kNumberOfMembers);
    }
    // The first member's type stands for the whole gang; the types of the others are not compared
    // with it.
    settings.mStripType = members.first().mChannelStripType;
    for (int slot = 0; slot < members.size() && slot < kNumberOfMembers; ++slot)
    {
        settings.mMembers[size_t(slot)] = members[slot].mChannelStripTypeNumber;
    }
}

// Takes the flag mutex alone, so a writer can call it while holding the settings mutex without
// breaking the lock order.
void cGangDriverQObject::MarkDirty()
{
    QMutexLocker flagGuard(&mFlagMutex);
    mDirty = true;
}

void cGangDriverQObject::SetGangMembers(const QList<sChannelStripKey>& members)
{
    QMutexLocker guard(&mSettingsMutex);
    // With no dirty mark, a record from the gang master may replace these members; a later marked
    // edit sends them along, since the whole copy goes out.
    PutMembers(mSettings, members);
}

void cGangDriverQObject::SetGangMembersAndInform(const QList<sChannelStripKey>& members)
{
    QMutexLocker guard(&mSettingsMutex);
    PutMembers(mSettings, members);
    // Marked before the settings mutex is released, so no incoming record can overwrite the edit
    // while the flag is still clear.
    MarkDirty();
}

void cGangDriverQObject::SetGangAttributesAndInform(const sChannelGang::sAttributes& attributes)
{
    QMutexLocker guard(&mSettingsMutex);
    mSettings.mAttributes = attributes;
    MarkDirty();
}

void cGangDriverQObject::SetGangAndInform(const QList<sChannelStripKey>& members,
                                          const sChannelGang::sAttributes& attributes)
{
    QMutexLocker guard(&mSettingsMutex);
    PutMembers(mSettings, members);
    mSettings.mAttributes = attributes;
    MarkDirty();
}

void cGangDriverQObject::FlushSettingsToNetwork()
{
    MarkDirty();
}

void cGangDriverQObject::ResetGangToDefaults()
{
    QMutexLocker guard(&mSettingsMutex);
    // The dirty flag stays as it was: if an edit was waiting, the next send carries the defaults
    // instead.
    mSettings = DefaultSettings();
}

bool cGangDriverQObject::IsDirty() const
{
    QMutexLocker flagGuard(&mFlagMutex);
    return mDirty;
}

// ---------------------------------------------------------------- network

void cGangDriverQObject::Pack(const sSettings& settings, cJVNetMessage& message)
{
    // The record is 30 bytes: strip type at 0, the 16 members at 1 to 16, the 13 attributes at 17
    // to 29. NewGangSettings reads the same layout, so the two must change together.
    message.SetLength(kSettingsLength);
    message.SetDataBufferUBYTE(UBYTE(settings.mStripType), kStripTypeOffset);
    for (UBYTE slot = 0; slot < kNumberOfMembers; ++slot)
    {
        message.SetDataBufferUBYTE(settings.mMembers[slot], kMembersOffset + slot);
    }
    for (UBYTE attribute = 0; attribute < kNumberOfAttributes; ++attribute)
    {
        message.SetDataBufferUBYTE(BoolToUBYTE(settings.mAttributes.*kAttributeOrder[attribute]),
                                   kAttributesOffset + attribute);
    }
}

void cGangDriverQObject::ActionTick()
{
    // This unlocked look is only a hint; the exchange under both mutexes decides whether to send.
    if (!mDirty.load(std::memory_order_relaxed))
    {
        return;
    }
    // Never waits: a writer holding either mutex has its edit sent on a later tick.
    if (!mSettingsMutex.tryLock())
    {
        return;
    }
    if (!mFlagMutex.tryLock())
    {
        mSettingsMutex.unlock();
        return;
    }
    // Flag and copy are taken under the same locks, so an edit made afterwards raises the flag
    // again and gets its own message.
    const bool dirty = mDirty.exchange(false);
    const sSettings settings = mSettings;
    mFlagMutex.unlock();
    mSettingsMutex.unlock();
    if (dirty)
    {
        cJVNetMessage message(kSettingsLength);
        Pack(settings, message);
        message.mMethod = kSettingsMethod;
        message.mSource = GetHandle();
        // Sent with no lock held: it may reach the network.
        InformOtherObjects(message);
    }
}

// Sends at once whatever the dirty flag says and leaves it alone, so a waiting edit is sent again
// by the next tick.
void cGangDriverQObject::SendSettingsToGangMaster()
{
    sSettings settings;
    {
        QMutexLocker guard(&mSettingsMutex);
        settings = mSettings;
    }
    cJVNetMessage message(kSettingsLength);
    Pack(settings, message);
    message.mMethod = kSettingsMethod;
    message.mSource = GetHandle();
    InformOtherObjects(message);
}

void cGangDriverQObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kSettingsMethod)
    {
        NewGangSettings(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cGangDriverQObject::NewGangSettings(const cJVNetMessage& message)
{
    // A record of 29 bytes is dropped whole; in a longer one the bytes after the first 30 are
    // ignored.
    if (message.GetLength() < kSettingsLength)
    {
        DEBUG_ERR_TRACE("%s: gang settings of %d bytes, %d wanted; dropped", GetName(), int(message.GetLength()),
                        int(kSettingsLength));
        return;
    }
    const UBYTE stripType = message.GetDataBufferUBYTE(kStripTypeOffset);
    // Checked as a plain byte before the cast, so no value above the last accepted strip type
    // enters the copy.
    if (stripType > STEREO_PAFL_CHANNEL)
    {
        DEBUG_ERR_TRACE("%s: gang settings of strip type %d; dropped", GetName(), stripType);
        return;
    }
    // Decoded into a local first, which keeps the locked part down to the dirty check and one
    // assignment.
    sSettings settings;
    settings.mStripType = eChannelStripType(stripType);
    for (UBYTE slot = 0; slot < kNumberOfMembers; ++slot)
    {
        settings.mMembers[slot] = message.GetDataBufferUBYTE(kMembersOffset + slot);
    }
    for (UBYTE attribute = 0; attribute < kNumberOfAttributes; ++attribute)
    {
        settings.mAttributes.*kAttributeOrder[attribute] =
            UBYTEToBool(message.GetDataBufferUBYTE(kAttributesOffset + attribute));
    }
    {
        QMutexLocker guard(&mSettingsMutex);
        QMutexLocker flagGuard(&mFlagMutex);
        if (mDirty)
        {
            // An edit not sent yet is newer than what the gang master had; it goes out on the next tick.
            DEBUG_DIAGNOSTIC_TRACE("%s: gang settings arrived before an edit went out; the edit stays", GetName());
            return;
        }
        mSettings = settings;
    }
    // Reached only when the record was taken, and after both mutexes are released, so a receiver
    // can call the locking readers.
    nDriverSignals::Emit(this, [this] { emit ReceivedNewGangSettings(); });
}
