/*
 * Keeps a local copy of a remote scene manager's headers and turns that manager's answers and
 * notices into calls on mParent. The manager is sought by name; once FoundObject has its
 * connection and handle, GetSceneHeaders fetches the wanted headers one by one, each answer
 * starting the next. mState names the request now waiting, and since OK and FAIL answers are read
 * by that state alone, a new request must wait for STATE_IDLE. Scene uploads are the exception:
 * several may be unanswered at once, counted in mUploadsUnanswered. ActionTick repeats the search
 * and fails a request that waits too long.
 */
#include "Common/Surface/SceneManagement/SceneManagerIntermediateData.h"

#include "Common/SceneData.h"
#include "Common/SceneNumber.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
// Indexed by the state's value, so the entries must keep the order of eState. The seven names
// cover 0 to 6; StateName traces anything above and returns "Unknown".
const char* const kStateNames[] = {"STATE_IDLE",
                                   "STATE_GETTING_SCENE",
                                   "STATE_GETTING_SCENE_HEADER",
                                   "STATE_GETTING_SCENE_RECALL_FILTER",
                                   "STATE_STORING_SCENE",
                                   "STATE_SETTING_SCENE_AND_DATA",
                                   "STATE_UPDATING_SCENES"};

// The links made to the manager: its parameter, the client's, send the current value, two-way.
struct sLink
{
    UWORD mManagerParameter;
    UWORD mClientParameter;
    bool mSync;
    bool mBothWays;
};
// The client parameters are the methods that EntrypointMessage switches on, so a new row needs a
// case there. PREVIEW_MODE and LAST_SCENE_RECALLED are two-way because SetPreviewMode and
// SetLastSceneRecalled also report changes from this side through InformOtherObjects.
constexpr sLink kLinks[] = {
    {cSceneManager::SCENE_HEADER_CHANGED, cSceneManagerIntermediateData::HEADER_CHANGED, false, false},
    {cSceneManager::RECALL_COMPLETE, cSceneManagerIntermediateData::RECALL_COMPLETE, false, false},
    {cSceneManager::ACTION_QUEUE_LENGTH, cSceneManagerIntermediateData::ACTION_QUEUE_LENGTH, false, false},
    {cSceneManager::PREVIEW_MODE, cSceneManagerIntermediateData::PREVIEW_MODE, true, true},
    {cSceneManager::SCENE_UPDATE_STATUS, cSceneManagerIntermediateData::SCENE_UPDATE_SCOPE, true, false},
    {cSceneManager::LAST_SCENE_RECALLED, cSceneManagerIntermediateData::LAST_SCENE_RECALLED, false, true},
    {cSceneManager::EMBEDDED_RECALL_STARTED, cSceneManagerIntermediateData::EMBEDDED_RECALL, false, false},
};

// High byte first: scene 300, 0x012C, becomes the bytes 0x01, 0x2C.
QByteArray WordBytes(UWORD value)
{
    QByteArray bytes;
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
    return bytes;
}
} // namespace

// Null strings become empty ones. The links are queued by name, so they need not wait for the
// search to find the manager.
cSceneManagerIntermediateData::cSceneManagerIntermediateData(eSceneDataTarget target,
                                                             cSceneManagerIntermediateDataParent* parent,
                                                             const char* name, const char* prefix,
                                                             const char* managerName)
    : cSeekObject(name, kNumberOfParameters, true, 0), mTarget(target), mParent(parent),
      mSceneHeaders(new cSceneHeader[kNumberOfScenes]), mSceneManagerPrefix(prefix != nullptr ? prefix : ""),
      mSceneManagerName(managerName != nullptr ? managerName : ""), mClientName(name != nullptr ? name : "")
{
    // With every header wanted, the first walk after the manager is found fetches the whole table.
    for (bool& wanted : mHeaderWanted)
    {
        wanted = true;
    }
    FindSceneManager();
    CreateAssignments();
}

// DestroyDrivers may have unregistered the object already, hence the test.
cSceneManagerIntermediateData::~cSceneManagerIntermediateData()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

const char* cSceneManagerIntermediateData::StateName(UBYTE state)
{
    if (state < sizeof(kStateNames) / sizeof(kStateNames[0]))
    {
        return kStateNames[state];
    }
    DEBUG_ERR_TRACE("Unknown enum value");
    return "Unknown";
}

