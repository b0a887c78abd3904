/*
 * Holds one EQ band's type, bypass and band-pass state, and turns its parameters into an analogue
 * filter section for the graph. Setters store a value under its mutex; the type setters then ask
 * the widget for a recalculation, while the band-pass setters just raise a flag.
 * UpdateSPlaneCalculation later builds a single section from the current values and evaluates it
 * over the graph.
 */
#include "QtGUIComponents/Widgets/PEQBand.h"

#include "QtGUIComponents/Widgets/ParametricWidgetBase.h"

#include "AES-Standards/GainConvert.h"

#include <cmath>

namespace
{
constexpr UBYTE kBellOnly[] = {nPEQ::BELL};
constexpr double kPi = 3.141592654;
constexpr double kButterworthQ = 0.707106781187;
} // namespace

constexpr std::array<double, cPEQBand::kNumberOfWidths> cPEQBand::kWidthQ;

cPEQBand::cPEQBand(cParametricWidgetBase* widget) : cCurveData(widget), mAvailableTypes(kBellOnly)
{
    QMutexLocker type(&mTypeMutex);
    mEQType = mAvailableTypes.load()[0];
    UpdateDoesEQTypeUseGain();
}

void cPEQBand::SetAvailableEQTypes(UBYTE count, const UBYTE* types)
{
    if (count == 0 || types == nullptr)
    {
        return;
    }
    mAvailableTypes = types;
    mNumAvailableTypes = count;
    {
        // The lock ends with this block, so the widget is called without it held.
        QMutexLocker type(&mTypeMutex);
        mEQType = types[0];
        UpdateDoesEQTypeUseGain();
    }
    // Before the band has its pixel width there is no graph to calculate for.
    if (mPixelWidthSet)
    {
        mWidget->RequestSPlaneCalculation(this);
    }
}

void cPEQBand::SetEQType(UBYTE type)
{
    {
        QMutexLocker lock(&mTypeMutex);
        mEQType = type;
        UpdateDoesEQTypeUseGain();
    }
    if (mPixelWidthSet)
    {
        mWidget->RequestSPlaneCalculation(this);
    }
}

void cPEQBand::UpdateDoesEQTypeUseGain()
{
    switch (mEQType)
    {
    case nPEQ::BELL:
    case nPEQ::LFSHELF:
    case nPEQ::HFSHELF:
    case nPEQ::NOTCH:
        mTypeUsesGain = true;
        break;
    case nPEQ::LPASS:
    case nPEQ::HPASS:
    case nPEQ::LOW_CONTOUR:
    case nPEQ::HIGH_CONTOUR:
        mTypeUsesGain = false;
        break;
    default:
        // An unknown type keeps what the last known one said.
        break;
    }
}

// Raises no calculation flag: the band's own curve does not depend on the bypass.
void cPEQBand::SetBandBypass(UBYTE bypass)
{
    QMutexLocker lock(&mBypassMutex);
    mBandBypass = bypass;
}

void cPEQBand::SetBandPass(bool bandPass)
{
    QMutexLocker lock(&mBypassMutex);
    mBandPass = bandPass;
    mCalculationRequested = true;
}

void cPEQBand::SetBandPassFreq(UWORD word)
{
    QMutexLocker lock(&mBypassMutex);
    mBandPassFreq = word;
    mCalculationRequested = true;
}

double cPEQBand::WidthToQ(UWORD widthIndex)
{
    // For example, 1280 >> 8 is entry 5, a Q of 1.415, while 6400 gives 25 and is held to entry
    // 24.
    const int entry = widthIndex >> 8;
    return kWidthQ[size_t(entry < kNumberOfWidths ? entry : kNumberOfWidths - 1)];
}

int cPEQBand::BandPassSection(double omega0, sSPlaneSection* sections)
{
    const double bandwidth = omega0 / kBandPassQ;
    sections[0] = sSPlaneSection{0.0, bandwidth, 0.0, omega0 * omega0, bandwidth, 1.0};
    return 1;
}

int cPEQBand::Sections(UBYTE type, SWORD gain, UWORD widthIndex, double omega0, sSPlaneSection* sections)
{
    // Gain comes in 1/256 dB: 1536 is 6 dB, so g is about 1.995.
    const double g = std::pow(10.0, (double(gain) / 256.0) / 20.0);
    const double h = 1.0 + g;
    switch (type)
    {
    case nPEQ::LFSHELF:
    case nPEQ::LOW_CONTOUR:
    {
        // The pole lies at 2 pi / (1 + g) times the set frequency, as the engine's graph has it.
        const double a = kTwoPi * omega0;
        // Coefficients run in rising powers of s, numerator first. The response is g at low
        // frequencies and 1 at high ones; at 0 dB both halves are equal and the curve is flat.
        sections[0] = sSPlaneSection{g * a / h, 1.0, 0.0, a / h, 1.0, 0.0};
        return 1;
    }
    case nPEQ::HFSHELF:
    case nPEQ::HIGH_CONTOUR:
        // The mirror case: 1 at low frequencies, g at high ones.
        sections[0] = sSPlaneSection{omega0, kTwoPi * g / h, 0.0, omega0, kTwoPi / h, 0.0};
        return 1;
    case nPEQ::LPASS:
        sections[0] = sSPlaneSection{omega0 * omega0, 0.0, 0.0, omega0 * omega0, omega0 / kButterworthQ, 1.0};
        return 1;
    case nPEQ::HPASS:
        sections[0] = sSPlaneSection{0.0, 0.0, 1.0, omega0 * omega0, omega0 / kButterworthQ, 1.0};
        return 1;
    default:
    {
        // Bell, notch and any unknown type.
        const double l = kPi / WidthToQ(widthIndex);
        // Makes (l + k) / (l - k) equal g, so the response at omega0 is exactly the set gain.
        const double k = l * (g - 1.0) / h;
        sections[0] = sSPlaneSection{omega0 * omega0, (l + k) * omega0, 1.0, omega0 * omega0, (l - k) * omega0, 1.0};
        return 1;
    }
    }
}

void cPEQBand::UpdateSPlaneCalculation(const cPEQGraph* graph)
{
    // Cleared before the parameters are read, so a band-pass change arriving during the
    // calculation raises it again.
    mCalculationRequested = false;
    sSPlaneSection section;
    if (mBandPass)
    {
        BandPassSection(kTwoPi * UWORDToFreq(mBandPassFreq), &section);
    }
    else
    {
        Sections(mEQType, mGain, mWidthIndex, kTwoPi * UWORDToFreq(mFreq), &section);
    }
    EvaluateSections(graph, &section, 1);
}
