// cChannel as a parent of patch points: what it claims for its strip type and
// side, the lookups, the patching tasks it builds, the stereo validation and
// the change notifications.
#include "Common/TouchScreen/UIManagers/Channel.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"

#include <initializer_list>

namespace
{
// These two are compared with the target type an insert send feeds and the source type an insert
// return takes, in IsDynamicsInsertValid.
constexpr UBYTE kDynamicsInput = 34;
constexpr UBYTE kDynamicsOutput = 35;

bool IsChannelStart(UBYTE type)
{
    // The range test takes in whatever lies between its two ends, so it depends on the order of
    // the enum: a type added inside the range would count as a channel start from then on. The
    // insert and mix output tests below depend on order in the same way.
    return type == TARGET_INPUT_CHANNEL_SOURCE || type == TARGET_FX_RETURN_INPUT ||
           (type >= TARGET_MONO_GROUP_EXTERNAL_INPUT && type <= TARGET_STEREO_MATRIX_EXTERNAL_INPUT_RIGHT);
}

bool IsVirtualStart(UBYTE type)
{
    return type == TARGET_INPUT_CHANNEL_VIRTUAL_SOURCE;
}

bool IsInsertAReturn(UBYTE type)
{
    return type == TARGET_INPUT_INSERT_A_RETURN ||
           (type >= TARGET_MONO_GROUP_INSERT_RETURN && type <= TARGET_STEREO_MATRIX_INSERT_RETURN_RIGHT);
}

bool IsInsertBReturn(UBYTE type)
{
    // Only input strips have a second insert in these groups. A mix asked for insert B therefore
    // finds no point, and its lookups fall back to the placeholders.
    return type == TARGET_INPUT_INSERT_B_RETURN;
}

bool IsInsertReturn(UBYTE type)
{
    return IsInsertAReturn(type) || IsInsertBReturn(type);
}

bool IsInsertASend(UBYTE type)
{
    return type == SOURCE_INPUT_INSERT_SEND_1 ||
           (type >= SOURCE_MONO_GROUP_INSERT_SEND && type <= SOURCE_STEREO_MATRIX_INSERT_SEND);
}

bool IsInsertBSend(UBYTE type)
{
    return type == SOURCE_INPUT_INSERT_SEND_2;
}

bool IsInsertSend(UBYTE type)
{
    return IsInsertASend(type) || IsInsertBSend(type);
}

bool IsMixOutput(UBYTE type)
{
    return (type >= SOURCE_MONO_GROUP && type <= SOURCE_STEREO_MATRIX) || type == SOURCE_PAFL_BUS;
}

// One row of the claims: the sources and the targets of a strip type's leg.
struct sClaim
{
    // Type and number together name one point. mValidate is handed on for targets only; for
    // sources the claiming loop passes a fixed false.
    UBYTE mType;
    int mNumber;
    bool mValidate;
};

// A leg's claims of one kind.
class cClaims
{
public:
    void Set(std::initializer_list<sClaim> claims)
    {
        mCount = 0;
        for (const sClaim& claim : claims)
        {
            // Claims beyond the fourth are dropped without a trace, so a strip type that needs
            // five must raise kMost as well.
            if (mCount < kMost)
            {
                mClaims[mCount++] = claim;
            }
        }
    }
    // Gives range-for just the filled part of the array. It holds plain pointers into the cClaims
    // object, so it must not outlive that object.
    struct sView
    {
        const sClaim* mBegin;
        const sClaim* mEnd;
        const sClaim* begin() const { return mBegin; }
        const sClaim* end() const { return mEnd; }
    };
    sView Claims() const { return {mClaims, mClaims + mCount}; }

private:
    static constexpr int kMost = 4;
    sClaim mClaims[kMost] = {};
    int mCount = 0;
};

// Only describes a patch; nothing changes until the patch manager performs the task. Neither
// pointer is checked here, so callers must settle what a null source or target means before
// calling.
sAudioPatchTask SetTask(cAudioReceivePoint* target, cAudioSendPoint* source)
{
    sAudioPatchTask task;
    task.mKind = sAudioPatchTask::SET_TARGET_TO_HAVE_SOURCE;
    task.mReceivePoint = target;
    task.mSendPoint = source;
    return task;
}

QString Describe(const cAudioSendPoint* point)
{
    // Lets the error traces name a point that may be null, which is a normal case in the task
    // builders below.
    return point != nullptr ? point->GetDescription() : QStringLiteral("(none)");
}

QString Describe(const cAudioReceivePoint* point)
{
    return point != nullptr ? point->GetDescription() : QStringLiteral("(none)");
}

QObject* SocketOf(cAudioSendPointParent* parent)
{
    // The parent type is tested first, so parents of other kinds give null. The cast goes across
    // from the parent interface to QObject, which needs dynamic_cast and gives null if the object
    // is not a QObject.
    return parent != nullptr && parent->GetParentType() == AUDIO_POINT_PARENT_SOCKET ? dynamic_cast<QObject*>(parent)
                                                                                    : nullptr;
}

// Rule 2 of the stereo validation: the sources that feed both legs alike.
bool RightLegTakesSameSource(const sAudioSource& source)
{
    // For these sources the right leg keeps the left's number; for others it takes the next one.
    // Mono group 6 on the left wants mono group 6 on the right. The signal generator counts only
    // with number 0: with number 1 on the left, the right leg is expected to take number 2.
    const UBYTE t = source.mSourceType;
    return t == SOURCE_MONO_GROUP || t == SOURCE_MONO_AUX || t == SOURCE_MONO_MATRIX || t == SOURCE_MUTED_CHANNEL ||
           (t == SOURCE_SIGNAL_GENERATOR && source.mSourceNumber == 0);
}
} // namespace

