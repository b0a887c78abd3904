/*
 * Follows embedded recalls from scene to scene, across units, to find whether a chain leads back
 * to the host scene. Each searcher reads one scene: it seeks the unit's identification object,
 * checks the version, seeks the scene manager and collects the scene from a series of replies. Its
 * owner waits in WaitForGetPatch and, if that returns true, calls ExtractScene, which creates a
 * child searcher for each recall worth following. The whole chain shares one status and one set of
 * visited scenes, and a status other than LS_NO_LOOP ends every walk up the chain.
 */
#include "TouchScreen/Forms/Scenes/EmbeddedPatchLoopSearcher.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallRecords.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include <cstdio>
#include <cstring>
#include <memory>

namespace nEmbeddedRecall
{
// Counts the searchers alive. A child lives only while its parent handles one record, so within a
// search this is the length of the current chain; it limits the depth and numbers the children's
// names.
int cLoopSearcher::mNumberOfPatchLoopSearchers = 0;

cLoopSearcher::cLoopSearcher(const char* name, const QString& hostUnitName, UWORD hostScene,
                             const QString& targetUnitName, eBoxType boxType, UWORD targetScene,
                             eLoopSearcherStatus* status, tVisited* visited)
    : cSeekObject(name, 0, false, 0), mHostUnitName(hostUnitName), mHostScene(hostScene),
      mTargetUnitName(targetUnitName), mBoxType(boxType), mTargetScene(targetScene), mStatus(status),
      mVisited(visited), mScene(std::make_unique<cStageBoxScene>())
{
    ++mNumberOfPatchLoopSearchers;
    if (mVisited != nullptr)
    {
        // Entered before the scene is read, so a recall of this scene from itself or from further
        // down the chain is found as visited.
        mVisited->insert(qMakePair(mTargetUnitName, mTargetScene));
    }
    // Last, because it starts the seek whose answer uses the members set above, or ends the search
    // at once.
    ConnectToUnit();
}

cLoopSearcher::~cLoopSearcher()
{
    if (IsRegistered())
    {
        Unregister();
    }
    --mNumberOfPatchLoopSearchers;
}

// Names for this unit are settled first, then names unfit for a path, then the units found. The
// other box types are told apart from unknown ones because an unknown unit gives a warning, while
// a known type that is not searched counts as free of loops.
eBoxType cLoopSearcher::GetBoxType(const QString& unitName)
{
    // The engine's unit name is compared only for a non-empty name, so that an empty name does not
    // match an engine name that is empty too.
    if (unitName == QLatin1String(kLocalUnit) || unitName == LOCAL_UNIT_ALIAS() ||
        (!unitName.isEmpty() && unitName == EngineUnitName()))
    {
        return BOX_TYPE_THIS_UNIT;
    }
    // A name from another unit's scene or announcement becomes part of an object path: one that would
    // name another unit's objects, or none, is no unit to search.
    if (unitName.isEmpty() || unitName.contains(QLatin1Char('/')))
    {
        return BOX_TYPE_UNKNOWN;
    }
    for (const sUnit& unit : FoundUnits())
    {
        if (unit.mUnitName != unitName)
        {
            continue;
        }
        if (unit.mFindString == QLatin1String(kQRMFind))
        {
            return BOX_TYPE_QRM;
        }
        if (unit.mFindString == QLatin1String(kTrelonFind))
        {
            return BOX_TYPE_TRELON;
        }
        if (unit.mFindString == QLatin1String(kPellixFind))
        {
            return BOX_TYPE_PELLIX;
        }
    }
    return BOX_TYPE_UNKNOWN;
}

// For this unit the prefix goes before the object name as it stands; for another unit a slash is
// added between them. snprintf cuts a path that would not fit in kPathLength.
QByteArray cLoopSearcher::PathOf(const char* objectName) const
{
    char path[kPathLength];
    if (mBoxType == BOX_TYPE_THIS_UNIT)
    {
        std::snprintf(path, sizeof(path), "%s%s", EngineHostPrefix().constData(), objectName);
    }
    else
    {
        std::snprintf(path, sizeof(path), "%s/%s", mTargetUnitName.toLocal8Bit().constData(), objectName);
    }
    return QByteArray(path);
}

void cLoopSearcher::ConnectToUnit()
{
    if (mBoxType == BOX_TYPE_THIS_UNIT || mBoxType == BOX_TYPE_TRELON)
    {
        mSeekingIdentification = true;
        SeekObject(PathOf(kIdentificationName).constData());
        return;
    }
    // The other box types have no scene to fetch, so the search ends here, ready and with no scene
    // data. mEnded is set before the owner begins to wait, and WaitForGetPatch returns at once.
    QMutexLocker lock(&mMutex);
    *mStatus = eLoopSearcherStatus::LS_NO_LOOP;
    mReady = true;
    mEnded = true;
    mWaitCondition.wakeAll();
}

void cLoopSearcher::ConnectToSceneManager()
{
    if (mBoxType == BOX_TYPE_THIS_UNIT || mBoxType == BOX_TYPE_TRELON)
    {
        mSeekingSceneManager = true;
        SeekObject(PathOf(kSceneManagerName).constData());
    }
}

// Serves both seeks. They never overlap, because the scene manager is sought only after the
// version has come, and the flag that is set tells which object was found.
void cLoopSearcher::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    // The object was not found: the search ends as not ready, which the parent turns into a
    // warning.
    if (handle == kNoHandle)
    {
        mSeekingIdentification = false;
        mSeekingSceneManager = false;
        SetReady(false);
        return;
    }
    if (mSeekingIdentification)
    {
        mIdentificationConnection = connectionId;
        mIdentificationHandle = handle;
        mSeekingIdentification = false;
        GetVersion();
        return;
    }
    if (mSeekingSceneManager)
    {
        mSceneManagerConnection = connectionId;
        mSceneManagerHandle = handle;
        mSeekingSceneManager = false;
        GetScene();
        return;
    }
    DEBUG_ERR_TRACE("Spurious SeekObject - FoundObject");
}

