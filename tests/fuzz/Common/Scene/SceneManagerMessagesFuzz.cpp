// Messages from other units into the engine's scene manager and into an
// engine-side scene data client of it: requests, transfer parts, updates,
// recalls and replies to the manager; answers and notices to the client, with
// the client's own requests between them so that its answers are awaited.
//
// Input: a sequence of records, each an operation byte, a selector byte, a
// payload length (two bytes, high first) and that many payload bytes (cut
// short by the end of the input). Operation % 4: 0 a message to the manager
// with the selector's method, 1 a message to the client as the manager's,
// 2 a client request chosen by the selector (scene from the payload), 3 a tick.
//
// After every record the manager's state is one of its table and the client's
// one of its own; the sanitizers watch every read and write. A difference aborts.
#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("SceneManagerMessagesFuzz", what);
}

// The methods a manager takes, and those a client takes.
constexpr UWORD kManagerMethods[] = {2,    3,    256,  257,  258,  259,  260,  261,  262,  263,  263,  263,
                                     264,  265,  266,  267,  268,  269,  270,  271,  272,  273,  274,  276,
                                     277,  278,  279,  280,  281,  4096, 4097, 4098, 4099, 4100, 4102, 4103,
                                     4104, 4105, 4106, 4107, 4108, 4109, 4113, 4115, 275,  278,  278,  272};
constexpr UWORD kClientMethods[] = {2, 2, 2, 3, 4096, 4097, 4098, 4099, 4100, 4101, 4102, 4103};

class cParent : public cSceneManagerIntermediateDataParent
{
public:
    void SceneHeaderChanged(eTarget, UWORD) override {}
    void SceneRecalled(eTarget, UWORD) override {}
    void SceneRecallFilterReceived(eTarget, UWORD) override {}
    void SceneStored(eTarget, UWORD) override {}
    void SceneReceived(eTarget) override {}
    void GetSceneFailed(eTarget) override {}
    void SceneSet(eTarget) override {}
    void SetSceneFailed(eTarget) override {}
    void ScenesUpdated(eTarget) override {}
    void LastRecalledSceneNumberChanged(eTarget, UWORD) override {}
    void LastRecalledEmbeddedSceneNumberChanged(eTarget, UWORD) override {}
    void GotAllHeaders(eTarget) override {}
    void AddingObjectBusyStatusChanged(eTarget, ULONG) override {}
    void PreviewModeStatusChanged(eTarget, bool) override {}
    void SceneUpdateStatusChanged(eTarget, nSceneUpdate::eScope) override {}
    UWORD GetCurrentSceneNumber() override { return 0; }
};

void Send(UWORD source, UWORD destination, UWORD method, const uint8_t* bytes, size_t length)
{
    cJVNetMessage message(static_cast<UWORD>(length));
    if (length > 0)
    {
        std::memcpy(message.GetDataBuffer(), bytes, length);
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = source;
    message.mDestination = destination;
    message.mMethod = method;
    gRegistryRouter->AddMessageToMessageBuffer(message);
    gRegistryRouter->SyscallPoll();
}

void ClientRequest(cStageBoxSceneManagerIntermediateData& client, UBYTE selector, UWORD scene)
{
    switch (selector % 6)
    {
    case 0: client.PostGetScene(sSceneNumber::PREVIEW_SCENE); break; // the engine's manager answers nothing
    case 1: client.PostGetScene(scene); break;
    case 2: client.PostGetRecallFilter(UWORD(scene % 500)); break;
    case 3: client.GetSceneHeader(UWORD(scene % 500)); break;
    case 4: client.SceneStoreAll(scene); break;
    default: client.SetSceneName(UWORD(scene % 500), QStringLiteral("Fuzz")); break;
    }
    gRegistryRouter->SyscallPoll();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "SceneManagerMessagesFuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    nFuzz::StartRegistry(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cQRMSceneStorageManager storage(cQRMSceneStorageManager::STAGEBOX_SCENES);
    auto manager = std::make_unique<cQRMStageBoxSceneManager>(cQRMStageBoxSceneManager::kName, nullptr, &storage);
    cParent parent;
    auto client = std::make_unique<cStageBoxSceneManagerIntermediateData>(
        &parent, "StageBox Scene Manager Intermediate Data", "", cQRMStageBoxSceneManager::kName);
    auto asker = std::make_unique<nFuzz::cAsker>("Fuzz Scene Asker");
    gRegistryRouter->SyscallPoll();
    size_t at = 0;
    while (at + 4 <= size)
    {
        const UBYTE operation = data[at];
        const UBYTE selector = data[at + 1];
        const size_t length = std::min<size_t>(size_t(data[at + 2]) << 8 | data[at + 3], size - at - 4);
        const uint8_t* payload = data + at + 4;
        at += 4 + length;
        switch (operation % 4)
        {
        case 0:
            Send(asker->GetHandle(), manager->GetHandle(),
                 kManagerMethods[selector % (sizeof(kManagerMethods) / sizeof(kManagerMethods[0]))], payload, length);
            break;
        case 1:
            Send(manager->GetHandle(), client->GetHandle(),
                 kClientMethods[selector % (sizeof(kClientMethods) / sizeof(kClientMethods[0]))], payload, length);
            break;
        case 2: ClientRequest(*client, selector, length >= 2 ? UWORD(payload[0] << 8 | payload[1]) : 0); break;
        default: Send(kRegistryHandle, kRegistryHandle, M_REG_TICK, nullptr, 0); break;
        }
        if (manager->GetState() > cSceneManager::IDLE_NO_REMOTE ||
            client->GetState() > cSceneManagerIntermediateData::STATE_UPDATING_SCENES)
        {
            Fail("a state outside its table");
        }
    }
    client.reset();
    manager.reset();
    asker.reset();
    gRegistryRouter->SyscallPoll();
    return 0;
}
