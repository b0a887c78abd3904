/*
 * Walks the map of preamp entries in key order, one object at a time: SeekNextObject looks up the
 * entry at mPosition, FoundObject sends its values or asks for the current ones, and Advance moves
 * on. The walk is driven by callbacks: a find result, a reply or a timeout in ActionTick triggers
 * the next step. Inserting and reading work only in STATE_IDLE, so the map does not change shape
 * under mPosition while a walk is under way. Reaching the end of the map puts the state back to
 * idle, which is how Busy reports that the walk is over.
 */
#include "Common/CSVImport/ImportPreampDataManager.h"

#include "Common/AnalogueInput.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

using namespace nCSVImportDefines;

namespace
{
cJVNetMessage MessageTo(UWORD connectionId, UWORD handle, UWORD source, UWORD method)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = source;
    message.mMethod = method;
    return message;
}
} // namespace

// mPosition takes its end iterator from mPreamps, so the map must stay declared before it in the
// class.
cImportPreampDataManager::cImportPreampDataManager(const std::string& stageBoxPrefix)
    : cSeekObject(kName, 0, true, 0)
    , mStageBoxPrefix(stageBoxPrefix)
    , mPosition(mPreamps.end())
{
}

cImportPreampDataManager::~cImportPreampDataManager() { Unregister(); }

// An entry that is already there wins: the new values are dropped and the result carries the
// stored ones, so the caller can compare the two. For instance, a second insert for the same
// socket returns mInserted false, mHasEntry true and the first call's values. While a walk runs
// nothing is stored and both flags stay false.
cImportPreampDataManager::sInsertResult cImportPreampDataManager::InsertPreamp(cSocket::eSocketLocation location,
                                                                               UWORD number,
                                                                               const sPreampValues& values)
{
    QMutexLocker lock(&mMutex);
    sInsertResult result;
    if (mState != STATE_IDLE)
    {
        return result;
    }
    const auto inserted = mPreamps.insert({tSocketKey(location, number), values});
    result.mInserted = inserted.second;
    result.mHasEntry = true;
    result.mValues = inserted.first->second;
    return result;
}

void cImportPreampDataManager::InsertPreamp(cSocket::eSocketLocation location, UWORD number)
{
    InsertPreamp(location, number, sPreampValues());
}

// Copies the entry of the given socket to its partner, replacing what the partner had. overwritten
// becomes true whenever the partner already had an entry, even one with equal values. It stays
// false when the partner is new, when the given socket has no entry, or when a walk is running.
void cImportPreampDataManager::InsertOverwriteRHSPreamp(cSocket::eSocketLocation location, UWORD partner, UWORD given,
                                                        bool& overwritten)
{
    QMutexLocker lock(&mMutex);
    overwritten = false;
    if (mState != STATE_IDLE)
    {
        return;
    }
    const auto source = mPreamps.find(tSocketKey(location, given));
    if (source == mPreamps.end())
    {
        return;
    }
    const sPreampValues values = source->second;
    const auto inserted = mPreamps.insert({tSocketKey(location, partner), values});
    if (!inserted.second)
    {
        inserted.first->second = values;
        overwritten = true;
    }
}

// Returns default values, with nothing given, both for an unknown key and during a walk; the
// caller cannot tell the two apart from the result.
sPreampValues cImportPreampDataManager::FindPreampData(const tSocketKey& key) const
{
    QMutexLocker lock(&mMutex);
    if (mState != STATE_IDLE)
    {
        return sPreampValues();
    }
    const auto found = mPreamps.find(key);
    return found != mPreamps.end() ? found->second : sPreampValues();
}

// Begins at the first entry, also when an earlier walk had not finished. With an empty map
// SeekNextObject falls straight through to STATE_IDLE, so Busy is already false on return.
void cImportPreampDataManager::StartSeeking(bool send)
{
    cSyscallMessagesPollLocker pollLock;
    QMutexLocker lock(&mMutex);
    mSending = send;
    mPosition = mPreamps.begin();
    SeekNextObject();
}

void cImportPreampDataManager::Reset()
{
    cSyscallMessagesPollLocker pollLock;
    QMutexLocker lock(&mMutex);
    ClearSeeking();
    mState = STATE_IDLE;
    mPreamps.clear();
    // Clearing the map invalidates its iterators, so the position has to be set again before
    // anything compares or follows it.
    mPosition = mPreamps.end();
}

bool cImportPreampDataManager::Busy() const
{
    QMutexLocker lock(&mMutex);
    return mState != STATE_IDLE;
}

// Leaves the current entry, whether it was handled or skipped, and seeks the next. The check
// matters because an end iterator must not be incremented.
void cImportPreampDataManager::Advance()
{
    if (mPosition != mPreamps.end())
    {
        ++mPosition;
    }
    SeekNextObject();
}

