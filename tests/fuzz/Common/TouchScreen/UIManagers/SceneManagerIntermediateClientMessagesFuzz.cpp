// Arbitrary messages to the touch screen's scene client, as the surface's
// intermediate, the engine's scene manager and its embedded recall send
// them: any of its parameters, any length, with action ticks and the GUI
// thread's queued slots between them.
//
// Input: records of a selector byte, a length byte and 8 x that many payload
// bytes (cut at the input's end). Selector bits 0..4 pick one of the
// client's parameters (or, past them, another method), bit 7 a tick after it.
//
// Every reader must check the length: nothing may read past a message's
// data. After each record the cue list holds at most 500 of the 500 scene
// items, the cue-list names hold no NUL, and the indexes read back. The
// sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/CueListNamesModel.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("SceneManagerIntermediateClientMessagesFuzz", what);
}

constexpr UWORD kMethods[] = {0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0x1007, 0x1008, 0x1009,
                              0x100A, 0x100B, 0x100C, 0x100D, 0x100E, 0x100F, 0x1010, 0x1011, 0x101A, 0x101C,
                              0x101E, 0x1020, 0x1026, 0x1027, 0x1028, M_REPLY_OK, M_REPLY_FAIL, 0x1012};
constexpr size_t kNumberOfMethods = sizeof(kMethods) / sizeof(kMethods[0]);

cUIRoleManager* gRoles = nullptr;
cNotificationPopupProxy* gPopups = nullptr;
cSceneManagerIntermediateClient* gClient = nullptr;

void Check()
{
    const auto* const cues = gClient->GetCueList();
    if (cues->count() > 500)
    {
        Fail("more than 500 cues");
    }
    for (int row = 0; row < cues->count(); ++row)
    {
        if (!gClient->GetAllScenes()->contains(cues->at(row)))
        {
            Fail("a cue that is no scene item");
        }
    }
    for (const QString& name : gClient->GetCueListNames()->Names())
    {
        if (name.contains(QChar(0)))
        {
            Fail("a cue-list name holding NUL");
        }
    }
    (void)gClient->getNextSceneRecallName();
    (void)gClient->getLastSceneRecalledName();
    (void)gClient->SceneIndexToNumber(UWORD(gClient->GetGoSceneIndex()));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gSystemBuilder->SetRetryTimeLimit(0);
    gRoles = new cUIRoleManager();
    gPopups = new cNotificationPopupProxy();
    cSyscallMessagesPollLocker pollLock;
    gClient = new cSceneManagerIntermediateClient(gRoles, gPopups);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UBYTE pick = data[position];
        const size_t index = pick & 0x1F;
        const UWORD method = index < kNumberOfMethods ? kMethods[index] : UWORD(0x1000 + index);
        const size_t length = std::min<size_t>(size_t(data[position + 1]) * 8, size - position - 2);
        nFuzz::Send(gClient->GetHandle(), method, data + position + 2, length);
        if ((pick & 0x80) != 0)
        {
            cSyscallMessagesPollLocker pollLock;
            gClient->ActionTick();
        }
        QCoreApplication::processEvents();
        Check();
        position += 2 + length;
    }
    return 0;
}