// A test that also traces a mismatch. Use it where another state is unexpected; code that merely
// branches on the state compares mState directly, to keep the trace quiet.
bool cSceneManagerIntermediateData::InState(eState expected)
{
    if (mState == expected)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Expected state %s, actual state %s, - %s", StateName(expected), StateName(mState),
                    mSceneManagerName.constData());
    return false;
}

// The result arrives later in FoundObject, which also expects the idle state.
void cSceneManagerIntermediateData::FindSceneManager()
{
    if (InState(STATE_IDLE))
    {
        SeekObject((mSceneManagerPrefix + mSceneManagerName).constData());
    }
}

void cSceneManagerIntermediateData::CreateAssignments()
{
    if (!InState(STATE_IDLE))
    {
        return;
    }
    const QByteArray manager = mSceneManagerPrefix + mSceneManagerName;
    for (const sLink& link : kLinks)
    {
        cAudioDriver::QueueLinkCommand(manager.constData(), link.mManagerParameter, mClientName.constData(),
                                       link.mClientParameter, false, link.mSync, link.mBothWays);
    }
}

// Called repeatedly; it drives both the search for the manager and the request timeout.
void cSceneManagerIntermediateData::ActionTick()
{
    if (!mSceneManagerFound && !IsSeeking() && mState == STATE_IDLE)
    {
        FindSceneManager();
    }
    // The counter moves only while a request waits, because the idle test comes first. With a
    // limit of 10, ten ticks pass and the eleventh fails the request.
    if (mState != STATE_IDLE && ++mTicksWaiting > kRequestTimeOutTicks)
    {
        FailRequest("no answer in time");
    }
}

// The base class hears of every ended connection; the rest concerns only the manager's own.
// Afterwards an idle client seeks the manager again from ActionTick.
void cSceneManagerIntermediateData::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    cSeekObject::ConnectionTerminated(connectionId, lostComms);
    if (!mSceneManagerFound || connectionId != mSceneManagerConnectionID)
    {
        return;
    }
    // Cleared before FailRequest: a failed header fetch goes straight on to the next one, and
    // GetSceneHeader sends nothing while this flag is false.
    mSceneManagerFound = false;
    mSceneManagerConnectionID = kNoConnection;
    mSceneManagerHandle = kNoHandle;
    if (mState != STATE_IDLE)
    {
        FailRequest("the connection to the manager ended");
    }
}

// Ends the waiting request as if the manager had refused it. With three uploads unanswered the
// count is cut to 1, so that TakeRefusal brings it to 0 and the state to idle in one call.
void cSceneManagerIntermediateData::FailRequest(const char* why)
{
    DEBUG_ERR_TRACE("%s: %s request to %s failed: %s", mClientName.constData(), StateName(mState),
                    mSceneManagerName.constData(), why);
    mReplyPart = 0;
    // No upload's answer is awaited any more: this refusal is the last.
    mUploadsUnanswered = mUploadsUnanswered > 0 ? 1 : 0;
    // Every state's refusal returns the client to idle, or starts its next header fetch.
    TakeRefusal();
}

void cSceneManagerIntermediateData::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    if (!InState(STATE_IDLE))
    {
        return;
    }
    if (connectionId == kNoConnection || handle == kNoHandle)
    {
        return; // not there (yet): the next tick seeks again
    }
    // All three must be set before GetSceneHeaders: GetSceneHeader tests the flag, and
    // SendToManager addresses the message with the other two.
    mSceneManagerConnectionID = connectionId;
    mSceneManagerHandle = handle;
    mSceneManagerFound = true;
    GetSceneHeaders();
}

// ---------------------------------------------------------------- messages

