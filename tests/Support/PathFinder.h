#pragma once

// Finds objects by path, over the network or in this process, and keeps each
// answer (connection and handle) by path; answers arrive on the syscall thread.
// It can also send a found object a message from itself.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"

#include <QByteArray>

#include <map>
#include <mutex>
#include <string>
#include <utility>

class cPathFinder : public cSeekObject
{
public:
    // Made under the message-poll lock.
    explicit cPathFinder(const char* name) : cSeekObject(name, 0, false, 0) {}
    ~cPathFinder() override { Unregister(); }

    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mAnswers[path] = {connectionId, handle};
    }
    // Forgets an earlier answer for the path, then asks again.
    void Seek(const std::string& path)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mAnswers.erase(path);
        }
        cSyscallMessagesPollLocker pollLock;
        SeekObject(path.c_str());
    }
    bool Answered(const std::string& path)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mAnswers.count(path) != 0;
    }
    std::pair<UWORD, UWORD> Answer(const std::string& path)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mAnswers.at(path);
    }
    // Sends a message from this object to a found one.
    void Send(std::pair<UWORD, UWORD> to, UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.mConnectionId = to.first;
        message.mDestination = to.second;
        message.mSource = GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }

private:
    std::mutex mLock;
    std::map<std::string, std::pair<UWORD, UWORD>> mAnswers;
};
