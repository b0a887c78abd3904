#pragma once

#include "JVNet/Core/Types.h"

#include <vector>

// Turns a gain in 1/256 dB into the linear coefficient the processing hardware
// takes, by table lookup in steps of 1/N dB instead of a power per gain.
// Four tables, one for each fixed-point format, each from its own top gain
// down to a common floor. Built once and never changed, so any thread may
// read it without a lock.
class cCoeffLookup
{
public:
    cCoeffLookup(UWORD stepsPerdB, SWORD floor, SWORD topS4d27, SWORD topS3d24, SWORD topS1d23);
    virtual ~cCoeffLookup();

    // Each gives 0 for the off gain (-32767), the table's last entry below its
    // floor and its ceiling at or above its top; the result is negated when a
    // and b differ (callers pass their polarity-invert flag and 0).

    // 1.0 is 2^27; the ceiling is full scale, 0x7FFFFFFF.
    SLONG GetCoeffS4d27(SWORD gain, UBYTE a, UBYTE b) const;
    // 1.0 is 2^28; the ceiling is the first entry.
    SLONG GetCoeffS3d24(SWORD gain, UBYTE a, UBYTE b) const;
    // 1.0 is 2^30; the ceiling is the first entry.
    SLONG GetCoeffS1d23(SWORD gain, UBYTE a, UBYTE b) const;
    // 1.0 is 2^23 - 1 and 0 dB is the ceiling.
    SLONG GetCoeffSd23(SWORD gain, UBYTE a, UBYTE b) const;

private:
    static void BuildTable(std::vector<SLONG>& table, UWORD count, SWORD top, SWORD floor, double scale,
                           const char* name);
    static SLONG Look(const std::vector<SLONG>& table, SLONG top, SLONG span, SLONG ceiling, SWORD gain, UBYTE a,
                      UBYTE b);

    UWORD mCountSd23;
    UWORD mCountS3d24;
    UWORD mCountS1d23;
    UWORD mCountS4d27;
    SWORD mFloor;
    SWORD mTopS4d27;
    SWORD mTopS3d24;
    SWORD mTopS1d23;
    std::vector<SLONG> mTableSd23;
    std::vector<SLONG> mTableS3d24;
    std::vector<SLONG> mTableS1d23;
    std::vector<SLONG> mTableS4d27;
    SLONG mSpanS4d27;
    SLONG mSpanS3d24;
    SLONG mSpanS1d23;
};

// The process's one lookup: 10 steps per dB down to -128 dB, with tops of
// +24 dB (S4.27), +18 dB (S3.24) and +6 dB (S1.23).
extern cCoeffLookup& COEFF_LOOKUP;

// One of these sits in every unit that includes this header, ahead of that
// unit's own static objects: the first to be constructed builds COEFF_LOOKUP
// and the last to be destroyed frees it. So static initialisers and
// destructors anywhere may use the lookup, whatever order the units start in.
// Only static initialisation and exit touch it, which run on one thread.
class cCoeffLookupInitialiser
{
public:
    cCoeffLookupInitialiser();
    ~cCoeffLookupInitialiser();
    cCoeffLookupInitialiser(const cCoeffLookupInitialiser&) = delete;
    cCoeffLookupInitialiser& operator=(const cCoeffLookupInitialiser&) = delete;
};
static const cCoeffLookupInitialiser gCoeffLookupInitialiser;
