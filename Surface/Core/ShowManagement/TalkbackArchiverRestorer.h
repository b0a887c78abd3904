#pragma once

// "Talkback Archiver Restorer": the talkback switch latching (the surface's
// "Talkback Settings"), the dimming of PAFL on talkback ("Monitor Mixer") and
// the talkback gain ("Talkback Digital Attenuator"), each linked both ways,
// plus the 56 talkback assignments held by the stage-box discovery object;
// kept as "Talkback/Talkback.dat". A linked value is passed on to the other
// subscribers of its parameter. Made by the show file manager under the
// message-poll lock; syscall thread.
#include "Surface/Core/ShowManagement/LinkedArchiverRestorer.h"

#include <array>

class cTalkbackArchiverRestorer : public cLinkedArchiverRestorer
{
public:
    static constexpr const char* kName = "Talkback Archiver Restorer";
    static constexpr const char* TALKBACK_SUBDIRECTORY = "Talkback";
    static constexpr const char* TALKBACK_FILE_NAME = "Talkback.dat";
    static constexpr UWORD kLatchingMethod = 4096;
    static constexpr UWORD kDimPAFLMethod = 4097;
    static constexpr UWORD kGainMethod = 4098;
    static constexpr int kNumberOfAssignments = 56;

    struct sValues
    {
        std::array<bool, kNumberOfAssignments> mAssignments{};
        bool mLatching = true;
        bool mDimPAFL = false;
        UWORD mGain = 0x8000;
    };

    explicit cTalkbackArchiverRestorer(const QString& enginePrefix);

    void EntrypointMessage(cJVNetMessage& message) override;
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

    // The file's text after its opening: false, traced, for a version other than 0 or 1.
    static bool ReadFile(QTextStream& stream, sValues& values);
    const sValues& GetValues() const { return mValues; }

private:
    void InformOtherObjectsOfNewTalbackSetting(UBYTE value, UWORD method);
    void InformOtherObjectsOfNewTalbackSetting(UWORD value, UWORD method);

    // The assignments here are only what was last read or written: the discovery object holds them.
    sValues mValues;
};
