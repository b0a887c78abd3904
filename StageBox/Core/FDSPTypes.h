#pragma once

// The values an FDSP core and its command queue are built from and keep:
// the transaction mode, the memory configuration and one queued command.
// Plain values for any thread.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAControlBus.h"

namespace FDSP
{
enum eTransactionMode : UBYTE
{
    TRANSACTION_QUEUED = 0,
    TRANSACTION_POLLED = 1,
};

// Fields this system does not read keep their places.
struct sFDSPConfiguration
{
    UWORD mReserved1;
    UWORD mCoefficientWordsPerChannel;
    UBYTE mReserved2;
    UBYTE mReserved3;
    UBYTE mFlagsPerFlagWord;
    UBYTE mMeterWordsPerChannel;
    UWORD mReserved4;
    UBYTE mMathsTableEntries;
    UWORD mProgramWordsPerChannel;
};

struct sCommand
{
    FPGAControlBus::sAddressDataPair mPair;
    // Carried along; no transaction step reads it.
    bool mSecondFlag = false;
    // The first of five writes that must travel in one transaction.
    bool mGroup = false;
    // 0 for a single write; on a block's first command, the commands of the block.
    UWORD mBlockLength = 0;
    UBYTE mBytesPerWord = 4;
};
} // namespace FDSP