void cSceneManagerIntermediateData::EntrypointMessage(cJVNetMessage& message)
{
    // Answers to requests come first; the other cases are notices that arrive through the links or
    // from subscribers' side at any time, whatever the state.
    switch (message.mMethod)
    {
    case M_REPLY_OK:
    case M_REPLY_FAIL:
        // With no request waiting, an answer can only concern the base class, which does the
        // seeking.
        if (mState == STATE_IDLE)
        {
            cSeekObject::EntrypointMessage(message);
            return;
        }
        // Checked before the tick counter is reset, so a stray answer neither ends the request nor
        // extends its time.
        if (message.mConnectionId != mSceneManagerConnectionID || message.mSource != mSceneManagerHandle)
        {
            DEBUG_ERR_TRACE("%s: an answer from handle %d on connection %d, not from %s, is ignored",
                            mClientName.constData(), int(message.mSource), int(message.mConnectionId),
                            mSceneManagerName.constData());
            return;
        }
        // Each accepted answer restarts the timeout. A scene that arrives in many parts is
        // therefore limited by the gap between parts, not by its total time.
        mTicksWaiting = 0;
        if (message.mMethod == M_REPLY_OK)
        {
            TakeReply(message);
        }
        else
        {
            TakeRefusal();
        }
        return;
    case HEADER_CHANGED: TakeHeaderChangeNotice(message); return;
    case RECALL_COMPLETE:
        if (cAudioDriver::HasPayload(message, 2, GetName()))
        {
            mParent->SceneRecalled(mTarget, message.GetDataBufferUWORD(0));
        }
        return;
    case CURRENT_CROSS_FADE_TIME: QueueCurrentSceneCrossfadeTime(message); return;
    case LAST_SCENE_RECALLED: TakeLastSceneReport(message, false); return;
    case EMBEDDED_RECALL: TakeLastSceneReport(message, true); return;
    case ACTION_QUEUE_LENGTH:
        if (cAudioDriver::HasPayload(message, 4, GetName()))
        {
            mParent->AddingObjectBusyStatusChanged(mTarget, message.GetDataBufferULONG(0));
        }
        return;
    case PREVIEW_MODE:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mParent->PreviewModeStatusChanged(mTarget, message.GetDataBufferUBYTE(0) != 0);
        }
        return;
    case SCENE_UPDATE_SCOPE:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            const UBYTE scope = message.GetDataBufferUBYTE(0);
            // NO_SCOPE is the highest value accepted. The test stands before the cast so that an
            // unknown byte never reaches the parent as an eScope.
            if (scope > nSceneUpdate::NO_SCOPE)
            {
                DEBUG_ERR_TRACE("Unknown scene update scope %d", int(scope));
                return;
            }
            mParent->SceneUpdateStatusChanged(mTarget, nSceneUpdate::eScope(scope));
        }
        return;
    default: cSeekObject::EntrypointMessage(message); return;
    }
}

// Gives an OK answer its meaning from mState. Downloads of scenes and filters can take several
// answers, so their handlers decide themselves when the request is over.
void cSceneManagerIntermediateData::TakeReply(cJVNetMessage& message)
{
    switch (mState)
    {
    case STATE_GETTING_SCENE: SceneGotInfo(message); break;
    case STATE_GETTING_SCENE_HEADER: TakeFetchedHeader(message); break;
    case STATE_GETTING_SCENE_RECALL_FILTER: GotSceneRecallFilter(message); break;
    case STATE_STORING_SCENE:
        // Idle is set before the parent is called, so the parent can start its next request from
        // within the callback.
        SetState(STATE_IDLE);
        mParent->SceneStored(mTarget, mStoringSceneNumber);
        break;
    // Each upload gets its own answer, and the state stays until the last one is in.
    case STATE_SETTING_SCENE_AND_DATA:
        if (UploadAnswered())
        {
            SetState(STATE_IDLE);
        }
        // Once an upload of the window was refused, later OK answers are counted but not reported.
        // For OK, FAIL, OK the parent hears SceneSet, then SetSceneFailed, then nothing.
        if (!mUploadRefused)
        {
            mParent->SceneSet(mTarget);
        }
        break;
    case STATE_UPDATING_SCENES:
        SetState(STATE_IDLE);
        mParent->ScenesUpdated(mTarget);
        break;
    default: break;
    }
}

