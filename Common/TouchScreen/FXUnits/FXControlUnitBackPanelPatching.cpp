// The back panel's patching: showing the unit's patching, turning the selection into sources, the
// dirty checks, and Apply, Cancel and Unassign.
#include "Common/TouchScreen/FXUnits/FXControlUnitBackPanelBase.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"

namespace
{
// The position in this table is the list index, in both directions: EntryType reads it forwards
// and IndexOfSource searches it backwards. The order must therefore match the entries of the type
// list. SOURCE_FX_SEND has to stay first, because UpdateSystemFXControls selects it with a literal
// 0 and treats a looked-up index of 0 as unhandled.
constexpr UBYTE kSystemFXSources[] = {
    SOURCE_FX_SEND, SOURCE_MONO_GROUP, SOURCE_STEREO_GROUP, SOURCE_MONO_AUX, SOURCE_STEREO_AUX,
    SOURCE_MAIN,    SOURCE_MONO_MATRIX, SOURCE_STEREO_MATRIX, SOURCE_INPUT_DIRECT_OUT,
};
// Indexed by the insert type list in the same way. Here index 0 is an ordinary entry, so only a
// negative lookup result means that the type is not found.
constexpr UBYTE kInsertSources[] = {
    SOURCE_INPUT_INSERT_SEND_1,      SOURCE_INPUT_INSERT_SEND_2,     SOURCE_MONO_GROUP_INSERT_SEND,
    SOURCE_STEREO_GROUP_INSERT_SEND, SOURCE_MONO_AUX_INSERT_SEND,    SOURCE_STEREO_AUX_INSERT_SEND,
    SOURCE_MAIN_INSERT_SEND,         SOURCE_MONO_MATRIX_INSERT_SEND, SOURCE_STEREO_MATRIX_INSERT_SEND,
};
constexpr int kNumberOfEntries = 9;
// sizeof counts entries only because the elements are UBYTE; with a wider element type this check
// would need a division. IndexOfSource and EntryType both rely on the shared length, since they
// receive a bare pointer.
static_assert(sizeof(kSystemFXSources) == kNumberOfEntries && sizeof(kInsertSources) == kNumberOfEntries,
              "one source type per list entry");

sAudioSource Source(UBYTE type, UWORD number)
{
    // Fields other than type and number keep their defaults, and SameSource ignores them as well.
    sAudioSource source;
    source.mSourceType = type;
    source.mSourceNumber = number;
    return source;
}

bool SameSource(const sAudioSource& a, const sAudioSource& b)
{
    return a.mSourceType == b.mSourceType && a.mSourceNumber == b.mSourceNumber;
}

int IndexOfSource(const UBYTE* types, UBYTE type)
{
    // The pointer must address a table of kNumberOfEntries elements. The first match wins, so a
    // type should appear once per table.
    for (int index = 0; index < kNumberOfEntries; ++index)
    {
        if (types[index] == type)
        {
            return index;
        }
    }
    return -1;
}

bool IsStereoMixSource(UBYTE type)
{
    // For these types the source number counts single legs while the selector counts stereo
    // strips: strip 3 is legs 6 and 7. The main mix is left out because its number is used
    // unconverted on both sides.
    return type == SOURCE_STEREO_GROUP || type == SOURCE_STEREO_AUX || type == SOURCE_STEREO_MATRIX;
}

bool IsInputInsertSend(UBYTE type)
{
    return type == SOURCE_INPUT_INSERT_SEND_1 || type == SOURCE_INPUT_INSERT_SEND_2;
}

// The source type of a list's entry; false (the unit then fed by nothing) for no entry or, traced,
// one past the table.
bool EntryType(const UBYTE* types, int index, const char* listName, UBYTE& type)
{
    // No selection is an ordinary state and passes without a trace. On both failing paths the
    // output argument is left untouched, so callers must not use it after a false result.
    if (index < 0)
    {
        return false;
    }
    if (index >= kNumberOfEntries)
    {
        DEBUG_ERR_TRACE("Unahndled %s->CurrentIndex() %d", listName, index);
        return false;
    }
    type = types[index];
    return true;
}

// A strip's current name; empty without a name manager.
QString StripName(const cUINameColourManager* names, const sChannelStripKey& key)
{
    return names != nullptr ? names->GetName(key) : QString();
}

// The strip's name on the display while the configuration has the strip; else "Unavailable", and false.
bool ShowStripName(cTextDisplay* display, const cUINameColourManager* names, const sChannelStripKey& key)
{
    // The configuration is checked before the name is asked for, so a strip that has been
    // configured away reads as unavailable even if the name manager still holds a name for it.
    if (cProjectUIUtility::IsChannelStripKeyInCurrentConfig(key))
    {
        display->SetText(StripName(names, key));
        return true;
    }
    display->SetText(cFXControlUnitBackPanelBase::tr("Unavailable"));
    return false;
}

bool IsStereoMixInsertSend(UBYTE type)
{
    // The insert-send counterparts of the stereo mixes follow the same numbering, two legs per
    // strip, and so need the same doubling and halving.
    return type == SOURCE_STEREO_GROUP_INSERT_SEND || type == SOURCE_STEREO_AUX_INSERT_SEND ||
           type == SOURCE_STEREO_MATRIX_INSERT_SEND;
}

void AppendAll(QList<sAudioPatchTask>& list, const QList<sAudioPatchTask>& more)
{
    for (const sAudioPatchTask& task : more)
    {
        list.append(task);
    }
}

bool SameKey(const sChannelStripKey& a, const sChannelStripKey& b)
{
    return IsSameStripKey(a, b);
}

QList<sChannelStripKey> DistinctKeys(std::initializer_list<sChannelStripKey> keys)
{
    // Reduces the keys to what must be listened to: NO_CHANNEL is dropped and repeats are merged.
    // A mono insert whose left and right keys are equal thus yields one entry, hence one
    // registration instead of two.
    QList<sChannelStripKey> distinct;
    for (const sChannelStripKey& key : keys)
    {
        if (key.mChannelStripType == NO_CHANNEL)
        {
            continue;
        }
        bool seen = false;
        for (const sChannelStripKey& other : distinct)
        {
            seen = seen || SameKey(key, other);
        }
        if (!seen)
        {
            distinct.append(key);
        }
    }
    return distinct;
}

bool Contains(const QList<sChannelStripKey>& keys, const sChannelStripKey& key)
{
    for (const sChannelStripKey& other : keys)
    {
        if (SameKey(key, other))
        {
            return true;
        }
    }
    return false;
}
} // namespace