// ---------------------------------------------------------------- claiming

void cChannel::ClaimAudioParentage()
{
    if (mPatchManager == nullptr)
    {
        return;
    }
    const int n = mCSTN;
    // Used as a number below: false adds 0 and true adds 1, which gives the right leg its own
    // source or target number.
    const bool right = !mLeftHandSide;
    // At most three sources and four targets a side; fixed arrays, as nothing here grows.
    cClaims sources;
    cClaims targets;
    switch (mCST)
    {
    // These strips own no points, yet they still reach the end and count as claimed.
    case NO_CHANNEL:
    case ::DCA_CHANNEL:
    case ::MIDI_CHANNEL:
        break;
    case ::INPUT_CHANNEL:
        sources.Set({{4, n, false}, {5, n, false}, {6, n, false}});
        targets.Set({{5, n, true}, {6, n, true}, {7, n, true}, {8, n, true}});
        break;
    case MONO_GROUP_CHANNEL:
        sources.Set({{9, n, false}, {18, n, false}});
        targets.Set({{20, n, false}, {10, n, false}});
        break;
    case STEREO_GROUP_CHANNEL:
        // The two legs share n but not their points. With n = 3 the left leg claims source number
        // 6 and the right leg 7, while both claim target number 3 and differ in the target type
        // instead. The stereo aux and stereo matrix cases follow the same scheme.
        sources.Set({{10, 2 * n + right, false}, {19, 2 * n + right, false}});
        targets.Set({{UBYTE(right ? 22 : 21), n, true}, {UBYTE(right ? 12 : 11), n, true}});
        break;
    case MONO_AUX_CHANNEL:
        sources.Set({{11, n, false}, {20, n, false}});
        targets.Set({{23, n, false}, {13, n, false}});
        break;
    case STEREO_AUX_CHANNEL:
        sources.Set({{12, 2 * n + right, false}, {21, 2 * n + right, false}});
        targets.Set({{UBYTE(right ? 25 : 24), n, true}, {UBYTE(right ? 15 : 14), n, true}});
        break;
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        // The left leg alone claims the send, numbered by its FX unit and not by n. The right leg
        // claims nothing, so its output lookup gives the muted point.
        if (!right)
        {
            sources.Set({{26, GetFXUnitNumber(), false}});
        }
        break;
    case MAIN_CHANNEL:
        // Mains are numbered one by one, not in pairs: with n = 0 the left claims number 0 and the
        // right claims 1. The right leg asks for validation in any case, the left only while the
        // main is stereo.
        sources.Set({{13, n + right, false}, {22, n + right, false}});
        targets.Set({{26, n + right, right || mStereo}, {16, n + right, right || mStereo}});
        break;
    case MONO_MATRIX_CHANNEL:
        sources.Set({{14, n, false}, {23, n, false}});
        targets.Set({{27, n, false}, {17, n, false}});
        break;
    case STEREO_MATRIX_CHANNEL:
        sources.Set({{15, 2 * n + right, false}, {24, 2 * n + right, false}});
        targets.Set({{UBYTE(right ? 29 : 28), n, true}, {UBYTE(right ? 19 : 18), n, true}});
        break;
    case ::FX_RETURN_CHANNEL:
        // Here the side shows in the target number and the type stays the same: return n = 2
        // claims 4 on the left and 5 on the right.
        targets.Set({{9, 2 * n + right, false}});
        break;
    case MONO_WEDGE_CHANNEL:
        sources.Set({{27, n, false}});
        break;
    case STEREO_IEM_CHANNEL:
        sources.Set({{30, 2 * n + right, false}});
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled Channel Type %d", int(mCST));
        break;
    }
    for (const sClaim& claim : sources.Claims())
    {
        ClaimChildSource(claim.mType, UWORD(claim.mNumber), mPatchManager, false);
    }
    for (const sClaim& claim : targets.Claims())
    {
        ClaimChildTarget(claim.mType, UWORD(claim.mNumber), mPatchManager, claim.mValidate);
    }
    // Set last, so a lookup made before the claims are complete gets a placeholder and not a
    // half-filled set of points.
    mParentageClaimed = true;
}