// Ends the request that mState names, for a FAIL answer as well as for a timeout or lost
// connection by way of FailRequest. Refused filter fetches and stores are only traced; the parent
// is not called for them.
void cSceneManagerIntermediateData::TakeRefusal()
{
    switch (mState)
    {
    case STATE_GETTING_SCENE:
        SetState(STATE_IDLE);
        mParent->GetSceneFailed(mTarget);
        break;
    case STATE_GETTING_SCENE_HEADER:
        // Forgotten, and the fetches go on rather than waiting for good.
        if (mHeaderSceneNumber < kNumberOfScenes)
        {
            mSceneHeaders[mHeaderSceneNumber].Reset();
            // A change notice may have marked the scene again during the fetch. Left set, the walk
            // could ask for the same refused header again.
            mHeaderWanted[mHeaderSceneNumber] = false;
        }
        // GetSceneHeader sends only from idle, so the state must change before the walk goes on.
        SetState(STATE_IDLE);
        GetSceneHeaders();
        break;
    case STATE_GETTING_SCENE_RECALL_FILTER:
        DEBUG_ERR_TRACE("Failed to get scene recall filter");
        SetState(STATE_IDLE);
        break;
    case STATE_STORING_SCENE:
        DEBUG_HISTORY_TRACE("Failed to store scene: %d", int(mStoringSceneNumber));
        SetState(STATE_IDLE);
        break;
    case STATE_SETTING_SCENE_AND_DATA:
    {
        DEBUG_ERR_TRACE("Failed to set scene data");
        // Remembered before the flag is set, so the parent hears of a failure once per upload
        // window, however many uploads are refused.
        const bool first = !mUploadRefused;
        mUploadRefused = true;
        if (UploadAnswered())
        {
            SetState(STATE_IDLE);
        }
        if (first)
        {
            mParent->SetSceneFailed(mTarget);
        }
        break;
    }
    case STATE_UPDATING_SCENES:
        SetState(STATE_IDLE);
        DEBUG_ERR_TRACE("Failed to Update Scenes");
        // The parent gets the same call as after a success: it marks the end of the update, not
        // its result.
        mParent->ScenesUpdated(mTarget);
        break;
    default: break;
    }
}

// Stores the answer under the scene that GetSceneHeader noted, since the number is not read from
// the message here. A header that cannot be unpacked is kept as a reset one, and the parent is
// told in either case.
void cSceneManagerIntermediateData::TakeFetchedHeader(cJVNetMessage& message)
{
    const UWORD scene = mHeaderSceneNumber;
    if (scene >= kNumberOfScenes)
    {
        return;
    }
    if (!mSceneHeaders[scene].UnpackJVNetMessage(message))
    {
        mSceneHeaders[scene].Reset();
    }
    SetState(STATE_IDLE);
    mParent->SceneHeaderChanged(mTarget, scene);
    // Asks for the next wanted header, or reports GotAllHeaders when none is left.
    GetSceneHeaders();
    UpdateCrossfadeTime(scene);
}

// Marks the scene's header for fetching and starts a walk if the client is idle. If a walk is
// already running, it picks the mark up by itself, even for the scene being fetched, which is then
// fetched once more.
void cSceneManagerIntermediateData::TakeHeaderChangeNotice(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (scene >= kNumberOfScenes)
    {
        DEBUG_ERR_TRACE("Received invalid scene number %d", int(scene));
        return;
    }
    // StartSceneUpload has already put the uploaded header into the copy, so the parent is told
    // and no fetch is queued.
    if (mState == STATE_SETTING_SCENE_AND_DATA)
    {
        mParent->SceneHeaderChanged(mTarget, scene);
        return;
    }
    mHeaderWanted[scene] = true;
    if (mState == STATE_IDLE)
    {
        GetSceneHeaders();
    }
    else if (mState != STATE_GETTING_SCENE_HEADER)
    {
        // Called for its trace alone. The mark stays set and is served by the next walk.
        InState(STATE_IDLE);
    }
}

// Reads the three bytes that SetLastSceneRecalled also sends: the scene as a word, then the role.
void cSceneManagerIntermediateData::TakeLastSceneReport(const cJVNetMessage& message, bool embedded)
{
    if (!cAudioDriver::HasPayload(message, 3, GetName()))
    {
        return;
    }
    const UWORD scene = message.GetDataBufferUWORD(0);
    const UBYTE role = message.GetDataBufferUBYTE(2);
    // Role 0 addresses everyone. A client with role 2 takes reports for roles 0 and 2 and drops
    // one for 3. A repeated scene number is dropped too, so a report that comes back over the
    // two-way link causes no second callback.
    if ((role != 0 && role != mRoleID) || scene == mLastSceneRecalled)
    {
        return;
    }
    mLastSceneRecalled = scene;
    mParent->LastRecalledSceneNumberChanged(mTarget, scene);
    if (embedded)
    {
        mParent->LastRecalledEmbeddedSceneNumberChanged(mTarget, scene);
    }
}