// ---------------------------------------------------------------- reading the unit

sAudioSource cFXControlUnitBackPanelBase::GetLeftSource() const
{
    return mFXUnit != nullptr ? mFXUnit->GetAudioSourceForFirstAudioReceivePoint() : sAudioSource();
}

bool cFXControlUnitBackPanelBase::ShowCurrentPair(sAudioSource& left, sAudioSource& right)
{
    // Both arguments are outputs and are overwritten. The cancel cross is set here for all three
    // dirty checks, so each of them has to call this even if it needed only one of the sources.
    left = GetLeftSource();
    right = GetRightSource();
    const bool inconsistent = IsCurrentPairInconsistent(left, right);
    mCancelCross->setVisible(inconsistent);
    return inconsistent;
}

sAudioSource cFXControlUnitBackPanelBase::GetRightSource() const
{
    // Receive point 1 is the second input. A missing unit, point or feed each end in a
    // default-constructed source, so callers need no null checks.
    const cAudioReceivePoint* const point = mFXUnit != nullptr ? mFXUnit->GetAudioReceivePoint(1) : nullptr;
    const cAudioSendPoint* const feed = point != nullptr ? point->GetSendPoint() : nullptr;
    return feed != nullptr ? feed->GetSource() : sAudioSource();
}

bool cFXControlUnitBackPanelBase::IsInputPairStereo(UWORD inputNumber) const
{
    // Inputs pair up as 0/1, 2/3 and so on: inputs 6 and 7 both ask about pair 3. Without a
    // patching model every input counts as mono.
    return mAudioSendReceivePointManager != nullptr &&
           mAudioSendReceivePointManager->IsInputPairStereo(UBYTE(inputNumber / 2));
}