void cChannel::ReleaseAllParentage()
{
    // Cleared before the points go, so a lookup made during the release answers with placeholders
    // and does not search a list that is being emptied.
    mParentageClaimed = false;
    ReleaseAllReceivePoints();
    ReleaseAllSendPoints();
}

// ---------------------------------------------------------------- lookups

cAudioSendPoint* cChannel::MutedSendPoint() const
{
    return mPatchManager != nullptr ? mPatchManager->GetMutedSendPoint() : nullptr;
}

cAudioReceivePoint* cChannel::UnassignedReceivePoint() const
{
    return mPatchManager != nullptr ? mPatchManager->GetUnassignedReceivePoint() : nullptr;
}

// Returns the first claimed point whose type passes the given group test, or null. It does not
// look at mParentageClaimed, so callers test that first. Null lets them tell "not found" from a
// placeholder, which matters to the task builders.
cAudioReceivePoint* cChannel::FirstReceivePoint(bool (*inGroup)(UBYTE type)) const
{
    for (cAudioReceivePoint* const point : GetClaimedReceivePoints())
    {
        if (point != nullptr && inGroup(point->GetTarget().mTargetType))
        {
            return point;
        }
    }
    return nullptr;
}

cAudioSendPoint* cChannel::FirstSendPoint(bool (*inGroup)(UBYTE type)) const
{
    for (cAudioSendPoint* const point : GetClaimedSendPoints())
    {
        if (point != nullptr && inGroup(point->GetSource().mSourceType))
        {
            return point;
        }
    }
    return nullptr;
}

// Before claiming, the placeholder is an expected answer and is given quietly. After claiming, a
// missing start is traced as an error, as happens for wedge and IEM strips, which claim no
// targets.
cAudioReceivePoint* cChannel::GetChannelStart() const
{
    if (!mParentageClaimed)
    {
        return UnassignedReceivePoint();
    }
    if (cAudioReceivePoint* const point = FirstReceivePoint(&IsChannelStart))
    {
        return point;
    }
    DEBUG_ERR_TRACE("no channel start found");
    return UnassignedReceivePoint();
}

cAudioReceivePoint* cChannel::GetChannelVirtualStart() const
{
    // Quiet for other strip types, as only inputs claim a virtual start.
    cAudioReceivePoint* const point =
        mChannelType == INPUT_CHANNEL && mParentageClaimed ? FirstReceivePoint(&IsVirtualStart) : nullptr;
    return point != nullptr ? point : UnassignedReceivePoint();
}

cAudioSendPoint* cChannel::GetInputSource() const
{
    // Searches directly and does not go through GetChannelStart. That avoids the error trace for
    // strips that have no start, and avoids reading a source from the placeholder target.
    cAudioReceivePoint* const start = mParentageClaimed ? FirstReceivePoint(&IsChannelStart) : nullptr;
    cAudioSendPoint* const source = start != nullptr ? start->GetSendPoint() : nullptr;
    return source != nullptr ? source : MutedSendPoint();
}

cAudioSendPoint* cChannel::GetVirtualInputSource() const
{
    cAudioReceivePoint* const start = GetChannelVirtualStart();
    cAudioSendPoint* const source = start != nullptr ? start->GetSendPoint() : nullptr;
    return source != nullptr ? source : MutedSendPoint();
}

bool cChannel::HasInputAssigned() const
{
    const cAudioSendPoint* const source = GetInputSource();
    // A strip without a start, one not yet claimed and one patched to the muted point all count as
    // unassigned.
    return source != nullptr && !source->IsMutedSendPoint();
}

bool cChannel::HasVirtualInputAssigned() const
{
    if (mChannelType != INPUT_CHANNEL)
    {
        return false;
    }
    const cAudioSendPoint* const source = GetVirtualInputSource();
    return source != nullptr && !source->IsMutedSendPoint();
}

cAudioSendPoint* cChannel::GetInsertSendPoint(eInsertPoint point) const
{
    if (!mParentageClaimed)
    {
        return MutedSendPoint();
    }
    // A point value other than the two inserts finds nothing and ends in the trace below, like an
    // insert the strip does not have.
    cAudioSendPoint* const send = point == INSERT_A   ? FirstSendPoint(&IsInsertASend)
                                  : point == INSERT_B ? FirstSendPoint(&IsInsertBSend)
                                                      : nullptr;
    if (send == nullptr)
    {
        DEBUG_ERR_TRACE("no insert send point found, mChannelType: %d,  mChannelNumber: %d,  mCST: %d,  mCSTN: %d",
                        int(mChannelType), int(mChannelNumber), int(mCST), int(mCSTN));
        return MutedSendPoint();
    }
    return send;
}

