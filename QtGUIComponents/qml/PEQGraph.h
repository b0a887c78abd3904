#pragma once

// The geometry of the parametric EQ graph: a frequency axis linear in frequency
// words (so logarithmic in Hz) across the width, a linear dB axis down the
// height, the conversions both ways, and per column the angular frequency and
// its square from which the curves evaluate their responses. Owned by the EQ
// widget; sized and ranged on the GUI thread, its conversions also read from
// the syscall thread (the drivers' setters), so the scalars are atomic. The
// tables are read on the GUI thread only.
#include "JVNet/Core/Types.h"

#include <atomic>
#include <memory>

class QSize;
class cCurveData;

class cPEQGraph
{
public:
    cPEQGraph();
    virtual ~cPEQGraph();
    cPEQGraph(const cPEQGraph&) = delete;
    cPEQGraph& operator=(const cPEQGraph&) = delete;

    // An empty span (minDB equal to maxDB) leaves no pixels per dB (0) rather than infinitely many.
    void SetGainRange(signed char minDB, signed char maxDB);
    void UpdateYAxis();
    void SetFreqRange(unsigned short minWord, unsigned short maxWord);
    void UpdateXAxis();
    // Nothing changes when the width is the same, not even the height.
    void Resize(const QSize& size);

    // The word at column x; the minimum word when the graph has no columns.
    UWORD GetFreqFromGraphPos(unsigned short x) const;
    // The word of the curve's handle, held inside the curve's own frequency range.
    UWORD GetFreqFromGraphPos(const cCurveData* curve) const;
    // The x of a word; 0 when the axis spans no words.
    float GetGraphPosFromFreq(unsigned short word) const;
    float YOrigin() const;
    float GetGraphPosFromGain(double dB) const;
    // The gain word at row y; the top gain when there are no pixels per dB.
    double GetGainFromGraphPos(unsigned short y) const;
    // The gain word of the curve's handle, held inside the curve's own gain range.
    double GetGainFromGraphPos(const cCurveData* curve) const;

    // The y of a gain for a given top gain and scale: what GetGraphPosFromGain computes, for loops
    // that take the two once.
    static float GainToY(double dB, double maxGain, double pixelsPerDB)
    {
        return float((maxGain - dB) * pixelsPerDB + 0.5);
    }

    UWORD GetWidth() const { return mWidth; }
    UWORD GetHeight() const { return mHeight; }
    double GetMinFreq() const { return mMinFreq; }
    double GetMaxFreq() const { return mMaxFreq; }
    double GetPixelsPerDB() const { return mPixelsPerDB; }
    UWORD GetMinFreqWord() const { return mMinFreqWord; }
    UWORD GetMaxFreqWord() const { return mMaxFreqWord; }
    SBYTE GetMinGain() const { return mMinGain; }
    SBYTE GetMaxGain() const { return mMaxGain; }
    // One entry per column, null while the width is 0. GUI thread.
    const double* GetAngularFrequencies() const { return mOmega.get(); }
    const double* GetSquaredAngularFrequencies() const { return mOmegaSquared.get(); }

private:
    std::atomic<UWORD> mWidth{0};
    std::atomic<UWORD> mHeight{0};
    std::atomic<double> mMinFreq{20.0};
    std::atomic<double> mMaxFreq{20000.0};
    std::atomic<double> mPixelsPerDB{1.0};
    std::unique_ptr<double[]> mOmega;
    std::unique_ptr<double[]> mOmegaSquared;
    std::atomic<UWORD> mMinFreqWord;
    std::atomic<UWORD> mMaxFreqWord;
    std::atomic<SBYTE> mMinGain{0};
    std::atomic<SBYTE> mMaxGain{0};
};
