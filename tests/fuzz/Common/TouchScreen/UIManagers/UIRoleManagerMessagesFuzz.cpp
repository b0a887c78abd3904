// Arbitrary messages to the touch screen's role manager, as the surface's and the engine's role
// managers and the roles panel's drivers send them: any of its parameters, any length, with new
// subscribers and the GUI thread's queued slots between them.
//
// Input: records of a selector byte, a length byte and that many payload bytes (cut at the input's
// end). Selector bits 0..3 pick one of its eight parameters (or, past them, another method), bit 7
// subscribes a page to the picked parameter with its value at once.
//
// Every reader must check the length: nothing may read past a message's data. After each record
// the current role is 0 to 4, role 0 allows every scene, each role's name holds at most 8
// characters, and no scene above 499 is allowed. The sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("UIRoleManagerMessagesFuzz", what);
}

cUIRoleManager* gRoles = nullptr;

// A page that subscribes and takes whatever it is told.
class cPage : public cNetObject
{
public:
    cPage() : cNetObject("Le Roles Page", 8) {}
    void EntrypointMessage(cJVNetMessage&) override {}
};
cPage* gPage = nullptr;

void Check()
{
    if (gRoles->GetCurrentRoleID() >= cUIRoleManager::kNumberOfRoles)
    {
        Fail("a current role beyond 4");
    }
    const sRoleProfile none = gRoles->GetRoleProfile(0);
    if (none.mStartScene != 0 || none.mEndScene != 499)
    {
        Fail("role 0 lost its whole range");
    }
    for (UBYTE role = 0; role < cUIRoleManager::kNumberOfRoles; ++role)
    {
        if (strnlen(gRoles->GetRoleProfile(role).mRoleName, sRoleProfile::kRoleNameMaximum + 1) >
            size_t(sRoleProfile::kRoleNameMaximum))
        {
            Fail("a name of more than 8 characters");
        }
    }
    if (gRoles->IsSceneAllowed(500) || gRoles->IsSceneAllowed(0xFFFE))
    {
        Fail("a scene beyond 499 allowed");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gSystemBuilder->SetRetryTimeLimit(0);
    // No peers here: its links give up.
    gRoles = new cUIRoleManager(std::string(), std::string(), nullptr);
    cSyscallMessagesPollLocker pollLock;
    gPage = new cPage();
    nFuzz::SettleLinks(1000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const UWORD handle = gRoles->GetNetObject()->GetHandle();
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UBYTE pick = data[position];
        const UWORD method = UWORD(0x1000 + (pick & 0x0F));
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        if ((pick & 0x80) != 0)
        {
            const UBYTE subscribe[] = {0, 0, UBYTE(gPage->GetHandle() >> 8), UBYTE(gPage->GetHandle()),
                                       UBYTE(method >> 8), UBYTE(method), UBYTE(method >> 8), UBYTE(method), 0, 1};
            nFuzz::Send(handle, M_OBJECT_ADD_TO_INFORM_LIST, subscribe, sizeof(subscribe));
        }
        nFuzz::Post(handle, gPage->GetHandle(), method, data + position + 2, length);
        nFuzz::DeliverAll();
        QCoreApplication::processEvents();
        Check();
        position += 2 + length;
    }
    return 0;
}
