#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"

#include "Common/TouchScreen/UIManagers/AudioReceivePointDescriptions.h"
#include "Common/TouchScreen/UIManagers/AudioSendPointDescriptions.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

namespace
{
// Display rank of each target type 0 to 35; types outside these have rank 36.
constexpr UBYTE kRanks[nAudioSendReceivePoints::kNumberOfTargetTypes] = {
    36, 25, 29, 26, 26, 2,  36, 3,  3,  10, // 0 to 9
    5,  8,  9,  12, 15, 16, 18, 20, 23, 24, // 10 to 19
    4,  6,  7,  11, 13, 14, 17, 19, 21, 22, // 20 to 29
    1,  27, 28, 36, 0,  36,                 // 30 to 35
};

bool IsSameSource(const sAudioSource& a, const sAudioSource& b)
{
    return a.mSourceType == b.mSourceType && a.mSourceNumber == b.mSourceNumber;
}
} // namespace

// ------------------------------------------------------------------ shared

bool cAudioPointBase::StoreChannelStripKey(const sChannelStripKey& key)
{
    if (IsSameStripKey(key, mKey) && key.mChannelStripType != MAIN_CHANNEL)
    {
        return false;
    }
    cUINameColourManager* const names = mManager->GetNameColourManager();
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
    inputs.mInputPairStereo = inputPairMatters && mManager->IsInputPairStereo(UBYTE(number / 2));
    inputs.mParentIsSocket = parentIsSocket;
    inputs.mSocketName = socketName;
    return inputs;
}

bool cAudioPointBase::StoreDescription(const QString& text)
{
    if (text == mDescription)
    {
        return false;
    }
    mDescription = text;
    return true;
}

bool cAudioPointBase::StoreShortDescription(const QString& text)
{
    if (text == mShortDescription)
    {
        return false;
    }
    mShortDescription = text;
    return true;
}

bool cAudioPointBase::StoreParentBasedName(const QString& text)
{
    if (text == mParentBasedName)
    {
        return false;
    }
    mParentBasedName = text;
    return true;
}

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
        RequestParentBasedName();
    }
}

template <class tParent>
QString cAudioPointOfParent<tParent>::SocketName() const
{
    return ParentIsSocket() ? mParent->GetSocketName() : QString();
}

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
    connect(this, &cAudioReceivePoint::RequestUpdateDescription, this, &cAudioReceivePoint::PrivateUpdateDescription,
            Qt::QueuedConnection);
    connect(this, &cAudioReceivePoint::RequestUpdateParentBasedName, this,
            &cAudioReceivePoint::PrivateUpdateParentBasedName, Qt::QueuedConnection);
    SetChannelStripKey();
    // The texts are there from the start, and made again on the point's thread on each request.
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
        disconnect(current, &cAudioSendPoint::ParentBasedNameChanged, this,
                   &cAudioReceivePoint::UpdateSendPointsParentBasedName);
    }
    mSendPoint.store(point);
    if (point != nullptr)
    {
        point->AddReceivePoint(this);
        connect(point, &cAudioSendPoint::ParentBasedNameChanged, this,
                &cAudioReceivePoint::UpdateSendPointsParentBasedName);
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

void cAudioReceivePoint::UpdateSendPointsParentBasedName(cAudioSendPoint* point)
{
    if (point == mSendPoint.load())
    {
        emit SendPointsParentBasedNameChanged(this);
    }
}

sAudioPointTextInputs cAudioReceivePoint::TextInputs() const
{
    const UBYTE type = mTarget.mTargetType;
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
    const sAudioPointTextInputs inputs = TextInputs();
    if (StoreDescription(nAudioReceivePointDescriptions::CreateDescription(inputs)))
    {
        emit DescriptionChanged(mDescription);
    }
    if (StoreShortDescription(nAudioReceivePointDescriptions::CreateShortDescription(inputs)))
    {
        emit ShortDescriptionChanged(mShortDescription);
    }
}

void cAudioReceivePoint::PrivateUpdateParentBasedName()
{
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
    connect(this, &cAudioSendPoint::RequestUpdateDescription, this, &cAudioSendPoint::PrivateUpdateDescription,
            Qt::QueuedConnection);
    connect(this, &cAudioSendPoint::RequestUpdateParentBasedName, this,
            &cAudioSendPoint::PrivateUpdateParentBasedName, Qt::QueuedConnection);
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
        mList.removeAll(mManager->GetUnassignedReceivePoint());
        connect(point, &cAudioReceivePoint::DescriptionChanged, this, &cAudioSendPoint::ReceivePointDescriptionChanged,
                Qt::UniqueConnection);
        mList.append(point);
    }
    TellManager();
}

