#pragma once

// The back end of the Audio tab's "Audio Sync" page: the engine's audio clock source, the AES
// outputs' sample rate, the AES input's converter bypass, the word clock BNC's direction and rate
// and the clock's lock, each a driver linked both ways to the engine's clock objects. Made on first
// use by the Audio tab's lazy holder with the screen's control data, on the GUI thread, where it
// lives; the tab calls DestroyDrivers before it goes. The drivers are its Qt children; values from
// the engine reach them queued. No lock of its own; the page has no logic beyond its drivers.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "StageBox/Core/AESConfigurator.h"
#include "StageBox/Core/ClockSourceSelector.h"
#include "StageBox/Core/WordClockOutSelector.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <string>

class cAudioSyncForm : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* aesInSrcBypassDriver READ GetAESInSrcBypassDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bncWordClockInDriver READ GetBNCWordClockInDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* audioSyncLockInDriver READ GetAudioSyncLockInDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* audioClockSourceCCDriver READ GetAudioClockSourceCCDriver
                   CONSTANT)
    Q_PROPERTY(cQtListBoxBackendBase* audioClockSourceBackEnd READ GetAudioClockSourceBackEnd CONSTANT)
    Q_PROPERTY(cQtListBoxBackendBase* bncWordClockSourceBackEnd READ GetBNCWordClockSourceBackEnd CONSTANT)
    Q_PROPERTY(cQtListBoxBackendBase* aesSampleRateBackEnd READ GetAESSampleRateBackEnd CONSTANT)
    // The current user's audio permission: without it the page's controls are greyed.
    Q_PROPERTY(bool havePermission READ HavePermission NOTIFY havePermissionChanged)
public:
    bool HavePermission() const;
    template <typename T>
    struct sListItem
    {
        T mValue;
        const char* mText;
    };
    // In list order; the external word clock comes second, and the word clock output's "Off" is
    // not offered.
    static constexpr sListItem<eClockSource> AUDIO_CLOCK_SOURCES[] = {
        {CLOCK_SOURCE_INTERNAL, "Internal (96kHz)"},   {CLOCK_SOURCE_BNC, "Ext BNC (96kHz only)"},
        {CLOCK_SOURCE_IO_PORT_1, "I/O Port 1"},        {CLOCK_SOURCE_IO_PORT_2, "I/O Port 2"},
        {CLOCK_SOURCE_ULVRIN_PORT, "Ulvrin"},
    };
    static constexpr UBYTE NUMBER_OF_AUDIO_CLOCK_SOURCES = 5;
    static constexpr sListItem<eWordClockOut> BNC_WORD_CLOCKS[] = {
        {WORD_CLOCK_OUT_44K1, "44.1kHz"},
        {WORD_CLOCK_OUT_48K, "48kHz"},
        {WORD_CLOCK_OUT_96K, "96kHz"},
    };
    static constexpr UBYTE NUMBER_OF_BNC_WORD_CLOCKS = 3;
    static constexpr sListItem<eAESSampleRate> AES_SAMPLE_RATES[] = {
        {AES_SAMPLE_RATE_44K1_SRC, "44.1kHz (SRC Enabled)"},
        {AES_SAMPLE_RATE_48K_SRC, "48kHz (SRC Enabled)"},
        {AES_SAMPLE_RATE_96K_BYPASS, "96kHz (SRC Bypass)"},
    };
    static constexpr UBYTE NUMBER_OF_AES_SAMPLE_RATES = 3;
    static_assert(sizeof(AUDIO_CLOCK_SOURCES) / sizeof(AUDIO_CLOCK_SOURCES[0]) == NUMBER_OF_AUDIO_CLOCK_SOURCES);
    static_assert(sizeof(BNC_WORD_CLOCKS) / sizeof(BNC_WORD_CLOCKS[0]) == NUMBER_OF_BNC_WORD_CLOCKS);
    static_assert(sizeof(AES_SAMPLE_RATES) / sizeof(AES_SAMPLE_RATES[0]) == NUMBER_OF_AES_SAMPLE_RATES);

    // The engine objects and their one parameter.
    static constexpr const char* kClockSourceName = "Audio Clock Source";
    static constexpr const char* kWordClockOutName = "Word Clock Out";
    static constexpr const char* kAESConfiguratorName = "AES Configurator";
    static constexpr const char* kPLLLockedName = "PLL Locked Source";
    static constexpr const char* kDigitalInputName = "StageBox Digital Input";
    static constexpr const char* kWordClockBNCName = "StageBox Word Clock BNC controller";
    static constexpr UWORD kParameter = 0x1000;
    static constexpr UBYTE kReadDivider = 50;

    cAudioSyncForm(const cControlData& controlData, QObject* parent);
    ~cAudioSyncForm() override;

    static QStringList AudioClockSourceStrings();
    static QList<eClockSource> AudioClockSources();
    static QStringList BNCWordClockStrings();
    static QList<eWordClockOut> BNCWordClocks();
    static QStringList AESSampleRateStrings();
    static QList<eAESSampleRate> AESSampleRates();

    // Releases every driver's net object; again, nothing.
    void DestroyDrivers();

    // The engine object a driver follows: the stage-box prefix and the object's name.
    static std::string EngineName(const char* name);

    cQtBooleanSwitchDriver* GetAESInSrcBypassDriver() const { return mAESInSrcBypass; }
    cQtBooleanSwitchDriver* GetBNCWordClockInDriver() const { return mBNCWordClockIn; }
    cQtBooleanSwitchDriver* GetAudioSyncLockInDriver() const { return mLock; }
    cQtSignalSlotContinuousControllerDriver* GetAudioClockSourceCCDriver() const { return mClockSourceCC; }
    cQtListBoxBackendBase* GetAudioClockSourceBackEnd() const { return mClockSource; }
    cQtListBoxBackendBase* GetBNCWordClockSourceBackEnd() const { return mWordClock; }
    cQtListBoxBackendBase* GetAESSampleRateBackEnd() const { return mAESRate; }

signals:
    void havePermissionChanged();

private:
    void CreateUI();
    void CreateAssignments();

    cQtSignalSlotContinuousControllerDriver* mClockSourceCC = nullptr;
    cQtListBoxBackend<eClockSource>* mClockSource = nullptr;
    cQtListBoxBackend<eWordClockOut>* mWordClock = nullptr;
    cQtListBoxBackend<eAESSampleRate>* mAESRate = nullptr;
    cQtBooleanSwitchDriver* mLock = nullptr;
    cQtBooleanSwitchDriver* mAESInSrcBypass = nullptr;
    cQtBooleanSwitchDriver* mBNCWordClockIn = nullptr;
    bool mDestroyed = false;
};
