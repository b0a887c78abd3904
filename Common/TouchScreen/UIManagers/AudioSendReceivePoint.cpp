/*
 * Keeps the patch between receive points and the send points that feed them, and the display texts
 * of both. SetSendPoint on a receive point moves it from one send point's mutex-guarded list to
 * another's and reports the changed points and parents to the manager; the ChangesComplete methods
 * bring the model in line and emit the signals. A text request queues a refresh on the point's
 * thread when something hears the text; otherwise a getter called there remakes a stale text.
 * Parents claim points through the manager, can list tasks to unassign them, and let them go when
 * destroyed.
 */
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"

#include "Common/TouchScreen/UIManagers/AudioReceivePointDescriptions.h"
#include "Common/TouchScreen/UIManagers/AudioSendPointDescriptions.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/SignalHeard.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <array>
#include <iterator>

namespace
{
// Display rank of each target type 0 to 35; types outside these have rank 36.
constexpr UBYTE kRanks[nAudioSendReceivePoints::kNumberOfTargetTypes] = {
    36, 25, 29, 26, 26, 2,  36, 3,  3,  10, // 0 to 9
    5,  8,  9,  12, 15, 16, 18, 20, 23, 24, // 10 to 19
    4,  6,  7,  11, 13, 14, 17, 19, 21, 22, // 20 to 29
    1,  27, 28, 36, 0,  36,                 // 30 to 35
};

// The order fed lists are kept in: AudioTargetCompare, with types that share a rank in type order.
// AudioTargetCompare alone is no strict weak order (a point of one type and points of another of the
// same rank are each equivalent, yet the first type's points are ordered by number), so a sort by
// it could leave a point after one it comes before; this order never does.
bool ComesBefore(const cAudioReceivePoint* a, const cAudioReceivePoint* b)
{
    // Rank decides, then type, then number. Types 3 and 4 share rank 26, so a type 3 point with
    // number 9 comes before a type 4 point with number 0; type 34, with rank 0, comes before both.
    const sAudioTarget& first = a->GetTarget();
    const sAudioTarget& second = b->GetTarget();
    const int rankA = cAudioReceivePoint::TargetRank(first.mTargetType);
    const int rankB = cAudioReceivePoint::TargetRank(second.mTargetType);
    if (rankA != rankB)
    {
        return rankA < rankB;
    }
    if (first.mTargetType != second.mTargetType)
    {
        return first.mTargetType < second.mTargetType;
    }
    return first.mTargetNumber < second.mTargetNumber;
}

bool IsSameSource(const sAudioSource& a, const sAudioSource& b)
{
    return a.mSourceType == b.mSourceType && a.mSourceNumber == b.mSourceNumber;
}
} // namespace

// ------------------------------------------------------------------ shared

bool cAudioPointBase::StoreChannelStripKey(const sChannelStripKey& key)
{
    // An unchanged key needs no new listening and returns false, which spares the caller the
    // update of its texts. The main strip is let through even so: its listening is renewed and the
    // true result has the texts updated each time.
    if (IsSameStripKey(key, mKey) && key.mChannelStripType != MAIN_CHANNEL)
    {
        return false;
    }
    cUINameColourManager* const names = mManager->GetNameColourManager();
    // The old key is let go before mKey is overwritten, because listening is begun and ended by
    // key. NO_CHANNEL stands for no strip, so it is neither listened to nor stopped.
    if (mKey.mChannelStripType != NO_CHANNEL && names != nullptr)
    {
        names->StopListeningToNameChanges(this, mKey);
    }
    mKey = key;
    if (mKey.mChannelStripType != NO_CHANNEL && names != nullptr)
    {
        names->ListenToNameChanges(this, mKey);
    }
    return true;
}

// Gathers in one value what the text tables need. Without a name manager mHasNames is false; with
// one but without a strip it is true and no name is looked up.
sAudioPointTextInputs cAudioPointBase::TextInputs(UBYTE type, UWORD number, bool inputPairMatters,
                                                 bool parentIsSocket, const QString& socketName) const
{
    sAudioPointTextInputs inputs;
    inputs.mType = type;
    inputs.mNumber = number;
    const cUINameColourManager* const names = mManager->GetNameColourManager();
    inputs.mHasNames = names != nullptr;
    inputs.mKey = mKey;
    if (names != nullptr && mKey.mChannelStripType != NO_CHANNEL)
    {
        inputs.mName = names->GetName(mKey);
    }
    // Two neighbouring numbers form a pair: 6 and 7 both give pair 3. The flag is tested first, so
    // the manager is not asked for other types. The cast to a byte holds for numbers up to 511.
    inputs.mInputPairStereo = inputPairMatters && mManager->IsInputPairStereo(UBYTE(number / 2));
    inputs.mParentIsSocket = parentIsSocket;
    inputs.mSocketName = socketName;
    return inputs;
}