bool cFXControlUnitBackPanelBase::IsCurrentPairInconsistent(const sAudioSource& left, const sAudioSource& right) const
{
    // A pair is inconsistent when just one side counts as stereo, or when both do but are not an
    // even leg followed by its neighbour. Legs 4 and 5 pass; 5 and 6 fail on the odd left number,
    // 4 and 4 on the right one. The FX send is exempt from the number test because
    // ApplyNewSystemFX feeds both inputs from the same send number.
    const bool leftStereo = cFXUnit::TreatSourceAsStereo(left, mAudioSendReceivePointManager);
    const bool rightStereo = cFXUnit::TreatSourceAsStereo(right, mAudioSendReceivePointManager);
    if (leftStereo != rightStereo)
    {
        return true;
    }
    return left.mSourceType != SOURCE_FX_SEND && leftStereo &&
           ((left.mSourceNumber & 1) != 0 || right.mSourceNumber != left.mSourceNumber + 1);
}

void cFXControlUnitBackPanelBase::SyncState()
{
    mViewOutputsSwitch->SetState(0);
    // The lists, switches and numbers set below all fall within one update, so a single dirty
    // check runs at the end, on the finished selection. If an outer call already holds the flag,
    // owner is false and the check is left to that call.
    const bool owner = BeginUpdate();
    const sAudioSource left = GetLeftSource();
    const sAudioSource right = GetRightSource();
    // The left source alone chooses the patching type. The right one matters only for inserts,
    // where it decides between a single and a dual mono insert.
    switch (left.mSourceType)
    {
    case SOURCE_LOCAL_INPUT:
    case SOURCE_IO_MODULE_1_INPUT:
    case SOURCE_IO_MODULE_2_INPUT:
    case SOURCE_INPUT_DIRECT_OUT:
    case SOURCE_MONO_GROUP:
    case SOURCE_STEREO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_STEREO_AUX:
    case SOURCE_MAIN:
    case SOURCE_MONO_MATRIX:
    case SOURCE_STEREO_MATRIX:
    case SOURCE_FX_RETURN:
    case SOURCE_FX_SEND:
        mPatchingTypeList->SetCurrentIndex(kPatchingSystemFX);
        UpdateSystemFXControls(left);
        break;
    case SOURCE_INPUT_INSERT_SEND_1:
    case SOURCE_INPUT_INSERT_SEND_2:
    case SOURCE_MONO_GROUP_INSERT_SEND:
    case SOURCE_STEREO_GROUP_INSERT_SEND:
    case SOURCE_MONO_AUX_INSERT_SEND:
    case SOURCE_STEREO_AUX_INSERT_SEND:
    case SOURCE_MAIN_INSERT_SEND:
    case SOURCE_MONO_MATRIX_INSERT_SEND:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
        mPatchingTypeList->SetCurrentIndex(kPatchingInsert);
        UpdateInsertFXControls(left, right);
        break;
    case SOURCE_MUTED_CHANNEL:
        mPatchingTypeList->SetCurrentIndex(kPatchingUnassigned);
        break;
    default:
        DEBUG_ERR_TRACE("UnKnown FX Source Patching Type. %d", int(left.mSourceType));
        break;
    }
    EndUpdate(owner);
}

void cFXControlUnitBackPanelBase::UpdateSystemFXControls(const sAudioSource& source)
{
    if (source.mSourceType == SOURCE_FX_SEND)
    {
        // The FX send has no number to choose: GetSelectedSystemFXAudioSource takes it from the
        // unit, so the number selector is left as it is.
        mSystemFXChannelTypeList->SetCurrentIndex(0);
        return;
    }
    const int index = IndexOfSource(kSystemFXSources, source.mSourceType);
    // Types that SyncState sends here but the table lacks, such as SOURCE_LOCAL_INPUT or
    // SOURCE_FX_RETURN, end here with a trace. The list and number then keep their previous
    // values.
    if (index <= 0)
    {
        DEBUG_ERR_TRACE("Unhandled eAudioSourceType %d", int(source.mSourceType));
        return;
    }
    mSystemFXChannelTypeList->SetCurrentIndex(index);
    // Converts a leg to a strip for the stereo mixes, the inverse of the doubling in
    // GetSelectedSystemFXAudioSource: source number 6 shows as 3 and is read back as 6.
    const UWORD number = IsStereoMixSource(source.mSourceType) ? UWORD(source.mSourceNumber / 2) : source.mSourceNumber;
    SetNumber(SYSTEM_FX_NUMBER, SWORD(number));
}

