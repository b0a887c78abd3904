#pragma once

// A peer's place taken by a script, for the clients' wire tests: registered
// under the real peer's name, it records every message above the system
// methods (under the log's lock: the syscall thread writes, the test reads)
// and answers a new subscriber with nothing.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <QThread>

#include <memory>
#include <vector>

class cScriptedPeer : public cNetObject
{
public:
    cScriptedPeer(const char* name, UWORD numberOfParameters, std::shared_ptr<nSyscallTest::cRecordLog> log)
        : cNetObject(name, numberOfParameters), mLog(std::move(log))
    {
    }
    ~cScriptedPeer() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < 0x100)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        const UBYTE* data = message.GetDataBuffer();
        mLog->Add(nSyscallTest::sRecord{nSyscallTest::sRecord::MESSAGE, GetName(), message.mMethod,
                                        std::vector<UBYTE>(data, data + message.GetLength()),
                                        QThread::currentThread()});
    }
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}

private:
    std::shared_ptr<nSyscallTest::cRecordLog> mLog;
};
