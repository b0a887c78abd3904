/*
 * Backs one row of the soft-rotary setup page with an editable working copy of a control block.
 * LoadControlFromBlock fills the copy from a block, replacing values it does not know, and the
 * setters then change the copy alone. applyButtonPressed turns the copy into a block through
 * SetBlockFromUI and hands it to the net object, while cancelButtonPressed loads the stored block
 * again. Control type, title, labels and the choice of channel text all derive from the current
 * function pair, so that pair has to be in place before they are read.
 */
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupPanelBackend.h"

#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "TouchScreen/Forms/East/EastComponentBlock.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/RotaryFunctionLists.h"
#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"

#include <QMutexLocker>

using namespace nSoftRotary;

namespace
{
// The rotary follows no channel and keeps none for these.
bool HasNoChannel(eControlType type)
{
    return type == SRCT_UNUSED || type == SRCT_MON_IEM || type == SRCT_MON_WEDGE;
}

bool IsKnownStripType(eChannelStripType type)
{
    // A range test, so it relies on every accepted strip type lying between these two enumerators.
    return type >= NO_CHANNEL && type <= MIDI_CHANNEL;
}

sChannelStripKey Key(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    // The number is zero-based and narrowed to a byte.
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}
} // namespace

cSoftRotarySetupPanelBackend::cSoftRotarySetupPanelBackend(int index, QObject* parent)
    : QObject(parent), mIndex(index)
{
    // The pair comes first because SetTitle takes the control type from it. The call to
    // setFxUnitNumber then replaces the initial -1 with unit 0 and picks up its names if a rack
    // already exists.
    mFunctionPair = new cRotaryFunctionPairs(QStringLiteral("Unused"), SRCT_UNUSED, this);
    SetTitle();
    setFxUnitNumber(0);
}

cSoftRotarySetupPanelBackend::~cSoftRotarySetupPanelBackend()
{
    // The channels may outlive the page.
    QObject::disconnect(mSourceNameConnection);
    QObject::disconnect(mDestinationNameConnection);
}

cEastSoftRotaryControlNetObject* cSoftRotarySetupPanelBackend::NetObject()
{
    // The holder is looked up on each call and may be absent, so callers have to handle a null
    // result; no manager pointer is kept between calls.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetEastSoftControlNetObject() : nullptr;
}

cChannel* cSoftRotarySetupPanelBackend::FindChannel(sChannelStripKey key)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr ? channels->GetChannel(key.mChannelStripType, key.mChannelStripTypeNumber) : nullptr;
}

cFXUnit* cSoftRotarySetupPanelBackend::FindFXUnit(int number)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cFXRack* const rack = holder != nullptr ? holder->GetFXRack() : nullptr;
    // The bounds keep the narrowing below exact: without them 256 would wrap to 0 and find the
    // first unit instead of none.
    if (rack == nullptr || number < 0 || number > 0xFF)
    {
        return nullptr;
    }
    return rack->GetFXUnit(UBYTE(number));
}

eControlType cSoftRotarySetupPanelBackend::GetControlType() const
{
    // This is the type in the working copy, which differs from the stored block's type while an
    // edit waits for Apply.
    return mFunctionPair != nullptr ? mFunctionPair->GetControlType() : SRCT_UNUSED;
}

bool cSoftRotarySetupPanelBackend::isFXType() const
{
    return cSoftRotaryFunctionLookup::IsFXType(GetControlType());
}

QString cSoftRotarySetupPanelBackend::GetBehaviourLabel() const
{
    // Tested before the behaviour because SetBlockFromUI stores SRBB_LOCKED for an FX function.
    // After a reload such a row would otherwise read "Channel Locked".
    if (isFXType())
    {
        return QString();
    }
    switch (mBehaviour)
    {
    case SRBB_LOCKED:
        return QString::fromLatin1(kLockedLabel);
    case SRBB_FOLLOW_SEL:
        return QString::fromLatin1(kFollowSelLabel);
    case SRBB_FOLLOW_MIX:
        return QString::fromLatin1(kFollowMixLabel);
    default:
        return QString();
    }
}

QString cSoftRotarySetupPanelBackend::ChannelText(const char* label, sChannelStripKey key)
{
    cChannel* const channel = FindChannel(key);
    // The stored number counts from zero and the text from one, so number 4 is shown as 5. The
    // channel's name follows after four spaces only if the channel is found; the type and number
    // appear either way.
    QString text = QString::fromLatin1(label) + cChannel::TypeName(key.mChannelStripType, false) +
                   QStringLiteral(" ") + QString::number(int(key.mChannelStripTypeNumber) + 1);
    if (channel != nullptr)
    {
        text += QStringLiteral("    ") + channel->GetName();
    }
    return text;
}

