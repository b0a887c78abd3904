#pragma once

// Reads the "Embedded Scene Recall" records out of a scene's data, which may
// come from another unit and is not trusted: each record is a big-endian
// length L and L bytes (name, NUL, status); the walk always moves on to the
// record's start + 2 + L and ends where a record would reach past the data.
// Nothing is read outside [data, data + length). Plain functions; any thread.
#include "JVNet/Core/Types.h"

#include <QString>

#include <functional>

namespace nEmbeddedRecall
{
struct sEmbeddedRecallRecord
{
    // The record's position among every record of that name, counted from 0, as the scene manager counts them.
    int mIndex = 0;
    UBYTE mVersion = 0;
    // False when the status is too short for what its version holds; the fields below are then unset.
    bool mComplete = false;
    UWORD mScene = 0;
    UWORD mDelay = 0;
    // Cut at 16 characters, as Latin-1; a name without its NUL ends with the record.
    QString mUnitName;
};

constexpr UBYTE kRecordVersion = 1;
// Names are compared over at most this many bytes.
constexpr int kMaximumRecordNameLength = 64;

// Called for each embedded recall record in stored order; returns false to end the walk.
typedef std::function<bool(const sEmbeddedRecallRecord&)> tRecordVisitor;

// False when the walk ended at a record reaching past the data (the records before it were visited).
bool WalkEmbeddedRecalls(const UBYTE* data, ULONG length, const tRecordVisitor& visit);
} // namespace nEmbeddedRecall
