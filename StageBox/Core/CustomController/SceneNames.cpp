/*
 * Serves scene names as text parameters and keeps linked controllers up to date. A first link to a
 * scene's parameter reaches UpdateNewObject, which reads the name, stores it in mCache and
 * answers. After ConnectToSceneManager has queued its link, changed headers arrive in
 * SceneHeaderChanged, which rereads scenes found in mCache and informs only when the text differs.
 */
#include "StageBox/Core/CustomController/SceneNames.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"

#include <QByteArray>

namespace CustomController
{
namespace
{
constexpr UWORD kSceneNumberLength = 2;
} // namespace

// The lambda keeps the bare pointer, so a non-null scene manager must outlive this object.
cSceneNames::cSceneNames(cQRMStageBoxSceneManager* sceneManager)
    : cSceneNames(
          [sceneManager](UWORD scene) { return sceneManager != nullptr ? sceneManager->GetSceneName(scene) : QString(); },
          sceneManager != nullptr ? sceneManager->GetName() : cQRMStageBoxSceneManager::kName)
{
}

cSceneNames::cSceneNames(tNameSource names, const char* sceneManagerName)
    : cNetObject(kName, kNumberOfParameters, false, false), mNames(std::move(names)),
      mSceneManagerName(sceneManagerName != nullptr ? sceneManagerName : "")
{
}

cSceneNames::~cSceneNames()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSceneNames::ConnectToSceneManager()
{
    cAudioDriver::QueueLinkCommand(mSceneManagerName.c_str(), kSceneManagerHeaderChangedParameter, GetName(),
                                   kSceneHeaderChangedMethod, false, false, false);
}

QString cSceneNames::NameOf(UWORD scene) const
{
    return mNames ? mNames(scene) : QString();
}

void cSceneNames::AppendName(cJVNetMessage& message, const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    // The extra byte is the terminating NUL that QByteArray keeps behind its data. Length counts
    // UTF-8 bytes, not characters; an empty name still sends one byte.
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(bytes.constData()), UWORD(bytes.size() + 1));
}

void cSceneNames::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kSceneHeaderChangedMethod)
    {
        SceneHeaderChanged(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cSceneNames::SceneHeaderChanged(const cJVNetMessage& message)
{
    if (message.GetLength() != kSceneNumberLength)
    {
        return;
    }
    const UWORD scene = message.GetDataBufferUWORD(0);
    // UpdateNewObject caches only scenes 0 to 499, so a larger number is never found here and the
    // parameter computed below stays in range.
    const auto cached = mCache.find(scene);
    // Nobody has asked for that scene.
    if (cached == mCache.end())
    {
        return;
    }
    const QString name = NameOf(scene);
    if (name == cached->second)
    {
        return;
    }
    cached->second = name;
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), UWORD(kFirstSceneNameParameter + scene));
    AppendName(inform, name);
    InformOtherObjects(inform);
}

void cSceneNames::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Accepts 0x1001 to 0x11F4; 0x11F4 gives scene 499.
    if (sourceMethod < kFirstSceneNameParameter || sourceMethod >= kFirstSceneNameParameter + kNumberOfScenes)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const UWORD scene = UWORD(sourceMethod - kFirstSceneNameParameter);
    auto cached = mCache.find(scene);
    if (cached == mCache.end())
    {
        // An empty name is cached too, so a scene named later is still noticed by
        // SceneHeaderChanged.
        cached = mCache.emplace(scene, NameOf(scene)).first;
    }
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    AppendName(answer, cached->second);
    SyscallSendMessage(answer);
}
} // namespace CustomController
