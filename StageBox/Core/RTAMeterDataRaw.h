#pragma once

// One raw analyser frame as the engine's metering hands it over: four levels,
// the first that of the analysed signal, and the 61 band levels, with its
// 131-byte message form. A plain value; the RTA control keeps the last one on
// the syscall thread.
#include "Common/RTAProcessedMeterData.h"
#include "JVNet/Core/Types.h"

class cJVNetMessage;

struct sRTAMeterDataRaw
{
    static constexpr UBYTE MESSAGE_VERSION_1 = 0;
    static constexpr UBYTE CURRENT_MESSAGE_VERSION = MESSAGE_VERSION_1;
    static constexpr UBYTE kNumberOfLevels = 4;

    sRTAMeterDataRaw();

    static UWORD GetSizeofData() { return 131; }
    void PackMessage(cJVNetMessage& message, UWORD& position) const;
    // True when any level changed. A wrong version or a message too short for the frame is traced
    // and changes nothing; a wrong version still moves the position past its byte.
    bool UnpackMessage(const cJVNetMessage& message, UWORD& position);

    GAIN mLevels[kNumberOfLevels];
    GAIN mBands[nRTA::kNumberOfBands];
};