// Gives a new subscriber its first value. The cross-fade time is answered here from the header
// copy of the parent's current scene; other parameters go to the base class.
void cSceneManagerIntermediateData::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                    UWORD sourceMethod)
{
    if (sourceMethod != CURRENT_CROSS_FADE_TIME)
    {
        cSeekObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const UWORD scene = mParent->GetCurrentSceneNumber();
    // A current scene number outside the table has no header, so nothing is sent.
    if (scene >= kNumberOfScenes)
    {
        return;
    }
    cJVNetMessage update;
    update.mConnectionId = connectionId;
    update.mDestination = handle;
    update.mSource = GetHandle();
    update.mMethod = destinationMethod;
    update.AppendDataBufferUWORD(mSceneHeaders[scene].mCrossFadeTime);
    SyscallSendMessage(update);
}

// ---------------------------------------------------------------- requests

void cSceneManagerIntermediateData::SendToManager(cJVNetMessage& message, bool withSource)
{
    // The address is filled in here, at sending, so callers set only the method and the payload.
    // Without a source the message carries kNoHandle as its sender.
    message.mConnectionId = mSceneManagerConnectionID;
    message.mDestination = mSceneManagerHandle;
    message.mSource = withSource ? GetHandle() : kNoHandle;
    SyscallSendMessage(message);
}

void cSceneManagerIntermediateData::SendToManager(UWORD method, const QByteArray& data, bool withSource)
{
    cJVNetMessage message;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    SendToManager(message, withSource);
}

// The common gate for requests. Requests that do not depend on a scene number pass 0 and 1, since
// 0 < 1 leaves just the idle and found tests. A wrong state is traced; a missing manager or a
// number out of range is refused silently.
bool cSceneManagerIntermediateData::MayRequest(bool idle, UWORD scene, UWORD limit)
{
    if (idle && !InState(STATE_IDLE))
    {
        return false;
    }
    return mSceneManagerFound && scene < limit;
}

// Sends one header request and notes its scene for the answer. The wanted mark is cleared here, at
// sending, so that a change notice arriving later can set it again.
void cSceneManagerIntermediateData::GetSceneHeader(UWORD scene)
{
    if (!InState(STATE_IDLE) || scene >= kNumberOfScenes || !mSceneManagerFound)
    {
        return;
    }
    SendToManager(cSceneManager::M_SCENE_HEADER_DOWNLOAD, WordBytes(scene));
    SetState(STATE_GETTING_SCENE_HEADER);
    mHeaderSceneNumber = scene;
    mHeaderWanted[scene] = false;
}

// One step of the walk, not a loop over requests: it asks for the lowest wanted scene and returns.
// With 3 and 7 wanted, 3 is asked for now, 7 when that answer is in, and the step after that finds
// none and calls GotAllHeaders.
void cSceneManagerIntermediateData::GetSceneHeaders()
{
    for (UWORD scene = 0; scene < kNumberOfScenes; ++scene)
    {
        if (mHeaderWanted[scene])
        {
            GetSceneHeader(scene);
            // Also left this way when GetSceneHeader could not send; the mark then stays for a
            // later walk.
            return;
        }
    }
    SetState(STATE_IDLE);
    mParent->GotAllHeaders(mTarget);
}

// Returns whether the request went out. The scene number is passed on unchecked, and the part and
// position are zeroed so that the answer is read from its start.
bool cSceneManagerIntermediateData::PostGetScene(UWORD scene)
{
    if (!MaySend())
    {
        return false;
    }
    SendToManager(cSceneManager::M_SCENE_DOWNLOAD, WordBytes(scene));
    SetState(STATE_GETTING_SCENE);
    mReplyPart = 0;
    mDataPosition = 0;
    return true;
}

// Like MayRequest without a scene number, but a missing manager is traced as well.
bool cSceneManagerIntermediateData::MaySend()
{
    if (!InState(STATE_IDLE))
    {
        return false;
    }
    if (!mSceneManagerFound)
    {
        DEBUG_ERR_TRACE("%s: %s has not been found", mClientName.constData(), mSceneManagerName.constData());
        return false;
    }
    return true;
}

// Takes a header that this side already knows and drops any pending fetch of it. A number outside
// the table changes nothing, which matters because StartSceneUpload also admits CURRENT_SETTINGS.
void cSceneManagerIntermediateData::TakeHeaderCopy(UWORD scene, const cSceneHeader& header)
{
    if (scene < kNumberOfScenes)
    {
        mSceneHeaders[scene] = header;
        mHeaderWanted[scene] = false;
    }
}

// Reads the part of a scene answer that carries the data length, in its first four bytes. The
// length is checked before the receiving scene is reset or any data is taken.
void cSceneManagerIntermediateData::ExtractSceneDataLength(cJVNetMessage& message)
{
    if (message.GetLength() < 4)
    {
        RefuseScene("short length");
        return;
    }
    mDataLength = message.GetDataBufferULONG(0);
    mDataPosition = 0;
    if (!cSceneData::IsAcceptableLength(mDataLength))
    {
        RefuseScene("length past the most a scene holds");
        return;
    }
    ReceivingSceneData().Reset();
    // No data part follows a zero length, so the scene must be completed here or the request would
    // wait until it timed out.
    if (mDataLength == 0)
    {
        SceneComplete();
        return;
    }
    ++mReplyPart;
}

// Opens an upload: the start message with the number, then the header. The caller follows with
// SendSceneData. Returns false, with nothing sent, for a bad number or when neither an open window
// nor the idle state allows it.
bool cSceneManagerIntermediateData::StartSceneUpload(UWORD number, const cSceneHeader& header, bool withOthers)
{
    if (number != sSceneNumber::CURRENT_SETTINGS && number >= kNumberOfScenes)
    {
        return false;
    }
    // Joins the uploads already under way: only the count grows, and an earlier refusal stays
    // remembered. The other branch opens a new window, with the count at 1 and the refusal
    // cleared.
    if (withOthers && MayUploadAnother())
    {
        ++mUploadsUnanswered;
    }
    else if (MaySend())
    {
        SetState(STATE_SETTING_SCENE_AND_DATA);
        mUploadsUnanswered = 1;
        mUploadWindowOpen = withOthers;
        mUploadRefused = false;
    }
    else
    {
        return false;
    }
    TakeHeaderCopy(number, header);
    cJVNetMessage start;
    start.mMethod = cSceneManager::M_SCENE_UPLOAD_START;
    start.AppendDataBufferUWORD(number);
    SendToManager(start);
    SendSceneHeader(header);
    return true;
}

// Counts one answer off and tells whether it was the last. The test for 0 keeps the unsigned count
// from wrapping to 255.
bool cSceneManagerIntermediateData::UploadAnswered()
{
    mUploadsUnanswered = mUploadsUnanswered > 0 ? UBYTE(mUploadsUnanswered - 1) : 0;
    return mUploadsUnanswered == 0;
}

// A stored scene also becomes the last one recalled, except for CURRENT_SETTINGS. Subscribers are
// not informed of that, only the parent.
void cSceneManagerIntermediateData::SceneStoreAll(UWORD scene)
{
    if (!MayRequest(true, 0, 1))
    {
        return;
    }
    if (scene != sSceneNumber::CURRENT_SETTINGS)
    {
        SetLastSceneRecalled(scene, false);
    }
    SendToManager(cSceneManager::M_STORE_SCENE, WordBytes(scene));
    SetState(STATE_STORING_SCENE);
    // Kept for the OK answer, where TakeReply passes it to SceneStored.
    mStoringSceneNumber = scene;
}

// Each role has its own recall method, counted up from RECALL_SCENE: role 2 uses RECALL_SCENE + 2.
// The state does not change, so a recall may go out while another request waits; its end is
// reported by the RECALL_COMPLETE notice.
void cSceneManagerIntermediateData::Recall(UWORD scene)
{
    if (mSceneManagerFound)
    {
        SendToManager(UWORD(cSceneManager::RECALL_SCENE + mRoleID), WordBytes(scene));
    }
}

// The payload is the scene number, the text in local 8-bit form and a closing zero. "AB" makes
// five bytes: two for the number, two for the text, one zero.
void cSceneManagerIntermediateData::SendText(UWORD method, UWORD scene, const QString& text)
{
    QByteArray bytes = text.toLocal8Bit();
    // Cuts at the first zero inside the text, as the closing zero must be the only one.
    bytes.truncate(int(qstrnlen(bytes.constData(), uint(bytes.size()))));
    // Leaves room for the three other bytes, two of number and one of zero, so the whole fits one
    // message.
    bytes.truncate(cJVNetMessage::kMaximumLength - 3);
    cJVNetMessage message;
    message.mMethod = method;
    message.AppendDataBufferUWORD(scene);
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(bytes.constData()), UWORD(bytes.size()));
    message.AppendDataBufferUBYTE(0);
    SendToManager(message);
}

