/*
 * Sends requests to a peer object by message and turns its answers into Qt signals and a table of
 * scene headers. Construction seeks the peer and queues the links; FoundObject later stores the
 * address SendToPeer needs, and until then LoadShow and ImportScene send nothing and return false.
 * EntrypointMessage sorts what arrives by method number: results are emitted at once, headers are
 * copied into the table.
 */
#include "Common/TouchScreen/UIManagers/SceneImportManagerClient.h"

#include "Common/SurfaceDiscovery.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <string>

using namespace nSceneImport;

namespace
{
constexpr UWORD kCacheSize = 0;

void RegisterTypes()
{
    // The local static makes the registration run once, however many clients are built. Qt needs
    // these types registered to carry them in a queued signal.
    static const bool registered = [] {
        qRegisterMetaType<eLoadShowResult>("nSceneImport::eLoadShowResult");
        qRegisterMetaType<eImportSceneResult>("nSceneImport::eImportSceneResult");
        return true;
    }();
    (void)registered;
}
} // namespace

cSceneImportManagerClient::cSceneImportManagerClient(QObject* parent)
    : QObject(parent), cSeekObject(kName, kNumberOfParameters, false, kCacheSize), mHeaders(kNumberOfScenes)
{
    RegisterTypes();
    CreateAssignments();
}

cSceneImportManagerClient::~cSceneImportManagerClient()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSceneImportManagerClient::CreateAssignments()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    cDiscoveryObjectBase* const surface = surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    // Without a surface discovery object the prefix is empty, and the seek and the links use the
    // bare manager name.
    const std::string server =
        (surface != nullptr ? std::string(surface->GetHostPrefix()) : std::string()) + cSceneImportManager::kName;
    SeekObject(server.c_str());
    // Each method is linked to the same number on this side, which is why EntrypointMessage can
    // compare with the server's own constants.
    for (UWORD method = cSceneImportManager::LOAD_RESULT_PARAMETER; method <= kLastHeaderMethod; ++method)
    {
        cAudioDriver::QueueLinkCommand(server.c_str(), method, GetName(), method, false, false, false);
    }
}

void cSceneImportManagerClient::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSceneImportManagerClient::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    // Connection in the high 16 bits, handle in the low 16: connection 3 with handle 0x0012 gives
    // 0x00030012. The address is stored before the flag, so a sender that sees mPeerFound set also
    // reads a complete address.
    mPeerAddress.store((ULONG(connectionId) << 16) | handle);
    mPeerFound.store(true);
}

void cSceneImportManagerClient::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == cSceneImportManager::LOAD_RESULT_PARAMETER || method == cSceneImportManager::IMPORT_RESULT_PARAMETER)
    {
        if (message.GetLength() < 1)
        {
            DEBUG_ERR_TRACE("%s: result 0x%04X without its byte from connection %d handle %d; dropped", GetName(),
                            unsigned(method), int(message.mConnectionId), int(message.mSource));
            return;
        }
        const UBYTE result = message.GetDataBufferUBYTE(0);
        if (method == cSceneImportManager::LOAD_RESULT_PARAMETER)
        {
            emit LoadShowResultReceived(eLoadShowResult(result));
        }
        else
        {
            emit ImportSceneResultReceived(eImportSceneResult(result));
        }
        return;
    }
    if (method >= kFirstHeaderMethod && method <= kLastHeaderMethod)
    {
        NewHeaderMessage(message);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cSceneImportManagerClient::NewHeaderMessage(const cJVNetMessage& message)
{
    // Read aside first: a short header is refused with a trace and changes nothing.
    cSceneHeader header;
    if (!header.UnpackJVNetMessage(message))
    {
        return;
    }
    QMutexLocker lock(&mHeaderMutex);
    // EntrypointMessage has already checked the method's range, so the index runs from 0 to
    // kNumberOfScenes - 1. The lock covers the copy alone, not the unpacking.
    mHeaders[size_t(message.mMethod - kFirstHeaderMethod)] = header;
}

cSceneHeader cSceneImportManagerClient::GetSceneHeader(UWORD scene) const
{
    if (scene >= kNumberOfScenes)
    {
        DEBUG_ERR_TRACE("%s: scene %d out of range (limit %d)", GetName(), int(scene), int(kNumberOfScenes));
        return cSceneHeader();
    }
    QMutexLocker lock(&mHeaderMutex);
    // The return value is copied before the lock is released, so a header arriving meanwhile
    // cannot mix with it.
    return mHeaders[scene];
}

bool cSceneImportManagerClient::SendToPeer(cJVNetMessage& message)
{
    if (!mPeerFound.load())
    {
        return false;
    }
    const ULONG address = mPeerAddress.load();
    message.mConnectionId = UWORD(address >> 16);
    message.mDestination = UWORD(address & 0xFFFF);
    message.mSource = GetHandle();
    // Sent from outside a driver: under the message-poll lock, as the GUI thread sends everything.
    cSyscallMessagesPollLocker pollLock;
    SyscallSendMessage(message);
    return true;
}

bool cSceneImportManagerClient::LoadShow(const sShowKey& key)
{
    cJVNetMessage message;
    key.PutShowKeyInMessage(message, cSceneImportManager::LOAD_SHOW_METHOD, false, 0);
    return SendToPeer(message);
}

bool cSceneImportManagerClient::ImportScene(UWORD showScene, UWORD targetScene)
{
    cJVNetMessage message;
    message.mMethod = cSceneImportManager::IMPORT_SCENE_METHOD;
    // Two 16-bit values: the show's scene at byte 0 and the target scene at byte 2.
    message.SetLength(4);
    message.SetDataBufferUWORD(showScene, 0);
    message.SetDataBufferUWORD(targetScene, 2);
    return SendToPeer(message);
}