QString cSoftRotarySetupPanelBackend::getChannelInfo() const
{
    if (isFXType())
    {
        // Units are shown counting from one, so mFxUnitNumber 0 gives "Unit 1".
        return QStringLiteral("Unit %2").replace(QStringLiteral("%2"), QString::number(mFxUnitNumber + 1));
    }
    // Only a locked rotary has a fixed source to name; with any other behaviour the text is empty
    // even though mSource still holds a key.
    if (mBehaviour != SRBB_LOCKED)
    {
        return QString();
    }
    return ChannelText("Channel: ", mSource);
}

QString cSoftRotarySetupPanelBackend::getDestChannelInfo() const
{
    // The destination matters to this one function alone; ListenForNameChanges uses the same
    // condition, so the two should change together.
    if (GetControlType() != SRCT_SEND_LEVELS)
    {
        return QString();
    }
    return ChannelText("Send Channel: ", mDestination);
}

void cSoftRotarySetupPanelBackend::setFxUnitNumber(int UnitNumber)
{
    // There is no early return for an unchanged number: calling again with the same number rereads
    // the unit, which matters once the rack or the unit's type has changed.
    mFxUnitNumber = UnitNumber;
    cFXUnit* const unit = FindFXUnit(UnitNumber);
    if (unit != nullptr)
    {
        mFxUnitType = unit->GetSFXUnitType().mType;
        const QString first = unit->GetFirstReceivePointName();
        const QString second = unit->GetSecondReceivePointName();
        // Two equal names are shown once, different ones as "A  -  B". Both go into a single arg
        // call, so a name that itself contains "%2" is not substituted a second time.
        mRecievePoint = first == second ? first : QStringLiteral("%1  -  %2").arg(first, second);
        mSendPoint = unit->GetPrimaryReceivePointName();
    }
    else
    {
        // No unit for the number (no rack yet, or a number beyond it): nothing to name.
        mFxUnitType = FX_UNIT_EMPTY_RACK;
        mRecievePoint.clear();
        mSendPoint.clear();
    }
    emit fxUnitNumberChanged();
    emit fxUnitTypeChanged();
    emit fxRoutingChanged();
}

void cSoftRotarySetupPanelBackend::ReplaceFunction(const QString& description, eControlType type)
{
    cRotaryFunctionPairs* const old = mFunctionPair;
    // The new pair is installed before the signals go out, so a binding that reacts to them
    // already reads the new function. Both signals are raised even if the FX state stays the same.
    mFunctionPair = new cRotaryFunctionPairs(description, type, this);
    if (old != nullptr)
    {
        // QML may still hold the old copy until its bindings hear the change; it stays a child, so
        // it goes with the panel should the panel go first.
        old->deleteLater();
    }
    emit functionPairChanged();
    emit isFXTypeChanged();
}

void cSoftRotarySetupPanelBackend::setFunctionPair(const cRotaryFunctionPairs* pair)
{
    // The comparison is by pointer: a different object with the same description and type still
    // leads to a new copy and new signals. The caller's pair is only read and never adopted.
    if (pair == nullptr || pair == mFunctionPair)
    {
        return;
    }
    // Read before the current copy is let go: the argument may be that copy's equal.
    const QString description = pair->GetDescription();
    const eControlType type = pair->GetControlType();
    ReplaceFunction(description, type);
}

void cSoftRotarySetupPanelBackend::setBehaviour(eBlockBehaviour behaviour)
{
    if (behaviour == mBehaviour)
    {
        return;
    }
    mBehaviour = behaviour;
    emit behaviourChanged();
}

void cSoftRotarySetupPanelBackend::SetSourceChannelStripKey(const sChannelStripKey& key)
{
    if (IsSameStripKey(key, mSource))
    {
        return;
    }
    mSource = key;
    emit sourceChannelStripKeyChanged();
}

void cSoftRotarySetupPanelBackend::SetDestinationChannelStripKey(const sChannelStripKey& key)
{
    if (IsSameStripKey(key, mDestination))
    {
        return;
    }
    mDestination = key;
    emit destinationChannelStripKeyChanged();
}

// The unit type and the two routing names exist only in the panel. SetBlockFromUI does not write
// them, and the next setFxUnitNumber overwrites them with what the rack reports.
void cSoftRotarySetupPanelBackend::SetFxUnitType(int type)
{
    if (eFXUnitType(type) == mFxUnitType)
    {
        return;
    }
    mFxUnitType = eFXUnitType(type);
    emit fxUnitTypeChanged();
}

