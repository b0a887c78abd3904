#include "CustomController/Global/UserListServer.h"

#include "CustomController/Global/ConfigManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace CustomController
{
cUserListServer::cUserListServer(const std::string& name, cConfigManager* manager)
    : cNetObject(name.c_str(), 1), mManager(manager)
{
}

cUserListServer::~cUserListServer()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cUserListServer::UpdateNewObject(UWORD connectionId, UWORD destinationHandle, UWORD destinationMethod,
                                      UWORD sourceMethod)
{
    mInformMessage.mConnectionId = connectionId;
    mInformMessage.mDestination = destinationHandle;
    mInformMessage.mSource = GetHandle();
    mInformMessage.mMethod = destinationMethod;
    if (sourceMethod != PARAMETER_BASE)
    {
        DEBUG_ERR_TRACE("No matching method at this level.");
        return;
    }
    mInformMessage.SetLength(0);
    UBYTE count = 0;
    mInformMessage.AppendDataBufferUBYTE(0);
    if (mManager->AllowUserLists())
    {
        // One byte of count: the engine has ten profiles; a longer list stops at 255.
        for (int i = 0; i < mManager->NumberOfUserProfiles() && count < 255; ++i)
        {
            if (!mManager->UserIsActive(UWORD(i)))
            {
                continue;
            }
            mInformMessage.AppendDataBufferString(mManager->UserName(UWORD(i)).c_str());
            mInformMessage.AppendDataBufferUBYTE(BoolToUBYTE(mManager->UserHasPassword(UWORD(i))));
            ++count;
        }
        mInformMessage.SetDataBufferUBYTE(count, 0);
    }
    SyscallSendMessage(mInformMessage);
}
} // namespace CustomController