cAudioReceivePoint* cChannel::GetInsertReturnPoint(eInsertPoint point) const
{
    if (!mParentageClaimed)
    {
        return UnassignedReceivePoint();
    }
    // Mirrors GetInsertSendPoint for the way back into the strip, with the unassigned target as
    // its fallback.
    cAudioReceivePoint* const ret = point == INSERT_A   ? FirstReceivePoint(&IsInsertAReturn)
                                    : point == INSERT_B ? FirstReceivePoint(&IsInsertBReturn)
                                                        : nullptr;
    if (ret == nullptr)
    {
        DEBUG_ERR_TRACE("no insert return point found, mChannelType: %d,  mChannelNumber: %d,  mCST: %d,  mCSTN: %d",
                        int(mChannelType), int(mChannelNumber), int(mCST), int(mCSTN));
        return UnassignedReceivePoint();
    }
    return ret;
}

// The argument is ignored: a strip has one mix output here, whatever index is asked for.
cAudioSendPoint* cChannel::GetMixOutputSendPoint(int) const
{
    cAudioSendPoint* const point = mParentageClaimed ? FirstSendPoint(&IsMixOutput) : nullptr;
    return point != nullptr ? point : MutedSendPoint();
}

// ---------------------------------------------------------------- sockets

bool cChannel::IsInputOrMixWithInput() const
{
    return mChannelType == INPUT_CHANNEL || (mChannelType == MIX_CHANNEL && !IsFXSend() && !IsPAFL());
}

// Follows the socket that feeds the strip and passes on its preamp signal. It compares the old
// socket with the new so that HasPreampChanged is sent only when the answer differs. Moving from
// one socket with a preamp to another sends preampSocketChanged alone; moving to a source that is
// no socket sends both.
void cChannel::SetCurrentPreampProperties()
{
    bool hadPreamp = false;
    if (mPreampSocket != nullptr)
    {
        // Without this the strip would go on repeating preamp changes of a socket that no longer
        // feeds it.
        QObject::disconnect(mPreampConnection);
        hadPreamp = mPreampSocket->property("HasPreamp").toBool();
    }
    // Must be read before the pointer is cleared on the next line, as the closing part uses it to
    // decide whether a socket was lost.
    const bool hadSocket = !mPreampSocket.isNull();
    mPreampSocket.clear();
    if (IsInputOrMixWithInput() && mCST != NO_CHANNEL)
    {
        if (QObject* const socket = SocketOf(GetInputSource() != nullptr ? GetInputSource()->GetParent() : nullptr))
        {
            mPreampSocket = socket;
            emit preampSocketChanged();
            // The socket is known here only as a QObject, so the signals are connected by name. A
            // spelling mistake would show at run time, not when building.
            mPreampConnection = connect(socket, SIGNAL(HasPreampChanged()), this, SIGNAL(HasPreampChanged()));
            if (socket->property("HasPreamp").toBool() != hadPreamp)
            {
                emit HasPreampChanged();
            }
            return;
        }
    }
    if (hadSocket)
    {
        emit preampSocketChanged();
    }
    if (hadPreamp)
    {
        emit HasPreampChanged();
    }
}

bool cChannel::HasPreamp() const
{
    // The tracked pointer turns null when the socket object is destroyed, so this answers false
    // then and GetPreampName gives an empty string.
    return mPreampSocket != nullptr && mPreampSocket->property("HasPreamp").toBool();
}

QString cChannel::GetPreampName() const
{
    return HasPreamp() ? mPreampSocket->property("preampName").toString() : QString();
}

// For an input this is the socket feeding it, as kept by SetCurrentPreampProperties. For other
// strips it is the socket they feed: the parent of the first receive point on the first claimed
// send. Only that first target is looked at, so a socket further down the list is not reported.
QObject* cChannel::socket() const
{
    if (mChannelType == INPUT_CHANNEL)
    {
        return mPreampSocket;
    }
    const QList<cAudioSendPoint*> sends = GetClaimedSendPoints();
    if (sends.isEmpty() || sends.first() == nullptr)
    {
        return nullptr;
    }
    const QList<cAudioReceivePoint*> fed = sends.first()->GetReceivePoints();
    cAudioReceivePointParent* const parent = fed.isEmpty() || fed.first() == nullptr ? nullptr : fed.first()->GetParent();
    return parent != nullptr && parent->GetParentType() == AUDIO_POINT_PARENT_SOCKET ? dynamic_cast<QObject*>(parent)
                                                                                    : nullptr;
}