void cSoftRotarySetupPanelBackend::SetSendPoint(const QString& point)
{
    if (point == mSendPoint)
    {
        return;
    }
    mSendPoint = point;
    emit fxRoutingChanged();
}

void cSoftRotarySetupPanelBackend::SetRecievePoint(const QString& point)
{
    if (point == mRecievePoint)
    {
        return;
    }
    mRecievePoint = point;
    emit fxRoutingChanged();
}

void cSoftRotarySetupPanelBackend::SetTitle()
{
    // The title follows the control type only when this is called, which is at construction, load
    // and Apply. Choosing another function in between leaves the title as it was.
    const QString title = cEastComponentBlock::GetTitle(GetControlType());
    if (title != mTitle)
    {
        mTitle = title;
        emit titleChanged();
    }
}

void cSoftRotarySetupPanelBackend::LoadControlFromBlock(const sSoftControlBlock& block)
{
    eControlType type = block.mControlType;
    if (type < SRCT_UNUSED || type > SRCT_FX_PARAMETER_5)
    {
        DEBUG_ERR_TRACE("Soft rotary %d: unknown control type %d shown as unused", mIndex, int(type));
        type = SRCT_UNUSED;
    }
    eBlockBehaviour behaviour = block.mBehaviour;
    if (behaviour < SRBB_LOCKED || behaviour > SRBB_NO_BEHAVIOUR)
    {
        DEBUG_ERR_TRACE("Soft rotary %d: unknown behaviour %d shown as none", mIndex, int(behaviour));
        behaviour = SRBB_NO_BEHAVIOUR;
    }
    sChannelStripKey source = block.mSource;
    sChannelStripKey destination = block.mDestination;
    // The loop works on the local copies, so the caller's block keeps its unknown type while the
    // panel shows a default key.
    for (sChannelStripKey* const key : {&source, &destination})
    {
        if (!IsKnownStripType(key->mChannelStripType))
        {
            DEBUG_ERR_TRACE("Soft rotary %d: unknown channel type %d shown as none", mIndex,
                            int(key->mChannelStripType));
            *key = sChannelStripKey();
        }
    }
    // Only traced, since setFxUnitNumber below copes with a missing unit by clearing the names.
    // Other functions do not use the unit number, so it is not checked for them.
    if (cSoftRotaryFunctionLookup::IsFXType(type) && FindFXUnit(block.mFXUnit) == nullptr)
    {
        DEBUG_ERR_TRACE("Soft rotary %d: FX unit %d is not in the rack", mIndex, int(block.mFXUnit));
    }

    // Has to run before ReplaceFunction, because the description is looked up with the mFxUnitType
    // that this call sets.
    setFxUnitNumber(block.mFXUnit);
    ReplaceFunction(cSoftRotaryFunctionLookup::GetDescriptionFromControlType(type, mFxUnitType), type);
    mSource = source;
    emit sourceChannelStripKeyChanged();
    mDestination = destination;
    if (behaviour != mBehaviour)
    {
        mBehaviour = behaviour;
        emit behaviourChanged();
    }
    emit destinationChannelStripKeyChanged();
    // Raised even when the keys are unchanged, since the texts also depend on the function, the
    // behaviour and the channels' current names.
    emit channelInfoChanged();
    emit destChannelInfoChanged();
    // Comes after ReplaceFunction, as the title is taken from the new pair's control type.
    SetTitle();
}

void cSoftRotarySetupPanelBackend::cancelButtonPressed()
{
    cEastSoftRotaryControlNetObject* const net = NetObject();
    if (net == nullptr)
    {
        DEBUG_ERR_TRACE("Soft rotary %d: no soft-control object to reload from", mIndex);
        return;
    }
    // Overwrites every pending edit with the stored block; the block itself is not touched.
    LoadControlFromBlock(net->GetSoftControl(mIndex));
}

sSoftControlBlock cSoftRotarySetupPanelBackend::SetBlockFromUI()
{
    // Builds the block by kind of function and fills only the fields that kind uses; the others
    // keep the defaults of a new sSoftControlBlock. It is not a pure read, because the branch
    // without a channel also resets the panel's own behaviour and source.
    const eControlType type = GetControlType();
    sSoftControlBlock block;
    if (HasNoChannel(type))
    {
        mBehaviour = SRBB_NO_BEHAVIOUR;
        mSource = Key(INPUT_CHANNEL, 0);
        block.mBehaviour = SRBB_NO_BEHAVIOUR;
    }
    else if (cSoftRotaryFunctionLookup::IsFXType(type))
    {
        block.mBehaviour = SRBB_LOCKED;
        block.mFXUnit = UBYTE(mFxUnitNumber);
    }
    else
    {
        block.mBehaviour = mBehaviour;
        block.mSource = mSource;
        block.mDestination = mDestination;
    }
    block.mControlType = type;
    // The colour is always derived from the function, so the panel has no colour of its own to
    // keep in step.
    block.mColour = cSoftRotaryFunctionLookup::GetColourFromControlType(type);
    return block;
}

