#pragma once

// The channel selector's gate parameters and the metering repeater's gate
// meters (the screen's metering offset is added to the meters), as the gate
// page and its two expander panels link them. Constant data.
#include "JVNet/Core/Types.h"

namespace nGateParameters
{
constexpr UWORD kType = 0x1020;
constexpr UWORD kReleaseLaw = 0x1021;
constexpr UWORD kAttack = 0x1022;
constexpr UWORD kRelease = 0x1023;
constexpr UWORD kThreshold = 0x1024;
constexpr UWORD kUpperThreshold = 0x1025;
constexpr UWORD kLowerThreshold = 0x1026;
constexpr UWORD kDepth = 0x1027;
constexpr UWORD kHold = 0x1028;
constexpr UWORD kTiming = 0x1029;
constexpr UWORD kIn = 0x102D;
constexpr UWORD kSideChainOutputMeter = 0x18E8;
constexpr UWORD kGainReductionMeter = 0x18E6;

// Driver ranges.
constexpr UWORD kAttackMinimum = 10123;
constexpr UWORD kAttackMaximum = 32633;
constexpr UWORD kHoldMinimum = 23832;
constexpr UWORD kHoldMaximum = 39912;
constexpr UWORD kReleaseMinimum = 23832;
constexpr UWORD kReleaseMaximum = 35747;
constexpr UWORD kDepthMinimum = 0x8000;
constexpr UWORD kDepthMaximum = 0xBC00;

// The side-chain output meters: -90 dB to +2 dB, no ballistics.
constexpr GAIN kSideChainMeterBottom = -23040;
constexpr GAIN kSideChainMeterTop = 512;
constexpr GAIN kSideChainMeterDecay = -768;
constexpr GAIN kMeterAttack = 32767;
constexpr GAIN kGainReductionDecay = -32767;
} // namespace nGateParameters
