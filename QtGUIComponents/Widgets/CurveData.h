#pragma once

// One curve of the parametric EQ graph: its parameters, its allowed ranges, its
// handle and its response sampled once per pixel column. The widget owns its
// curves and reads and paints their members directly. Both the GUI thread
// (drags, painting) and the syscall thread (the drivers' setters, ticks) reach
// them: every field both touch is atomic, writers of a parameter take its
// mutex as well, and no operation holds two of them. The response arrays are
// the GUI thread's alone.
#include "JVNet/Core/Types.h"

#include <QColor>
#include <QMutex>

#include <atomic>
#include <memory>

class cParametricWidgetBase;
class cPEQGraph;

// One section of an analogue prototype, H(s) = (b2 s^2 + b1 s + b0) / (a2 s^2 + a1 s + a0).
struct sSPlaneSection
{
    double mB0, mB1, mB2;
    double mA0, mA1, mA2;
};

class cCurveData
{
public:
    // The dB stored for a response of exactly no magnitude.
    static constexpr double kSilenceDB = -80.0;
    // Two pi to ten significant digits, as the engine's own graphs take it.
    static constexpr double kTwoPi = 6.283185308;

    explicit cCurveData(cParametricWidgetBase* widget);
    virtual ~cCurveData();
    cCurveData(const cCurveData&) = delete;
    cCurveData& operator=(const cCurveData&) = delete;

    // Recomputes the response of every column. GUI thread.
    virtual void UpdateSPlaneCalculation(const cPEQGraph* graph) = 0;

    // New arrays for the graph's columns, flat at 0 dB; the range and handle placed anew. GUI thread.
    void SetPixelWidth(const cPEQGraph* graph);
    void SetRange(UWORD freqMin, UWORD freqMax, SWORD gainMin, SWORD gainMax);
    void SetFreqRange(UWORD freqMin, UWORD freqMax);
    void SetFreqRangeCoords();
    void SetGainRange(SWORD gainMin, SWORD gainMax);
    void SetGainRangeCoords();
    void SetRangeCoords();
    // Holds the handle inside the range rectangle; the caller holds mHandleMutex.
    void SanitiseCoords();
    void SetColour(QColor colour);

    // Evaluates the product of the sections at every column into both arrays. GUI thread.
    void EvaluateSections(const cPEQGraph* graph, const sSPlaneSection* sections, int count);

    std::atomic<bool> mCalculationRequested{true};
    cParametricWidgetBase* const mWidget;
    std::atomic<bool> mPixelWidthSet{false};
    QMutex mGainMutex;
    QMutex mFreqMutex;
    QMutex mWidthMutex;
    QMutex mTypeMutex;
    QMutex mRangeMutex;
    QMutex mHandleMutex;
    QMutex mBypassMutex;
    std::atomic<UWORD> mFreqMin{0};
    std::atomic<UWORD> mFreqMax{0};
    std::atomic<double> mGainMin{0.0};
    std::atomic<double> mGainMax{0.0};
    std::atomic<SWORD> mFreqMinX{0};
    std::atomic<SWORD> mFreqMaxX{0};
    std::atomic<SWORD> mGainMaxY{0};
    std::atomic<SWORD> mGainMinY{0};
    std::atomic<SWORD> mGain{0};
    std::atomic<UWORD> mFreq{0};
    std::atomic<UWORD> mWidthIndex{0};
    std::unique_ptr<double[]> mResponseDB;
    std::unique_ptr<float[]> mResponseY;
    // Entries of the two arrays.
    int mColumns = 0;
    std::atomic<int> mHandleX{0};
    std::atomic<int> mHandleY{0};
    QColor mColour;
};