bool cSoftRotarySetupPanelBackend::applyButtonPressed()
{
    // Checked before SetBlockFromUI, which can alter the panel, so a refused Apply leaves the
    // pending edits as they were.
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::ROTARY_FUNCTION))
    {
        DEBUG_ERR_TRACE("Soft rotary %d: apply refused, the current user has no rotary function permission", mIndex);
        return false;
    }
    cEastSoftRotaryControlNetObject* const net = NetObject();
    if (net == nullptr)
    {
        DEBUG_ERR_TRACE("Soft rotary %d: no soft-control object to apply to", mIndex);
        return false;
    }
    // The old handles are dropped before ListenForNameChanges stores new ones. Overwriting a live
    // handle would leave its connection in place, and renaming the former channel would go on
    // refreshing this row.
    StopListeningForNameChanges();
    // Written under the net object's lock with its send flag; its change signal, raised after the
    // lock, reloads every panel from the blocks, this one included.
    if (!net->SetSoftControl(mIndex, SetBlockFromUI()))
    {
        return false;
    }
    // Raised unconditionally because SetBlockFromUI may have set mBehaviour without a signal.
    emit behaviourChanged();
    // Must follow the write, since it reads the channels back from the stored block.
    ListenForNameChanges();
    emit channelInfoChanged();
    emit destChannelInfoChanged();
    SetTitle();
    return true;
}

// Disconnecting an empty handle does nothing, so this is fine before the first Apply. Resetting
// the handles brings GetNameConnectionCount back to 0.
void cSoftRotarySetupPanelBackend::StopListeningForNameChanges()
{
    // By the kept handles: the block may name other channels by now (a reload from the surface).
    QObject::disconnect(mSourceNameConnection);
    QObject::disconnect(mDestinationNameConnection);
    mSourceNameConnection = QMetaObject::Connection();
    mDestinationNameConnection = QMetaObject::Connection();
}

void cSoftRotarySetupPanelBackend::ListenForNameChanges()
{
    cEastSoftRotaryControlNetObject* const net = NetObject();
    if (net == nullptr)
    {
        return;
    }
    const sSoftControlBlock block = net->GetSoftControl(mIndex);
    // The behaviour and function come from the panel, the channels from the block. A locked
    // send-levels rotary can therefore hold two connections, one that follows the selection at
    // most one.
    if (mBehaviour == SRBB_LOCKED)
    {
        if (cChannel* const channel = FindChannel(block.mSource))
        {
            mSourceNameConnection = connect(channel, &cChannel::ChannelNameChanged, this,
                                            &cSoftRotarySetupPanelBackend::channelInfoChanged);
        }
    }
    if (GetControlType() == SRCT_SEND_LEVELS)
    {
        if (cChannel* const channel = FindChannel(block.mDestination))
        {
            mDestinationNameConnection = connect(channel, &cChannel::ChannelNameChanged, this,
                                                 &cSoftRotarySetupPanelBackend::destChannelInfoChanged);
        }
    }
}

int cSoftRotarySetupPanelBackend::GetNameConnectionCount() const
{
    // A connection handle converts to true only while its connection exists, so a channel that was
    // not found counts as 0.
    return (mSourceNameConnection ? 1 : 0) + (mDestinationNameConnection ? 1 : 0);
}

void cSoftRotarySetupPanelBackend::setBehaviourToDefault()
{
    setBehaviour(SRBB_FOLLOW_SEL);
}

void cSoftRotarySetupPanelBackend::setSourceChannel(int Type, int ChannelNumber)
{
    // ChannelNumber counts from zero, as in the block; the page text adds one.
    mSource = Key(eChannelStripType(Type), ChannelNumber);
}

void cSoftRotarySetupPanelBackend::setDestinationChannel(int Type, int ChannelNumber)
{
    mDestination = Key(eChannelStripType(Type), ChannelNumber);
}

void cSoftRotarySetupPanelBackend::resetSourceChannel()
{
    mSource = Key(INPUT_CHANNEL, 0);
    emit sourceChannelStripKeyChanged();
}