void cSceneManagerIntermediateData::SetSceneName(UWORD scene, const QString& text)
{
    if (MayRequest(true, scene, kNumberOfScenes))
    {
        SendText(cSceneManager::M_SET_SCENE_NAME, scene, text);
    }
}

void cSceneManagerIntermediateData::SetSceneDescription(UWORD scene, const QString& text)
{
    if (MayRequest(true, scene, kNumberOfScenes))
    {
        SendText(cSceneManager::M_SET_SCENE_DESCRIPTION, scene, text);
    }
}

// The parent is told on every call, even for an unchanged number. With inform set, subscribers get
// the scene and this client's role, in the layout TakeLastSceneReport reads.
void cSceneManagerIntermediateData::SetLastSceneRecalled(UWORD scene, bool inform)
{
    mLastSceneRecalled = scene;
    mParent->LastRecalledSceneNumberChanged(mTarget, scene);
    if (!inform || !HasSubscribers(LAST_SCENE_RECALLED))
    {
        return;
    }
    cJVNetMessage report;
    report.mConnectionId = kNoConnection;
    report.mDestination = kNoHandle;
    report.mSource = GetHandle();
    report.mMethod = LAST_SCENE_RECALLED;
    report.AppendDataBufferUWORD(scene);
    report.AppendDataBufferUBYTE(mRoleID);
    InformOtherObjects(report);
}

