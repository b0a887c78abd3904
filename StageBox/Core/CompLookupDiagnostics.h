#pragma once

// A check of the compressor models' six lookups: each reports, by an error
// trace, any threshold that is not below the next. It sits with the lookups
// rather than with the other diagnostics, which lie below the engine. No data;
// any thread. Nothing in the editor runs it.
class cCompLookupDiagnostics
{
public:
    void DiagnoseAll() const;
};
