#pragma once

// Base of every driver: holds the one net object (the audio object) through
// which the driver's control or processing block is reached by messages, and
// checks on destruction that it is gone. Created, linked and deleted on the
// syscall thread or under the message-poll lock; it takes no lock of its own.
// The driver owns the audio object.
#include "JVNet/Core/Types.h"

class cJVNetMessage;
class cNetObject;

class cAudioDriver
{
public:
    cAudioDriver() = default;
    virtual ~cAudioDriver();

    cAudioDriver(const cAudioDriver&) = delete;
    cAudioDriver& operator=(const cAudioDriver&) = delete;

    // A derived driver's destructor calls this (or deletes the object itself)
    // before this base destructor runs.
    void DestroyAudioObject();

    cNetObject* GetAudioObject() const { return mAudioObject; }

    // Queues one link command (no datagram, no failure callback) with the
    // process's system builder; false, with a trace, when a path is missing or
    // too long or there is no builder. Any thread: the builder takes its own lock.
    static bool QueueLinkCommand(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                                 UWORD destinationParameter, bool remove, bool sync, bool bothWays);

    // Messages come from other units: true when the payload holds needed
    // bytes, else a trace naming the method, the object and the sender, and the
    // caller drops the message whole. For the audio objects' handlers.
    static bool HasPayload(const cJVNetMessage& message, UWORD needed, const char* objectName);

protected:
    cNetObject* mAudioObject = nullptr;
};
