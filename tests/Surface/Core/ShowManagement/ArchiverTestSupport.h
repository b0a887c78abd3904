#pragma once

// What the show component tests share: a registry and a running syscall thread
// (deliveries as the program makes them), targets that answer a status request
// from a script, refuse it or stay silent and record what they are sent, a
// stand-in stage-box discovery object, a recorder of every trace kind and a
// show folder in a temporary directory. Archivers are made, called and read
// under the message-poll lock, as the show file manager does on the syscall
// thread.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nArchiverTest
{
struct sSent
{
    UWORD mMethod;
    QByteArray mData;
};

// Stands for the object whose state a component keeps. Replies and methods from 10 up are recorded; a method
// with a scripted answer is answered with method 2 and that data, refused with method 3 or left
// unanswered.
class cProbeTarget : public cNetObject
{
public:
    enum eAnswer
    {
        ANSWER,
        REFUSE,
        SILENT,
    };

    explicit cProbeTarget(const char* name) : cNetObject(name, 8) {}
    ~cProbeTarget() override { Unregister(); }

    void Script(UWORD method, eAnswer answer, const QByteArray& data = QByteArray())
    {
        std::lock_guard<std::mutex> guard(mLock);
        mScript[method] = sScripted{answer, data};
    }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        const bool isReply = message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL;
        if (!isReply && (message.mMethod < M_ALL_SET_CURRENT_STORE || message.mMethod == M_OBJECT_REMOVE_FROM_DELETE_LIST))
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        sScripted scripted{SILENT, QByteArray()};
        {
            std::lock_guard<std::mutex> guard(mLock);
            mSent.push_back(sSent{message.mMethod, QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()),
                                                              message.GetLength())});
            const auto it = mScript.find(message.mMethod);
            if (it != mScript.end())
            {
                scripted = it->second;
            }
        }
        mChanged.notify_all();
        if (scripted.mAnswer == SILENT)
        {
            return;
        }
        cJVNetMessage reply;
        reply.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(scripted.mData.constData()),
                                     UWORD(scripted.mData.size()));
        reply.mConnectionId = message.mConnectionId;
        reply.mDestination = message.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = scripted.mAnswer == ANSWER ? M_REPLY_OK : M_REPLY_FAIL;
        SyscallSendMessage(reply);
    }

    std::vector<sSent> Sent() const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mSent;
    }
    // What it was sent with one method, in order.
    std::vector<QByteArray> Sent(UWORD method) const
    {
        std::vector<QByteArray> data;
        for (const sSent& sent : Sent())
        {
            if (sent.mMethod == method)
            {
                data.push_back(sent.mData);
            }
        }
        return data;
    }
    bool WaitForSent(size_t count) const
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, nSyscallTest::kTimeOut, [&] { return mSent.size() >= count; });
    }

private:
    struct sScripted
    {
        eAnswer mAnswer;
        QByteArray mData;
    };
    mutable std::mutex mLock;
    mutable std::condition_variable mChanged;
    std::map<UWORD, sScripted> mScript;
    std::vector<sSent> mSent;
};

// The stage-box discovery object without an engine: its configurations come as the engine would
// send them, its identification object is a probe that answers nothing.
class cStandInDiscovery : public cStageBoxDiscoveryObjectBase
{
public:
    cStandInDiscovery()
        : cStageBoxDiscoveryObjectBase(ENABLE_LOCAL_OBJECTS, DONT_FORCE_LOCAL_CONNECTION, "StageBox Discovery Object", "",
                                       false, 1, true)
    {
    }
    ~cStandInDiscovery() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
    void SendNewMixerConfigurationMessage(bool) override {}
    void SendNewInputConfigurationMessage() override {}
    void SendInitialEnquiryCompleteMessage() override {}
    void SendChangeBusyMessageMessage(char*) override {}
    void SendUnitTypeInvalidMessage() override {}
    void SendConnectionTimeoutMessage() override {}
    void SendVersionMismatchMessage() override {}
    bool IsIdentificationFound() const { return IsFound(); }
};

