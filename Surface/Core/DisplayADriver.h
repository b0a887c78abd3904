#pragma once

// One strip display of the surface ("LCD Driver NetObject %d"): what its
// strip last showed (keys, peaks, rotary, fader, icons), kept until a driver
// carries it to a screen. The surface makes and owns one per strip under the
// message-poll lock; the strips set it on the syscall thread. No lock.
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Strips/StripListeners.h"

class cDisplayADriver : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "LCD Driver NetObject %d";

    struct sShown
    {
        sChannelStripKey mChannelStrip;
        sChannelStripKey mMixChannelStrip;
        bool mPeakLeft = false;
        bool mPeakRight = false;
        nChannelLCD::eChannelRotaryType mRotaryType = nChannelLCD::ROTARY_TYPE_NONE;
        UWORD mRotaryMinimum = 0;
        UWORD mRotaryMaximum = 0;
        eRGBLEDColours mRotaryColour = RGB_LED_OFF;
        UWORD mRotaryValue = 0;
        UWORD mFaderValue = 0;
        UBYTE mGEQBand = kNoGEQBand;
        bool mOnIcon = false;
        bool mPreIcon = false;
        bool mDCA = false;
        bool mAMMInputActive = false;
        bool mSafe = false;
    };

    explicit cDisplayADriver(const char* name);
    ~cDisplayADriver() override;

    void SetChannelStrip(sChannelStripKey key) { mShown.mChannelStrip = key; }
    void SetMixChannelStrip(sChannelStripKey key) { mShown.mMixChannelStrip = key; }
    void SetChannelPeakLEDLeft(bool on) { mShown.mPeakLeft = on; }
    void SetChannelPeakLEDRight(bool on) { mShown.mPeakRight = on; }
    void SetRotaryTypeAndRange(nChannelLCD::eChannelRotaryType type, UWORD minimum, UWORD maximum);
    void SetRotaryColour(eRGBLEDColours colour) { mShown.mRotaryColour = colour; }
    void SetRotaryValue(UWORD value) { mShown.mRotaryValue = value; }
    void SetFaderValue(UWORD value) { mShown.mFaderValue = value; }
    void SetGEQBand(UBYTE band) { mShown.mGEQBand = band; }
    void SetOnIcon(bool on) { mShown.mOnIcon = on; }
    void SetPreIcon(bool on) { mShown.mPreIcon = on; }
    void SetDCA(bool on) { mShown.mDCA = on; }
    void SetAMMInputActive(bool on) { mShown.mAMMInputActive = on; }
    void SetSafe(bool on) { mShown.mSafe = on; }

    const sShown& GetShown() const { return mShown; }

private:
    sShown mShown;
};
