/*
 * Computes the side chain's band-pass curve and turns drags of its handle into a frequency.
 * setDragPos limits and stores the frequency, announces it and then redraws through
 * UpdateSPlaneCalculation, which fills the base's response vector column by column from
 * SectionMagnitude and publishes it in the back end's scale. Without a back end, drags and redraws
 * do nothing.
 */
#include "QtGUIComponents/qml/BandPassQmlBand.h"

#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"

#include <cmath>

namespace
{
// The side chain's fixed width.
constexpr double kQ = 2.9;
// Beyond the 16-bit column range a drag position means the far edge.
constexpr int kLargestGraphPos = 0xFFFF;
} // namespace

cBandPassQmlBand::cBandPassQmlBand(QObject* parent) : cPEQQmlBandBase2(parent) {}

void cBandPassQmlBand::setPinchDelta(double) {}

void cBandPassQmlBand::SetFrequencyRangeMinMax(UWORD, UWORD) {}

QPointF cBandPassQmlBand::graphDragPoint() const
{
    const cPEQQmlBackEnd2* const backEnd = GetBackEnd();
    if (backEnd == nullptr)
    {
        return QPointF(0.0, 0.0);
    }
    // Gain counts in 1/256 dB, so 1536 would be 6 dB.
    const double dB = TypeHasGainControl() ? double(GetGain()) / 256.0 : 0.0;
    return QPointF(backEnd->GetNormalisedGraphPosFromFreq(GetBandPassFreq()),
                   backEnd->GetNormalisedGraphPosFromGain(dB));
}

void cBandPassQmlBand::setDragPos(int XPos, int YPos)
{
    cPEQQmlBackEnd2* const backEnd = GetBackEnd();
    if (backEnd == nullptr)
    {
        return;
    }
    // Limit before the cast to UWORD: -1 would otherwise wrap to 65535 and throw the handle to the
    // far edge.
    const int x = XPos < 0 ? 0 : (XPos > kLargestGraphPos ? kLargestGraphPos : XPos);
    const int y = YPos < 0 ? 0 : (YPos > kLargestGraphPos ? kLargestGraphPos : YPos);
    UWORD frequency = backEnd->GetFreqFromGraphPos(UWORD(x));
    if (frequency > GetFrequencyRangeMaxCode())
    {
        frequency = GetFrequencyRangeMaxCode();
    }
    else if (frequency < GetFrequencyRangeMinCode())
    {
        frequency = GetFrequencyRangeMinCode();
    }
    StoreBandPassFreq(frequency);
    if (TypeHasGainControl())
    {
        int gain = int(backEnd->GetGainFromGraphPos(UWORD(y)));
        gain = gain > GetGainRangeMaxCode() ? GetGainRangeMaxCode()
                                            : (gain < GetGainRangeMinCode() ? GetGainRangeMinCode() : gain);
        StoreGain(SWORD(gain));
    }
    emit FreqChanged();
    emit GainChanged();
    emit BandPassFreqChanged();
    UpdateSPlaneCalculation(false);
    emit graphDragPointChanged();
    SetDirty(true);
}

double cBandPassQmlBand::SectionMagnitude(double omega0, double omega, double omegaSquared)
{
    const double bandwidth = omega0 / kQ;
    // j B w / ((w0^2 - w^2) + j B w)
    const double dr = omega0 * omega0 - omegaSquared;
    // With di as the imaginary part, H is j di / (dr + j di). At the centre dr is 0 and the result
    // is 1; an octave above, with a Q of 2.9, it is about 0.224, which the two sections draw as
    // -26 dB.
    const double di = bandwidth * omega;
    const double denominator = dr * dr + di * di;
    const double qr = (di * di) / denominator;
    const double qi = (di * dr) / denominator;
    return std::hypot(qr, qi);
}

void cBandPassQmlBand::UpdateSPlaneCalculation(bool)
{
    cPEQQmlBackEnd2* const backEnd = GetBackEnd();
    if (backEnd == nullptr)
    {
        return;
    }
    const std::vector<double>& omegas = GetAngularFrequencies();
    const std::vector<double>& omegasSquared = GetSquaredAngularFrequencies();
    const int width = GetPixelWidth();
    // The loop reads columns 0 to width, both included. On a mismatch the last curve stays.
    if (omegas.size() != size_t(width) + 1)
    {
        return;
    }
    // Only a trace: the width takes no part in the curve, so the calculation goes on.
    if (GetWidth() >= kFirstWidthBeyondTable)
    {
        DEBUG_ERR_TRACE("Width index out of range %d", int(GetWidth() / 256));
    }
    const double w0 = kTwoPi * UWORDToFreq(GetBandPassFreq());
    std::vector<double>& response = Response();
    response.clear();
    for (int column = 0; column <= width; ++column)
    {
        const double magnitude = SectionMagnitude(w0, omegas[size_t(column)], omegasSquared[size_t(column)]);
        // Two equal sections square the magnitude, hence 40 and not 20; zero has no logarithm and
        // takes the silence level.
        response.push_back(magnitude == 0.0 ? kSilenceDB : 40.0 * std::log10(magnitude));
    }
    PublishPaths(1, backEnd->GetGraphWidth() + 1.0, double(backEnd->GetHighGain()) * backEnd->GetPixelsPerDB());
}
