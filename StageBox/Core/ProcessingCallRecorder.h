#pragma once

// The processing blocks of a channel are, for now, only their net objects and
// the calls their channel makes on them: their coefficient work is still to
// come. While a cProcessingCallRecorder lives, those blocks hand it each call
// that would have changed their processing (defaults, reconfiguration,
// refresh, stereo pairing), in order, so that tests can see what a channel
// asked of them. Nothing in the program creates one.
//
// Any thread records; one process-wide mutex guards every installed recorder
// and its records. The recorder installs itself when constructed and
// uninstalls itself when destroyed; it is not copied or moved.
#include "JVNet/Core/Types.h"

#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

enum eProcessingCall : UBYTE
{
    PROCESSING_CALL_DEFAULTS = 0,                       // returned to its defaults (Reset, LoadDefaults)
    PROCESSING_CALL_NEW_INPUT_STEREO_CONFIGURATION = 1, // re-read the input stereo configuration
    PROCESSING_CALL_IDENTIFY_AND_REFRESH = 2,           // side-chain source: re-identified and rewritten
    PROCESSING_CALL_REFRESH_SOURCE = 3,                 // side-chain source: rewritten
    PROCESSING_CALL_STEREO_MODE = 4,                    // gate: SetStereoMode; argument bit 0 stereo, bit 1 copy
    PROCESSING_CALL_COPY_TO_PARTNER = 5,                // gate: settings copied to its partner
    PROCESSING_CALL_PUSH_ALL_UNIT_SETTINGS = 6,         // gate: every setting written
    PROCESSING_CALL_MUTE = 7,                           // attenuator: muted (the gain kept by the block)
    PROCESSING_CALL_UNMUTE = 8,                         // attenuator: back to its own trim
    PROCESSING_CALL_TEMPORARILY_SET_TO_ZERO_DB = 9,     // attenuator: held at 0 dB until unmuted
};

struct sProcessingCall
{
    std::string mObject; // the block's net-object name
    eProcessingCall mCall;
    UBYTE mArgument;

    bool operator==(const sProcessingCall& other) const
    {
        return mObject == other.mObject && mCall == other.mCall && mArgument == other.mArgument;
    }
    bool operator!=(const sProcessingCall& other) const { return !(*this == other); }
};

// For test failure messages: "Gate, Input Channel 01: stereo mode (3)".
void PrintTo(const sProcessingCall& call, std::ostream* stream);

class cProcessingCallRecorder
{
public:
    cProcessingCallRecorder();
    ~cProcessingCallRecorder();

    cProcessingCallRecorder(const cProcessingCallRecorder&) = delete;
    cProcessingCallRecorder& operator=(const cProcessingCallRecorder&) = delete;

    // Copies taken under the lock.
    std::vector<sProcessingCall> GetCalls() const;
    // The calls one block received, in order.
    std::vector<sProcessingCall> GetCallsTo(const std::string& object) const;
    // The names of the blocks that received call, in order.
    std::vector<std::string> GetObjectsCalled(eProcessingCall call) const;
    void Clear();

    // The blocks' side: with none installed, a call costs one atomic load.
    static void Record(const char* object, eProcessingCall call, UBYTE argument = 0);

private:
    static std::atomic<cProcessingCallRecorder*> sInstalled;

    cProcessingCallRecorder* mPrevious = nullptr;
    std::vector<sProcessingCall> mCalls;
};
