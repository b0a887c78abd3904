/*
 * Keeps a log of calls made to named objects, for reading back later. Installed recorders form a
 * chain from sInstalled through mPrevious, newest first. A recorder joins in its constructor and
 * leaves in its destructor, and Record adds each call to every recorder in the chain. One lock
 * shared by all recorders guards both the chain and their lists.
 */
#include "StageBox/Core/ProcessingCallRecorder.h"

#include <mutex>
#include <ostream>

namespace
{
// Installing, uninstalling, recording and reading all take it, so a recorder
// is never written after it has gone.
std::mutex& RecorderLock()
{
    // A function-local static is built on first use, so a recorder created during static
    // initialisation still finds the lock ready.
    static std::mutex lock;
    return lock;
}

const char* CallName(eProcessingCall call)
{
    switch (call)
    {
    case PROCESSING_CALL_DEFAULTS:
        return "defaults";
    case PROCESSING_CALL_NEW_INPUT_STEREO_CONFIGURATION:
        return "new input stereo configuration";
    case PROCESSING_CALL_IDENTIFY_AND_REFRESH:
        return "identify and refresh";
    case PROCESSING_CALL_REFRESH_SOURCE:
        return "refresh source";
    case PROCESSING_CALL_STEREO_MODE:
        return "stereo mode";
    case PROCESSING_CALL_COPY_TO_PARTNER:
        return "copy to partner";
    case PROCESSING_CALL_PUSH_ALL_UNIT_SETTINGS:
        return "push all unit settings";
    case PROCESSING_CALL_MUTE:
        return "mute";
    case PROCESSING_CALL_UNMUTE:
        return "unmute";
    case PROCESSING_CALL_TEMPORARILY_SET_TO_ZERO_DB:
        return "temporarily set to 0 dB";
    }
    // Reached only by a value that matches no label above.
    return "unknown";
}
} // namespace

std::atomic<cProcessingCallRecorder*> cProcessingCallRecorder::sInstalled{nullptr};

void PrintTo(const sProcessingCall& call, std::ostream* stream)
{
    *stream << call.mObject << ": " << CallName(call.mCall) << " (" << unsigned(call.mArgument) << ")";
}

cProcessingCallRecorder::cProcessingCallRecorder()
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    // The link to the older recorder is set before this one becomes the head, so a walk from the
    // head still reaches them all.
    mPrevious = sInstalled.load(std::memory_order_relaxed);
    sInstalled.store(this, std::memory_order_release);
}

cProcessingCallRecorder::~cProcessingCallRecorder()
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    // Unlinked wherever it stands, so recorders may end in any order.
    cProcessingCallRecorder* head = sInstalled.load(std::memory_order_relaxed);
    if (head == this)
    {
        sInstalled.store(mPrevious, std::memory_order_release);
        return;
    }
    for (cProcessingCallRecorder* recorder = head; recorder != nullptr; recorder = recorder->mPrevious)
    {
        // With a chain of C, B, A, ending B makes C point to A, and both keep recording.
        if (recorder->mPrevious == this)
        {
            recorder->mPrevious = mPrevious;
            return;
        }
    }
}

std::vector<sProcessingCall> cProcessingCallRecorder::GetCalls() const
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    // The caller gets a copy made under the lock, so later calls do not change it.
    return mCalls;
}

std::vector<sProcessingCall> cProcessingCallRecorder::GetCallsTo(const std::string& object) const
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    std::vector<sProcessingCall> calls;
    for (const sProcessingCall& call : mCalls)
    {
        if (call.mObject == object)
        {
            calls.push_back(call);
        }
    }
    return calls;
}

std::vector<std::string> cProcessingCallRecorder::GetObjectsCalled(eProcessingCall call) const
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    std::vector<std::string> objects;
    for (const sProcessingCall& recorded : mCalls)
    {
        if (recorded.mCall == call)
        {
            // Names come in call order, once per call, so an object called twice appears twice.
            objects.push_back(recorded.mObject);
        }
    }
    return objects;
}

void cProcessingCallRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    mCalls.clear();
}

void cProcessingCallRecorder::Record(const char* object, eProcessingCall call, UBYTE argument)
{
    // This first look avoids the lock when no recorder is installed. The head is read again under
    // the lock, because the recorder seen here may have gone in the meantime.
    if (sInstalled.load(std::memory_order_acquire) == nullptr)
    {
        return;
    }
    std::lock_guard<std::mutex> guard(RecorderLock());
    for (cProcessingCallRecorder* recorder = sInstalled.load(std::memory_order_relaxed); recorder != nullptr;
         recorder = recorder->mPrevious)
    {
        // A null object name is logged as an empty one.
        recorder->mCalls.push_back(sProcessingCall{object != nullptr ? object : "", call, argument});
    }
}
