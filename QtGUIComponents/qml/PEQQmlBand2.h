#pragma once

// The parametric-EQ band of the QML EQ graphs ("PEQQmlBand"): bell, shelves,
// low and high pass, notch and the two contours, drawn from analogue
// prototypes of the filters; a drag moves its frequency and gain, a pinch its
// width. QML creates and owns it, the EQ graph back end lists it. GUI thread
// only, no lock.
#include "QtGUIComponents/qml/PEQQmlBandBase2.h"

#include "Common/StageBox/ParametricEQType.h"
#include "StageBox/Core/GraphicEQUnit.h"
#include "StageBox/Core/HighPassFilter.h"

struct sSPlaneSection;

class cPEQQmlBand2 : public cPEQQmlBandBase2
{
    Q_OBJECT
    Q_PROPERTY(nPEQ::eParametricEQType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(nPEQ::eHighPassType hpfType READ hpfType WRITE setHPFType NOTIFY hpfTypeChanged)
    Q_PROPERTY(nPEQ::eLowPassType lpfType READ lpfType WRITE setLPFType NOTIFY lpfTypeChanged)

public:
    // The most sections a type takes (the 48 dB/octave filters: four second-order sections).
    static constexpr int kMaximumSections = 4;
    // The contours' fixed gain in 1/256 dB (-9 dB), whatever the band's gain.
    static constexpr SWORD kContourGain = -2304;

    explicit cPEQQmlBand2(QObject* parent = nullptr);

    nPEQ::eParametricEQType type() const { return mType; }
    nPEQ::eHighPassType hpfType() const { return mHPFType; }
    nPEQ::eLowPassType lpfType() const { return mLPFType; }
    // QML sets the type once, where it declares the band; it does not recompute.
    void setType(nPEQ::eParametricEQType Type);
    void setHPFType(nPEQ::eHighPassType Type);
    void setLPFType(nPEQ::eLowPassType Type);

    void setDragPos(int XPos, int YPos) override;
    void setPinchDelta(double PinchDelta) override;
    void UpdateSPlaneCalculation(bool full) override;
    // From the back end: stored without comparing and recomputed coarsely, no signal.
    void SetType(UBYTE type) override;
    UBYTE GetType() override { return UBYTE(mType); }
    bool TypeHasGainControl() const override;
    bool TypeHasWidthControl() const override;
    void SetHPFType(UBYTE type) override;
    UBYTE GetHPFType() override { return UBYTE(mHPFType); }
    void SetLPFType(UBYTE type) override;
    UBYTE GetLPFType() override { return UBYTE(mLPFType); }

    // The sections of the band's response for these values (the width code's high byte picks the
    // bell's Q; the caller keeps it within the table); how many.
    static int Sections(UBYTE type, UBYTE hpfType, UBYTE lpfType, SWORD gain, UWORD width, double omega0,
                        sSPlaneSection* sections);

signals:
    void typeChanged(nPEQ::eParametricEQType Type);
    void hpfTypeChanged();
    void lpfTypeChanged();

private:
    nPEQ::eParametricEQType mType = nPEQ::BELL;
    nPEQ::eHighPassType mHPFType = nPEQ::HPF_BUTTERWORTH_12_DB;
    nPEQ::eLowPassType mLPFType = nPEQ::LPF_BUTTERWORTH_12_DB;
};
