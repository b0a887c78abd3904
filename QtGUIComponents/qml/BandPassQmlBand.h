#pragma once

// The band-pass band of the side-chain filter graph ("BandPassQmlBand"): two
// second-order band-pass sections in series at the side chain's band-pass
// frequency with a Q of 2.9, drawn at every pixel column; its handle moves
// that frequency along the 0 dB line, within the range QML gives it (the
// engine's range is ignored). Neither width, gain nor type changes it. QML
// creates and owns it; an EQ graph back end lists it. GUI thread only, no
// lock.
#include "QtGUIComponents/qml/PEQQmlBandBase2.h"

class cBandPassQmlBand : public cPEQQmlBandBase2
{
    Q_OBJECT

public:
    explicit cBandPassQmlBand(QObject* parent = nullptr);

    QPointF graphDragPoint() const override;
    // Moves the band-pass frequency to column x, held in the band's range; y changes nothing.
    Q_INVOKABLE void setDragPos(int XPos, int YPos) override;
    void setPinchDelta(double PinchDelta) override;
    // Every column; the mode changes nothing.
    void UpdateSPlaneCalculation(bool full) override;
    void SetType(UBYTE) override {}
    UBYTE GetType() override { return 0; }
    bool TypeHasGainControl() const override { return false; }
    bool TypeHasWidthControl() const override { return false; }
    void SetHPFType(UBYTE) override {}
    UBYTE GetHPFType() override { return 0; }
    void SetLPFType(UBYTE) override {}
    UBYTE GetLPFType() override { return 0; }
    // The range stays as QML set it.
    void SetFrequencyRangeMinMax(UWORD FrequencyRangeMin, UWORD FrequencyRangeMax) override;

    // |H(j omega)| of one section centred on omega0 (rad/s); the band draws it squared.
    static double SectionMagnitude(double omega0, double omega, double omegaSquared);
};
