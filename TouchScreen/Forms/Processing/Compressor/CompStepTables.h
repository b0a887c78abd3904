#pragma once

// The step thresholds of the compressor models' stepped meters, highest
// first, in 1/256 dB: A and B for the 16T strips, C for the 16 VU meter, D
// for the opto meters, E for the 76 model, F for the level amplifier, G and H
// for the dyna-comp strips. Built once on first use; constant afterwards, so
// any thread may read them.
#include "JVNet/Core/Types.h"

#include <QList>

namespace nCompStepTables
{
const QList<GAIN>& A();
const QList<GAIN>& B();
const QList<GAIN>& C();
const QList<GAIN>& D();
const QList<GAIN>& E();
const QList<GAIN>& F();
const QList<GAIN>& G();
const QList<GAIN>& H();
} // namespace nCompStepTables