void cSceneManagerIntermediateData::DeleteScene(UWORD scene)
{
    if (!MayRequest(true, scene, kNumberOfScenes))
    {
        return;
    }
    // A deleted scene must not remain the last one recalled, so the number is set to NO_SCENE and
    // reported before the request goes out.
    if (scene == mLastSceneRecalled)
    {
        SetLastSceneRecalled(sSceneNumber::NO_SCENE, true);
    }
    SendToManager(cSceneManager::M_DELETE_SCENE, WordBytes(scene));
}

void cSceneManagerIntermediateData::ResetLastSceneRecalled()
{
    SetLastSceneRecalled(sSceneNumber::NO_SCENE, true);
}

void cSceneManagerIntermediateData::ResetUndoSceneNumber()
{
    SendToManager(cSceneManager::M_RESET_UNDO_SCENE_NUMBER, QByteArray(1, char(mRoleID)));
}

// Sends the opposite of the lock state in the header copy: 0 for a locked scene, 1 for an unlocked
// one. The copy is not changed here; it follows when a new header is taken.
void cSceneManagerIntermediateData::ToggleLock(UWORD scene)
{
    if (MayRequest(true, scene, kNumberOfScenes))
    {
        SendToManager(cSceneManager::M_SET_SCENE_LOCKED,
                      WordBytes(scene) + QByteArray(1, mSceneHeaders[scene].mLocked ? '\0' : '\1'));
    }
}

void cSceneManagerIntermediateData::UndoRecall()
{
    if (MayRequest(true, 0, 1))
    {
        SendToManager(cSceneManager::M_UNDO_SCENE_RECALL, QByteArray(1, char(mRoleID)));
    }
}

void cSceneManagerIntermediateData::Copy(UWORD scene)
{
    if (MayRequest(true, scene, kNumberOfScenes))
    {
        SendToManager(cSceneManager::M_COPY_SCENE,
                      WordBytes(scene) + QByteArray(1, mSceneHeaders[scene].mLocked ? '\0' : '\1'));
    }
}

void cSceneManagerIntermediateData::Paste(UWORD scene)
{
    if (MayRequest(true, scene, kNumberOfScenes))
    {
        SendToManager(cSceneManager::M_PASTE_SCENE,
                      WordBytes(scene) + QByteArray(1, mSceneHeaders[scene].mLocked ? '\0' : '\1'));
    }
}

// The scene number is kept because the answer arrives later, possibly in parts counted by
// mReplyPart.
void cSceneManagerIntermediateData::PostGetRecallFilter(UWORD scene)
{
    if (!MayRequest(true, scene, kNumberOfScenes))
    {
        return;
    }
    SendToManager(cSceneManager::M_GET_RECALL_FILTERS, WordBytes(scene));
    SetState(STATE_GETTING_SCENE_RECALL_FILTER);
    mFilterSceneNumber = scene;
    mReplyPart = 0;
}

// Header, data length and data parts all travel under M_SCENE_UPLOAD, so the method does not tell
// them apart and their order must be kept.
void cSceneManagerIntermediateData::SendSceneHeader(const cSceneHeader& header)
{
    if (!InState(STATE_SETTING_SCENE_AND_DATA))
    {
        return;
    }
    cJVNetMessage message;
    header.CreateJVNetMessage(message);
    message.mMethod = cSceneManager::M_SCENE_UPLOAD;
    SendToManager(message);
}

