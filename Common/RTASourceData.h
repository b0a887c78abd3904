#pragma once

// Which channel the analyser follows: a locked channel, or the selected one
// unless an active PAFL bus takes over, with its 6-byte message form. A plain
// value with no lock and no owner; the engine keeps one in non-volatile
// storage, the surface and the touch screen keep copies, each on its own thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

class cJVNetMessage;

struct sRTASourceData
{
    static constexpr UBYTE MESSAGE_VERSION_1 = 0;
    static constexpr UBYTE CURRENT_MESSAGE_VERSION = MESSAGE_VERSION_1;

    // Not locked, on main 0, PAFL override on with bus 0.
    sRTASourceData();
    sRTASourceData(bool locked, sChannelStripKey key, bool PAFLOverride, UBYTE PAFLNumber);

    void UpdateValues(bool locked, sChannelStripKey key, bool PAFLOverride, UBYTE PAFLNumber);

    static UWORD GetSizeofData() { return 6; }
    void PackMessage(cJVNetMessage& message, int& position) const;
    // True when any field changed; the key counts as one field. A wrong version or a message too
    // short for the record is traced and changes nothing; a wrong version still moves the position
    // past its byte.
    bool UnpackMessage(const cJVNetMessage& message, int& position);

    bool operator==(const sRTASourceData& other) const;
    bool operator!=(const sRTASourceData& other) const { return !(*this == other); }

    bool mChannelLocked;
    sChannelStripKey mChannelLockedKey;
    bool mPAFLOverride;
    UBYTE mPAFLOverrideNumber;
};

inline sChannelStripKey RTAKey(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}
