#pragma once

// Helpers for what recording objects were told: a recorder that only
// records, the parameter messages it took since the last look, and picks
// among them by method or publisher. Messages are delivered on the test's own
// thread.
#include "tests/Support/JVNetTestHelpers.h"

#include <QByteArray>

#include <memory>
#include <vector>

// A recording object that keeps what it is told and answers nothing.
inline std::unique_ptr<cRecordingObject> MakeRecorder(const char* name, UWORD numberOfParameters = 0)
{
    auto recorder = std::make_unique<cRecordingObject>(name, numberOfParameters);
    recorder->mPassToBase = false;
    return recorder;
}

// Once every queued message is delivered: what object was told since the last take, parameter methods only.
inline std::vector<sReceivedMessage> TakeParameters(cRecordingObject& object)
{
    gRegistryRouter->SyscallPoll();
    std::vector<sReceivedMessage> informs = Parameters(object);
    object.mReceived.clear();
    return informs;
}

// The payloads of one method among these.
inline std::vector<QByteArray> DataOf(const std::vector<sReceivedMessage>& informs, UWORD method)
{
    std::vector<QByteArray> data;
    for (const sReceivedMessage& message : informs)
    {
        if (message.mMethod == method)
        {
            data.push_back(message.mData);
        }
    }
    return data;
}

// The messages among these that came from one publisher.
inline std::vector<sReceivedMessage> From(const std::vector<sReceivedMessage>& informs, const cNetObject& publisher)
{
    std::vector<sReceivedMessage> result;
    for (const sReceivedMessage& message : informs)
    {
        if (message.mSource == publisher.GetHandle())
        {
            result.push_back(message);
        }
    }
    return result;
}

// How many of these carry one of count methods from first.
inline size_t CountIn(const std::vector<sReceivedMessage>& informs, UWORD first, UWORD count)
{
    size_t n = 0;
    for (const sReceivedMessage& message : informs)
    {
        n += message.mMethod >= first && message.mMethod < first + count ? 1 : 0;
    }
    return n;
}
