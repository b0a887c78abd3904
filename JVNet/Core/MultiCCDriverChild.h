#pragma once

// One of the controllers that a shared rotary stands for: a continuous-
// controller driver over the full 16-bit range whose value only the parent
// changes, from the rotary, while this child is selected and enabled; the
// network writes it as for any controller. Owned by its parent
// cMultiContinuousControllerDriverBase; syscall thread only.
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/Types.h"

class cMultiContinuousControllerDriverBase;

class cMultiCCDriverChild : public cContinuousControllerDriver
{
public:
    cMultiCCDriverChild(cMultiContinuousControllerDriverBase* parent, UBYTE index, const char* name);

    UBYTE ReadControllerTouched() override { return 0; }
    UWORD ReadControllerValue() override;
    void WriteControllerValue(UWORD value) override;
    void WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType) override;

    void SetRange(UWORD minimum, UWORD maximum, bool levelType);
    // The value change per rotary step: three steps to a 256th of the range, 1 to 256.
    void CalculateRotaryScaleFactor();
    void SetNumberOfLEDBarLEDs(UBYTE count) { mNumberOfLEDBarLEDs = count; }

    UBYTE GetIndex() const { return mIndex; }
    UWORD GetValue() const { return mValue; }
    UWORD GetScaleFactor() const { return mScaleFactor; }
    UBYTE GetNumberOfLEDBarLEDs() const { return mNumberOfLEDBarLEDs; }

protected:
    cMultiContinuousControllerDriverBase* mParent;
    UBYTE mIndex;
    UWORD mValue = 0;
    UWORD mScaleFactor = 1;
    UBYTE mNumberOfLEDBarLEDs = 0;

    // The parent moves the value by the rotary.
    friend class cMultiContinuousControllerDriverBase;
};