void cFXControlUnitBackPanelBase::UpdateInsertFXControls(const sAudioSource& source, const sAudioSource& right)
{
    const int index = IndexOfSource(kInsertSources, source.mSourceType);
    if (index < 0)
    {
        DEBUG_ERR_TRACE("Unhandled eAudioSourceType %d", int(source.mSourceType));
    }
    else
    {
        mInsertFXChannelTypeList->SetCurrentIndex(index);
    }
    // The dual mono switch is touched only when the second input is also fed by an insert send;
    // otherwise it keeps its state.
    if (cFXUnit::IsInsertSendType(right.mSourceType))
    {
        // For channel inputs, stereo is a property of the input pair and is looked up in the
        // patching model; for mixes it is judged from the source itself.
        const bool stereo = IsInputInsertSend(source.mSourceType) ? IsInputPairStereo(source.mSourceNumber)
                                                                   : cFXUnit::IsAudioSourceStereoMixSend(source);
        // Two different sources that do not form a stereo pair can only be shown as dual mono.
        // With mono inputs, left 2 and right 7 turn the switch on and set the two numbers to 2 and
        // 7, while 2 and 2 turn it off.
        if (stereo || SameSource(source, right))
        {
            mDualMonoSwitch->SetState(0);
        }
        else
        {
            mDualMonoSwitch->SetState(1);
            SetNumber(DUAL_MONO_LEFT_NUMBER, SWORD(source.mSourceNumber));
            SetNumber(DUAL_MONO_RIGHT_NUMBER, SWORD(right.mSourceNumber));
        }
    }
    const UWORD number =
        IsStereoMixInsertSend(source.mSourceType) ? UWORD(source.mSourceNumber / 2) : source.mSourceNumber;
    // Set in the dual mono case too, so the single selector then holds the left channel's number.
    SetNumber(INSERT_NUMBER, SWORD(UBYTE(number)));
}

// ---------------------------------------------------------------- the selection as sources

sAudioSource cFXControlUnitBackPanelBase::GetSelectedSystemFXAudioSource() const
{
    UBYTE type = SOURCE_MUTED_CHANNEL;
    if (!EntryType(kSystemFXSources, mSystemFXChannelTypeList->CurrentIndex(), "mSystemFXChannelTypeList", type))
    {
        return Source(SOURCE_MUTED_CHANNEL, 0);
    }
    if (type == SOURCE_FX_SEND)
    {
        // The send number is the unit's own number, so each unit can select only its own FX send
        // bus.
        return Source(type, mFXUnit != nullptr ? mFXUnit->GetFXUnitNumber() : 0);
    }
    const UWORD number = UWORD(GetNumber(SYSTEM_FX_NUMBER));
    return Source(type, IsStereoMixSource(type) ? UWORD(2 * number) : number);
}

sAudioSource cFXControlUnitBackPanelBase::GetSelectedInsertFXAudioSource(bool dualMono, bool left) const
{
    UBYTE type = SOURCE_MUTED_CHANNEL;
    if (!EntryType(kInsertSources, mInsertFXChannelTypeList->CurrentIndex(), "mInsertFXChannelTypeList", type))
    {
        return Source(SOURCE_MUTED_CHANNEL, 0);
    }
    // A stereo mix ignores both arguments and returns its even leg, so strip 3 gives 6 whichever
    // side is asked for. A caller that wants the right leg has to add one itself.
    if (IsStereoMixInsertSend(type))
    {
        return Source(type, UWORD(2 * GetNumber(INSERT_NUMBER)));
    }
    const eNumber number = !dualMono ? INSERT_NUMBER : (left ? DUAL_MONO_LEFT_NUMBER : DUAL_MONO_RIGHT_NUMBER);
    return Source(type, UWORD(GetNumber(number)));
}

// ---------------------------------------------------------------- dirty checks