QObject* cChannel::GetVirtualInputSocket() const
{
    // The direct search keeps the placeholder out: without a virtual start of its own the strip
    // reports no socket.
    if (mChannelType != INPUT_CHANNEL || !mParentageClaimed || FirstReceivePoint(&IsVirtualStart) == nullptr)
    {
        return nullptr;
    }
    return SocketOf(GetVirtualInputSource()->GetParent());
}

// Tells whether the insert loops through a dynamics unit: the send must feed a unit's input and
// the return must come from the same unit's output. A stereo pair must also sit on two
// neighbouring units, starting at an even number.
bool cChannel::IsDynamicsInsertValid(eInsertPoint point) const
{
    // Insert B is accepted for inputs only. Insert A is accepted for inputs and for mixes that
    // have it. Other point values are refused.
    if (point == INSERT_B ? mChannelType != INPUT_CHANNEL
                          : point != INSERT_A || (mChannelType != INPUT_CHANNEL &&
                                                  !(mChannelType == MIX_CHANNEL && HasInserts(INSERT_A))))
    {
        return false;
    }
    // Checks one leg and writes the unit number only on success, so the number means nothing after
    // a false result.
    const auto unitOf = [point](const cChannel* leg, int& unit) {
        const cAudioSendPoint* const send = leg->GetInsertSendPoint(point);
        const cAudioReceivePoint* const fed = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
        const cAudioReceivePoint* const ret = leg->GetInsertReturnPoint(point);
        const cAudioSendPoint* const from = ret != nullptr ? ret->GetSendPoint() : nullptr;
        if (fed == nullptr || from == nullptr || fed->GetTarget().mTargetType != kDynamicsInput ||
            from->GetSource().mSourceType != kDynamicsOutput ||
            fed->GetTarget().mTargetNumber != from->GetSource().mSourceNumber)
        {
            return false;
        }
        unit = fed->GetTarget().mTargetNumber;
        return true;
    };
    if (!mStereo)
    {
        int unit = 0;
        return unitOf(this, unit);
    }
    // Sorting the legs by side first gives the same answer whichever leg is asked.
    const cChannel* const left = mLeftHandSide ? this : mPairedChannel;
    const cChannel* const right = mLeftHandSide ? mPairedChannel : this;
    int leftUnit = 0;
    int rightUnit = 0;
    // Units 4 and 5 pass. Units 5 and 6 fail because the left is odd, and 4 and 6 fail because the
    // right is not the next one.
    return left != nullptr && right != nullptr && unitOf(left, leftUnit) && unitOf(right, rightUnit) &&
           leftUnit % 2 == 0 && rightUnit == leftUnit + 1;
}

// ---------------------------------------------------------------- tasks

cChannel::tTasks cChannel::CreateSetInputTask(const cAudioSendPoint* source) const
{
    // Searches for the real start and avoids GetChannelStart, whose placeholder would otherwise
    // become the target of a patch. With no start the list is empty, so the caller can add it to
    // others without a check.
    cAudioReceivePoint* const start = mParentageClaimed ? FirstReceivePoint(&IsChannelStart) : nullptr;
    if (start == nullptr)
    {
        DEBUG_ERR_TRACE("Input source not set. %s", qPrintable(Describe(source)));
        return {};
    }
    // The cast is needed because the task holds a non-const pointer; this method does not change
    // the source.
    return {SetTask(start, const_cast<cAudioSendPoint*>(source))};
}

cChannel::tTasks cChannel::CreateSetVirtualInputTask(const cAudioSendPoint* source) const
{
    cAudioReceivePoint* const start = mParentageClaimed ? FirstReceivePoint(&IsVirtualStart) : nullptr;
    if (start == nullptr)
    {
        DEBUG_ERR_TRACE("Virtual input source not set. %s", qPrintable(Describe(source)));
        return {};
    }
    return {SetTask(start, const_cast<cAudioSendPoint*>(source))};
}

// Builds up to two tasks in a fixed order: cut the send from what it feeds, then connect it to the
// target. The order matters, as a cut placed last would undo the new connection.
cChannel::tTasks cChannel::CreateSetInsertSendTargetTask(cAudioReceivePoint* target, eInsertPoint point,
                                                         bool unassignFirst) const
{
    cAudioSendPoint* const send = !mParentageClaimed ? nullptr
                                  : point == INSERT_A ? FirstSendPoint(&IsInsertASend)
                                  : point == INSERT_B ? FirstSendPoint(&IsInsertBSend)
                                                      : nullptr;
    if (send == nullptr)
    {
        DEBUG_ERR_TRACE("Insert Send target not set. %s", qPrintable(Describe(target)));
        return {};
    }
    tTasks tasks;
    // Callers pass false to add a second target to a send that already feeds one, since another
    // cut would drop the first.
    if (unassignFirst)
    {
        sAudioPatchTask cut;
        cut.mKind = sAudioPatchTask::UNASSIGN_SEND_POINT;
        cut.mSendPoint = send;
        tasks.append(cut);
    }
    // The placeholder target takes no send: an insert unassigned is its send cut, nothing more.
    if (target != nullptr && target == UnassignedReceivePoint())
    {
        return tasks;
    }
    tasks.append(SetTask(target, send));
    return tasks;
}

