#include "Common/Qt/ApplicationBase.h"

#include "Common/EventLogServer.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/SyscallThread.h"
#include "JVNet/QT/UnixSignalManager.h"

#include <utility>

namespace
{
// Outside the syscall thread a net object goes under the poll lock, so that no delivery reaches it meanwhile.
void DeleteNetObject(cNetObject* object)
{
    if (object == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    object->Unregister();
    delete object;
}
} // namespace

cApplicationBase::cApplicationBase()
    : QObject(nullptr), mUnixSignalManager(new cUnixSignalManager(nullptr))
{
}

cApplicationBase::~cApplicationBase()
{
    DeleteNetObject(std::exchange(mSceneHeaderGetter, nullptr));
    DeleteActionTickDriver();
    DeleteSyscallThread();
    delete std::exchange(mUnixSignalManager, nullptr);
    DeleteEventLogServer();
}

cSurface* cApplicationBase::GetSurface()
{
    return nullptr;
}

void cApplicationBase::StageboxConnectionCancelRequested()
{
}

// ---------------------------------------------------------------- event-log server

bool cApplicationBase::CreateEventLogServer()
{
    if (mEventLogServer != nullptr)
    {
        DEBUG_ERR_TRACE("The event log server exists already");
        return false;
    }
    // A net object that connects to the event logger: nothing may reach it while it is half made.
    cSyscallMessagesPollLocker pollLock;
    mEventLogServer = new cEventLogServer("Event Log Server");
    return true;
}

void cApplicationBase::LinkEventLogServerToClient(const char* clientPath)
{
    if (mEventLogServer == nullptr)
    {
        DEBUG_ERR_TRACE("No event log server to link the client %s to", clientPath != nullptr ? clientPath : "");
        return;
    }
    mEventLogServer->LinkToClient(clientPath);
}

void cApplicationBase::DeleteEventLogServer()
{
    cEventLogServer* server = std::exchange(mEventLogServer, nullptr);
    if (server == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    delete server;
}

// ---------------------------------------------------------------- syscall thread

bool cApplicationBase::CreateSyscallThread()
{
    // A second thread would replace the wait condition that the first one sleeps on.
    if (mSyscallThread != nullptr)
    {
        DEBUG_ERR_TRACE("The syscall thread exists already");
        return false;
    }
    mSyscallThread = new cSyscallThread();
    return true;
}

void cApplicationBase::StartSyscall()
{
    if (mSyscallThread != nullptr)
    {
        mSyscallThread->StartSyscall();
    }
}

void cApplicationBase::QuitSyscallAndWait()
{
    if (mSyscallThread != nullptr)
    {
        mSyscallThread->QuitSyscallAndWait();
    }
}

void cApplicationBase::DeleteSyscallThread()
{
    // Its destructor ends the thread and waits for it.
    delete std::exchange(mSyscallThread, nullptr);
}

// ---------------------------------------------------------------- action ticks

bool cApplicationBase::CreateActionTickDriver()
{
    if (mActionTickDriver != nullptr)
    {
        DEBUG_ERR_TRACE("The action tick driver exists already");
        return false;
    }
    // A net object: nothing may be delivered to it, or tick it, while it is half made.
    cSyscallMessagesPollLocker pollLock;
    mActionTickDriver = new cActionTickDriver(this);
    return true;
}

void cApplicationBase::StartActionTicks()
{
    if (mActionTickDriver != nullptr)
    {
        mActionTickDriver->StartTimer();
    }
}

void cApplicationBase::DeleteActionTickDriver()
{
    // Not under the poll lock: the driver waits for its thread to end, and a TickEvent waiting for
    // that lock would never let it. The driver takes the lock itself, only to unregister.
    delete std::exchange(mActionTickDriver, nullptr);
}

// ---------------------------------------------------------------- scene headers

void cApplicationBase::SetSceneHeaderGetter(cNetObject* getter)
{
    if (getter == mSceneHeaderGetter)
    {
        return;
    }
    DeleteNetObject(std::exchange(mSceneHeaderGetter, getter));
}
