#pragma once

// One of a bank's twelve gate/compressor rotary controls, the net object
// "Gate Comp Control %d": positions 0 to 5 edit the selected channel's gate,
// 6 to 11 its compressor. It follows the gate type (4097) and compressor type
// (4098) the bank's channel selector reports, works out which parameter its
// position edits for that pair of types, and keeps its value (4096) linked
// both ways to that parameter of the selector. A rotary binding shows it on
// every row whose function is the gate/compressor controls. Owned by its bank
// switcher; syscall thread only, no lock.
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NonLinearLookup.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Strips/StripListeners.h"

#include <optional>

#include <QObject>

class cBankSwitcherManager;

namespace nGateComp
{
Q_NAMESPACE
enum eControlType : UBYTE
{
    NO_CONTROL,
    GATE_ATTACK,
    GATE_RELEASE,
    GATE_HOLD,
    GATE_THRESHOLD,
    GATE_DEPTH,
    GATE_UPPER_THRESHOLD,
    GATE_LOWER_THRESHOLD,
    GATE_SE_THRESHOLD,
    COMP_ATTACK,
    COMP_RELEASE,
    COMP_RATIO,
    COMP_OPTO_RATIO,
    COMP_16T_RATIO,
    COMP_16VU_RATIO,
    COMP_THRESHOLD,
    COMP_GAIN_0_18,
    COMP_GAIN_18_18,
    COMP_HOLD,
    COMP_DEPTH,
    COMP_16T_THRESHOLD,
    COMP_16T_GAIN,
    COMP_A76_INPUT,
    COMP_A76_OUTPUT,
    COMP_A76_ATTACK,
    COMP_A76_RELEASE,
    COMP_MIGHTY_THRESHOLD,
    COMP_MIGHTY_RELEASE,
    COMP_LEVEL_AMP_GAIN,
    COMP_LEVEL_AMP_PEAK,
    COMP_LEVEL_AMP_R37,
    COMP_BUS_THRESHOLD,
    COMP_BUS_RATIO,
    COMP_BUS_ATTACK,
    COMP_BUS_RELEASE,
    COMP_BUS_GAIN,
    NUMBER_OF_CONTROL_TYPES,
};
Q_ENUM_NS(eControlType)

// The compressor models the selector reports, in its numbering.
enum eCompressType : UBYTE
{
    COMP_MANUAL_PEAK,
    COMP_MANUAL_RMS,
    COMP_OPTO,
    COMP_16T,
    COMP_16_VU,
    COMP_DUCKER,
    COMP_AMPLIFIER_76,
    COMP_DYNA_COMP,
    COMP_LEVEL_AMP,
    COMP_BUS,
    NUMBER_OF_COMPRESS_TYPES,
};

// What one control type edits and how a rotary shows it. mLookup is null for a linear control.
struct sControlDetails
{
    const cNonLinearLookup* mLookup = nullptr;
    eControlType mControlType = NO_CONTROL;
    UWORD mMinimum = 0;
    UWORD mMaximum = 0xFFFF;
    UWORD mMethod = 0;
    eRGBLEDColours mColour = RGB_LED_OFF;
    bool mDiscrete = false;
    UWORD mInitialValue = 0;
};

// The control a rotary position edits for a gate type and a compressor type; NO_CONTROL for
// positions past 11 and types the table does not know.
eControlType ControlTypeFor(UBYTE position, UBYTE gateType, UBYTE compressType);
} // namespace nGateComp

class cGateCompControl : public cNetObject, public cStripListenerRotaryInterface
{
public:
    static constexpr const char* kNameFormat = "Gate Comp Control %d";
    static constexpr UWORD VALUE_PARAMETER = 4096;
    static constexpr UWORD GATE_TYPE_PARAMETER = 4097;
    static constexpr UWORD COMP_TYPE_PARAMETER = 4098;
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UBYTE kNumberOfControls = 12;
    static constexpr UBYTE kFirstCompressorPosition = 6;
    // The selector's methods for the gate type and the compressor type.
    static constexpr UWORD kSelectorGateTypeMethod = 0x1020;
    static constexpr UWORD kSelectorCompTypeMethod = 0x105D;

    // selector: 1 for the left bank's channel selector, 2 for the right's. manager may be null (no row then
    // has the gate/compressor function).
    cGateCompControl(const char* name, UBYTE selector, UBYTE position, cBankSwitcherManager* manager);
    ~cGateCompControl() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void CreateAssignments();

    static nGateComp::sControlDetails GetControlDetails(nGateComp::eControlType type);
    void UpdateControlDetails();

    tRotaryState GetRotaryState(UBYTE row) const override;
    std::optional<eRGBLEDColours> GetRotaryColour(UBYTE row) const;
    void NewRotaryMode(UBYTE row) override;
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;
    void InformGateCompControl();

    UBYTE GetPosition() const { return mPosition; }
    UWORD GetValue() const { return mValue; }
    UBYTE GetGateType() const { return mGateType; }
    UBYTE GetCompressType() const { return mCompressType; }
    const nGateComp::sControlDetails& GetDetails() const { return mDetails; }

private:
    bool IsGateCompRow(UBYTE row) const;
    nGateComp::eControlType WorkOutControlType() const;
    void Link(bool remove);
    std::string SelectorName() const;
    void StageBoxGateCompControlValue(const cJVNetMessage& message);
    void StageBoxType(const cJVNetMessage& message, UBYTE& type);

    cBankSwitcherManager* mManager;
    UBYTE mPosition;
    UBYTE mSelector;
    UBYTE mGateType = 0;
    UBYTE mCompressType = 0;
    nGateComp::sControlDetails mDetails;
    UWORD mValue = 0;
};
