#pragma once

// What a graphic-EQ response graph reads of the EQ it draws: the bypass state
// and, per band, the biquad coefficients the engine loads into the DSP. The
// signals tell the graph of a change; the getters give the stored state to a
// graph that reloads everything. Owned by its page or strip back end; the
// graph does not own it. A derived driver says which thread writes.
#include "JVNet/Core/Types.h"

#include <QObject>

// One band's biquad as the DSP uses it, fixed point with 28 fraction bits:
// (a0 + a1 z^-1 + a2 z^-2) / (1 - b1 z^-1 - b2 z^-2).
struct sGEQBandCoefficients
{
    SLONG mA0 = 0;
    SLONG mA1 = 0;
    SLONG mA2 = 0;
    SLONG mB1 = 0;
    SLONG mB2 = 0;

    bool operator==(const sGEQBandCoefficients& other) const
    {
        return mA0 == other.mA0 && mA1 == other.mA1 && mA2 == other.mA2 && mB1 == other.mB1 && mB2 == other.mB2;
    }
    bool operator!=(const sGEQBandCoefficients& other) const { return !(*this == other); }
};

class cGEQDriverInterface : public QObject
{
    Q_OBJECT
public:
    explicit cGEQDriverInterface(QObject* parent) : QObject(parent) {}

    virtual bool GetBypassed() const = 0;
    virtual sGEQBandCoefficients GetBandData(UBYTE band) const = 0;

public slots:
    virtual void WriteBypassed(bool Bypassed) = 0;
    virtual void WriteBandData(UBYTE BandIndex, SLONG A0, SLONG A1, SLONG A2, SLONG B1, SLONG B2) = 0;
    virtual void RequestRedraw() = 0;

signals:
    void BandDataChanged(UBYTE BandIndex, SLONG A0, SLONG A1, SLONG A2, SLONG B1, SLONG B2);
    void BypassedChanged(bool Bypassed);
    void RedrawRequested();
};