// Remakes a text on reading, for the case that nobody heard it when it was requested. The argument
// is one flag, not a mix: it is compared with STALE_DESCRIPTIONS as a whole, and anything else
// makes the parent-based name.
void cAudioPointBase::MakeIfStale(UBYTE texts) const
{
    // A read from another thread gets the stored text as it is. While a refresh is queued the text
    // is left to it: made here, it would already match when the refresh runs, and the change
    // signal would not be sent. TakeStale comes last so that a read that makes nothing does not
    // use up the mark.
    if (!OnOwnThread() || (mQueued.load() & texts) != 0 || !TakeStale(texts))
    {
        return;
    }
    if (texts == STALE_DESCRIPTIONS)
    {
        MakeDescriptions();
    }
    else
    {
        MakeParentBasedName();
    }
}

QString cAudioPointBase::GetDescription() const
{
    MakeIfStale(STALE_DESCRIPTIONS);
    return mDescription;
}

QString cAudioPointBase::GetShortDescription() const
{
    MakeIfStale(STALE_DESCRIPTIONS);
    return mShortDescription;
}

QString cAudioPointBase::GetParentBasedName() const
{
    MakeIfStale(STALE_PARENT_BASED_NAME);
    return mParentBasedName;
}

// Returns whether the text differs from the stored one. The refresh methods emit their signals on
// a true result, so a name change that leaves this text as it was stays silent. Const because the
// getters reach it through MakeDescriptions.
bool cAudioPointBase::StoreDescription(const QString& text) const
{
    if (text == mDescription)
    {
        return false;
    }
    mDescription = text;
    return true;
}

bool cAudioPointBase::StoreShortDescription(const QString& text) const
{
    if (text == mShortDescription)
    {
        return false;
    }
    mShortDescription = text;
    return true;
}

bool cAudioPointBase::StoreParentBasedName(const QString& text) const
{
    if (text == mParentBasedName)
    {
        return false;
    }
    mParentBasedName = text;
    return true;
}

// Takes a new owner, or null to be let go. The owner enters the texts only as a socket, so the
// parent-based name is updated when either the old or the new one is a socket: going from a socket
// to none has to drop the socket's name again.
template <class tParent>
void cAudioPointOfParent<tParent>::SetParent(tParent* parent, bool validate)
{
    if (parent != nullptr && mParent != nullptr)
    {
        DEBUG_ERR_TRACE("Parent already set");
    }
    const bool socketBefore = ParentIsSocket();
    mParent = parent;
    mValidateOnChange = validate;
    if (socketBefore || ParentIsSocket())
    {
        UpdateParentBasedName();
    }
}

template <class tParent>
QString cAudioPointOfParent<tParent>::SocketName() const
{
    return ParentIsSocket() ? mParent->GetSocketName() : QString();
}

// The members of the template are defined in this source, so other sources link against these two
// instantiations. A third kind of parent needs its own line here.
template class cAudioPointOfParent<cAudioReceivePointParent>;
template class cAudioPointOfParent<cAudioSendPointParent>;

void cAudioPointBase::StartListening()
{
    cUINameColourManager* const names = mManager->GetNameColourManager();
    if (mKey.mChannelStripType != NO_CHANNEL && names != nullptr)
    {
        names->ListenToNameChanges(this, mKey);
    }
}

// Ends the listening for the current key but keeps the key, so that StartListening can take it up
// again. Both destructors call it, so the name manager is not left with a pointer to a destroyed
// point.
void cAudioPointBase::StopListening()
{
    cUINameColourManager* const names = mManager->GetNameColourManager();
    if (mKey.mChannelStripType != NO_CHANNEL && names != nullptr)
    {
        names->StopListeningToNameChanges(this, mKey);
    }
}

// ------------------------------------------------------------------ receive point

cAudioReceivePoint::cAudioReceivePoint(UBYTE targetType, UWORD number, cAudioSendReceivePointManager* manager)
    : QObject(manager), cAudioPointOfParent(manager)
{
    mTarget.mTargetType = targetType;
    mTarget.mTargetNumber = number;
    // A request is heard by RequestDescription and RequestParentBasedName, which queue the refresh
    // only for texts something hears.
    SetChannelStripKey();
    // The texts are there from the start, and made again on the point's thread after each request.
    PrivateUpdateDescription();
    PrivateUpdateParentBasedName();
}

cAudioReceivePoint::~cAudioReceivePoint()
{
    StopListening();
}

bool cAudioReceivePoint::Equals(const cAudioReceivePoint* other) const
{
    return other != nullptr && other->mTarget.mTargetType == mTarget.mTargetType &&
           other->mTarget.mTargetNumber == mTarget.mTargetNumber;
}

