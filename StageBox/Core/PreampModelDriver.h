#pragma once

// Driver of one input's preamp-model block: holds the processor and the
// channel's sixteen preamp coefficient addresses, and owns the model object.
// Created and deleted by the input channel under the message-poll lock; its
// calls come on the syscall thread. The address list stays the processor's.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;
class cPreampModel;
struct sPreAmpModelAddressList;

class cPreampModelDriver : public cAudioDriver
{
public:
    cPreampModelDriver(const char* name, cFPGAAudioProc* processor, const sPreAmpModelAddressList* addresses,
                       cNonVolatileStorageManager& storage);
    ~cPreampModelDriver() override;

    void Reset();
    void SetRecallFilter(bool filtered);

    cPreampModel* GetPreampModel() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    const sPreAmpModelAddressList* GetAddressList() const { return mAddresses; }

private:
    cFPGAAudioProc* mProcessor;
    const sPreAmpModelAddressList* mAddresses;
};
