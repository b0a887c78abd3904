#pragma once

// Base of the drivers of the channel delays: keeps the channel number and
// owns the delay object; each derived driver reaches its own delay hardware
// through the three operations below. Created and deleted by its channel
// under the message-poll lock; its calls come on the syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cDelay;
class cNonVolatileStorageManager;

class cDelayDriver : public cAudioDriver
{
public:
    cDelayDriver(const char* name, UBYTE channel, cNonVolatileStorageManager& storage, bool forceDefaults);
    ~cDelayDriver() override;

    virtual void MuteDelay(SWORD gain) = 0;
    virtual void UnMuteDelay() = 0;
    // samples, 0 while the delay is bypassed.
    virtual void SetDelay(UWORD samples) = 0;

    void Reset();
    void SetRecallFilter(bool filtered);

    cDelay* GetDelay() const;
    UBYTE GetChannel() const { return mChannel; }

protected:
    UBYTE mChannel;
};
