/*
 * Keeps a local copy of the scene manager's headers. It seeks the manager by name, then downloads
 * the headers one after another, each reply setting off the next request, and at the end links to
 * the manager's change notice. From then on each valid notice queues its scene for a fresh
 * download. mNextHeader tracks the first pass, mChangedScenes the later updates.
 */
#include "Common/PendrixSceneHeaderGetter.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cPendrixSceneHeaderGetter::cPendrixSceneHeaderGetter(const char* name, const char* prefix)
    : cSeekObject(name, kNumberOfParameters, true, 0), mSceneHeaders(new cSceneHeader[kNumberOfHeaders]),
      mSceneManagerName(QByteArray(prefix != nullptr ? prefix : "") + "StageBox Scene Manager")
{
    SeekObject(mSceneManagerName.constData());
}

cPendrixSceneHeaderGetter::~cPendrixSceneHeaderGetter()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPendrixSceneHeaderGetter::ActionTick()
{
    // mSeeking stays set until a usable connection is found, while IsSeeking tells whether a
    // search is still running; testing both avoids starting a second search over the first.
    if (mSeeking && !IsSeeking())
    {
        SeekObject(mSceneManagerName.constData());
    }
}

void cPendrixSceneHeaderGetter::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    mSceneManagerConnectionID = connectionId;
    mSceneManagerHandle = handle;
    if (connectionId == 0xFFFF)
    {
        return; // still seeking: the next tick asks again
    }
    mSeeking = false;
    RequestSceneHeader(mNextHeader);
}

void cPendrixSceneHeaderGetter::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == SCENE_HEADER_CHANGED)
    {
        HeaderChanged(message);
        return;
    }
    // Replies count as headers only once the manager has been found; until then they go to
    // cSeekObject.
    if (message.mMethod == M_REPLY_OK && !mSeeking)
    {
        HeaderReply(message);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

const cSceneHeader* cPendrixSceneHeaderGetter::GetSceneHeader(UWORD number) const
{
    // The pointer leads into the array held here, so a later download of that scene changes what
    // the caller sees.
    return number < kNumberOfHeaders ? &mSceneHeaders[number] : nullptr;
}

void cPendrixSceneHeaderGetter::RequestSceneHeader(UWORD number)
{
    cJVNetMessage request;
    request.mConnectionId = mSceneManagerConnectionID;
    request.mDestination = mSceneManagerHandle;
    request.mSource = GetHandle();
    request.mMethod = M_SCENE_HEADER_DOWNLOAD;
    request.AppendDataBufferUWORD(number);
    SyscallSendMessage(request);
}

void cPendrixSceneHeaderGetter::HeaderReply(const cJVNetMessage& message)
{
    // Replies are matched by order, as no scene number is read from them here: while the queue has
    // entries, the answer belongs to its front.
    if (!mChangedScenes.empty())
    {
        mSceneHeaders[mChangedScenes.front()].UnpackJVNetMessage(message);
        // Removed only now that its reply is in, so a non-empty queue tells HeaderChanged that a
        // request is already out.
        mChangedScenes.pop_front();
        if (!mChangedScenes.empty())
        {
            RequestSceneHeader(mChangedScenes.front());
        }
        return;
    }
    if (mNextHeader >= kNumberOfHeaders)
    {
        DEBUG_ERR_TRACE("Scene header reply with nothing asked");
        return;
    }
    mSceneHeaders[mNextHeader].UnpackJVNetMessage(message);
    ++mNextHeader;
    if (mNextHeader < kNumberOfHeaders)
    {
        RequestSceneHeader(mNextHeader);
        return;
    }
    // Linking waits for the last header because a queued change would make HeaderReply take a
    // first-pass reply for the changed scene's.
    LinkToHeaderChanges();
}

void cPendrixSceneHeaderGetter::HeaderChanged(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (scene >= kNumberOfHeaders)
    {
        DEBUG_ERR_TRACE("SceneHeaderChanged invalid Scene: %d", int(scene));
        return;
    }
    mChangedScenes.push_back(scene);
    // Only the first entry is requested at once; the others wait for HeaderReply. If 9 arrives
    // while 5 is outstanding, it is requested when the header of 5 is in. A scene reported twice
    // is queued and fetched twice.
    if (mChangedScenes.size() == 1)
    {
        RequestSceneHeader(scene);
    }
}

void cPendrixSceneHeaderGetter::LinkToHeaderChanges()
{
    cAudioDriver::QueueLinkCommand(mSceneManagerName.constData(), MANAGER_SCENE_HEADER_CHANGED, GetName(),
                                   SCENE_HEADER_CHANGED, false, false, false);
}
