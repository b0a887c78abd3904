#pragma once

// One band of the parametric EQ graph: eight filter types, of which the
// available ones are a constant table the widget gives, a width index whose
// high byte picks the band's Q, a bypass that leaves it out of the combined
// curve, and the band-pass listening mode. Owned by the widget; the fields
// the syscall thread writes are atomic and written under their mutexes.
#include "QtGUIComponents/Widgets/CurveData.h"

#include "Common/StageBox/ParametricEQType.h"

#include <array>

class cPEQBand : public cCurveData
{
public:
    // The Q of each width-table entry; a width index's high byte picks one.
    static constexpr int kNumberOfWidths = 25;
    static constexpr std::array<double, kNumberOfWidths> kWidthQ = {
        0.92,  0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673, 1.781, 1.903, 2.041, 2.145,
        2.388, 2.608, 2.872, 3.194, 3.596, 4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022};
    // The band-pass filter's pole quality.
    static constexpr double kBandPassQ = 2.9;

    explicit cPEQBand(cParametricWidgetBase* widget);

    void UpdateSPlaneCalculation(const cPEQGraph* graph) override;

    // The table is kept, not copied: callers pass constant tables. A count of 0 keeps the present type.
    void SetAvailableEQTypes(UBYTE count, const UBYTE* types);
    void SetEQType(UBYTE type);
    void UpdateDoesEQTypeUseGain();
    void SetBandBypass(UBYTE bypass);
    void SetBandPass(bool bandPass);
    void SetBandPassFreq(UWORD word);

    // The Q of a width index; an index beyond the table (6400 or more) takes its last entry.
    static double WidthToQ(UWORD widthIndex);
    // The sections of the band's response for these parameters; how many (always one).
    static int Sections(UBYTE type, SWORD gain, UWORD widthIndex, double omega0, sSPlaneSection* sections);
    static int BandPassSection(double omega0, sSPlaneSection* sections);

    std::atomic<UBYTE> mEQType{nPEQ::BELL};
    std::atomic<bool> mTypeUsesGain{true};
    std::atomic<UBYTE> mNumAvailableTypes{1};
    std::atomic<const UBYTE*> mAvailableTypes;
    std::atomic<UBYTE> mBandBypass{0};
    std::atomic<bool> mBandPass{false};
    std::atomic<UWORD> mBandPassFreq{26007};
};
