#pragma once

// What the preamp-option and processing-ordering components share: one flag
// per input channel (96), each linked both ways to an engine parameter, and a
// file of a version line and 96 "true"/"false" lines. Each member says where
// its flags live and how its file and traces are named. Made by the show file
// manager under the message-poll lock; syscall thread; no lock of its own.
#include "Surface/Core/ShowManagement/LinkedArchiverRestorer.h"

#include <array>

class cInputFlagsArchiverRestorer : public cLinkedArchiverRestorer
{
public:
    static constexpr int kNumberOfInputs = 96;
    static constexpr UWORD kFirstMethod = 4096;
    using tFlags = std::array<bool, kNumberOfInputs>;

    struct sMember
    {
        const char* mName;
        // The engine object: one for all inputs (its method 4096 + i) or, with %02d, one per input (method 4096).
        const char* mEngineObject;
        bool mObjectPerInput;
        const char* mSubFolder;
        const char* mFileName;
        const char* mVersionTrace;
    };

    cInputFlagsArchiverRestorer(const sMember& member, const QString& enginePrefix);

    void EntrypointMessage(cJVNetMessage& message) override;
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

    // The file's text after its opening: false, traced with versionTrace, for a version other than 1;
    // missing lines read as false.
    static bool ReadFile(QTextStream& stream, const char* versionTrace, tFlags& flags);
    const tFlags& GetFlags() const { return mFlags; }

protected:
    // Sends one flag to its engine parameter.
    void InformOtherObjectsOfNewFlag(UBYTE value, UWORD method);

private:
    void CreateAssignments(const QString& enginePrefix);

    const sMember& mMember;
    // Undefined in the engine's sense until its values arrive: false here.
    tFlags mFlags{};
};
