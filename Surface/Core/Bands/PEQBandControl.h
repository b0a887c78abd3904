#pragma once

// One of a bank's twelve PEQ rotary controls (gain, width and frequency of
// four bands): the net object "PEQ Band Control %d" with the value (4096),
// the range (4097) and the band type (4098), linked to fixed parameters of
// the bank's channel selector, which presents the selected channel's PEQ
// there; and a rotary controller that a bank rotary binding shows on every
// row whose function is PEQ controls. Owned by its bank switcher; syscall
// thread only, no lock.
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Strips/StripListeners.h"

#include <optional>

class cBankSwitcherManager;

class cPEQBandControl : public cNetObject, public cStripListenerRotaryInterface
{
public:
    static constexpr const char* kNameFormat = "PEQ Band Control %d";
    static constexpr UWORD VALUE_PARAMETER = 0x1000;
    static constexpr UWORD RANGE_PARAMETER = 0x1001;
    static constexpr UWORD BAND_TYPE_PARAMETER = 0x1002;
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UBYTE kNumberOfControls = 12;
    // The band types whose shapes have no gain (3, 4) and the one with a width (0).
    static constexpr UBYTE kLowPassType = 3;
    static constexpr UBYTE kHighPassType = 4;
    static constexpr UBYTE kBellType = 0;
    static constexpr UBYTE kLastBandType = 7;

    // selector: 1 for the left bank's channel selector, 2 for the right's. manager may be null (every row
    // then has another function than PEQ controls).
    cPEQBandControl(const char* name, UBYTE selector, UBYTE index, cBankSwitcherManager* manager);
    ~cPEQBandControl() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void CreateAssignments();

    bool BandIsRelevantToBandType() const;
    tRotaryState GetRotaryState(UBYTE row) const override;
    std::optional<eRGBLEDColours> GetRotaryColour(UBYTE row) const;
    void NewRotaryMode(UBYTE row) override;
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;
    void InformPEQControl();

    UBYTE GetIndex() const { return mIndex; }
    UWORD GetValue() const { return mValue; }
    UWORD GetRangeMinimum() const { return mMinimum; }
    UWORD GetRangeMaximum() const { return mMaximum; }
    UBYTE GetBandType() const { return mBandType; }

private:
    bool IsPEQRow(UBYTE row) const;
    void StageBoxPEQControlValue(const cJVNetMessage& message);
    void StageBoxPEQControlRange(const cJVNetMessage& message);
    void StageBoxPEQControlBandType(const cJVNetMessage& message);
    void RefreshRows();

    cBankSwitcherManager* mManager;
    UBYTE mIndex;
    UWORD mMinimum;
    UWORD mMaximum;
    UWORD mValue;
    UBYTE mBandType = kBellType;
    UBYTE mSelector;
};
