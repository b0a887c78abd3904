#pragma once

// The signal generator's own controls: its signal type, level, frequency and mute, each linked both
// ways with the engine's "Signal Generator Manager", and its output meter from the metering
// repeater. One for the whole touch screen, made by the UI manager holder on first read of
// sigGenSettingsBackend (its Qt child): the Setup screen's SigGen tab and the RTA page's generator
// tab show the same drivers, so a change on one shows at once on the other; its net objects carry
// no screen prefix. A change from a page needs the current user's audio permission (traced and
// refused otherwise); the engine's own pass. GUI thread; the drivers' values cross from the
// message thread by their own queued signals. No lock of its own.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"

#include <QObject>

class cQtBooleanSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;

namespace nSigGen
{
Q_NAMESPACE
enum eType : int
{
    SINE = 0,
    WHITE_NOISE = 1,
    PINK_NOISE = 2,
    BAND_PASS_NOISE = 3,
    // The count, not a type.
    NUMBER_OF_SIG_GEN_TYPES = 4,
};
Q_ENUM_NS(eType)

// Whether the frequency means anything for the type: a sine and band-pass noise have one.
inline bool HasFrequency(int type)
{
    return type == SINE || type == BAND_PASS_NOISE;
}
} // namespace nSigGen

class cSigGenSettingsBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtListBoxBackend<nSigGen::eType>* signalTypeDriver READ GetSignalTypeDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* levelDriver READ GetLevelDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* freqDriver READ GetFreqDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* muteSwitchDriver READ GetMuteSwitchDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* outputMeterDriver READ GetOutputMeterDriver CONSTANT)
    Q_PROPERTY(bool havePermission READ HavePermission NOTIFY havePermissionChanged)
public:
    typedef cQtListBoxBackend<nSigGen::eType> tTypeList;
    static constexpr const char* kManagerName = "Signal Generator Manager";
    static constexpr const char* kMeteringRepeaterName = "Metering Repeater";
    static constexpr UWORD kTypeParameter = 0x1000;
    static constexpr UWORD kFrequencyParameter = 0x1001;
    static constexpr UWORD kLevelParameter = 0x1002;
    static constexpr UWORD kMuteParameter = 0x1003;
    static constexpr UWORD kLevelMinimum = 0x3800;
    static constexpr UWORD kLevelMaximum = 0x9200;
    // 20 Hz to 20 kHz: v stands for 4 x 2^(v/4608) Hz.
    static constexpr UWORD kFrequencyMinimum = 10699;
    static constexpr UWORD kFrequencyMaximum = 56622;
    static constexpr UBYTE kMeterType = 23;
    static constexpr UBYTE kReadDivider = 50;

    explicit cSigGenSettingsBackend(QObject* parent);
    ~cSigGenSettingsBackend() override;

    // Queues the five links: type, level, frequency, mute, meter.
    void CreateAssignments();
    // The drivers' net objects, in the order list, level, frequency, mute, meter; harmless to repeat.
    void DestroyDrivers();

    tTypeList* GetSignalTypeDriver() const { return mSignalType; }
    cQtSignalSlotContinuousControllerDriver* GetLevelDriver() const { return mLevel; }
    cQtSignalSlotContinuousControllerDriver* GetFreqDriver() const { return mFrequency; }
    cQtBooleanSwitchDriver* GetMuteSwitchDriver() const { return mMute; }
    cQtSignalSlotMeterDriver* GetOutputMeterDriver() const { return mMeter; }
    bool HavePermission() const;

signals:
    void havePermissionChanged();

private:
    static bool MayWrite(const char* what);

    tTypeList* mSignalType = nullptr;
    cQtSignalSlotContinuousControllerDriver* mLevel = nullptr;
    cQtSignalSlotContinuousControllerDriver* mFrequency = nullptr;
    cQtBooleanSwitchDriver* mMute = nullptr;
    cQtSignalSlotMeterDriver* mMeter = nullptr;
};

Q_DECLARE_METATYPE(cSigGenSettingsBackend*)
Q_DECLARE_METATYPE(cQtListBoxBackend<nSigGen::eType>*)
