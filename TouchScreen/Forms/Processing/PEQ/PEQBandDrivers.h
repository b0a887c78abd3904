#pragma once

// One band of a PEQ page: its type switch (where the band has one), frequency,
// width, gain and bypass, and for the 12-band mix EQ its pass-type switch.
// Drivers are named "<prefix><owner> PEQ <band> ..." ("NEQ12" for the mix EQ),
// children of the band; the page links them once to its channel selector.
// Made, linked and destroyed on the GUI thread; DestroyDrivers goes before
// deletion.
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QObject>

#include <optional>

class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;

class cPEQBandDrivers : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtIntegerSwitchDriver* bandTypeSwitchDriver READ GetBandTypeSwitchDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* frequencyDriver READ GetFrequencyDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* widthDriver READ GetWidthDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassDriver READ GetBypassDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* filterCurveTypeSwitchDriver READ GetFilterCurveTypeSwitchDriver CONSTANT)
public:
    static constexpr UWORD kWidthMaximum = 6144;
    // -15 dB to +15 dB.
    static constexpr UWORD kGainMinimum = 0x7100;
    static constexpr UWORD kGainMaximum = 0x8F00;

    // prefix: the screen's position code and a blank.
    cPEQBandDrivers(const char* prefix, const char* bandName, UWORD minimumFrequency, UWORD maximumFrequency,
                    bool fxUnit, bool typeSwitch, QObject* parent, bool neq12 = false);
    ~cPEQBandDrivers() override;

    void Link(const char* objectName, std::optional<UWORD> frequencyRange, UWORD frequency, std::optional<UWORD> width,
              std::optional<UWORD> gain, std::optional<UWORD> type, std::optional<UWORD> passType, UWORD bypass);
    void DestroyDrivers();

    const QByteArray& GetBandName() const { return mBandName; }
    cQtIntegerSwitchDriver* GetBandTypeSwitchDriver() const { return mType; }
    cQtSignalSlotContinuousControllerDriver* GetFrequencyDriver() const { return mFrequency; }
    cQtSignalSlotContinuousControllerDriver* GetWidthDriver() const { return mWidth; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGain; }
    cQtBooleanSwitchDriver* GetBypassDriver() const { return mBypass; }
    cQtIntegerSwitchDriver* GetFilterCurveTypeSwitchDriver() const { return mPassType; }

private:
    const QByteArray mBandName;
    cQtIntegerSwitchDriver* mType = nullptr;
    cQtSignalSlotContinuousControllerDriver* mFrequency = nullptr;
    cQtSignalSlotContinuousControllerDriver* mWidth = nullptr;
    cQtSignalSlotContinuousControllerDriver* mGain = nullptr;
    cQtBooleanSwitchDriver* mBypass = nullptr;
    cQtIntegerSwitchDriver* mPassType = nullptr;
};