void cFXControlUnitBackPanelBase::CheckDirtyUnassigned()
{
    sAudioSource left;
    sAudioSource right;
    const bool inconsistent = ShowCurrentPair(left, right);
    // With the first input unfed, Apply is needed only if the second is still fed, and the cross
    // marks that leftover half. Cancel stays off because SyncState judges by the left source and
    // would select Unassigned again.
    if (left.mSourceType == SOURCE_MUTED_CHANNEL)
    {
        const bool bothNone = right.mSourceType == SOURCE_MUTED_CHANNEL;
        mApplyCross->setVisible(!bothNone);
        mApplySwitch->setEnabled(!bothNone);
        mCancelSwitch->setEnabled(false);
        return;
    }
    // The unit is still fed, so choosing Unassigned is a real change. Cancel is offered only when
    // there is a consistent pair to go back to.
    mApplyCross->hide();
    mApplySwitch->setEnabled(true);
    mCancelSwitch->setEnabled(!inconsistent);
}

void cFXControlUnitBackPanelBase::CheckDirtySystemFX()
{
    const sAudioSource selected = GetSelectedSystemFXAudioSource();
    // The key must be updated before the description is set, since the description reads
    // mSystemFXInputKey. The insert keys are passed back unchanged, which keeps their name
    // listening alive.
    UpdateChannelStripKeys(cProjectUIUtility::GetChannelStripKeyForAudioSource(selected), mInsertFXInputLeftKey,
                           mInsertFXInputRightKey);
    const bool unavailable = SetSystemFXInputDescription(selected);
    sAudioSource left;
    sAudioSource right;
    const bool inconsistent = ShowCurrentPair(left, right);
    if (SameSource(left, selected))
    {
        const UBYTE type = selected.mSourceType;
        // True for sources that feed the same number to both inputs; for the others only the type
        // is compared on the right. Suppose direct outs 4 and 5 were patched as a stereo pair that
        // has since become mono: the selection still matches on the left, but the right should now
        // be 4 and is 5, so the configuration text appears and Apply is enabled.
        const bool sameNumberOnRight =
            type == SOURCE_MONO_GROUP || type == SOURCE_MONO_AUX || type == SOURCE_MONO_MATRIX ||
            (type == SOURCE_INPUT_DIRECT_OUT && !IsInputPairStereo(selected.mSourceNumber)) ||
            (type == SOURCE_MAIN && !cFXUnit::TreatSourceAsStereo(left, mAudioSendReceivePointManager) &&
             !cFXUnit::TreatSourceAsStereo(right, mAudioSendReceivePointManager));
        if (right.mSourceType != type || (sameNumberOnRight && right.mSourceNumber != selected.mSourceNumber))
        {
            mConfigurationChangedText->show();
            mApplyCross->show();
            mApplySwitch->setEnabled(true);
            mCancelSwitch->setEnabled(false);
            return;
        }
        mConfigurationChangedText->hide();
        mApplyCross->setVisible(inconsistent);
        mApplySwitch->setEnabled(false);
        mCancelSwitch->setEnabled(false);
        return;
    }
    // The selection differs from the unit's patching. Apply is offered only if the strip exists in
    // the current configuration, and Cancel only if the present pair is consistent.
    mConfigurationChangedText->hide();
    mApplyCross->setVisible(unavailable || inconsistent);
    mApplySwitch->setEnabled(!unavailable);
    mCancelSwitch->setEnabled(!inconsistent);
}

bool cFXControlUnitBackPanelBase::SetSystemFXInputDescription(const sAudioSource& source)
{
    // Returns true when the strip is unavailable, the opposite sense to the two insert description
    // methods. A direct output is named without a configuration check and so never reports
    // unavailable; the FX send and an empty selection leave the text alone.
    switch (source.mSourceType)
    {
    case SOURCE_INPUT_DIRECT_OUT:
        mSystemFXInputDescription->SetText(StripName(mUINameColourManager, mSystemFXInputKey));
        return false;
    case SOURCE_MONO_GROUP:
    case SOURCE_STEREO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_STEREO_AUX:
    case SOURCE_MAIN:
    case SOURCE_MONO_MATRIX:
    case SOURCE_STEREO_MATRIX:
        return !ShowStripName(mSystemFXInputDescription, mUINameColourManager, mSystemFXInputKey);
    case SOURCE_MUTED_CHANNEL:
    case SOURCE_FX_SEND:
        return false;
    default:
        DEBUG_ERR_TRACE("Unhandled eAudioSourceType %d", int(source.mSourceType));
        return false;
    }
}