void cAudioReceivePoint::SetChannelStripKey()
{
    if (StoreChannelStripKey(cProjectUIUtility::GetChannelStripKeyForAudioTarget(mTarget)))
    {
        UpdateAllDescriptions();
    }
}

// Moves this point to another feeding point, or to none with null. An equal one, by type and
// number, changes nothing. Otherwise the point leaves the old list, stores the new pointer and
// enters the new list, so for a moment it is in neither.
void cAudioReceivePoint::SetSendPoint(cAudioSendPoint* point)
{
    cAudioSendPoint* const current = mSendPoint.load();
    if (current != nullptr)
    {
        if (point != nullptr && current->Equals(point))
        {
            return;
        }
        current->RemoveReceivePoint(this);
    }
    // The feeding point tells its fed points of its parent-based name itself: a patch makes and
    // breaks no connection.
    mSendPoint.store(point);
    if (point != nullptr)
    {
        point->AddReceivePoint(this);
    }
    mManager->ChangedReceivePoint(this);
    if (mParent != nullptr)
    {
        mManager->ChangedParent(mParent);
        if (mValidateOnChange)
        {
            mManager->ParentWantsToValidate(mParent);
        }
    }
}

void cAudioReceivePoint::Unassign()
{
    // An unassigned target is not left without a feeding point: it goes to the muted send point
    // and is found in that point's list from then on.
    SetSendPoint(mManager->GetMutedSendPoint());
}

void cAudioReceivePoint::SendPointChangesComplete()
{
    mUpdated = true;
    if (mSendPoint.load() != nullptr)
    {
        emit SendPointsParentBasedNameChanged(this);
    }
    emit SendPointHasChanged(this);
    emit SendPointChanged();
}

int cAudioReceivePoint::TargetRank(UBYTE targetType)
{
    // Types beyond the table get 36, the same rank as the unplaced ones in it, so they sort to the
    // end of a list and the array is not read past its end.
    return targetType < nAudioSendReceivePoints::kNumberOfTargetTypes ? kRanks[targetType] : 36;
}

bool cAudioReceivePoint::AudioTargetCompare(const cAudioReceivePoint* a, const cAudioReceivePoint* b)
{
    if (a->mTarget.mTargetType == b->mTarget.mTargetType)
    {
        return a->mTarget.mTargetNumber < b->mTarget.mTargetNumber;
    }
    return TargetRank(a->mTarget.mTargetType) < TargetRank(b->mTarget.mTargetType);
}

void cAudioReceivePoint::PrintSendPoint() const
{
    const cAudioSendPoint* const point = mSendPoint.load();
    if (point == nullptr)
    {
        DEBUG_ERR_TRACE("-- SendPoint is NULL");
        return;
    }
    DEBUG_ERR_TRACE("-- SendPoint, Type: %d,  Num: %d,  Desc: %s", int(point->GetSource().mSourceType),
                    int(point->GetSource().mSourceNumber), qPrintable(point->GetDescription()));
}

// Called by a send point that walks through a copy of its list. This point may have been moved
// since the copy was taken, so a message from a former feeding point is dropped.
void cAudioReceivePoint::UpdateSendPointsParentBasedName(cAudioSendPoint* point)
{
    if (point == mSendPoint.load())
    {
        emit SendPointsParentBasedNameChanged(this);
    }
}

bool cAudioReceivePoint::HearsSendPointsParentBasedName() const
{
    static const int kSignal =
        nSignalHeard::Index(QMetaMethod::fromSignal(&cAudioReceivePoint::SendPointsParentBasedNameChanged));
    return nSignalHeard::IsHeard(*this, kSignal);
}

bool cAudioReceivePoint::DescriptionsHeard() const
{
    // Asked for every point a name reaches: each signal is looked up once.
    static const int kDescription =
        nSignalHeard::Index(QMetaMethod::fromSignal(&cAudioReceivePoint::DescriptionChanged));
    static const int kShort =
        nSignalHeard::Index(QMetaMethod::fromSignal(&cAudioReceivePoint::ShortDescriptionChanged));
    if (nSignalHeard::IsHeard(*this, kDescription) || nSignalHeard::IsHeard(*this, kShort))
    {
        return true;
    }
    // The feeding point's joined text carries this description.
    const cAudioSendPoint* const point = mSendPoint.load();
    // The joined text is remade from this point's refresh, so without this answer its listener
    // would keep an old description whenever nobody hears this point's own signals.
    return point != nullptr && point->HearsConcatenatedReceivePointDescriptions();
}

bool cAudioReceivePoint::OnOwnThread() const
{
    return QThread::currentThread() == thread();
}

// The refresh is queued, so it runs on this point's thread whichever thread asks. MarkQueued lets
// one refresh stand for several requests made before it runs. With no listener nothing is queued,
// and the text waits for the next getter.
void cAudioReceivePoint::RequestDescription()
{
    emit RequestUpdateDescription();
    if (DescriptionsHeard() && MarkQueued(STALE_DESCRIPTIONS))
    {
        QMetaObject::invokeMethod(this, &cAudioReceivePoint::PrivateUpdateDescription, Qt::QueuedConnection);
    }
}