cChannel::tTasks cChannel::CreateSetInsertReturnSourceTask(const cAudioSendPoint* source, eInsertPoint point) const
{
    cAudioReceivePoint* const ret = !mParentageClaimed ? nullptr
                                    : point == INSERT_A ? FirstReceivePoint(&IsInsertAReturn)
                                    : point == INSERT_B ? FirstReceivePoint(&IsInsertBReturn)
                                                        : nullptr;
    if (ret == nullptr)
    {
        DEBUG_ERR_TRACE("Insert Return source not set. %s", qPrintable(Describe(source)));
        return {};
    }
    return {SetTask(ret, const_cast<cAudioSendPoint*>(source))};
}

cChannel::tTasks cChannel::GetInputSourceTasks(const cAudioSendPoint* left, const cAudioSendPoint* right) const
{
    // "Left" is patched to this strip and "right" to its partner, whichever side this strip is on.
    // A null right source leaves the partner out of the batch.
    tTasks tasks = CreateSetInputTask(left);
    if (mStereo && mPairedChannel != nullptr && right != nullptr)
    {
        tasks += mPairedChannel->CreateSetInputTask(right);
    }
    return tasks;
}

void cChannel::SetInputSource(const cAudioSendPoint* left, const cAudioSendPoint* right)
{
    if (mPatchManager != nullptr)
    {
        mPatchManager->PerformTasks(GetInputSourceTasks(left, right));
    }
}

cChannel::tTasks cChannel::GetVirtualInputSourceTasks(const cAudioSendPoint* left,
                                                      const cAudioSendPoint* right) const
{
    tTasks tasks = CreateSetVirtualInputTask(left);
    if (mStereo && mPairedChannel != nullptr && right != nullptr)
    {
        tasks += mPairedChannel->CreateSetVirtualInputTask(right);
    }
    return tasks;
}

void cChannel::SetVirtualInputSource(const cAudioSendPoint* left, const cAudioSendPoint* right)
{
    if (mPatchManager != nullptr)
    {
        mPatchManager->PerformTasks(GetVirtualInputSourceTasks(left, right));
    }
}

// Collects all steps of an insert change and performs them as one batch: free the insert returns
// of the units about to be used, point the sends at the new targets, then feed the returns from
// the new sources.
void cChannel::SetInserts(sChannelInsertTargetAndSourcePoints points, eInsertPoint point)
{
    if (mPatchManager == nullptr)
    {
        return;
    }
    cAudioReceivePoint* const leftTarget = points.mLeftTarget;
    cAudioReceivePoint* const rightTarget = points.mRightTarget;
    // Both legs on one target is only reported; the patching below still goes ahead.
    if (mStereo && leftTarget != nullptr && leftTarget->GetTarget().mTargetType != TARGET_NONE &&
        leftTarget == rightTarget)
    {
        DEBUG_ERR_TRACE("Attempt to setup insert for %s :  %d,  with LHS == RHS",
                        qPrintable(cProjectUIUtility::GetChannelTypeFullName(mCST, true)), int(mCSTN) + 1);
    }
    tTasks tasks;
    cDynamicsUnitClient* dynamics = nullptr;
    bool fxTarget = false;
    cAudioReceivePointParent* const leftParent = leftTarget != nullptr ? leftTarget->GetParent() : nullptr;
    if (leftParent != nullptr && leftParent->GetParentType() == AUDIO_POINT_PARENT_DYNAMICS)
    {
        dynamics = dynamic_cast<cDynamicsUnitClient*>(leftParent);
        if (dynamics != nullptr)
        {
            tasks += dynamics->CreateUnassignInsertReturnTasks();
        }
    }
    else if (leftParent != nullptr && leftParent->GetParentType() == AUDIO_POINT_PARENT_FX_UNIT)
    {
        if (const cFXUnit* const unit = dynamic_cast<const cFXUnit*>(leftParent))
        {
            tasks += unit->CreateUnassignInsertReturnTasks();
            fxTarget = true;
        }
    }
    cAudioReceivePointParent* const rightParent = rightTarget != nullptr ? rightTarget->GetParent() : nullptr;
    if (rightParent != nullptr && rightParent->GetParentType() == AUDIO_POINT_PARENT_DYNAMICS)
    {
        if (const cDynamicsUnitClient* const unit = dynamic_cast<const cDynamicsUnitClient*>(rightParent))
        {
            tasks += unit->CreateUnassignInsertReturnTasks();
        }
    }
    tasks += CreateSetInsertSendTargetTask(leftTarget, point, true);
    // In stereo the partner patches its own send to the right target. In mono the right target is
    // used only for an FX unit, and then with this strip's own send.
    if (mStereo && mPairedChannel != nullptr)
    {
        tasks += mPairedChannel->CreateSetInsertSendTargetTask(rightTarget, point, true);
    }
    else if (!mStereo && fxTarget)
    {
        // One insert send feeds both inputs of the FX unit.
        tasks += CreateSetInsertSendTargetTask(rightTarget, point, false);
    }
    tasks += CreateSetInsertReturnSourceTask(points.mLeftSource, point);
    if (mStereo && mPairedChannel != nullptr)
    {
        tasks += mPairedChannel->CreateSetInsertReturnSourceTask(points.mRightSource, point);
    }
    // The unit is reset after its unassign tasks were built but before any task is performed, so
    // the new patching arrives at a unit already reset.
    if (dynamics != nullptr)
    {
        dynamics->ResetUnit();
    }
    mPatchManager->PerformTasks(tasks);
}

