// Arbitrary outside bytes into the readers of the engine's safes, roles and
// users: a user profile file, and status and parameter messages to "Scene
// safe manager" and "Role Manager".
//
// Input: the first byte picks the reader (its low two bits: 0 a profile file,
// 1 safes messages, 2 role messages, 3 all three); the rest is the file, or a
// sequence of records, each a method (two bytes, high first), a payload
// length n (two bytes, high first) and n payload bytes, cut short by the end.
//
// After each step: role 0 keeps its defaults and every role name is at most
// 8 characters; a profile read from a file has a terminated name of at most
// 16 bytes and a comment of at most 154. A difference aborts.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/UserProfileManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("SafesRolesUsersFuzz", what);
}

QTemporaryDir* gFolder = nullptr;

void ReadProfileFile(const uint8_t* data, size_t size)
{
    const QString path = gFolder->filePath("User 002.prof");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        {
            Fail("cannot write the profile file");
        }
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    cUserProfile profile;
    cUserProfileManager::ReadUserProfile(path, profile);
    if (strnlen(profile.GetUserName(), cUserProfile::kUserNameMaximum + 1) > size_t(cUserProfile::kUserNameMaximum) ||
        strnlen(profile.GetComment(), cUserProfile::kCommentMaximum + 1) > size_t(cUserProfile::kCommentMaximum))
    {
        Fail("a profile text runs past its field");
    }
}

void CheckRoles(const cRoleManager& roles)
{
    if (roles.GetRoleProfile(0) != sRoleProfile())
    {
        Fail("role 0 changed");
    }
    for (UBYTE role = 0; role < cRoleManager::kNumberOfRoles; ++role)
    {
        if (strnlen(roles.GetRoleProfile(role).mRoleName, 10) > size_t(sRoleProfile::kRoleNameMaximum))
        {
            Fail("a role name runs past 8 characters");
        }
    }
}

void SendRecords(cNetObject& target, const nFuzz::cAsker& asker, const uint8_t* data, size_t size,
                 const cRoleManager* roles)
{
    size_t position = 0;
    while (position + 4 <= size)
    {
        const UWORD method = UWORD(data[position] << 8 | data[position + 1]);
        const size_t length = std::min<size_t>(size_t(data[position + 2] << 8 | data[position + 3]), size - position - 4);
        cJVNetMessage message;
        message.mConnectionId = 0;
        message.mSource = asker.GetHandle();
        message.mDestination = target.GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(data + position + 4, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        gRegistryRouter->SyscallPoll();
        if (roles != nullptr)
        {
            CheckRoles(*roles);
        }
        position += 4 + length;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    QStandardPaths::setTestModeEnabled(true);
    gFolder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    const int pick = data[0] & 3;
    ++data;
    --size;
    if (pick == 0 || pick == 3)
    {
        ReadProfileFile(data, size);
    }
    if (pick == 0)
    {
        return 0;
    }
    nFuzz::cAsker asker("Fuzz Asker");
    cNonVolatileStorageManager storage(gFolder->filePath("Engine SRAM"), 0x80000, true, true);
    if (pick == 1 || pick == 3)
    {
        cSceneSafeManager safes(cSceneSafeManager::kGlobalName, storage);
        SendRecords(safes, asker, data, size, nullptr);
    }
    if (pick == 2 || pick == 3)
    {
        cRoleManager roles(storage);
        SendRecords(roles, asker, data, size, &roles);
    }
    gRegistryRouter->SyscallPoll();
    return 0;
}
