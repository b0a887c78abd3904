#pragma once

// Driver of one input's preamp-model block: holds the processor and the
// channel's sixteen preamp coefficient addresses, owns the model object and
// writes the model's words, one writer per group of words. Without a
// processor or address list it writes nothing. Created and deleted by the
// input channel under the message-poll lock; its calls come on the syscall
// thread. The address list stays the processor's.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/PreampModelWords.h"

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

    // Back to the defaults.
    void Reset();
    void SetRecallFilter(bool filtered);

    // All sixteen words, in the order the processor takes them.
    void WriteWords(const nPreampModel::sWords& words);

    void ChangeHarmonicGainCoeff(SLONG word);
    void ChangeStg1PolyCoeff(const SLONG* words);
    void ChangeHiGainStg1Coeff(SLONG word);
    void ChangeStg1Clip(SLONG upper, SLONG lower);
    void ChangeStg2PolyCoeff(const SLONG* words);
    void ChangeHiGainStg2Coeff(SLONG word);
    void ChangeHFTrimCoeff(SLONG word);
    void ChangeInTrimCoeff(SLONG word);
    void ChangeOutTrimCoeff(SLONG word);

    cPreampModel* GetPreampModel() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    const sPreAmpModelAddressList* GetAddressList() const { return mAddresses; }

private:
    void Write(nPreampModel::eWord index, SLONG word);

    cFPGAAudioProc* mProcessor;
    const sPreAmpModelAddressList* mAddresses;
};
