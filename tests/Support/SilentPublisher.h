#pragma once

// A stand-in for an object others link to, on the test's own thread: it
// takes subscriptions, so the links are made, records what it is told, and
// gives a new subscriber no current value.
#include "tests/Support/JVNetTestHelpers.h"

class cSilentPublisher : public cRecordingObject
{
public:
    cSilentPublisher(const char* name, UWORD numberOfParameters) : cRecordingObject(name, numberOfParameters) {}
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}
};