void cAudioReceivePoint::RequestParentBasedName()
{
    emit RequestUpdateParentBasedName();
    static const int kSignal =
        nSignalHeard::Index(QMetaMethod::fromSignal(&cAudioReceivePoint::ParentBasedNameChanged));
    if (nSignalHeard::IsHeard(*this, kSignal) && MarkQueued(STALE_PARENT_BASED_NAME))
    {
        QMetaObject::invokeMethod(this, &cAudioReceivePoint::PrivateUpdateParentBasedName, Qt::QueuedConnection);
    }
}

void cAudioReceivePoint::MakeDescriptions() const
{
    const sAudioPointTextInputs inputs = TextInputs();
    StoreDescription(nAudioReceivePointDescriptions::CreateDescription(inputs));
    StoreShortDescription(nAudioReceivePointDescriptions::CreateShortDescription(inputs));
}

void cAudioReceivePoint::MakeParentBasedName() const
{
    StoreParentBasedName(nAudioReceivePointDescriptions::CreateParentBasedName(TextInputs()));
}

sAudioPointTextInputs cAudioReceivePoint::TextInputs() const
{
    const UBYTE type = mTarget.mTargetType;
    // The test spans the enumerators from the channel source to the insert B return, so it depends
    // on their values staying next to each other; a type moved out of the run would be described
    // as if its pair were not stereo.
    const bool inputPairMatters = type >= TARGET_INPUT_CHANNEL_SOURCE && type <= TARGET_INPUT_INSERT_B_RETURN;
    return cAudioPointBase::TextInputs(type, mTarget.mTargetNumber, inputPairMatters, ParentIsSocket(), SocketName());
}

QString cAudioReceivePoint::GetSendPointsParentBasedName() const
{
    const cAudioSendPoint* const point = mSendPoint.load();
    if (point == nullptr)
    {
        return nAudioReceivePointDescriptions::GetSendPointsParentBasedName(
            nullptr, nAudioReceivePointDescriptions::CreateDescription(TextInputs()));
    }
    const QString name = point->GetParentBasedName();
    return nAudioReceivePointDescriptions::GetSendPointsParentBasedName(&name, QString());
}

void cAudioReceivePoint::PrivateUpdateDescription()
{
    // The queued mark goes first: a request that comes in while the texts are being made can then
    // queue another refresh. The stale mark is taken too, so the next getter does not make the
    // same texts again.
    ClearQueued(STALE_DESCRIPTIONS);
    TakeStale(STALE_DESCRIPTIONS);
    const sAudioPointTextInputs inputs = TextInputs();
    if (StoreDescription(nAudioReceivePointDescriptions::CreateDescription(inputs)))
    {
        // Stored before it is told, so a slot that calls the getter sees the new text. The feeding
        // point is told next, as its joined text contains this one; the short description has no
        // part in that text.
        emit DescriptionChanged(mDescription);
        cAudioSendPoint* const point = mSendPoint.load();
        if (point != nullptr)
        {
            point->ReceivePointDescriptionChanged();
        }
    }
    if (StoreShortDescription(nAudioReceivePointDescriptions::CreateShortDescription(inputs)))
    {
        emit ShortDescriptionChanged(mShortDescription);
    }
}

void cAudioReceivePoint::PrivateUpdateParentBasedName()
{
    ClearQueued(STALE_PARENT_BASED_NAME);
    TakeStale(STALE_PARENT_BASED_NAME);
    if (StoreParentBasedName(nAudioReceivePointDescriptions::CreateParentBasedName(TextInputs())))
    {
        emit ParentBasedNameChanged(this);
    }
}

// ------------------------------------------------------------------ send point

cAudioSendPoint::cAudioSendPoint(UBYTE sourceType, UWORD number, cAudioSendReceivePointManager* manager)
    : QObject(manager), cAudioPointOfParent(manager),
      mReceivePoints(new QQmlObjectListModel<cAudioReceivePoint>(this)), mSource(MakeAudioSource(sourceType, number))
{
    // A request is heard by RequestDescription and RequestParentBasedName, which queue the refresh
    // only for texts something hears.
    SetChannelStripKey();
    PrivateUpdateDescription();
    PrivateUpdateParentBasedName();
}

cAudioSendPoint::~cAudioSendPoint()
{
    StopListening();
}

bool cAudioSendPoint::Equals(const cAudioSendPoint* other) const
{
    return other != nullptr && IsSameSource(other->mSource, mSource);
}

void cAudioSendPoint::SetChannelStripKey()
{
    if (StoreChannelStripKey(cProjectUIUtility::GetChannelStripKeyForAudioSource(mSource)))
    {
        UpdateAllDescriptions();
    }
}

