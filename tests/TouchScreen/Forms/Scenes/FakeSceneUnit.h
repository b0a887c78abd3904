#pragma once

// A unit's two objects that the embedded-recall page talks to, as test doubles
// on the syscall thread: "VX Box Identification" answering a version text of
// the test's choosing (or nothing, or a refusal), and "StageBox Scene Manager"
// answering scenes and headers from the test's table, with the reply's length
// word open to tampering. The test sets them up under the message-poll lock
// before a search; they are read on the syscall thread under the same lock.
#include "Common/SceneHeader.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"

#include <QByteArray>
#include <QMap>

#include <atomic>

class cFakeIdentification : public cNetObject
{
public:
    enum eAnswer
    {
        ANSWER,
        SILENT,
        REFUSE,
    };

    cFakeIdentification() : cNetObject("VX Box Identification", 0, false, false) {}
    ~cFakeIdentification() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != 258)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        ++mRequests;
        if (mAnswer == SILENT)
        {
            return;
        }
        cJVNetMessage reply;
        reply.mConnectionId = message.mConnectionId;
        reply.mDestination = message.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = mAnswer == REFUSE ? M_REPLY_FAIL : M_REPLY_OK;
        if (mAnswer == ANSWER && !mVersion.isEmpty())
        {
            reply.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(mVersion.constData()), UWORD(mVersion.size()));
        }
        SyscallSendMessage(reply);
    }

    QByteArray mVersion = "V1.10 - Rev. 12345";
    eAnswer mAnswer = ANSWER;
    std::atomic<int> mRequests{0};
};

class cFakeSceneManager : public cNetObject
{
public:
    cFakeSceneManager() : cNetObject("StageBox Scene Manager", 0, false, false) {}
    ~cFakeSceneManager() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if ((message.mMethod != 260 && message.mMethod != 261) || message.GetLength() < 2)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        const UWORD scene = message.GetDataBufferUWORD(0);
        ++mRequests;
        if (!mScenes.contains(scene))
        {
            Reply(message, M_REPLY_FAIL);
            return;
        }
        cSceneHeader header;
        header.mName = mNames.value(scene, "Scene");
        cJVNetMessage reply;
        header.CreateJVNetMessage(reply);
        Reply(message, M_REPLY_OK, reply);
        if (message.mMethod == 260)
        {
            return;
        }
        const cStageBoxSceneSafesOrRecallFilter filter;
        for (int part = 1; part <= 8; ++part)
        {
            cJVNetMessage filterPart;
            filter.AddPartToJVNetMessage(part, filterPart);
            Reply(message, M_REPLY_OK, filterPart);
        }
        const QByteArray& data = mScenes[scene];
        cJVNetMessage length;
        length.AppendDataBufferULONG(ULONG(data.size() + mLengthChange));
        Reply(message, M_REPLY_OK, length);
        for (int at = 0; at < data.size(); at += 1000)
        {
            cJVNetMessage chunk;
            const QByteArray part = data.mid(at, 1000);
            chunk.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(part.constData()), UWORD(part.size()));
            Reply(message, M_REPLY_OK, chunk);
        }
    }

    QMap<UWORD, QByteArray> mScenes;
    QMap<UWORD, QByteArray> mNames;
    // Added to the announced data length.
    int mLengthChange = 0;
    std::atomic<int> mRequests{0};

private:
    void Reply(const cJVNetMessage& request, UWORD method, cJVNetMessage reply = cJVNetMessage())
    {
        reply.mConnectionId = request.mConnectionId;
        reply.mDestination = request.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = method;
        SyscallSendMessage(reply);
    }
};
