#pragma once

// A runner's net object as a test plays it: keeps every message the configuration server sends it
// (answers, chunks, statuses and notices); the registry's own methods go to the base class. Written
// on the syscall thread, read on the test's.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"

#include <QByteArray>

#include <mutex>
#include <utility>
#include <vector>

class cCustomControllerRunner : public cNetObject
{
public:
    explicit cCustomControllerRunner(const char* name) : cNetObject(name, 0) {}
    ~cCustomControllerRunner() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod >= M_OBJECT_ADD_TO_INFORM_LIST && message.mMethod <= 13)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        mReceived.push_back({message.mMethod, QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()),
                                                         message.GetLength())});
    }
    std::vector<std::pair<UWORD, QByteArray>> Take()
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<std::pair<UWORD, QByteArray>> taken;
        taken.swap(mReceived);
        return taken;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mReceived.size();
    }

private:
    std::mutex mLock;
    std::vector<std::pair<UWORD, QByteArray>> mReceived;
};