void cAudioSendPoint::AddReceivePoint(cAudioReceivePoint* point)
{
    {
        QMutexLocker lock(&mMutex);
        // The placeholder is only ever alone in a list.
        if (mList.size() == 1 && mList.first() == mManager->GetUnassignedReceivePoint())
        {
            mList.clear();
        }
        // Where the flush's sort would put it: the list is always in display order.
        mList.insert(std::upper_bound(mList.begin(), mList.end(), point, &ComesBefore), point);
    }
    // After the block, so the mutex is free again: the manager and whoever it calls can read the
    // list without waiting for this method.
    TellManager();
}

void cAudioSendPoint::RemoveReceivePoint(cAudioReceivePoint* point)
{
    {
        QMutexLocker lock(&mMutex);
        // Found by its place in the ordered list; searched for should it not be there.
        const auto at = std::lower_bound(mList.begin(), mList.end(), point, &ComesBefore);
        // lower_bound gives the first entry that does not come before the point, which is the
        // point itself if it is in its place. The address is compared because that entry may
        // equally be the next target along.
        if (at != mList.end() && *at == point)
        {
            mList.erase(at);
        }
        else
        {
            mList.removeAll(point);
        }
        if (mList.isEmpty())
        {
            // A removal does not leave the list empty: the placeholder takes the place of the last
            // point, so a send point that feeds nothing shows the unassigned receive point.
            // AddReceivePoint takes it out again.
            mList.append(mManager->GetUnassignedReceivePoint());
        }
    }
    TellManager();
}

void cAudioSendPoint::TellManager()
{
    mManager->ChangedSendPoint(this);
    if (mParent != nullptr)
    {
        mManager->ChangedParent(mParent);
        if (mValidateOnChange)
        {
            mManager->ParentWantsToValidate(mParent);
        }
    }
}

cAudioReceivePoint* cAudioSendPoint::GetFirstReceivePoint() const
{
    QMutexLocker lock(&mMutex);
    return mList.isEmpty() ? nullptr : mList.first();
}

// Returns a copy taken under the lock. Callers go through it without holding the mutex, so they
// can change the patch or read texts as they go, but a point in it may meanwhile have moved
// elsewhere.
QList<cAudioReceivePoint*> cAudioSendPoint::GetReceivePoints() const
{
    QMutexLocker lock(&mMutex);
    return mList;
}

void cAudioSendPoint::ValidateList()
{
    QMutexLocker lock(&mMutex);
    if (mList.isEmpty())
    {
        mList.append(mManager->GetUnassignedReceivePoint());
    }
}

void cAudioSendPoint::UnassignAll()
{
    // A copy is needed, because SetSendPoint below takes points out of mList while the loop runs.
    // A list with the placeholder feeds nothing, so there is nothing to move.
    const QList<cAudioReceivePoint*> points = GetReceivePoints();
    if (points.contains(mManager->GetUnassignedReceivePoint()))
    {
        return;
    }
    for (cAudioReceivePoint* const point : points)
    {
        point->SetSendPoint(mManager->GetMutedSendPoint());
    }
}

void cAudioSendPoint::ReceivePointChangesComplete()
{
    // The list is in display order already: each point went in where the sort puts it.
    mUpdated = true;
    SyncModel(false);
    // The joined text is made only for someone to hear it.
    if (HearsConcatenatedReceivePointDescriptions())
    {
        emit ConcatenatedReceivePointDescriptionsChanged(GetConcatenatedReceivePointDescriptions(), this);
    }
    emit ReceivePointHasChanged(this);
}

// The model may lag while nobody watches it; handing it out is the moment to catch up. Off the
// point's thread it is returned as it stands, since its rows are changed on that thread alone.
QQmlObjectListModel<cAudioReceivePoint>* cAudioSendPoint::GetReceivePointsModel() const
{
    if (mModelStale && QThread::currentThread() == thread())
    {
        SyncModel(true);
    }
    return mReceivePoints;
}

