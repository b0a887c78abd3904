#pragma once

// The high-pass filter band of the QML EQ graphs ("HPFQmlBand"): a channel's
// HPF drawn from its analogue prototype in the s-plane, one value per pixel
// column in every pass, with the four slopes the engine offers (Butterworth
// 12, 18 and 24 dB/octave and the 18 dB/octave Bessel, -3 dB at the cutoff);
// any other type is drawn as the 12 dB one. Its handle moves the cutoff only.
// QML creates and owns it; an EQ graph back end lists it. GUI thread only, no
// lock.
#include "QtGUIComponents/qml/PEQQmlBandBase2.h"

#include "Common/StageBox/ParametricEQType.h"

#include <cstdint>

class cHPFQmlBand2 : public cPEQQmlBandBase2
{
    Q_OBJECT

public:
    explicit cHPFQmlBand2(QObject* parent = nullptr);

    // A pinch does not change a high pass.
    void setPinchDelta(double PinchDelta) override;
    // Every column, whatever the mode; a coarse call asks for the polish pass, a full one for the
    // combined curve.
    void UpdateSPlaneCalculation(bool full) override;
    // Stored; the back end's next timer pass redraws.
    void SetType(UBYTE type) override;
    UBYTE GetType() override { return UBYTE(mHPFType & 0xFF); }
    bool TypeHasGainControl() const override { return false; }
    bool TypeHasWidthControl() const override { return false; }
    void SetHPFType(UBYTE type) override { SetType(type); }
    UBYTE GetHPFType() override { return GetType(); }
    void SetLPFType(UBYTE) override {}
    UBYTE GetLPFType() override { return 0; }

    // |H(j omega)| of the type's prototype with cutoff omega0 (rad/s), from omega and its square.
    static double Magnitude(UBYTE type, double omega0, double omega, double omegaSquared);

signals:
    // Declared for QML; nothing emits it.
    void highPassTypeChanged(nPEQ::eHighPassType Type);

private:
    int32_t mHPFType = nPEQ::HPF_BUTTERWORTH_12_DB;
};