// Every trace kind, for the texts the components give.
class cTraceRecorder : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char* text) override { Add(text); }
    void EventLoggerReportNotification(const char* text) override { Add(text); }
    void EventLoggerReportHistory(const char* text) override { Add(text); }
    void EventLoggerReportErrorEvent(const char* text) override { Add(text); }

    // Every text so far, one a line, and forgets them.
    std::string Take()
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::string all;
        for (const std::string& text : mTexts)
        {
            all += text + "\n";
        }
        mTexts.clear();
        return all;
    }

private:
    void Add(const char* text)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mTexts.emplace_back(text);
    }
    std::mutex mLock;
    std::vector<std::string> mTexts;
};

// A file under a show folder by its path there; "<none>" where there is none to read.
inline QByteArray ReadShowFile(const QString& showFolder, const QString& relative)
{
    QFile file(showFolder + "/" + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Writes a file under a show folder, its folders made first, in place of any there.
inline void WriteShowFile(const QString& showFolder, const QString& relative, const QByteArray& contents)
{
    const QString path = showFolder + "/" + relative;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// A registry, a syscall thread, the trace recorder and a show folder.
class cArchiverFixture : public nSyscallTest::cSyscallThreadFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        cEventLoggerInterface::SetInstance(&mTraces);
        nSyscallTest::cSyscallThreadFixture::SetUp();
    }
    void TearDown() override
    {
        nSyscallTest::cSyscallThreadFixture::TearDown();
        cDiscovery::DeleteInstance();
        cEventLoggerInterface::SetInstance(nullptr);
    }
    void DestroyNetObjects() override
    {
        mDestroy.clear();
        mProbes.clear();
    }

    // Made under the message-poll lock; destroyed, in reverse order, when the deliveries have ended.
    template <typename tObject, typename... tArguments> tObject* Make(tArguments&&... arguments)
    {
        cSyscallMessagesPollLocker pollLock;
        return Keep(std::make_unique<tObject>(std::forward<tArguments>(arguments)...));
    }
    template <typename tObject> tObject* Keep(std::unique_ptr<tObject> object)
    {
        cSyscallMessagesPollLocker pollLock;
        std::shared_ptr<tObject> kept(std::move(object));
        mDestroy.insert(mDestroy.begin(), [kept]() mutable { kept.reset(); });
        return kept.get();
    }
    cProbeTarget* Probe(const char* name)
    {
        cSyscallMessagesPollLocker pollLock;
        mProbes.push_back(std::make_unique<cProbeTarget>(name));
        return mProbes.back().get();
    }
    // A stand-in discovery object, found its identification probe.
    cStandInDiscovery* Discovery()
    {
        if (mIdentification == nullptr)
        {
            mIdentification = Probe(cStageBoxDiscoveryObjectBase::kIdentificationObjectName);
        }
        cStandInDiscovery* discovery = nullptr;
        cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject([&] { return discovery = new cStandInDiscovery(); });
        EXPECT_TRUE(Until([&] { return discovery->IsIdentificationFound(); }));
        return discovery;
    }

    // Under the message-poll lock until it holds, bounded.
    static bool Until(const std::function<bool()>& condition)
    {
        return nSyscallTest::SpinUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            return condition();
        });
    }
    template <typename tAction> void Locked(tAction&& action)
    {
        cSyscallMessagesPollLocker pollLock;
        action();
    }

    QString ShowFolder() const { return mFolder.filePath("Show"); }
    QByteArray ReadShowFile(const QString& relative) const
    {
        return nArchiverTest::ReadShowFile(ShowFolder(), relative);
    }
    void WriteShowFile(const QString& relative, const QByteArray& contents) const
    {
        nArchiverTest::WriteShowFile(ShowFolder(), relative, contents);
    }

    QTemporaryDir mFolder;
    cTraceRecorder mTraces;
    cProbeTarget* mIdentification = nullptr;

private:
    std::vector<std::function<void()>> mDestroy;
    std::vector<std::unique_ptr<cProbeTarget>> mProbes;
};
} // namespace nArchiverTest