void cAudioSendPoint::SyncModel(bool handingOut) const
{
    if (QThread::currentThread() != thread())
    {
        DEBUG_ERR_TRACE("Send point %d/%d: list not shown off its own thread", int(mSource.mSourceType),
                        int(mSource.mSourceNumber));
        return;
    }
    // A model nobody watches is read only through GetReceivePointsModel, which brings it in line.
    if (!handingOut && !mReceivePoints->IsWatched())
    {
        mModelStale = true;
        return;
    }
    mModelStale = false;
    const QList<cAudioReceivePoint*> wanted = GetReceivePoints();
    const QList<cAudioReceivePoint*> shown = mReceivePoints->toList();
    if (wanted == shown)
    {
        return;
    }
    // One point in or out, as a single task makes it, is one row; anything more one reset.
    int first = 0;
    while (first < wanted.size() && first < shown.size() && wanted[first] == shown[first])
    {
        ++first;
    }
    // Tells whether the longer list, without its entry at the given place, goes on like the
    // shorter. With a, c shown and a, b, c wanted the first difference is 1 and c matches c, so b
    // is inserted at row 1. The size test before each call keeps the second range inside the
    // longer list.
    const auto sameAfter = [](const QList<cAudioReceivePoint*>& longer, const QList<cAudioReceivePoint*>& shorter,
                              int at) { return std::equal(shorter.begin() + at, shorter.end(), longer.begin() + at + 1); };
    if (wanted.size() == shown.size() + 1 && sameAfter(wanted, shown, first))
    {
        mReceivePoints->insert(first, wanted[first]);
        return;
    }
    if (shown.size() == wanted.size() + 1 && sameAfter(shown, wanted, first))
    {
        mReceivePoints->remove(first);
        return;
    }
    mReceivePoints->replaceAll(wanted);
}

// An odd number is the right half of a pair, which counts where the pair is stereo. For inputs and
// main the manager is asked with the strip's number, so input strip 7 asks for pair 3; for FX
// sends the strip type tells; for the types listed by number oddness alone decides.
bool cAudioSendPoint::IsStereoRightHandSide() const
{
    const bool odd = mSource.mSourceNumber % 2 != 0;
    switch (mSource.mSourceType)
    {
    case SOURCE_INPUT_DIRECT_OUT:
    case SOURCE_INPUT_INSERT_SEND_1:
    case SOURCE_INPUT_INSERT_SEND_2:
        return odd && mManager->IsInputPairStereo(UBYTE(mKey.mChannelStripTypeNumber / 2));
    case SOURCE_MAIN:
    case SOURCE_MAIN_INSERT_SEND:
        return odd && mManager->IsMainStereo(mKey.mChannelStripTypeNumber);
    case SOURCE_FX_SEND:
        return odd && mKey.mChannelStripType == STEREO_FX_SEND_CHANNEL;
    case 10:
    case 12:
    case 15:
    case 19:
    case 21:
    case 24:
    case 28:
    case 30:
        return odd;
    default:
        return false;
    }
}

QString cAudioSendPoint::GetConcatenatedReceivePointDescriptions() const
{
    if (IsMutedSendPoint())
    {
        // It feeds every unassigned target; their texts are not read.
        return nAudioSendPointDescriptions::GetConcatenatedReceivePointDescriptions(true, QStringList(), QString());
    }
    QStringList texts;
    // A point that feeds nothing lists the unassigned receive point, whose "Unassigned" is its text.
    for (const cAudioReceivePoint* const point : GetReceivePoints())
    {
        texts.append(point->GetDescription());
    }
    const QString own = texts.isEmpty() ? nAudioSendPointDescriptions::CreateDescription(TextInputs()) : QString();
    return nAudioSendPointDescriptions::GetConcatenatedReceivePointDescriptions(false, texts, own);
}

QString cAudioSendPoint::GetReceivePointsParentBasedName() const
{
    const cAudioReceivePoint* const first = GetFirstReceivePoint();
    QStringList names;
    if (first != nullptr)
    {
        names.append(first->GetParentBasedName());
    }
    const QString own = first == nullptr ? nAudioSendPointDescriptions::CreateDescription(TextInputs()) : QString();
    return nAudioSendPointDescriptions::GetReceivePointsParentBasedName(names, own);
}

void cAudioSendPoint::PrintReceivePoints() const
{
    const QList<cAudioReceivePoint*> points = GetReceivePoints();
    DEBUG_ERR_TRACE("-- Number of Receive Points: %d", int(points.size()));
    int n = 1;
    for (const cAudioReceivePoint* const point : points)
    {
        DEBUG_ERR_TRACE("-- ReceivePoint %d, Type: %d,  Num: %d,  Desc: %s", n++, int(point->GetTarget().mTargetType),
                        int(point->GetTarget().mTargetNumber), qPrintable(point->GetDescription()));
    }
}

bool cAudioSendPoint::HearsConcatenatedReceivePointDescriptions() const
{
    static const int kSignal =
        nSignalHeard::Index(QMetaMethod::fromSignal(&cAudioSendPoint::ConcatenatedReceivePointDescriptionsChanged));
    return nSignalHeard::IsHeard(*this, kSignal);
}

void cAudioSendPoint::ReceivePointDescriptionChanged()
{
    // A name change refreshes many fed points one after another: the joined text is made once after them.
    if (mJoinPending)
    {
        return;
    }
    // Set until the queued call runs: eight refreshes of fed points that are already waiting lead
    // to one joined text, made after the eighth. Passing this as the context drops the call if the
    // send point is destroyed first.
    mJoinPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal, so that a description changed by one of its slots queues
            // a new text and is not swallowed.
            mJoinPending = false;
            emit ConcatenatedReceivePointDescriptionsChanged(GetConcatenatedReceivePointDescriptions(), this);
        },
        Qt::QueuedConnection);
}

