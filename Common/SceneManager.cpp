#include "Common/SceneManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"

UWORD gCrossFadeTimeInFrames = 0;

cSceneManager::cSceneManager(const char* name, cSceneStorageManagerBase* storage, UWORD seekCacheSize)
    : cSeekObject(name, kNumberOfParameters, true, seekCacheSize), mStorage(storage)
{
    gCrossFadeTimeInFrames = 0;
}

cSceneManager::~cSceneManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSceneManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= EMBEDDED_RECALL_SCENE && message.mMethod < EMBEDDED_RECALL_SCENE + kNumberOfRoles)
    {
        EmbeddedSceneRecall(message);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cSceneManager::FoundObject(const char*, UWORD, UWORD) {}

void cSceneManager::EmbeddedSceneRecall(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UBYTE role = UBYTE(message.mMethod - EMBEDDED_RECALL_SCENE);
    const UWORD scene = message.GetDataBufferUWORD(0);
    SetLastEmbeddedSceneNumberRecalled(role, scene);
    if (!HasSubscribers(EMBEDDED_RECALL_STARTED))
    {
        return;
    }
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = GetHandle();
    inform.mMethod = EMBEDDED_RECALL_STARTED;
    inform.AppendDataBufferUWORD(scene);
    inform.AppendDataBufferUBYTE(role);
    InformOtherObjects(inform);
}

void cSceneManager::InformSceneHeaderChanged(UWORD scene)
{
    InformParameterUWORD(SCENE_HEADER_CHANGED, scene);
}
