#pragma once

// Loads one FPGA configuration image: pulses the program line, waits for
// init, sends the image in blocks of 512 bytes (511 for a short first block)
// and reads done. The lines are driven either through bus transfers (bus
// mode: a control register and a status byte) or through the USB manager's
// port pins. The whole load runs in the constructor, in one start cycle;
// the result is read afterwards. The init wait is bounded in both modes. A
// temporary of the FPGA programming, on the thread that builds the engine
// box; its cycle runs under the USB manager's lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

class cFPGALoader : public cUSBDriverBase
{
public:
    static constexpr ULONG kBlockSize = 512;
    static constexpr UBYTE kInitRetries = 15;
    enum eStep : UBYTE
    {
        STEP_PROGRAM_LOW,
        STEP_PROGRAM_HIGH,
        STEP_WAIT_FOR_INIT_HIGH,
        STEP_SEND_DATA,
        STEP_READ_DONE,
        STEP_FINISHED,
    };

    cFPGALoader(cUSBManager* usb, UBYTE channel, const UBYTE* image, ULONG size, bool shortFirstBlock, UBYTE option,
                bool busMode, UBYTE writeDevice, UBYTE readDevice, UBYTE writeCount, UBYTE readLength,
                UBYTE programMask, UBYTE initMask, UBYTE doneMask, UBYTE extraByte, UWORD address,
                UWORD controlRegister, UBYTE controlValue);
    ~cFPGALoader() override;

    bool USBSetup() override;
    void USBReturn() override;

    // Takes the next block; false when nothing remains.
    bool SendFPGAData();
    // Whether a status reply's last byte has the bit of mask; false for an empty reply.
    static bool StatusBit(const UBYTE* reply, size_t count, UBYTE mask);

    bool GetResult() const { return mResult; }
    eStep GetStep() const { return mStep; }
    UBYTE GetRetryCount() const { return mRetryCount; }
    ULONG GetImageOffset() const { return mImageOffset; }
    ULONG GetRemaining() const { return mRemaining; }
    // The size of every block taken so far, for the load's record; at most the first 8.
    ULONG GetBlockSize(UBYTE block) const { return block < 8 ? mBlockSizes[block] : 0; }
    UBYTE GetChannel() const { return mChannel; }
    UBYTE GetOption() const { return mOption; }
    UWORD GetAddress() const { return mAddress; }
    const UBYTE* GetImage() const { return mImage; }

private:
    void LoadThroughPins();
    bool WriteControl(bool programHigh);
    bool ReadStatus();
    bool TakeStatus(UBYTE mask);

    const UBYTE* mImage;
    ULONG mRemaining;
    bool mFirstBlock = true;
    ULONG mImageOffset = 0;
    bool mShortFirstBlock;
    bool mBusMode;
    UBYTE mWriteDevice;
    UBYTE mReadDevice;
    UBYTE mWriteCount;
    UBYTE mReadLength;
    UBYTE mProgramMask;
    UBYTE mInitMask;
    UBYTE mDoneMask;
    UWORD mControlRegister;
    UBYTE mControlValue;
    UBYTE mExtraByte;
    UBYTE mChannel;
    UBYTE mOption;
    UWORD mAddress;
    eStep mStep = STEP_PROGRAM_LOW;
    UBYTE mRetryCount = 0;
    bool mResult = false;
    ULONG mBlockSizes[8] = {};
    UBYTE mBlocks = 0;
};