sAudioPointTextInputs cAudioSendPoint::TextInputs() const
{
    const UBYTE type = mSource.mSourceType;
    const bool inputPairMatters = type >= SOURCE_INPUT_DIRECT_OUT && type <= SOURCE_INPUT_INSERT_SEND_2;
    return cAudioPointBase::TextInputs(type, mSource.mSourceNumber, inputPairMatters, ParentIsSocket(), SocketName());
}

bool cAudioSendPoint::OnOwnThread() const
{
    return QThread::currentThread() == thread();
}

bool cAudioSendPoint::DescriptionsHeard() const
{
    static const int kDescription = nSignalHeard::Index(QMetaMethod::fromSignal(&cAudioSendPoint::DescriptionChanged));
    static const int kShort = nSignalHeard::Index(QMetaMethod::fromSignal(&cAudioSendPoint::ShortDescriptionChanged));
    return nSignalHeard::IsHeard(*this, kDescription) || nSignalHeard::IsHeard(*this, kShort);
}

bool cAudioSendPoint::ParentBasedNameHeard() const
{
    static const int kSignal = nSignalHeard::Index(QMetaMethod::fromSignal(&cAudioSendPoint::ParentBasedNameChanged));
    if (nSignalHeard::IsHeard(*this, kSignal))
    {
        return true;
    }
    // A fed point passes this name on with a signal of its own, so its listeners count too;
    // without them the name shown beside a connected receive point would stay old.
    QMutexLocker lock(&mMutex);
    return std::any_of(mList.begin(), mList.end(),
                       [](const cAudioReceivePoint* point) { return point->HearsSendPointsParentBasedName(); });
}

void cAudioSendPoint::RequestDescription()
{
    emit RequestUpdateDescription();
    if (DescriptionsHeard() && MarkQueued(STALE_DESCRIPTIONS))
    {
        QMetaObject::invokeMethod(this, &cAudioSendPoint::PrivateUpdateDescription, Qt::QueuedConnection);
    }
}

void cAudioSendPoint::RequestParentBasedName()
{
    emit RequestUpdateParentBasedName();
    if (ParentBasedNameHeard() && MarkQueued(STALE_PARENT_BASED_NAME))
    {
        QMetaObject::invokeMethod(this, &cAudioSendPoint::PrivateUpdateParentBasedName, Qt::QueuedConnection);
    }
}

void cAudioSendPoint::MakeDescriptions() const
{
    const sAudioPointTextInputs inputs = TextInputs();
    StoreDescription(nAudioSendPointDescriptions::CreateDescription(inputs));
    StoreShortDescription(nAudioSendPointDescriptions::CreateShortDescription(inputs));
}

void cAudioSendPoint::MakeParentBasedName() const
{
    StoreParentBasedName(nAudioSendPointDescriptions::CreateParentBasedName(TextInputs()));
}

void cAudioSendPoint::PrivateUpdateDescription()
{
    ClearQueued(STALE_DESCRIPTIONS);
    TakeStale(STALE_DESCRIPTIONS);
    const sAudioPointTextInputs inputs = TextInputs();
    if (StoreDescription(nAudioSendPointDescriptions::CreateDescription(inputs)))
    {
        emit DescriptionChanged(mDescription);
    }
    if (StoreShortDescription(nAudioSendPointDescriptions::CreateShortDescription(inputs)))
    {
        emit ShortDescriptionChanged(mShortDescription);
    }
}

void cAudioSendPoint::PrivateUpdateParentBasedName()
{
    ClearQueued(STALE_PARENT_BASED_NAME);
    TakeStale(STALE_PARENT_BASED_NAME);
    if (StoreParentBasedName(nAudioSendPointDescriptions::CreateParentBasedName(TextInputs())))
    {
        emit ParentBasedNameChanged(this);
        // Goes through a copy of the list, as a slot may change the patch. Each fed point checks
        // that it is still fed from here before it emits.
        for (cAudioReceivePoint* const point : GetReceivePoints())
        {
            point->UpdateSendPointsParentBasedName(this);
        }
    }
}

// ------------------------------------------------------------------ parents