// Starts the find for the entry at mPosition, or for the first one after it that has an object
// name. Entries without a name are passed over in the loop, so they cost no ticks. It does not
// step past the current entry itself; that is Advance's part.
void cImportPreampDataManager::SeekNextObject()
{
    for (; mPosition != mPreamps.end(); ++mPosition)
    {
        const std::string path = cSocket::PreampName(mStageBoxPrefix, mPosition->first.first, mPosition->first.second);
        if (path.empty())
        {
            DEBUG_NOTIF_TRACE("No preamp object for socket %u of location %u; skipped",
                              unsigned(mPosition->first.second), unsigned(mPosition->first.first));
            continue;
        }
        mState = STATE_SEEKING;
        mTicksWaited = 0;
        ClearSeeking();
        SeekObject(path.c_str());
        return;
    }
    mState = STATE_IDLE;
}

// Takes the outcome of a find. A result that comes when no find is open, for example after Reset,
// is ignored, so it cannot move the position.
void cImportPreampDataManager::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    QMutexLocker lock(&mMutex);
    if (mState != STATE_SEEKING)
    {
        return;
    }
    // 0xFFFF in either value means that there is no object to address; the walk goes on with the
    // next entry instead of stopping.
    if (connectionId == 0xFFFF || handle == 0xFFFF)
    {
        DEBUG_ERR_TRACE("Preamp %s not found; skipped", path != nullptr ? path : "");
        Advance();
        return;
    }
    mState = STATE_FOUND;
    mTicksWaited = 0;
    mFoundConnectionId = connectionId;
    mFoundHandle = handle;
    // A send expects no answer, so the walk advances at once. A fetch stays in STATE_FOUND on this
    // entry until the reply arrives or ActionTick gives up.
    if (mSending)
    {
        SendPreampData(connectionId, handle);
        Advance();
    }
    else
    {
        RequestPrempData(connectionId, handle);
    }
}

// Sends only what the CSV gave, one message for each value. An entry with gain 0x8000, pad not
// given and phantom on results in two messages: the gain word, then a phantom byte of 1. The
// preamp gets no message for the pad.
void cImportPreampDataManager::SendPreampData(UWORD connectionId, UWORD handle)
{
    const sPreampValues& values = mPosition->second;
    if (values.mGain != 0)
    {
        cJVNetMessage gain = MessageTo(connectionId, handle, GetHandle(), cAnalogueInput::PARAMETER_GAIN);
        gain.AppendDataBufferUWORD(values.mGain);
        SyscallSendMessage(gain);
    }
    const std::pair<UWORD, eTriStateBool> switches[] = {{cAnalogueInput::PARAMETER_PAD, values.mPad},
                                                        {cAnalogueInput::PARAMETER_PHANTOM_POWER, values.mPhantom}};
    for (const auto& entry : switches)
    {
        if (entry.second != TRI_NOT_GIVEN)
        {
            cJVNetMessage message = MessageTo(connectionId, handle, GetHandle(), entry.first);
            message.AppendDataBufferUBYTE(entry.second == TRI_ON ? 1 : 0);
            SyscallSendMessage(message);
        }
    }
}

void cImportPreampDataManager::RequestPrempData(UWORD connectionId, UWORD handle)
{
    cJVNetMessage request = MessageTo(connectionId, handle, GetHandle(), M_ALL_GET_CURRENT_STORE);
    SyscallSendMessage(request);
}

// The mutex is held only while the reply is checked and stored. It is not recursive and
// FoundObject locks it too, so the base class must be called after the inner scope has released
// it.
void cImportPreampDataManager::EntrypointMessage(cJVNetMessage& message)
{
    {
        QMutexLocker lock(&mMutex);
        if (message.mMethod == M_REPLY_OK && IsAwaitedReply(message))
        {
            ReceivePreampData(message);
            return;
        }
    }
    // The registry's answers to finds arrive here too.
    cSeekObject::EntrypointMessage(message);
}

// Matches a reply by connection and sender handle, so a late answer from another preamp that was
// already skipped is not stored in the current entry.
bool cImportPreampDataManager::IsAwaitedReply(const cJVNetMessage& message) const
{
    return mState == STATE_FOUND && !mSending && message.mConnectionId == mFoundConnectionId &&
           message.mSource == mFoundHandle && mPosition != mPreamps.end();
}

// Overwrites the entry with the preamp's own settings; pad and phantom become definitely on or
// off. If the status cannot be read, the entry keeps its values and the walk still moves on.
void cImportPreampDataManager::ReceivePreampData(const cJVNetMessage& message)
{
    sAnalogueInputStatus status;
    if (status.Read(message, 0, GetName()))
    {
        mPosition->second.mGain = GainToUWORD(status.mGain);
        mPosition->second.mPad = status.mPad ? TRI_ON : TRI_OFF;
        mPosition->second.mPhantom = status.mPhantomPower ? TRI_ON : TRI_OFF;
    }
    Advance();
}

// Counts ticks for the current step. Ticks 1 to 99 return early and the 100th skips the entry. The
// count restarts when the object is found, so the find and the answer each have the full time.
void cImportPreampDataManager::ActionTick()
{
    QMutexLocker lock(&mMutex);
    if (mState == STATE_IDLE || ++mTicksWaited < kTimeoutTicks)
    {
        return;
    }
    DEBUG_ERR_TRACE("Preamp %s did not answer; skipped", GetSeekPath());
    ClearSeeking();
    Advance();
}