// ---------------------------------------------------------------- validation

void cChannel::ValidateAllChanges()
{
    tTasks tasks = StereoInputAndMixValidation();
    // Virtual inputs are looked at only when the starts and insert returns already agree, so one
    // call performs corrections of one kind, not both.
    if (tasks.isEmpty())
    {
        tasks = StereoVirtualInputValidation();
    }
    if (!tasks.isEmpty() && mPatchManager != nullptr)
    {
        mPatchManager->PerformTasks(tasks);
    }
}

cChannel::tTasks cChannel::StereoInputAndMixValidation() const
{
    const bool kind = mChannelType == INPUT_CHANNEL || (mChannelType == MIX_CHANNEL && !IsFXSend() && !IsPAFL());
    if (!kind || !mStereo || mPairedChannel == nullptr || mPatchManager == nullptr)
    {
        return {};
    }
    // The left leg is the master, so a call on the right leg is handed over and both legs yield
    // the same tasks. This relies on the partner of a right leg being a left leg; otherwise the
    // two would call each other without end.
    if (!mLeftHandSide)
    {
        return mPairedChannel->StereoInputAndMixValidation();
    }
    tTasks tasks;
    const sAudioSource left = GetInputSource()->GetSource();
    const sAudioSource right = mPairedChannel->GetInputSource()->GetSource();
    // With left source number 6 the right leg should take 7 of the same type, unless the source is
    // one that feeds both legs alike.
    const UWORD wanted = RightLegTakesSameSource(left) ? left.mSourceNumber : UWORD(left.mSourceNumber + 1);
    cAudioReceivePoint* const partnerStart = mPairedChannel->mParentageClaimed
                                                 ? mPairedChannel->FirstReceivePoint(&IsChannelStart)
                                                 : nullptr;
    // A right leg already on the wanted source gives no task. This is what lets ValidateAllChanges
    // come to rest once the pair agrees.
    if (partnerStart != nullptr && (right.mSourceType != left.mSourceType || right.mSourceNumber != wanted))
    {
        tasks.append(SetTask(partnerStart, mPatchManager->GetSendPoint(left.mSourceType, wanted)));
    }
    tasks += InsertValidation(INSERT_A);
    if (mChannelType == INPUT_CHANNEL)
    {
        tasks += InsertValidation(INSERT_B);
    }
    return tasks;
}

// Compares the insert returns only; the sends are left alone. It treats this strip as the left
// leg, which StereoInputAndMixValidation ensures by handing over first.
cChannel::tTasks cChannel::InsertValidation(eInsertPoint point) const
{
    if (mPairedChannel == nullptr || mPatchManager == nullptr)
    {
        return {};
    }
    const auto returnOf = [point](const cChannel* leg) -> cAudioReceivePoint* {
        return !leg->mParentageClaimed ? nullptr
               : point == INSERT_A     ? leg->FirstReceivePoint(&IsInsertAReturn)
                                       : leg->FirstReceivePoint(&IsInsertBReturn);
    };
    cAudioReceivePoint* const leftReturn = returnOf(this);
    cAudioReceivePoint* const rightReturn = returnOf(mPairedChannel);
    // With a return missing on either leg, or nothing feeding the left one, there is nothing to
    // follow and the right leg stays as it is.
    if (leftReturn == nullptr || rightReturn == nullptr || leftReturn->GetSendPoint() == nullptr)
    {
        return {};
    }
    const sAudioSource left = leftReturn->GetSendPoint()->GetSource();
    const bool muted = left.mSourceType == SOURCE_MUTED_CHANNEL;
    const UBYTE type = left.mSourceType;
    // A muted left wants muted number 0 on the right. Any other source steps by one, including the
    // types that RightLegTakesSameSource exempts for inputs: a left return from number 8 wants 9
    // on the right.
    const UWORD number = muted ? UWORD(0) : UWORD(left.mSourceNumber + 1);
    const cAudioSendPoint* const now = rightReturn->GetSendPoint();
    if (now != nullptr && now->GetSource().mSourceType == type && now->GetSource().mSourceNumber == number)
    {
        return {};
    }
    return {SetTask(rightReturn, mPatchManager->GetSendPoint(type, number))};
}