namespace
{
// The claimed points that still exist.
template <class tPoint>
QList<tPoint*> LivePoints(const QList<QPointer<tPoint>>& claimed)
{
    // A QPointer turns null when its object is destroyed, so points that went before their parent
    // are left out here; the others keep the order in which they were claimed.
    QList<tPoint*> points;
    for (const QPointer<tPoint>& point : claimed)
    {
        if (!point.isNull())
        {
            points.append(point.data());
        }
    }
    return points;
}

// Out of the manager first, under its lock: no operation reaches the parent afterwards. Then
// each point that still exists is let go.
template <class tParent, class tManager, class tPoint>
void ReleasePoints(tParent* parent, const QPointer<tManager>& manager, QList<QPointer<tPoint>>& claimed)
{
    if (!manager.isNull())
    {
        manager->RemoveParent(parent);
    }
    // Each entry is taken out before the point is let go, so the list ends empty and a second
    // release, as from the destructor after an explicit call, finds no points.
    while (!claimed.isEmpty())
    {
        const QPointer<tPoint> point = claimed.takeFirst();
        if (!point.isNull())
        {
            point->SetParent(nullptr, false);
        }
    }
}
} // namespace

cAudioReceivePointParent::~cAudioReceivePointParent()
{
    ReleaseAllReceivePoints();
}

// Works in three steps: the point learns its parent, the list takes the point, the manager learns
// of the parent. The manager must not be null. The list holds a QPointer and no ownership, so a
// released point lives on.
void cAudioReceivePointParent::ClaimChildTarget(UBYTE targetType, UWORD number,
                                                cAudioSendReceivePointManager* manager, bool validate)
{
    cAudioReceivePoint* const point = manager->GetReceivePoint(targetType, number);
    // Outside the mutex: a socket's point renames itself and tells its listeners.
    point->SetParent(this, validate);
    {
        // A validation on the syscall thread may be reading the list of a parent already known.
        QMutexLocker lock(manager->GetPointMutex());
        mManager = manager;
        mPoints.append(point);
    }
    // Known to the manager once its points are in the list.
    manager->AddParent(this);
}

QList<cAudioReceivePoint*> cAudioReceivePointParent::GetClaimedReceivePoints() const
{
    return LivePoints(mPoints);
}

void cAudioReceivePointParent::ReleaseAllReceivePoints()
{
    ReleasePoints(this, mManager, mPoints);
}

// Prepares one task for each claimed point that still exists and changes nothing itself; the patch
// stays as it is until the tasks are carried out. A parent without live points gives an empty
// list.
QList<sAudioPatchTask> cAudioReceivePointParent::CreateUnassignReceivePointTasks() const
{
    QList<sAudioPatchTask> tasks;
    for (cAudioReceivePoint* const point : GetClaimedReceivePoints())
    {
        sAudioPatchTask task;
        task.mKind = sAudioPatchTask::UNASSIGN_RECEIVE_POINT;
        task.mReceivePoint = point;
        tasks.append(task);
    }
    return tasks;
}

void cAudioReceivePointParent::PrintReceivePoints() const
{
    int n = 1;
    for (const cAudioReceivePoint* const point : GetClaimedReceivePoints())
    {
        DEBUG_ERR_TRACE("ReceivePoint %d, Desc: %s", n++, qPrintable(point->GetDescription()));
        point->PrintSendPoint();
    }
}

cAudioSendPointParent::~cAudioSendPointParent()
{
    ReleaseAllSendPoints();
}

// Mirrors ClaimChildTarget for sources, with the same order of steps: a parent made known before
// its list is filled could be validated without this point.
void cAudioSendPointParent::ClaimChildSource(UBYTE sourceType, UWORD number, cAudioSendReceivePointManager* manager,
                                             bool validate)
{
    cAudioSendPoint* const point = manager->GetSendPoint(sourceType, number);
    // Outside the mutex: a socket's point renames itself and tells its listeners.
    point->SetParent(this, validate);
    {
        // A validation on the syscall thread may be reading the list of a parent already known.
        QMutexLocker lock(manager->GetPointMutex());
        mManager = manager;
        mPoints.append(point);
    }
    // Known to the manager once its points are in the list.
    manager->AddParent(this);
}

QList<cAudioSendPoint*> cAudioSendPointParent::GetClaimedSendPoints() const
{
    return LivePoints(mPoints);
}

void cAudioSendPointParent::ReleaseAllSendPoints()
{
    ReleasePoints(this, mManager, mPoints);
}

QList<sAudioPatchTask> cAudioSendPointParent::CreateUnassignSendPointTasks() const
{
    QList<sAudioPatchTask> tasks;
    for (cAudioSendPoint* const point : GetClaimedSendPoints())
    {
        sAudioPatchTask task;
        task.mKind = sAudioPatchTask::UNASSIGN_SEND_POINT;
        task.mSendPoint = point;
        tasks.append(task);
    }
    return tasks;
}

void cAudioSendPointParent::PrintSendPoints() const
{
    int n = 1;
    for (const cAudioSendPoint* const point : GetClaimedSendPoints())
    {
        DEBUG_ERR_TRACE("SendPoint %d, Desc: %s", n++, qPrintable(point->GetDescription()));
        // Lists beneath each send point the receive points it feeds; the placeholder is printed
        // and counted like any other entry.
        point->PrintReceivePoints();
    }
}
