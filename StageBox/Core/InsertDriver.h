#pragma once

// Driver of one insert point: the three gain words of the insert in its
// channel's processor - send level, return level and bypass level - and the
// processor; owns the insert's model object. Without a processor it writes
// nothing. Created and deleted by its channel under the message-poll lock;
// its calls (the channel's and the insert's ticks) come on the syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cFPGAAudioProc;
class cInsertNetObject;
class cNonVolatileStorageManager;

class cInsertDriver : public cAudioDriver
{
public:
    // The words each level mode writes, by mode (0 digital, 1 analogue, 2 -10 dBV).
    struct sLevelWords
    {
        ULONG mReturn;
        ULONG mSend;
    };
    static constexpr UBYTE kNumberOfLevelModes = 3;
    static constexpr sLevelWords kLevelWords[kNumberOfLevelModes] = {
        {0x04000000, 0x40000000},
        {0x02763B35, 0x40000000},
        {0x09D8ECD5, 0x107A213C},
    };
    // Unity on the bypass path: the channel's own signal passes on.
    static constexpr ULONG kBypassUnity = 0x10000000;

    // processor may be null.
    cInsertDriver(const char* name, cNonVolatileStorageManager& storage, cFPGAAudioProc* processor,
                  unsigned sendAddress, unsigned returnAddress, unsigned bypassAddress, bool forceDefaults);
    ~cInsertDriver() override;

    void Reset();
    void SetRecallFilter(bool filtered);
    // Whether something is patched into the insert and whether that return is internal (an FX insert).
    void AssignInsert(bool patched, bool fxInsert);

    // The words of a configuration: an unassigned or bypassed insert passes its own signal; an
    // unknown mode leaves the send and return words as they are.
    void SetBypassAndLevel(bool assigned, bool bypassed, ULONG levelMode);
    // gain's coefficient on the return and bypass paths, leaving the send alone.
    void MuteReturn(SWORD gain);

    cInsertNetObject* GetInsert() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    ULONG GetSendAddress() const { return mSendAddress; }
    ULONG GetReturnAddress() const { return mReturnAddress; }
    ULONG GetBypassAddress() const { return mBypassAddress; }

private:
    void Write(ULONG address, ULONG word);

    ULONG mSendAddress;
    ULONG mReturnAddress;
    ULONG mBypassAddress;
    cFPGAAudioProc* mProcessor;
};