void cFXControlUnitBackPanelBase::CheckDirtyInsert()
{
    const bool dualMono = mDualMonoSwitch->GetIsOn();
    const sAudioSource selected = GetSelectedInsertFXAudioSource(dualMono, true);
    const UBYTE type = selected.mSourceType;
    const UWORD number = selected.mSourceNumber;
    // Works out the pair that the selection stands for, starting from the mono case in which both
    // inputs take the same source. The branches below are ordered so that stereo wins over the
    // dual mono switch, as it also does in ApplyNewInsertFXSendAndReturn.
    UWORD leftNumber = number;
    sAudioSource wantedRight = Source(type, number);
    const bool stereoInput = IsInputInsertSend(type) && IsInputPairStereo(number);
    if (stereoInput || (type == SOURCE_MAIN_INSERT_SEND && cFXUnit::IsAudioSourceStereoMixSend(selected)))
    {
        // The selector may stand on either leg of these pairs, so the number is rounded down to
        // the even one: input 5 of a stereo pair gives left 4 and right 5. The stereo mixes in the
        // next branch arrive already doubled and need only the added one.
        leftNumber = UWORD(number & ~1u);
        wantedRight = Source(type, UWORD(leftNumber + 1));
    }
    else if (cFXUnit::IsAudioSourceStereoMixSend(selected))
    {
        wantedRight = Source(type, UWORD(number + 1));
    }
    else if (dualMono)
    {
        wantedRight = GetSelectedInsertFXAudioSource(true, false);
    }
    const sAudioSource wantedLeft = Source(type, leftNumber);
    UpdateChannelStripKeys(mSystemFXInputKey, cProjectUIUtility::GetChannelStripKeyForAudioSource(wantedLeft),
                           cProjectUIUtility::GetChannelStripKeyForAudioSource(wantedRight));
    // Both descriptions read the keys stored just above, so this must follow
    // UpdateChannelStripKeys.
    const bool available = SetInsertFXInputLeftDescription() && SetInsertFXInputRightDescription();
    sAudioSource left;
    sAudioSource right;
    const bool inconsistent = ShowCurrentPair(left, right);
    mApplyCross->setVisible(!available);
    // Both sides must match before Apply is turned off; a difference on the right alone, such as a
    // new dual mono right channel, counts as a change.
    if (SameSource(left, wantedLeft) && SameSource(right, wantedRight))
    {
        mApplySwitch->setEnabled(false);
        mCancelSwitch->setEnabled(false);
        return;
    }
    mCancelSwitch->setEnabled(!inconsistent);
    mApplySwitch->setEnabled(available);
}

bool cFXControlUnitBackPanelBase::SetInsertFXInputLeftDescription()
{
    return ShowStripName(mInsertFXInputLeftDescription, mUINameColourManager, mInsertFXInputLeftKey);
}

bool cFXControlUnitBackPanelBase::SetInsertFXInputRightDescription()
{
    return ShowStripName(mInsertFXInputRightDescription, mUINameColourManager, mInsertFXInputRightKey);
}

// ---------------------------------------------------------------- name listening

void cFXControlUnitBackPanelBase::UpdateChannelStripKeys(sChannelStripKey systemFX, sChannelStripKey insertLeft,
                                                         sChannelStripKey insertRight)
{
    // Old and new keys are compared as sets, so a strip that merely moves between fields, or is
    // still used by another one, keeps its registration. Going from keys A, A to A, B starts
    // listening to B and leaves A alone. The fields must not be assigned elsewhere, or the
    // registrations would no longer match them.
    const QList<sChannelStripKey> before = DistinctKeys({mSystemFXInputKey, mInsertFXInputLeftKey, mInsertFXInputRightKey});
    mSystemFXInputKey = systemFX;
    mInsertFXInputLeftKey = insertLeft;
    mInsertFXInputRightKey = insertRight;
    const QList<sChannelStripKey> after = DistinctKeys({mSystemFXInputKey, mInsertFXInputLeftKey, mInsertFXInputRightKey});
    if (mUINameColourManager == nullptr)
    {
        return;
    }
    for (const sChannelStripKey& key : before)
    {
        if (!Contains(after, key))
        {
            mUINameColourManager->StopListeningToNameChanges(this, key);
        }
    }
    for (const sChannelStripKey& key : after)
    {
        if (!Contains(before, key))
        {
            mUINameColourManager->ListenToNameChanges(this, key);
        }
    }
}

