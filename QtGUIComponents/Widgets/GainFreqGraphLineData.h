#pragma once

// The grid of a gain-against-frequency graph: minor and major vertical lines
// at frequency words and horizontal lines at gains in dB. Forms keep these as
// static constants and hand the dynamics graph widgets constant pointers; the
// record owns none of the arrays it names. Read-only once made; any thread.
#include "JVNet/Core/Types.h"

struct sGainFreqGraphLineData
{
    sGainFreqGraphLineData(const UWORD* minorFreqs, const int* minorGains, const UWORD* majorFreqs,
                           const int* majorGains, int numMinorFreqs, int numMinorGains, int numMajorFreqs,
                           int numMajorGains)
        : mMinorFreqs(minorFreqs),
          mMinorGains(minorGains),
          mMajorFreqs(majorFreqs),
          mMajorGains(majorGains),
          mNumMinorFreqs(numMinorFreqs),
          mNumMinorGains(numMinorGains),
          mNumMajorFreqs(numMajorFreqs),
          mNumMajorGains(numMajorGains)
    {
    }
    virtual ~sGainFreqGraphLineData() = default;

    const UWORD* mMinorFreqs;
    const int* mMinorGains;
    const UWORD* mMajorFreqs;
    const int* mMajorGains;
    int mNumMinorFreqs;
    int mNumMinorGains;
    int mNumMajorFreqs;
    int mNumMajorGains;
};
