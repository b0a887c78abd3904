#pragma once

// "PAFL Settings Archiver Restorer": the PAFL settings of a show, kept as
// "PAFLSettings/PAFLSettings.dat": per PAFL bus the talk-to-PAFL mute and
// level, the add and AFL modes, the PFL trim, the PAFL mix's delay, the mix
// the PAFL follows and the main PAFL gains; and the bank-switcher PAFL links,
// the surface's PAFL number and the solo-in-place PAFL number. Fixed objects
// are linked for good; the delays live in the delay objects of whichever mix
// channels the PAFL buses occupy, so those are linked for one store or recall
// and the component completes when their values have come, or after a time-out
// with the delays it holds. A layout without PAFL buses completes at once.
// Made by the show file manager under the message-poll lock; messages, ticks,
// Archive and Restore on the syscall thread. No lock of its own.
#include "Surface/Core/ShowManagement/LinkedArchiverRestorer.h"

#include <QStringList>

#include <array>

class cShowFileManager;

class cPAFLSettingsArchiverRestorer : public cLinkedArchiverRestorer
{
public:
    static constexpr const char* kName = "PAFL Settings Archiver Restorer";
    static constexpr const char* PAFL_SETTINGS_SUBDIRECTORY = "PAFLSettings";
    static constexpr const char* PAFL_SETTINGS_FILENAME = "PAFLSettings.dat";
    static constexpr UWORD kNumberOfParameters = 46;
    static constexpr int kNumberOfBuses = 2;
    static constexpr int kNumberOfMains = 6;
    static constexpr int kFieldsPerBus = 21;
    static constexpr int kNumberOfFields = 2 * kFieldsPerBus + 5;
    // 10 s of ticks for the delay objects to answer, behind whatever links the builder has queued;
    // well inside the show file manager's own limits.
    static constexpr int kDefaultDelayTimeOutTicks = 500;

    // This object's parameters.
    enum eMethod : UWORD
    {
        TALK_TO_PAFL_MUTE = 4096,        // + bus
        TALK_TO_PAFL_ATTENUATION = 4098, // + bus
        PAFL_ADD_MODE = 4100,            // + bus
        INPUT_AFL_MODE = 4102,           // + bus
        OUTPUT_AFL_MODE = 4104,          // + bus
        LINK_INPUT_PAFL_TO_MIX = 4106,
        LINK_PAFL_TO_SELECT = 4107,
        LINK_MIX_PAFL_TO_MIX = 4108,
        PFL_TRIM = 4109,           // + bus
        PAFL_MIX_DELAY = 4111,     // + bus
        TARGET_PAFL_MIX = 4113,    // + bus
        MAIN_LEFT_GAIN = 4115,     // + 2 main + bus
        MAIN_RIGHT_GAIN = 4127,    // + 2 main + bus
        PAFL_NUMBER = 4139,
        SOLO_IN_PLACE_STATE = 4140,
        SOLO_IN_PLACE_PAFL_NUMBER = 4141,
    };

    struct sBus
    {
        bool mTalkToPAFLMute = false;
        UWORD mTalkToPAFLAttenuation = 0;
        bool mPAFLAddMode = false;
        bool mInputAFLMode = false;
        bool mOutputAFLMode = false;
        UWORD mPAFLMixDelay = 0;
        UWORD mPFLTrim = 0;
        // A channel strip type; one byte of it is ever sent or written.
        ULONG mTargetType = 8;
        UBYTE mTargetNumber = 0;
        std::array<UWORD, kNumberOfMains> mLeftGains{};
        std::array<UWORD, kNumberOfMains> mRightGains{};
    };
    struct sValues
    {
        std::array<sBus, kNumberOfBuses> mBuses{};
        bool mLinkInputPAFLToMix = false;
        bool mLinkPAFLToSelect = false;
        bool mLinkMixPAFLToMix = false;
        UBYTE mPAFLNumber = 0;
        UWORD mSoloInPlacePAFLNumber = 0;
    };
    enum eReadResult
    {
        READ_OK,
        READ_BAD_VERSION,
        READ_SHORT_LINE,
    };

    // owner: the show file manager that made it, which polls its completion.
    cPAFLSettingsArchiverRestorer(cShowFileManager* owner, const QString& enginePrefix);

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;
    bool GetArchiveComplete() const override { return mArchiveComplete; }
    bool GetRestoreComplete() const override { return mRestoreComplete; }

    // The file's second line: 47 fields, each followed by a comma.
    static QString SettingsLine(const sValues& values);
    // The file's text after its opening; values is left as it was unless the result is READ_OK.
    // A version above 1 and a second line of fewer than 47 fields are traced.
    static eReadResult ReadFile(QTextStream& stream, sValues& values);

    const sValues& GetValues() const { return mValues; }
    UBYTE GetDynamicLinksToBeMade() const { return mDynamicLinksToBeMade; }
    void SetDelayTimeOutTicks(int ticks) { mDelayTimeOutTicks = ticks; }

private:
    void CreateAssignments();
    void CreateDynamicMixerConfigAssignements(UBYTE remove);
    void RemoveDynamicLinks();
    void DynamicLinkComplete();
    void CompleteShowArchive();
    void CompleteShowRestore();
    // Whether the builder has made (or given up) every link queued up to the delay links.
    bool DelayLinksReached() const;
    void ShowArchive();
    void ShowRestore();
    void InformSettings();
    bool StoreBusValue(const cJVNetMessage& message);
    bool StoreGlobalValue(const cJVNetMessage& message);
    void InformOtherObjectsOfNewPAFLSetting(UBYTE value, UWORD method);
    void InformOtherObjectsOfNewPAFLSetting(UWORD value, UWORD method);

    const QString mEnginePrefix;
    sValues mValues;
    QDir mShowFolder;
    // The delay objects linked for the store or recall under way.
    QStringList mDynamicLinkPaths;
    UBYTE mDynamicLinksToBeMade = 0;
    UBYTE mDynamicLinksCompleted = 0;
    bool mArchiveComplete = false;
    bool mRestoreComplete = false;
    bool mArchivePending = false;
    bool mRestorePending = false;
    // Counts while a store or recall waits for the delays; -1 when nothing waits.
    int mWaitTicks = -1;
    // The builder's count of requested links once the delay links were queued, and of links made
    // at the last tick: the wait is bounded from when the builder reaches the delay links, or from
    // its last step while it stands still.
    ULONG mLinksRequestedAt = 0;
    ULONG mLinksMadeSeen = 0;
    int mDelayTimeOutTicks = kDefaultDelayTimeOutTicks;
};
