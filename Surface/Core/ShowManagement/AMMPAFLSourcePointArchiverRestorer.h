#pragma once

// "AMM PAFL Source Point Archiver Restorer": keeps the automatic mic mixer's
// PAFL source point, its parameter 885, through a two-way link, and writes it
// as "AMMPAFLSOURCE/AMMPAFLSourcePoint.dat" in a show folder. It has all 886
// parameters because a link may only name a parameter the object has.
// Made by the show file manager under the message-poll lock; syscall thread.
#include "Surface/Core/ShowManagement/LinkedArchiverRestorer.h"

class cAMMPAFLSourcePointArchiverRestorer : public cLinkedArchiverRestorer
{
public:
    static constexpr const char* kName = "AMM PAFL Source Point Archiver Restorer";
    static constexpr const char* kEngineObjectName = "AutoMicMixer";
    static constexpr const char* kSubFolder = "AMMPAFLSOURCE";
    static constexpr const char* kFileName = "AMMPAFLSourcePoint.dat";
    static constexpr UWORD kNumberOfParameters = 886;
    static constexpr UWORD kSourcePointMethod = 4981;

    explicit cAMMPAFLSourcePointArchiverRestorer(const QString& enginePrefix);

    void EntrypointMessage(cJVNetMessage& message) override;
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

    // The file's text after its opening: false, traced, for a version other than 1.
    static bool ReadFile(QTextStream& stream, UBYTE& sourcePoint);
    UBYTE GetSourcePoint() const { return mSourcePoint; }

private:
    void CreateAssignments(const QString& enginePrefix);
    void InformOtherObjectsOfNewSourcePoint();

    UBYTE mSourcePoint = 0;
};