void cAudioSendPoint::RemoveReceivePoint(cAudioReceivePoint* point)
{
    {
        QMutexLocker lock(&mMutex);
        if (!mList.isEmpty())
        {
            disconnect(point, &cAudioReceivePoint::DescriptionChanged, this,
                       &cAudioSendPoint::ReceivePointDescriptionChanged);
        }
        mList.removeAll(point);
        if (mList.isEmpty())
        {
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
    {
        QMutexLocker lock(&mMutex);
        std::stable_sort(mList.begin(), mList.end(), &cAudioReceivePoint::AudioTargetCompare);
    }
    mUpdated = true;
    SyncModel();
    emit ConcatenatedReceivePointDescriptionsChanged(GetConcatenatedReceivePointDescriptions(), this);
    emit ReceivePointHasChanged(this);
}

void cAudioSendPoint::SyncModel()
{
    if (QThread::currentThread() != thread())
    {
        DEBUG_ERR_TRACE("Send point %d/%d: list not shown off its own thread", int(mSource.mSourceType),
                        int(mSource.mSourceNumber));
        return;
    }
    const QList<cAudioReceivePoint*> wanted = GetReceivePoints();
    for (int row = 0; row < wanted.size(); ++row)
    {
        if (mReceivePoints->at(row) == wanted[row])
        {
            continue;
        }
        const int at = mReceivePoints->indexOf(wanted[row]);
        if (at > row)
        {
            mReceivePoints->move(at, row);
        }
        else
        {
            mReceivePoints->insert(row, wanted[row]);
        }
    }
    while (mReceivePoints->count() > wanted.size())
    {
        mReceivePoints->remove(mReceivePoints->count() - 1);
    }
}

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

void cAudioSendPoint::ReceivePointDescriptionChanged()
{
    // A name change refreshes many fed points one after another: the joined text is made once after them.
    if (mJoinPending)
    {
        return;
    }
    mJoinPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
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

void cAudioSendPoint::PrivateUpdateDescription()
{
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
    if (StoreParentBasedName(nAudioSendPointDescriptions::CreateParentBasedName(TextInputs())))
    {
        emit ParentBasedNameChanged(this);
    }
}

// ------------------------------------------------------------------ parents

namespace
{
// The claimed points that still exist.
template <class tPoint>
QList<tPoint*> LivePoints(const QList<QPointer<tPoint>>& claimed)
{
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

void cAudioReceivePointParent::ClaimChildTarget(UBYTE targetType, UWORD number,
                                                cAudioSendReceivePointManager* manager, bool validate)
{
    cAudioReceivePoint* const point = manager->GetReceivePoint(targetType, number);
    manager->AddParent(this);
    mManager = manager;
    point->SetParent(this, validate);
    mPoints.append(point);
}

QList<cAudioReceivePoint*> cAudioReceivePointParent::GetClaimedReceivePoints() const
{
    return LivePoints(mPoints);
}

void cAudioReceivePointParent::ReleaseAllReceivePoints()
{
    ReleasePoints(this, mManager, mPoints);
}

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

void cAudioSendPointParent::ClaimChildSource(UBYTE sourceType, UWORD number, cAudioSendReceivePointManager* manager,
                                             bool validate)
{
    cAudioSendPoint* const point = manager->GetSendPoint(sourceType, number);
    manager->AddParent(this);
    mManager = manager;
    point->SetParent(this, validate);
    mPoints.append(point);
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
        point->PrintReceivePoints();
    }
}
