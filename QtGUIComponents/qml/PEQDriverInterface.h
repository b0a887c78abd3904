#pragma once

// What an EQ graph reads and writes of the bands it draws: per band the gain
// (1/256 dB), frequency word, width index, EQ type, bypass and frequency range,
// and the shared high-pass and low-pass types, band-pass flag and frequency and
// the fully-bypassed flag. Writes only store; the signals tell the graph of a
// change that came from the engine. Owned by its page back end; the graph does
// not own it.
#include "JVNet/Core/Types.h"

#include <QObject>

class cPEQDriverInterface : public QObject
{
    Q_OBJECT
public:
    explicit cPEQDriverInterface(QObject* parent) : QObject(parent) {}

    virtual GAIN ReadBandGain(UBYTE band) const = 0;
    virtual UWORD ReadBandFreq(UBYTE band) const = 0;
    virtual UWORD ReadBandWidthIndex(UBYTE band) const = 0;
    virtual UBYTE ReadBandEQType(UBYTE band) const = 0;
    virtual UWORD ReadBandFreqRangeMin(UBYTE band) const = 0;
    virtual UWORD ReadBandFreqRangeMax(UBYTE band) const = 0;
    virtual bool ReadBandBypassed(UBYTE band) const = 0;
    virtual UWORD ReadBandPassFreq() const = 0;
    virtual bool ReadBandPass() const = 0;
    virtual bool ReadFullyBypassed() const = 0;
    virtual UBYTE ReadBandHPFType() const = 0;
    virtual UBYTE ReadBandLPFType() const = 0;

public slots:
    virtual void WriteBandGain(UBYTE BandIndex, GAIN Gain) = 0;
    virtual void WriteBandFreq(UBYTE BandIndex, UWORD Freq) = 0;
    virtual void WriteBandWidthIndex(UBYTE BandIndex, UWORD WidthIndex) = 0;
    virtual void WriteBandFreqRange(UBYTE BandIndex, UWORD FreqMin, UWORD FreqMax) = 0;
    virtual void WriteBandEQType(UBYTE BandIndex, UBYTE Type) = 0;
    virtual void WriteBandBypassed(UBYTE BandIndex, bool Bypass) = 0;
    virtual void WriteBandPassFreq(UWORD BandPassFreq) = 0;
    virtual void WriteBandPass(bool BandPass) = 0;
    virtual void WriteFullyBypassed(bool Bypass) = 0;
    virtual void WriteBandHPFType(UBYTE HPFType) = 0;
    virtual void WriteBandLPFType(UBYTE LPFType) = 0;

signals:
    void GainChanged(uint BandIndex, GAIN Gain);
    void FreqChanged(uint BandIndex, UWORD Freq);
    void WidthChanged(uint BandIndex, UWORD Width);
    void TypeChanged(uint BandIndex, UBYTE Type);
    void FreqRangeChanged(uint BandIndex, UWORD FreqMin, UWORD FreqMax);
    void BypassChanged(uint BandIndex, bool Bypass);
    void FullyBypassedChanged(bool Bypass);
    void BandPassChanged(bool BandPass);
    void BandPassFreqChanged(UWORD BandPassFreq);
    void HPFTypeChanged(UBYTE HPFType);
    void LPFTypeChanged(UBYTE LPFType);
};