cChannel::tTasks cChannel::StereoVirtualInputValidation() const
{
    if (mChannelType != INPUT_CHANNEL || !mStereo || mPairedChannel == nullptr || mPatchManager == nullptr)
    {
        return {};
    }
    if (!mLeftHandSide)
    {
        return mPairedChannel->StereoVirtualInputValidation();
    }
    cAudioReceivePoint* const partnerStart = mPairedChannel->GetChannelVirtualStart();
    // The placeholder comes back when the partner has no virtual start. It must not become a patch
    // target, so no task is built.
    if (partnerStart == nullptr || partnerStart == UnassignedReceivePoint())
    {
        return {};
    }
    const sAudioSource left = GetVirtualInputSource()->GetSource();
    const sAudioSource right = mPairedChannel->GetVirtualInputSource()->GetSource();
    const UWORD wanted = RightLegTakesSameSource(left) ? left.mSourceNumber : UWORD(left.mSourceNumber + 1);
    if (right.mSourceType == left.mSourceType && right.mSourceNumber == wanted)
    {
        return {};
    }
    return {SetTask(partnerStart, mPatchManager->GetSendPoint(left.mSourceType, wanted))};
}

// ---------------------------------------------------------------- notifications

void cChannel::UpdateReceivePoint()
{
    const bool withInput = IsInputOrMixWithInput();
    bool startUpdated = false;
    bool insertUpdated = false;
    bool virtualUpdated = false;
    for (cAudioReceivePoint* const point : GetClaimedReceivePoints())
    {
        if (point == nullptr)
        {
            continue;
        }
        const UBYTE type = point->GetTarget().mTargetType;
        if (withInput && IsChannelStart(type))
        {
            // The call stands before the flag on purpose: the other way round, "||" would skip
            // IsUpdated for later points once one had reported a change.
            startUpdated = point->IsUpdated(this) || startUpdated;
        }
        else if (IsInsertReturn(type))
        {
            insertUpdated = point->IsUpdated(this) || insertUpdated;
        }
        else if (IsVirtualStart(type))
        {
            virtualUpdated = point->IsUpdated(this) || virtualUpdated;
        }
    }
    // Runs before the signals below, so listeners that ask for the socket or the preamp see the
    // new one.
    SetCurrentPreampProperties();
    emit ReceivePointUpdated(this);
    if (withInput)
    {
        emit HasInputAssignedChanged(HasInputAssigned());
        if (mChannelType == INPUT_CHANNEL)
        {
            emit HasVirtualInputAssignedChanged(HasVirtualInputAssigned());
        }
    }
    emit socketChanged();
    if (startUpdated)
    {
        emit ChannelStartReceivePointUpdated(this);
    }
    if (insertUpdated)
    {
        emit InsertReturnReceivePointUpdated(this);
    }
    if (virtualUpdated)
    {
        emit VirtualSourceReceivePointUpdated(this);
    }
}

void cChannel::UpdateSendPoint()
{
    bool insertUpdated = false;
    for (cAudioSendPoint* const point : GetClaimedSendPoints())
    {
        if (point != nullptr && IsInsertSend(point->GetSource().mSourceType))
        {
            insertUpdated = point->IsUpdated(this) || insertUpdated;
        }
    }
    emit SendPointUpdated(this);
    // The socket of a strip that is not an input is found through what it feeds, so a changed send
    // can change it too.
    emit socketChanged();
    if (insertUpdated)
    {
        emit InsertSendPointUpdated(this);
    }
}

void cChannel::PrintSendReceivePoints() const
{
    DEBUG_ERR_TRACE("%s %d %s", qPrintable(cProjectUIUtility::GetChannelTypeShortName(mCST, true)), int(mCSTN),
                    qPrintable(GetName()));
    PrintReceivePoints();
    PrintSendPoints();
    DEBUG_ERR_TRACE("----");
}
