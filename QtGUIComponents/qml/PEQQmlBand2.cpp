/*
 * Turns a band's type, frequency, gain and width into a response curve in dB, and drags and
 * pinches into new values. Sections fills up to four analogue filter sections for the type,
 * UpdateSPlaneCalculation multiplies their responses column by column, and PublishCurve takes the
 * finished curve. Gestures store a value, then emit its signal, then recompute, so the curve is
 * always built from stored values. Edits made here recompute coarsely; a full pass runs only when
 * a caller asks for it.
 */
#include "QtGUIComponents/qml/PEQQmlBand2.h"

#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/Widgets/PEQBand.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"

#include <cmath>

namespace
{
// Pole qualities of the two sections of the fourth-order Butterworth low pass.
constexpr double kButterworth4Q1 = 1.306562964876;
constexpr double kButterworth4Q2 = 0.541196100146;
// A pinch of one millimetre moves the width by a fiftieth of its range.
constexpr double kPinchSteps = 50.0;

// At w = 0 the gain is 1, and at w = omega0 it equals q. The Butterworth pair therefore gives
// 1.3066 * 0.5412 = 0.7071 at the corner, about -3 dB.
sSPlaneSection SecondOrderLowPass(double omega0, double q)
{
    return sSPlaneSection{omega0 * omega0, 0.0, 0.0, omega0 * omega0, omega0 / q, 1.0};
}

// The 48 dB/octave filters are their 24 dB/octave pair applied twice.
int Doubled(sSPlaneSection* sections)
{
    // The first two entries must be filled already and the array must have room for four. Applying
    // the pair twice doubles its dB, so -3 dB at the corner becomes -6 dB.
    sections[2] = sections[0];
    sections[3] = sections[1];
    return 4;
}

// |a - b| * 10^12 <= min(|a|, |b|), as Qt compares doubles.
bool FuzzyEqual(double a, double b)
{
    // The tolerance is relative: zero equals only zero, however small the other value is.
    return std::fabs(a - b) * 1000000000000.0 <= std::min(std::fabs(a), std::fabs(b));
}
} // namespace

cPEQQmlBand2::cPEQQmlBand2(QObject* parent) : cPEQQmlBandBase2(parent) {}

void cPEQQmlBand2::setType(nPEQ::eParametricEQType Type)
{
    if (Type == mType)
    {
        return;
    }
    mType = Type;
    emit typeChanged(Type);
    emit graphDragPointChanged();
}

void cPEQQmlBand2::setHPFType(nPEQ::eHighPassType Type)
{
    if (Type == mHPFType)
    {
        return;
    }
    mHPFType = Type;
    UpdateSPlaneCalculation(false);
    emit hpfTypeChanged();
}

void cPEQQmlBand2::setLPFType(nPEQ::eLowPassType Type)
{
    if (Type == mLPFType)
    {
        return;
    }
    mLPFType = Type;
    UpdateSPlaneCalculation(false);
    emit lpfTypeChanged();
}

void cPEQQmlBand2::SetType(UBYTE type)
{
    mType = nPEQ::eParametricEQType(type);
    UpdateSPlaneCalculation(false);
}

void cPEQQmlBand2::SetHPFType(UBYTE type)
{
    mHPFType = nPEQ::eHighPassType(type);
    UpdateSPlaneCalculation(false);
}

void cPEQQmlBand2::SetLPFType(UBYTE type)
{
    mLPFType = nPEQ::eLowPassType(type);
    UpdateSPlaneCalculation(false);
}

bool cPEQQmlBand2::TypeHasGainControl() const
{
    // The contours are left out because they are drawn with a fixed gain, so a vertical drag must
    // not change the stored one.
    return mType == nPEQ::BELL || mType == nPEQ::LFSHELF || mType == nPEQ::HFSHELF || mType == nPEQ::NOTCH;
}

bool cPEQQmlBand2::TypeHasWidthControl() const
{
    return mType == nPEQ::BELL || mType == nPEQ::NOTCH;
}

void cPEQQmlBand2::setDragPos(int XPos, int YPos)
{
    cPEQQmlBackEnd2* const backEnd = GetBackEnd();
    if (backEnd == nullptr)
    {
        return;
    }
    const UWORD frequency = ClampedFreqFromGraphPos(XPos);
    const bool frequencyChanged = frequency != GetFrequency();
    if (frequencyChanged)
    {
        StoreFrequency(frequency);
        emit FreqChanged();
    }
    if (TypeHasGainControl())
    {
        // Clamped before the cast to UWORD: a y of -5 would wrap to 65531, beyond the height, and
        // drop the gain to the bottom of the range instead of the top.
        const int y = YPos < 0 ? 0 : (YPos > 0xFFFF ? 0xFFFF : YPos);
        int gain = int(backEnd->GetGainFromGraphPos(UWORD(y)));
        if (gain > GetGainRangeMaxCode())
        {
            gain = GetGainRangeMaxCode();
        }
        else if (gain < GetGainRangeMinCode())
        {
            gain = GetGainRangeMinCode();
        }
        if (gain != GetGain())
        {
            StoreGain(SWORD(gain));
            emit GainChanged();
            UpdateSPlaneCalculation(false);
            // This recompute has already picked up a frequency stored above, so returning here
            // avoids a second one for the same drag.
            return;
        }
    }
    if (frequencyChanged)
    {
        UpdateSPlaneCalculation(false);
    }
}