void cFXControlUnitBackPanelBase::UpdateName(sChannelStripKey key, const QString&)
{
    // One strip may feed several displays, so the tests are independent rather than exclusive. The
    // passed name is not used: the setters fetch the current one from the name manager. Only text
    // changes here; the switches are left to the dirty checks.
    if (SameKey(key, mSystemFXInputKey))
    {
        SetSystemFXInputDescription(GetSelectedSystemFXAudioSource());
    }
    if (SameKey(key, mInsertFXInputLeftKey))
    {
        SetInsertFXInputLeftDescription();
    }
    if (SameKey(key, mInsertFXInputRightKey))
    {
        SetInsertFXInputRightDescription();
    }
}

// ---------------------------------------------------------------- Apply, Cancel, Unassign

bool cFXControlUnitBackPanelBase::MayChangePatching() const
{
    // A true result also guarantees that the unit and the patching model exist. The two Apply
    // helpers dereference both without checks, so they may be called only after this has passed.
    if (mPermissionOverlay != nullptr && mPermissionOverlay->IsBlocking())
    {
        DEBUG_ERR_TRACE("FX Unit %d: patching refused without the routing permission",
                        mFXUnit != nullptr ? int(mFXUnit->GetFXUnitNumber()) + 1 : 0);
        return false;
    }
    if (mAudioSendReceivePointManager == nullptr || mFXUnit == nullptr)
    {
        DEBUG_ERR_TRACE("FX back panel without a patching model or unit: nothing patched");
        return false;
    }
    return true;
}

void cFXControlUnitBackPanelBase::ApplyPressed()
{
    const bool owner = BeginUpdate();
    if (MayChangePatching())
    {
        switch (mPatchingTypeList->CurrentIndex())
        {
        case kPatchingSystemFX:
            ApplyNewSystemFX();
            break;
        case kPatchingInsert:
            ApplyNewInsertFXSendAndReturn();
            break;
        case kPatchingUnassigned:
            mAudioSendReceivePointManager->PerformTasks(mFXUnit->CreateFullyUnassignTasks());
            break;
        default:
            break;
        }
    }
    // The flag is cleared by hand instead of through EndUpdate, which would run a dirty check of
    // its own. SyncState then opens a new update and runs the only one, as GetDirtyCheckCount
    // promises. When an outer call owns the flag, it stays set and that call does the check.
    if (owner)
    {
        mUpdating = false;
    }
    // Runs after a refused or failed change too, so the controls return to what the unit is really
    // patched to.
    SyncState();
}

void cFXControlUnitBackPanelBase::ApplyNewSystemFX()
{
    // The old feed and the insert returns are released first and the new sources appended after
    // them. The list is ordered, so the new assignments must stay behind the unassignments.
    QList<sAudioPatchTask> tasks = mFXUnit->CreateUnassignReceivePointTasks();
    AppendAll(tasks, mFXUnit->CreateUnassignInsertReturnTasks());
    const sAudioSource selected = GetSelectedSystemFXAudioSource();
    const UBYTE type = selected.mSourceType;
    const UWORD number = selected.mSourceNumber;
    // Number for the second input; mono sources and the FX send keep it equal to the first, so
    // both inputs get the same signal.
    UWORD second = number;
    bool handled = true;
    switch (type)
    {
    case SOURCE_INPUT_DIRECT_OUT:
        second = IsInputPairStereo(number) ? UWORD(number + 1) : number;
        break;
    case SOURCE_MONO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_MONO_MATRIX:
    case SOURCE_FX_SEND:
        break;
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_MATRIX:
        second = UWORD(number + 1);
        break;
    case SOURCE_MAIN:
    {
        const sMixerConfigurationSettings configuration = cProjectUIUtility::GetCurrentMixerConfiguration();
        // The validity test comes first so that the strip is looked up only for a number the
        // configuration has. An invalid number is treated as mono.
        const bool stereo = configuration.IsMainChannelStripNumberValid(UBYTE(number)) &&
                            configuration.IsMixChannelStereo(configuration.GetNumberOfMixChannel(MAIN_CHANNEL, UBYTE(number)));
        second = stereo ? UWORD(number + 1) : number;
        break;
    }
    default:
        DEBUG_ERR_TRACE("Unhandled eAudioSourceType %d", int(type));
        // Reached when no list entry is selected, since the source is then SOURCE_MUTED_CHANNEL.
        // The unassign tasks are still performed, leaving the unit without a feed.
        handled = false;
        break;
    }
    if (handled)
    {
        const UWORD numbers[cFXUnit::kNumberOfInputs] = {number, second};
        for (UBYTE input = 0; input < cFXUnit::kNumberOfInputs; ++input)
        {
            sAudioPatchTask task;
            task.mKind = sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE;
            task.mReceivePoint = mFXUnit->GetAudioReceivePoint(input);
            task.mSendPoint = mAudioSendReceivePointManager->GetSendPoint(type, numbers[input]);
            // A missing point drops the task for that input only; the other input and the
            // unassignments go ahead.
            if (task.mReceivePoint != nullptr && task.mSendPoint != nullptr)
            {
                tasks.append(task);
            }
        }
    }
    mAudioSendReceivePointManager->PerformTasks(tasks);
}