void cLoopSearcher::GetVersion()
{
    cJVNetMessage request;
    request.mConnectionId = mIdentificationConnection;
    request.mDestination = mIdentificationHandle;
    request.mSource = GetHandle();
    request.mMethod = M_GET_VERSION;
    // Set before the message goes out, so the reply cannot arrive while nothing is waiting for it.
    mWaitingForVersion = true;
    SyscallSendMessage(request);
}

void cLoopSearcher::GetScene()
{
    cJVNetMessage request;
    request.mConnectionId = mSceneManagerConnection;
    request.mDestination = mSceneManagerHandle;
    request.mSource = GetHandle();
    request.mMethod = M_GET_SCENE;
    request.AppendDataBufferUWORD(mTargetScene);
    // ExtractSceneDataLength and ExtractSceneData are chosen by this count, so it starts from 0
    // with each request.
    mReplyCounter = 0;
    mWaitingForScene = true;
    SyscallSendMessage(request);
}

// Replies are told apart only by which wait flag is set. Once a wait has ended, late replies match
// neither flag and go to the base class with all other messages.
void cLoopSearcher::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == M_REPLY_FAIL && (mWaitingForScene || mWaitingForVersion))
    {
        // A refusal: nothing to examine, and nothing more to wait for.
        (mWaitingForScene ? mWaitingForScene : mWaitingForVersion) = false;
        SetReady(false);
        return;
    }
    if (message.mMethod == M_REPLY_OK && mWaitingForScene)
    {
        SceneGotInfo(message);
        return;
    }
    if (message.mMethod == M_REPLY_OK && mWaitingForVersion)
    {
        GotVersion(message);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cLoopSearcher::GotVersion(const cJVNetMessage& message)
{
    mWaitingForVersion = false;
    // Leaves at most 255 bytes for a zeroed buffer of 257, so the text always ends in a zero for
    // strrchr and strlen.
    const int length = message.GetLength() % 256;
    char text[257] = {};
    if (length > 0)
    {
        std::memcpy(text, message.GetDataBuffer(), size_t(length));
    }
    // "V", the major digit, ".", the minor digits: anything shorter, or not digits where they are read,
    // is taken as a version below 1.0, which cannot be searched.
    const char* const v = std::strrchr(text, 'V');
    const bool readable = v != nullptr && std::strlen(v) >= 4 && v[1] >= '0' && v[1] <= '9' && v[3] >= '0' &&
                          v[3] <= '9';
    // "V2.3" gives 203 and "V1.0" gives 100. Only the first minor digit is read, which is enough
    // here: a major digit of 1 or more gives at least 100, and a major 0 at most 9.
    const int version = readable ? (SBYTE(v[1]) - '0') * 100 + (SBYTE(v[3]) - '0') : 0;
    if (version <= 99)
    {
        // The status is written before SetReady wakes the owner. Ready is true so that the owner
        // does not take this for a timeout; with no data received there is nothing to walk and the
        // warning stands.
        SetStatus(eLoopSearcherStatus::LS_WARNING);
        SetReady(true);
        return;
    }
    ConnectToSceneManager();
}

// The replies are told apart by order: number 0 resets the totals, 1 to 8 are only counted, 9
// carries the data length, and those from 10 on carry the data.
void cLoopSearcher::SceneGotInfo(const cJVNetMessage& message)
{
    const UBYTE step = mReplyCounter;
    // The count stays at 0xFF instead of wrapping: in a long scene a data part counted as reply 0
    // would reset the totals halfway.
    if (mReplyCounter < 0xFF)
    {
        ++mReplyCounter;
    }
    if (step == 0)
    {
        mReceived = 0;
        mDataLength = 0;
    }
    else if (step == 9)
    {
        ExtractSceneDataLength(message);
    }
    else if (step >= 10)
    {
        ExtractSceneData(message);
    }
}

void cLoopSearcher::ExtractSceneDataLength(const cJVNetMessage& message)
{
    // A reply too short to hold the length counts as length 0, a scene without data.
    mDataLength = message.GetLength() >= 4 ? message.GetDataBufferULONG(0) : 0;
    if (!cSceneData::IsAcceptableLength(mDataLength))
    {
        DEBUG_ERR_TRACE("Scene %d of %s announces %lu bytes: not examined", mTargetScene,
                        mTargetUnitName.toLatin1().constData(), static_cast<unsigned long>(mDataLength));
        mWaitingForScene = false;
        SetReady(false);
        return;
    }
    // No data replies are to be expected after a length of 0, so the scene is finished here;
    // otherwise the owner would wait until its deadline.
    if (mDataLength == 0)
    {
        mScene->mSceneData.Reset();
        mWaitingForScene = false;
        SetReady(true);
    }
}

void cLoopSearcher::ExtractSceneData(const cJVNetMessage& message)
{
    // mReceived is the running total over the parts. With 1000 bytes announced, parts of 400, 400
    // and 200 finish the scene, while a last part of 300 goes past the length and fails it.
    if (!mScene->mSceneData.UnpackJVNetMessage(message, mReceived) || mReceived > mDataLength)
    {
        // A reply that does not add up is no scene to examine; the waiting side gives up at once.
        mWaitingForScene = false;
        SetReady(false);
        return;
    }
    if (mReceived == mDataLength)
    {
        mWaitingForScene = false;
        SetReady(true);
    }
}

void cLoopSearcher::SetReady(bool ready)
{
    QMutexLocker lock(&mMutex);
    mReady = ready;
    // mEnded says that the search is over, mReady whether its result can be used. A failure sets
    // the first without the second, which frees the owner before the deadline.
    mEnded = true;
    mWaitCondition.wakeAll();
}

void cLoopSearcher::SetStatus(eLoopSearcherStatus status)
{
    QMutexLocker lock(&mMutex);
    *mStatus = status;
}

bool cLoopSearcher::IsReady()
{
    QMutexLocker lock(&mMutex);
    return mReady;
}

bool cLoopSearcher::WaitForGetPatch()
{
    QMutexLocker lock(&mMutex);
    QDeadlineTimer deadline(kWaitMilliseconds);
    // The loop absorbs wake-ups that come before the end, and the deadline is fixed once, so they
    // do not lengthen the wait. On a timeout mReady is still false.
    while (!mEnded && !deadline.hasExpired())
    {
        mWaitCondition.wait(&mMutex, deadline);
    }
    return mReady;
}

// To be called only after WaitForGetPatch has returned true. The value returned to the walk says
// whether to go on: the first record that gives anything but LS_NO_LOOP is the last one looked at.
void cLoopSearcher::ExtractScene()
{
    const cSceneData& data = mScene->mSceneData;
    WalkEmbeddedRecalls(data.GetData(), data.GetLength(), [this](const sEmbeddedRecallRecord& record) {
        if (record.mVersion != kRecordVersion)
        {
            DEBUG_ERR_TRACE("Unknown Embedded Patch Recall Get/Set Version %d", record.mVersion);
            *mStatus = eLoopSearcherStatus::LS_ERROR;
        }
        else if (!record.mComplete)
        {
            DEBUG_ERR_TRACE("Embedded recall %d of scene %d of %s is cut short", record.mIndex, mTargetScene,
                            mTargetUnitName.toLatin1().constData());
            *mStatus = eLoopSearcherStatus::LS_ERROR;
        }
        else
        {
            DetectPatchLoopOrRecurse(record.mUnitName, record.mScene);
        }
        return *mStatus == eLoopSearcherStatus::LS_NO_LOOP;
    });
}

void cLoopSearcher::DetectPatchLoopOrRecurse(QString unitName, UWORD scene)
{
    if (unitName == QLatin1String(kLocalUnit) || unitName == LOCAL_UNIT_ALIAS())
    {
        // A local name means the unit whose scene is being read. If the host is scene 4 of A, and
        // a scene of B recalls its local scene 4, that is B's scene 4 and no loop.
        unitName = mTargetUnitName;
    }
    // Tested before the unit type and the visited set, so a recall of the host scene is reported
    // even if its unit is not among those found or the scene has been entered as visited.
    if (unitName == mHostUnitName && scene == mHostScene)
    {
        *mStatus = eLoopSearcherStatus::LS_LOOP_DETECTED;
        return;
    }
    const eBoxType boxType = GetBoxType(unitName);
    if (boxType == BOX_TYPE_UNKNOWN)
    {
        *mStatus = eLoopSearcherStatus::LS_WARNING;
        return;
    }
    // Without this, scenes that recall each other but not the host, such as 2 to 3 and back to 2,
    // would be followed until the depth limit and end in a warning.
    if (mVisited != nullptr && mVisited->contains(qMakePair(unitName, scene)))
    {
        // Examined already, or being examined further up this chain: nothing new there.
        return;
    }
    if (mNumberOfPatchLoopSearchers >= kMaximumDepth)
    {
        DEBUG_ERR_TRACE("Embedded recall chain deeper than %d scenes: not followed past scene %d of %s",
                        kMaximumDepth, mTargetScene, mTargetUnitName.toLatin1().constData());
        *mStatus = eLoopSearcherStatus::LS_WARNING;
        return;
    }
    char name[kPathLength];
    std::snprintf(name, sizeof(name), kChildNameFormat, mNumberOfPatchLoopSearchers);
    std::unique_ptr<cLoopSearcher> child;
    {
        // Held only while the child is built and its seek started. It is released before the wait
        // below, which can end early only if replies are delivered.
        cSyscallMessagesPollLocker pollLock;
        child = std::make_unique<cLoopSearcher>(name, mHostUnitName, mHostScene, unitName, boxType, scene, mStatus,
                                                mVisited);
    }
    const bool ready = child->WaitForGetPatch();
    if (ready)
    {
        // Recursion: the child walks its own recalls and writes the outcome to the shared status,
        // which this searcher's walk reads when the call returns.
        child->ExtractScene();
    }
    {
        // Gone before the status is written: a late reply can no longer touch it.
        cSyscallMessagesPollLocker pollLock;
        child.reset();
    }
    // A scene that could not be read leaves the question open, so the result is a warning instead
    // of "no loop".
    if (!ready)
    {
        *mStatus = eLoopSearcherStatus::LS_WARNING;
    }
}
} // namespace nEmbeddedRecall
