#pragma once

// The engine's signal generator in a show: "SignalGenerator/
// SignalGenerator.dat", its whole status as a status file of version 1 and
// then the 56 signal-generator assignment flags that the stage-box discovery
// object keeps, one "true" or "false" a line. A file that ends early clears
// the flags it lacks. Syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cSignalGeneratorArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "Signal Generator Archiver Restorer";
    static constexpr const char* kTargetName = "Signal Generator Manager";
    static constexpr const char* SIGNAL_GENERATOR_SUBDIRECTORY = "SignalGenerator";
    static constexpr const char* SIGNAL_GENERATOR_FILE_NAME = "SignalGenerator.dat";
    static constexpr UBYTE kFileVersion = 1;
    static constexpr UBYTE kNumberOfAssignments = 56;

    explicit cSignalGeneratorArchiverRestorer(const char* prefix);

protected:
    QString OpenFailureText() const override { return QStringLiteral("Unable to open file %1"); }
    void WriteStatus(QTextStream& stream, const cJVNetMessage& reply) override;
    void SetStatus(QTextStream& stream) override;
};