void cFXControlUnitBackPanelBase::ApplyNewInsertFXSendAndReturn()
{
    const bool dualMonoSwitch = mDualMonoSwitch->GetIsOn();
    const sAudioSource selected = GetSelectedInsertFXAudioSource(dualMonoSwitch, true);
    const cChannel::eInsertPoint point = cFXUnit::GetInsertPointForAudioSourceType(selected.mSourceType);
    const bool stereoInput = IsInputInsertSend(selected.mSourceType) && IsInputPairStereo(selected.mSourceNumber);
    // The switch can still be on while the selected source is stereo. It is then ignored, which
    // matches the pair shown by CheckDirtyInsert.
    const bool dualMono = dualMonoSwitch && !stereoInput && !cFXUnit::IsAudioSourceStereoMixSend(selected);
    // Gives the channel that owns a source's send point, or null when there is no such point or it
    // belongs to something other than a channel.
    auto channelOf = [this](const sAudioSource& source) -> cChannel* {
        cAudioSendPoint* const send = mAudioSendReceivePointManager->GetSendPoint(source);
        return send != nullptr && send->GetParentType() == AUDIO_POINT_PARENT_CHANNEL ? dynamic_cast<cChannel*>(send->GetParent()) : nullptr;
    };
    cChannel* const left = channelOf(selected);
    // Leaves before any task is performed, so a failed lookup keeps the unit's existing patching
    // intact.
    if (left == nullptr)
    {
        DEBUG_ERR_TRACE("Setting FX Inserts failed");
        return;
    }
    if (dualMono)
    {
        cChannel* const right = channelOf(GetSelectedInsertFXAudioSource(true, false));
        // If the right channel cannot be found, the left one takes its place, so the task builder
        // is not handed a null channel.
        mAudioSendReceivePointManager->PerformTasks(
            mFXUnit->CreateDualMonoChannelInsertTasks(left, right != nullptr ? right : left, point));
        return;
    }
    mAudioSendReceivePointManager->PerformTasks(mFXUnit->CreateStandardChannelInsertTasks(left, point));
}

void cFXControlUnitBackPanelBase::CancelPressed()
{
    // Needs no permission check, since it only re-reads the unit and patches nothing.
    SyncState();
}

void cFXControlUnitBackPanelBase::UnassignOutputsPressed()
{
    if (!MayChangePatching())
    {
        return;
    }
    // Nothing is unassigned here; the answer arrives later in ActionPopupResult, which does the
    // work.
    mUnassignPopup->Display();
}

void cFXControlUnitBackPanelBase::ActionPopupResult(cPopupMessage* popup, eMessageResult result)
{
    // Only a positive answer to this panel's own unassign question counts; a result from another
    // popup or any other answer changes nothing.
    if (popup != mUnassignPopup || result != POSITIVE_ACTION)
    {
        return;
    }
    // The permission may have gone while the question was up.
    if (MayChangePatching())
    {
        mAudioSendReceivePointManager->PerformTasks(mFXUnit->CreateUnassignSendPointTasks());
    }
}
