#include "StageBox/Core/FPGALoader.h"

#include "Common/USBManager.h"
#include "Common/RackRequest.h"

#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr UBYTE kPriority = 16;
constexpr size_t kHeaderLength = 10;
constexpr size_t kLongestReply = 255;
constexpr const char* kTxFailure = "Error Tx File";
} // namespace

cFPGALoader::cFPGALoader(cUSBManager* usb, UBYTE channel, const UBYTE* image, ULONG size, bool shortFirstBlock,
                         UBYTE option, bool busMode, UBYTE writeDevice, UBYTE readDevice, UBYTE writeCount,
                         UBYTE readLength, UBYTE programMask, UBYTE initMask, UBYTE doneMask, UBYTE extraByte,
                         UWORD address, UWORD controlRegister, UBYTE controlValue)
    : cUSBDriverBase(usb), mImage(image), mRemaining(image != nullptr ? size : 0), mShortFirstBlock(shortFirstBlock),
      mBusMode(busMode), mWriteDevice(writeDevice), mReadDevice(readDevice),
      mWriteCount(std::max<UBYTE>(writeCount, 1)), mReadLength(std::max<UBYTE>(readLength, 1)),
      mProgramMask(programMask), mInitMask(initMask), mDoneMask(doneMask), mControlRegister(controlRegister),
      mControlValue(controlValue), mExtraByte(extraByte), mChannel(channel), mOption(option), mAddress(address)
{
    AddDriver(kPriority, 0, USB_DRIVER_FPGA_LOADER);
    if (mBusMode)
    {
        USBStart();
    }
    else
    {
        LoadThroughPins();
    }
}

cFPGALoader::~cFPGALoader()
{
    RemoveDriver();
}

bool cFPGALoader::SendFPGAData()
{
    if (mRemaining == 0)
    {
        return false;
    }
    const ULONG limit = (mFirstBlock && mShortFirstBlock) ? kBlockSize - 1 : kBlockSize;
    const ULONG block = std::min(limit, mRemaining);
    // The block's bytes go to the FPGA's configuration port on the board; only the position is kept here.
    mImageOffset += block;
    mRemaining -= block;
    mFirstBlock = false;
    if (mBlocks < 8)
    {
        mBlockSizes[mBlocks++] = block;
    }
    return true;
}

bool cFPGALoader::StatusBit(const UBYTE* reply, size_t count, UBYTE mask)
{
    return reply != nullptr && count > 0 && (reply[count - 1] & mask) != 0;
}

bool cFPGALoader::WriteControl(bool programHigh)
{
    std::vector<UBYTE> request(kHeaderLength + mWriteCount, 0);
    request[0] = UBYTE(request.size() >> 8);
    request[1] = UBYTE(request.size());
    request[2] = 0x02;
    request[6] = mWriteCount;
    request[7] = mWriteDevice;
    request[8] = UBYTE((mControlRegister >> 8) | 0x01);
    request[9] = UBYTE(mControlRegister);
    request[kHeaderLength] = mExtraByte;
    request.back() = programHigh ? mControlValue : UBYTE(mControlValue & ~mProgramMask);
    return RackRequest::Write(mDeviceFile, request.data(), request.size(), kTxFailure);
}

bool cFPGALoader::ReadStatus()
{
    std::vector<UBYTE> request(kHeaderLength + mReadLength, 0);
    request[0] = UBYTE(request.size() >> 8);
    request[1] = UBYTE(request.size());
    request[2] = 0x02;
    request[6] = mReadLength;
    request[7] = mReadDevice;
    request[8] = UBYTE(mControlRegister >> 8);
    request[9] = UBYTE(mControlRegister);
    request[kHeaderLength] = mExtraByte;
    if (mWriteCount <= mReadLength)
    {
        request[kHeaderLength + mWriteCount - 1] = mControlValue;
    }
    return RackRequest::Write(mDeviceFile, request.data(), request.size(), kTxFailure);
}

bool cFPGALoader::TakeStatus(UBYTE mask)
{
    UBYTE reply[kLongestReply] = {};
    if (!RackRequest::Read(mDeviceFile, reply, mReadLength, "FPGA status reply short"))
    {
        return false;
    }
    return StatusBit(reply, mReadLength, mask);
}

bool cFPGALoader::USBSetup()
{
    if (!mBusMode)
    {
        // Pin mode: the cycle carries the image, one block a transaction.
        return SendFPGAData();
    }
    switch (mStep)
    {
    case STEP_PROGRAM_LOW:
    case STEP_PROGRAM_HIGH:
        // A short write is traced; the status read after it tells whether the FPGA heard.
        WriteControl(mStep == STEP_PROGRAM_HIGH);
        return true;
    case STEP_WAIT_FOR_INIT_HIGH:
    case STEP_READ_DONE:
        ReadStatus();
        return true;
    case STEP_SEND_DATA:
        if (!SendFPGAData())
        {
            mStep = STEP_READ_DONE;
            ReadStatus();
        }
        return true;
    case STEP_FINISHED:
        break;
    }
    return false;
}

void cFPGALoader::USBReturn()
{
    if (!mBusMode)
    {
        return;
    }
    switch (mStep)
    {
    case STEP_PROGRAM_LOW:
        mStep = STEP_PROGRAM_HIGH;
        break;
    case STEP_PROGRAM_HIGH:
        mStep = STEP_WAIT_FOR_INIT_HIGH;
        break;
    case STEP_WAIT_FOR_INIT_HIGH:
        if (TakeStatus(mInitMask))
        {
            mRetryCount = 0;
            mStep = STEP_SEND_DATA;
        }
        else if (++mRetryCount > kInitRetries)
        {
            DEBUG_ERR_TRACE("Failed on STEP_WAIT_FOR_INIT_HIGH");
            mResult = false;
            mStep = STEP_FINISHED;
        }
        break;
    case STEP_SEND_DATA:
        break;
    case STEP_READ_DONE:
        mResult = TakeStatus(mDoneMask);
        mStep = STEP_FINISHED;
        break;
    case STEP_FINISHED:
        break;
    }
}

void cFPGALoader::LoadThroughPins()
{
    if (mManager == nullptr)
    {
        return;
    }
    mManager->USBSetPortPin(mProgramMask, false);
    mManager->USBSetPortPin(mProgramMask, true);
    // The same bound as the bus mode's: a board whose init line never rises fails its load.
    mStep = STEP_WAIT_FOR_INIT_HIGH;
    while (!mManager->USBGetPortPin(mInitMask))
    {
        if (++mRetryCount > kInitRetries)
        {
            DEBUG_ERR_TRACE("Failed on STEP_WAIT_FOR_INIT_HIGH");
            mResult = false;
            mStep = STEP_FINISHED;
            return;
        }
    }
    mRetryCount = 0;
    mStep = STEP_SEND_DATA;
    USBStart();
    mResult = mManager->USBGetPortPin(mDoneMask);
    mStep = STEP_FINISHED;
    if (!mResult)
    {
        DEBUG_ERR_TRACE("FPGA - programming failed");
    }
}