void cPEQQmlBand2::setPinchDelta(double PinchDelta)
{
    if (!TypeHasWidthControl())
    {
        return;
    }
    // NaN fails both range comparisons below and would reach the UWORD cast unclamped.
    if (!std::isfinite(PinchDelta))
    {
        DEBUG_ERR_TRACE("Pinch delta %g refused", PinchDelta);
        return;
    }
    const double minimum = GetWidthRangeMin();
    const double maximum = GetWidthRangeMax();
    const double old = GetWidth();
    // The factor is negative, so a positive delta lowers the width code. With a range of 256 to
    // 5256, one millimetre is 100 codes, and a delta of 2 takes 3000 to 2800.
    double width = old + (minimum - maximum) / kPinchSteps * PinchDelta;
    if (width > maximum)
    {
        width = maximum;
    }
    else if (width < minimum)
    {
        width = minimum;
    }
    // Also ends a pinch that pushes against a limit the width has already reached: clamping gives
    // back the old value, so no signal goes out.
    if (FuzzyEqual(old, width))
    {
        return;
    }
    StoreWidth(UWORD(width));
    emit WidthChanged();
    UpdateSPlaneCalculation(false);
}

int cPEQQmlBand2::Sections(UBYTE type, UBYTE hpfType, UBYTE lpfType, SWORD gain, UWORD width, double omega0,
                           sSPlaneSection* sections)
{
    if (type == nPEQ::LPASS && (lpfType == nPEQ::LPF_BUTTERWORTH_24_DB || lpfType == nPEQ::LPF_BUTTERWORTH_48_DB))
    {
        sections[0] = SecondOrderLowPass(omega0, kButterworth4Q1);
        sections[1] = SecondOrderLowPass(omega0, kButterworth4Q2);
        return lpfType == nPEQ::LPF_BUTTERWORTH_48_DB ? Doubled(sections) : 2;
    }
    if (type == nPEQ::HPASS && (hpfType == nPEQ::HPF_BUTTERWORTH_24_DB || hpfType == nPEQ::HPF_BUTTERWORTH_48_DB))
    {
        // The 48 dB type asks for the 24 dB pair too, since Doubled needs exactly those two
        // sections to copy.
        cHPFBand::Sections(nPEQ::HPF_BUTTERWORTH_24_DB, omega0, sections);
        return hpfType == nPEQ::HPF_BUTTERWORTH_48_DB ? Doubled(sections) : 2;
    }
    // The rest take one section each; both 18 dB/octave high passes are drawn as the 12 dB one.
    const bool contour = type == nPEQ::LOW_CONTOUR || type == nPEQ::HIGH_CONTOUR;
    return cPEQBand::Sections(type, contour ? kContourGain : gain, width, omega0, sections);
}

void cPEQQmlBand2::UpdateSPlaneCalculation(bool full)
{
    if (GetBackEnd() == nullptr)
    {
        return;
    }
    const std::vector<double>& omegas = GetAngularFrequencies();
    const std::vector<double>& omegasSquared = GetSquaredAngularFrequencies();
    const int width = GetPixelWidth();
    // Columns 0 to width are both included, so a width of 649 needs 650 frequencies. On a mismatch
    // the previous curve stays untouched, and the loop below never reads past the tables.
    if (omegas.size() != size_t(width) + 1)
    {
        return;
    }
    const double omega0 = UWORDToFreq(GetFrequency()) * kTwoPi;
    UWORD widthCode = GetWidth();
    if (widthCode >= kFirstWidthBeyondTable)
    {
        DEBUG_ERR_TRACE("Width index out of range %d", widthCode >> 8);
        // Falls back to the last table entry, because the high byte is used as an index. Only this
        // local copy changes; the band keeps its stored width.
        widthCode = UWORD((kNumberOfWidths - 1) << 8);
    }
    sSPlaneSection sections[kMaximumSections];
    const int count = Sections(UBYTE(mType), UBYTE(mHPFType), UBYTE(mLPFType), GetGain(), widthCode, omega0, sections);

    std::vector<double>& response = Response();
    response.clear();
    const int step = full ? 1 : 10;
    // A width of 649 gives 650 points in a full pass and 65 in a coarse one, at columns 0, 10 and
    // so on up to 640.
    for (int column = 0; column <= width; column += step)
    {
        const double w = omegas[size_t(column)];
        const double w2 = omegasSquared[size_t(column)];
        double real = 1.0;
        double imaginary = 0.0;
        for (int s = 0; s < count; ++s)
        {
            const sSPlaneSection& section = sections[s];
            // Evaluates B0 + B1*s + B2*s*s at s = jw. As s*s is -w2, the outer terms form the real
            // part and the middle one the imaginary part; the denominator works the same way.
            const double nr = section.mB0 - section.mB2 * w2;
            const double ni = section.mB1 * w;
            const double dr = section.mA0 - section.mA2 * w2;
            const double di = section.mA1 * w;
            const double denominator = dr * dr + di * di;
            const double qr = (nr * dr + ni * di) / denominator;
            const double qi = (ni * dr - nr * di) / denominator;
            const double r = real * qr - imaginary * qi;
            // Still needs the old real part, which is why the new one waits in r.
            imaginary = real * qi + imaginary * qr;
            real = r;
        }
        const double magnitude = std::hypot(real, imaginary);
        // log10(0) is minus infinity, so a magnitude of exactly zero takes the fixed floor
        // instead.
        response.push_back(magnitude == 0.0 ? kSilenceDB : 20.0 * std::log10(magnitude));
    }
    PublishCurve(full);
}
