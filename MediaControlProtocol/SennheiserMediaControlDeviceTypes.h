#pragma once

// The two enumerations of the media-control protocol client.
#include <cstdint>

enum eSennheiserMCDeviceType : uint16_t
{
    SENNHEISER_MC_NO_DEVICE = 0,
    SENNHEISER_MC_EM_MIC_RECEIVER = 1,
    SENNHEISER_MC_SR_IEM_TRANSMITTER = 2,
};

// The four equaliser settings of a receiver, sent and stored as their number.
enum eEqualiserSettings : uint32_t
{
    EQUALISER_FLAT = 0,
    EQUALISER_LOW_CUT = 1,
    EQUALISER_LOW_CUT_AND_HIGH_BOOST = 2,
    EQUALISER_HIGH_BOOST = 3,
};
