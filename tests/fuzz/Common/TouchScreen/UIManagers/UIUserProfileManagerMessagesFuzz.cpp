// Arbitrary messages to the touch screen's user profile manager, as the surface's identification
// and the engine's profile manager send them: any of its thirteen parameters, any length, with
// ticks, the GUI thread's queued work and logins between them.
//
// Input: records of a selector byte, a length byte and that many payload bytes (cut at the input's
// end). Selector bits 0..3 pick a parameter (past 12, another method); bit 6 runs a tick after the
// record; bit 7 tries a login of the slot in bits 0..3 with the record's first bytes as password.
//
// Every reader must check the length: nothing may read past a message's data. After each record
// the current user is a slot or nobody, every name holds at most 16 bytes and every comment at
// most 154, the items show what was stored, and nobody logged in means every permission is
// granted. The sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("UIUserProfileManagerMessagesFuzz", what);
}

cUIUserProfileManager* gUsers = nullptr;

// The peer the messages come from; it takes whatever it is told.
class cPeer : public cNetObject
{
public:
    cPeer() : cNetObject("Fuzz Profile Peer", 13) {}
    void EntrypointMessage(cJVNetMessage&) override {}
};
cPeer* gPeer = nullptr;

void Check()
{
    const UWORD current = gUsers->GetCurrentUserID();
    if (current != cUIUserProfileManager::kNoUser && current >= cUIUserProfileManager::kNumberOfUsers)
    {
        Fail("a current user beyond the slots");
    }
    for (UWORD slot = 0; slot < cUIUserProfileManager::kNumberOfUsers; ++slot)
    {
        const cUserProfile stored = gUsers->GetStoredProfile(slot);
        if (strnlen(stored.GetUserName(), cUserProfile::kUserNameMaximum + 1) > size_t(cUserProfile::kUserNameMaximum) ||
            strnlen(stored.GetComment(), cUserProfile::kCommentMaximum + 1) > size_t(cUserProfile::kCommentMaximum))
        {
            Fail("a text beyond its limit");
        }
        if (gUsers->GetUsers()->at(slot)->GetProfile() != stored)
        {
            Fail("an item that shows other than what was stored");
        }
    }
    if (current == cUIUserProfileManager::kNoUser)
    {
        for (int permission = 0; permission < nPermissions::NUMBER_OF_PERMISSIONS; ++permission)
        {
            if (!gUsers->GetCurrentUserPermission(nPermissions::eUserPermissions(permission)))
            {
                Fail("a permission denied while nobody is logged in");
            }
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gSystemBuilder->SetRetryTimeLimit(0);
    // No peers here: its links give up.
    gUsers = new cUIUserProfileManager(std::string(), std::string(), nullptr);
    cSyscallMessagesPollLocker pollLock;
    gPeer = new cPeer();
    nFuzz::SettleLinks(1000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const UWORD handle = gUsers->GetNetObject()->GetHandle();
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UBYTE pick = data[position];
        const UWORD method = UWORD(0x1000 + (pick & 0x0F));
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        nFuzz::Post(handle, gPeer->GetHandle(), method, data + position + 2, length);
        nFuzz::DeliverAll();
        QCoreApplication::processEvents();
        if ((pick & 0x80) != 0)
        {
            const QString password =
                QString::fromLatin1(reinterpret_cast<const char*>(data + position + 2), int(std::min<size_t>(length, 20)));
            gUsers->loginUser(gUsers->GetUserProfile(UWORD(pick & 0x0F) % cUIUserProfileManager::kNumberOfUsers),
                              password);
        }
        if ((pick & 0x40) != 0)
        {
            nFuzz::Tick();
            nFuzz::DeliverAll();
        }
        QCoreApplication::processEvents();
        Check();
        position += 2 + length;
    }
    return 0;
}