// Sends the length first, then the data in as many messages as it takes. Empty data sends the
// length 0 alone.
void cSceneManagerIntermediateData::SendSceneData(const cSceneData& data)
{
    if (!InState(STATE_SETTING_SCENE_AND_DATA))
    {
        return;
    }
    cJVNetMessage message;
    message.mMethod = cSceneManager::M_SCENE_UPLOAD;
    message.AppendDataBufferULONG(data.GetLength());
    SendToManager(message);
    ULONG position = 0;
    while (position < data.GetLength())
    {
        // Refills the same message with the next part and moves position on; the loop ends when
        // position reaches the length.
        data.CreateJVNetMessage(message, position);
        SendToManager(message);
    }
}

// Sent without a source handle and without a state change, so no answer is waited for.
void cSceneManagerIntermediateData::SetSceneUpdateMode(nSceneUpdate::eMode mode)
{
    SendToManager(cSceneManager::M_SET_SCENE_UPDATE_MODE, QByteArray(1, char(mode)), false);
}

void cSceneManagerIntermediateData::SetSceneUpdateScope(nSceneUpdate::eScope scope)
{
    QByteArray data;
    data.append(char(scope));
    data.append(char(mRoleID));
    SendToManager(cSceneManager::M_SET_SCENE_UPDATE_SCOPE, data, false);
}

// The payload is the source, the number of targets, then the targets: copying 5 to 8 and 9 gives
// the words 5, 2, 8, 9.
void cSceneManagerIntermediateData::CopySceneRecallFilters(UWORD source, const QList<UWORD>& targets)
{
    cJVNetMessage message;
    message.mMethod = cSceneManager::M_COPY_RECALL_FILTERS;
    message.AppendDataBufferUWORD(source);
    message.AppendDataBufferUWORD(UWORD(targets.size()));
    for (UWORD target : targets)
    {
        message.AppendDataBufferUWORD(target);
    }
    // The list goes out whole or not at all; a message that is not complete is dropped.
    if (message.IsComplete())
    {
        SendToManager(message);
    }
}

// Reaches the manager through the two-way PREVIEW_MODE link, not by SendToManager, so it needs
// neither the idle state nor the manager's handle.
void cSceneManagerIntermediateData::SetPreviewMode(bool on, bool keep)
{
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = GetHandle();
    inform.mMethod = PREVIEW_MODE;
    inform.AppendDataBufferUBYTE(on ? 1 : 0);
    // The keep byte is sent only when preview ends: switching on sends 1, switching off and
    // keeping sends 0, 1.
    if (!on)
    {
        inform.AppendDataBufferUBYTE(keep ? 1 : 0);
    }
    InformOtherObjects(inform);
}

void cSceneManagerIntermediateData::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- the header copy

QByteArray cSceneManagerIntermediateData::GetSceneName(UWORD scene) const
{
    // This and the getters below read the local copy, without asking the manager. A number outside
    // the table gives an empty, false or zero result, so callers may pass special scene numbers.
    return scene < kNumberOfScenes ? mSceneHeaders[scene].mName : QByteArray();
}

QByteArray cSceneManagerIntermediateData::GetSceneDescription(UWORD scene) const
{
    return scene < kNumberOfScenes ? mSceneHeaders[scene].mDescription : QByteArray();
}

bool cSceneManagerIntermediateData::GetSceneExistsWithData(UWORD scene) const
{
    return scene < kNumberOfScenes && mSceneHeaders[scene].mHasData;
}

bool cSceneManagerIntermediateData::GetSceneLocked(UWORD scene) const
{
    return scene < kNumberOfScenes && mSceneHeaders[scene].mLocked;
}

bool cSceneManagerIntermediateData::GetSceneHasFilters(UWORD scene) const
{
    return scene < kNumberOfScenes && mSceneHeaders[scene].mHasFilters;
}

bool cSceneManagerIntermediateData::GetSceneHasEmbeddedRecalls(UWORD scene) const
{
    return scene < kNumberOfScenes && mSceneHeaders[scene].mHasEmbeddedRecalls;
}

// A result of 0 can be a real time of 0 or a number outside the table.
UWORD cSceneManagerIntermediateData::GetCrossFadeTime(UWORD scene) const
{
    return scene < kNumberOfScenes ? mSceneHeaders[scene].mCrossFadeTime : 0;
}
