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
    static constexpr UWORD kNumberOfParameters = 18;
    enum eParameter : UWORD
    {
        CHANNEL_STRIP = 0x1000,
        MIX_CHANNEL_STRIP = 0x1001,
        ROTARY_TYPE_AND_RANGE = 0x1002,
        ROTARY_COLOUR = 0x1003,
        LEFT_METER = 0x1004,
        RIGHT_METER = 0x1005,
        PEAK_LEFT = 0x1006,
        PEAK_RIGHT = 0x1007,
        ON_ICON = 0x1008,
        PRE_ICON = 0x1009,
        SAFE = 0x100A,
        DCA = 0x100B,
        AMM_INPUT_ACTIVE = 0x100C,
        ROTARY_VALUE = 0x100D,
        FADER_VALUE = 0x100E,
        GEQ_BAND = 0x100F,
    };

    struct sShown
    {
        sChannelStripKey mChannelStrip;
        sChannelStripKey mMixChannelStrip;
        bool mPeakLeft = false;
        bool mPeakRight = false;
        nChannelLCD::eChannelRotaryType mRotaryType = nChannelLCD::ROTARY_TYPE_NONE;
        UWORD mRotaryMinimum = 0;
        UWORD mRotaryMaximum = 0xFFFF;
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

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Sent only when the key changes.
    void SetChannelStrip(sChannelStripKey key);
    // Sent every time.
    void SetMixChannelStrip(sChannelStripKey key);
    // Sent only when the type or the range changes; carries the last rotary value.
    void SetRotaryTypeAndRange(nChannelLCD::eChannelRotaryType type, UWORD minimum, UWORD maximum);
    // Sent only when the colour changes.
    void SetRotaryColour(eRGBLEDColours colour);
    // The meters pass through, unkept.
    void SetLeftMeter(SWORD first, SWORD second);
    void SetRightMeter(SWORD first, SWORD second);
    // The rest are sent every time.
    void SetChannelPeakLEDLeft(bool on);
    void SetChannelPeakLEDRight(bool on);
    void SetRotaryValue(UWORD value);
    void SetFaderValue(UWORD value);
    void SetGEQBand(UBYTE band);
    void SetOnIcon(bool on);
    void SetPreIcon(bool on);
    void SetDCA(bool on);
    void SetAMMInputActive(bool on);
    void SetSafe(bool on);

    const sShown& GetShown() const { return mShown; }

private:
    // The stored value of a parameter in its wire form; false for the meters and the rest.
    bool Encode(UWORD method, cJVNetMessage& message) const;
    void Publish(UWORD method);
    // Meters are not stored: each reading goes out once, to whoever listens.
    void PublishMeter(UWORD method, SWORD first, SWORD second);
    void SetFlag(bool& flag, bool on, UWORD method);

    sShown mShown;
};
