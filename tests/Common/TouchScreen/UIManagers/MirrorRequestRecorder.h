#pragma once

// What a touch-screen mirror passes on to the engine for some of its parameters: a recording net
// object on the mirror's inform lists, read as "method=hex" words. Made and read on the test's
// main thread; the registry's objects only under the message-poll lock.
#include "JVNet/Core/Syscall.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What a mirror passes on to the engine for one of its parameters: a recorder on its inform list.
class cRequestRecorder
{
public:
    cRequestRecorder()
    {
        cSyscallMessagesPollLocker pollLock;
        mObject = std::make_unique<cRecordingObject>("Test RF Request Recorder", 0);
        mObject->mPassToBase = false;
    }
    ~cRequestRecorder()
    {
        cSyscallMessagesPollLocker pollLock;
        for (const auto& [publisher, method] : mListened)
        {
            publisher->RemoveObjectFromInformList(0, mObject->GetHandle(), method, method, false);
        }
        mObject.reset();
    }
    void Listen(cNetObject& publisher, UWORD method)
    {
        cSyscallMessagesPollLocker pollLock;
        publisher.AddObjectToInformList(0, mObject->GetHandle(), method, method, 0, 0, false);
        mListened.push_back({&publisher, method});
    }
    // "method=hex" words heard once expected messages have come; then forgets them.
    std::string Take(size_t expected)
    {
        WaitUntil([&] {
            QCoreApplication::processEvents();
            cSyscallMessagesPollLocker pollLock;
            return mObject->mReceived.size() >= expected;
        });
        return TakeAll();
    }
    // What came before a marker request, which the mirrors pass on through the same queue after
    // anything the press posted: "" when the press posted nothing.
    std::string TakeBefore(const std::function<void()>& postMarker, UWORD markerMethod)
    {
        postMarker();
        WaitUntil([&] {
            QCoreApplication::processEvents();
            cSyscallMessagesPollLocker pollLock;
            return std::any_of(mObject->mReceived.begin(), mObject->mReceived.end(),
                               [&](const sReceivedMessage& m) { return m.mMethod == markerMethod; });
        });
        const std::string text = TakeAll();
        const std::string marker = Word(markerMethod);
        const size_t at = text.find(marker);
        return at == std::string::npos ? "<no marker>" : text.substr(0, at == 0 ? 0 : at - 1);
    }

private:
    static std::string Word(UWORD method)
    {
        char word[16];
        snprintf(word, sizeof(word), "%04X=", method);
        return word;
    }
    std::string TakeAll()
    {
        cSyscallMessagesPollLocker pollLock;
        std::string text;
        for (const sReceivedMessage& m : mObject->mReceived)
        {
            text += (text.empty() ? "" : " ") + Word(m.mMethod) + std::string(m.mData.toHex().constData());
        }
        mObject->mReceived.clear();
        return text;
    }

    std::unique_ptr<cRecordingObject> mObject;
    std::vector<std::pair<cNetObject*, UWORD>> mListened;
};
