#pragma once

// The analyser's smoothing settings: the three raw alpha words as the pages
// send them, their clamped coefficients and the low-frequency damping switch,
// with their 8-byte message form. A plain value with no lock and no owner;
// the engine keeps one in non-volatile storage and reads it on the syscall
// thread, so it stays trivially copyable.
#include "JVNet/Core/Types.h"

class cJVNetMessage;

struct sRTAControlData
{
    static constexpr UBYTE MESSAGE_VERSION_1 = 0;
    static constexpr UBYTE CURRENT_MESSAGE_VERSION = MESSAGE_VERSION_1;
    static constexpr UWORD kDefaultRMSAttackAlpha = 8320;
    static constexpr UWORD kDefaultRMSDecayAlpha = 1152;
    static constexpr UWORD kDefaultPeakAlpha = 2223;

    // The raw range each coefficient keeps; words outside it are clamped to its ends.
    struct sAlphaRange
    {
        UWORD mMinimum;
        UWORD mMaximum;
    };
    static constexpr sAlphaRange kRMSAttackRange = {256, 16384};
    static constexpr sAlphaRange kRMSDecayRange = {256, 2048};
    static constexpr sAlphaRange kPeakRange = {320, 4126};

    void Reset();

    void SetRMSAttackAlpha(UWORD raw);
    void SetRMSDecayAlpha(UWORD raw);
    void SetPeakAlpha(UWORD raw);

    static float ConvertRMSAttackAlpha(UWORD raw);
    static float ConvertRMSDecayAlpha(UWORD raw);
    static float ConvertPeakAlpha(UWORD raw);
    // raw / 65535 in single precision, held within [minimum, maximum].
    static float ConvertAlpha(UWORD raw, float minimum, float maximum);

    static UWORD GetSizeofData() { return 8; }
    void PackMessage(cJVNetMessage& message, int& position) const;
    // True when any setting changed. A wrong version or a message too short for the record is
    // traced and changes nothing; a wrong version still moves the position past its byte.
    bool UnpackMessage(const cJVNetMessage& message, int& position);

    // The raw words and the switch only: the coefficients follow from the words.
    bool operator==(const sRTAControlData& other) const;
    bool operator!=(const sRTAControlData& other) const { return !(*this == other); }

    UWORD mRMSAttackAlpha = kDefaultRMSAttackAlpha;
    UWORD mRMSDecayAlpha = kDefaultRMSDecayAlpha;
    UWORD mPeakAlpha = kDefaultPeakAlpha;
    float mRMSAttackAlphaValue = float(kDefaultRMSAttackAlpha) / 65535.0f;
    float mRMSDecayAlphaValue = float(kDefaultRMSDecayAlpha) / 65535.0f;
    float mPeakAlphaValue = float(kDefaultPeakAlpha) / 65535.0f;
    bool mLFDamping = false;
};
