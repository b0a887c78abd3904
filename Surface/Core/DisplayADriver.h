#pragma once

// One strip display of the surface ("LCD Driver NetObject %d"), as far as the
// strips use it yet: it keeps what its strip last showed (keys, rotary, fader,
// icons). The surface makes and owns one per strip under the message-poll
// lock; the strips set it on the syscall thread. No lock.
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cDisplayADriver : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "LCD Driver NetObject %d";

    explicit cDisplayADriver(const char* name);
    ~cDisplayADriver() override;

    // Strip keys as type and number.
    void SetChannelStrip(UBYTE type, UBYTE number)
    {
        mStripType = type;
        mStripNumber = number;
    }
    void SetMixChannelStrip(UBYTE type, UBYTE number)
    {
        mMixType = type;
        mMixNumber = number;
    }
    void SetChannelPeakLEDLeft(bool on) { mPeakLeft = on; }
    void SetChannelPeakLEDRight(bool on) { mPeakRight = on; }
    void SetRotaryTypeAndRange(UBYTE type, UWORD minimum, UWORD maximum)
    {
        mRotaryType = type;
        mRotaryMinimum = minimum;
        mRotaryMaximum = maximum;
    }
    void SetRotaryColour(eRGBLEDColours colour) { mRotaryColour = colour; }
    void SetRotaryValue(UWORD value) { mRotaryValue = value; }
    void SetFaderValue(UWORD value) { mFaderValue = value; }
    void SetGEQBand(UBYTE band) { mGEQBand = band; }
    void SetOnIcon(bool on) { mOnIcon = on; }
    void SetPreIcon(bool on) { mPreIcon = on; }
    void SetDCA(bool on) { mDCA = on; }
    void SetAMMInputActive(bool on) { mAMMInputActive = on; }
    void SetSafe(bool on) { mSafe = on; }

    UWORD GetFaderValue() const { return mFaderValue; }
    UWORD GetRotaryValue() const { return mRotaryValue; }

private:
    UBYTE mStripType = 0;
    UBYTE mStripNumber = 0;
    UBYTE mMixType = 0;
    UBYTE mMixNumber = 0;
    bool mPeakLeft = false;
    bool mPeakRight = false;
    UBYTE mRotaryType = 0;
    UWORD mRotaryMinimum = 0;
    UWORD mRotaryMaximum = 0;
    eRGBLEDColours mRotaryColour = RGB_LED_OFF;
    UWORD mRotaryValue = 0;
    UWORD mFaderValue = 0;
    UBYTE mGEQBand = 0;
    bool mOnIcon = false;
    bool mPreIcon = false;
    bool mDCA = false;
    bool mAMMInputActive = false;
    bool mSafe = false;
};
