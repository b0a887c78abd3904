#pragma once

// The back end of the metering ballistics setup page: the meters' attack and
// release rates, peak-hold time and peak-hold reset, kept by the metering
// repeater. Release and reset drivers are linked to the repeater itself; the
// attack (a rate in dB per frame there, a time per 10 dB on the page) and the
// peak hold (frames there, frames - 1 with 500 for ever on the page) come to
// this object's own two parameters, linked both ways to the repeater's, and
// are converted here. Those two are taken only from the repeater; anything
// else that reaches them is traced and dropped.
//
// Made on first use by the audio setup form's lazy holder, on the GUI thread,
// where the drivers, the conversions and the sends run; parameter messages
// arrive on the message thread and reach the GUI thread queued. Net object and
// drivers are made and released under the message-poll lock; the library
// pop-up's back end, which reads files, comes once the maker lets that lock go.
// DestroyDrivers before it goes. No lock of its own.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cJVNetMessage;
class cLibraryPopupBackend;
class cQtBooleanSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;

class cMeteringBallisticsForm : public QObject, public cControlData, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* attackValueDriver READ GetAttackValueDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* releaseValueDriver READ GetReleaseValueDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* peakholdValueDriver READ GetPeakHoldValueDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* peakholdresetSwitchDriver READ GetPeakHoldResetSwitchDriver CONSTANT)
    Q_PROPERTY(cLibraryPopupBackend* libraryPopupBackend READ GetLibraryPopupBackend CONSTANT)
public:
    static constexpr const char* kName = "Metering Ballistics Form";
    static constexpr const char* kRepeaterName = "Metering Repeater";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD ATTACK = 0x1000;
    static constexpr UWORD PEAK_HOLD_FRAMES = 0x1001;
    // The repeater's ballistics parameters.
    static constexpr UWORD kRepeaterAttack = 0x19C4;
    static constexpr UWORD kRepeaterRelease = 0x19C5;
    static constexpr UWORD kRepeaterPeakHold = 0x19C6;
    static constexpr UWORD kRepeaterPeakHoldReset = 0x19C7;
    // The attack as a time word per 10 dB: about 5 ms to 0.3 s.
    static constexpr UWORD kAttackMinimum = 22038;
    static constexpr UWORD kAttackMaximum = 32633;
    // The release as a gain word per frame: -4.0 to -0.098 dB.
    static constexpr UWORD kReleaseMinimum = 31744;
    static constexpr UWORD kReleaseMaximum = 32743;
    // Frames - 1; the top holds for ever (0 frames at the repeater).
    static constexpr UWORD kPeakHoldForEver = 500;
    static constexpr UWORD kInitialAttack = 0xA800;
    static constexpr UWORD kInitialPeakHold = 25;

    cMeteringBallisticsForm(const cControlData& controlData, QObject* parent);
    ~cMeteringBallisticsForm() override;

    // Seconds per 10 dB for a rate in dB per 20 ms frame, and back; each the other's inverse.
    static double DBPerFRameToSecPer10DB(double dBPerFrame);
    static double SecPer10DBToDBPerFrame(double seconds);
    // The attack time word for a repeater rate word: the rate is kept inside the times the control
    // shows before converting, so a rate of 0 or below is the slowest attack and a very fast one
    // the fastest; never a division by zero.
    static UWORD AttackWordForRate(UWORD rate);
    // The repeater rate word for an attack time word (clamped to the control's range first).
    static UWORD RateForAttackWord(UWORD attack);
    // The peak-hold control's value for a repeater frame count (0: for ever), inside its range.
    static UWORD PeakHoldControlForFrames(UWORD frames);

    cQtSignalSlotContinuousControllerDriver* GetAttackValueDriver() const { return mAttackDriver; }
    cQtSignalSlotContinuousControllerDriver* GetReleaseValueDriver() const { return mReleaseDriver; }
    cQtSignalSlotContinuousControllerDriver* GetPeakHoldValueDriver() const { return mPeakHoldDriver; }
    cQtBooleanSwitchDriver* GetPeakHoldResetSwitchDriver() const { return mPeakHoldResetDriver; }
    cLibraryPopupBackend* GetLibraryPopupBackend() const { return mLibraryPopup; }
    // The repeater's name this form links to: the surface's prefix and kRepeaterName.
    const char* GetRepeaterName() const { return mRepeaterName; }
    UWORD GetLastAttack() const { return mLastAttack; }
    UWORD GetLastPeakHold() const { return mLastPeakHold; }
    bool HasAttackArrived() const { return mAttackArrived; }
    bool HasPeakHoldArrived() const { return mPeakHoldArrived; }

    void CreateDrivers();
    void CreateAssignments();
    // The four drivers go, then the net object; again, nothing.
    void DestroyDrivers();

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    Q_INVOKABLE void buttonPeakHoldResetTouched();

public slots:
    void AttackWidgetValueChanged();
    void IncomingAttackValueChanged(UWORD Value);
    void PeakHoldFramesWidgetValueChanged();
    void IncomingPeakHoldFramesValueChanged(UWORD Value);

signals:
    void IncomingAttackValueChangedSignal(UWORD Value);
    void IncomingPeakHoldFramesValueChangedSignal(UWORD Value);

private:
    // Whether the message comes from an object on the parameter's own inform list: the repeater,
    // which the two-way link put there.
    bool FromLinkedObject(const cJVNetMessage& message) const;
    // Under the message-poll lock: the value to this parameter's subscribers.
    void InformParameter(UWORD method, UWORD value);

    char mRepeaterName[64] = "";
    cQtSignalSlotContinuousControllerDriver* mAttackDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mReleaseDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPeakHoldDriver = nullptr;
    cQtBooleanSwitchDriver* mPeakHoldResetDriver = nullptr;
    cLibraryPopupBackend* mLibraryPopup = nullptr;
    UWORD mLastAttack = kInitialAttack;
    UWORD mLastPeakHold = kInitialPeakHold;
    bool mAttackArrived = false;
    bool mPeakHoldArrived = false;
    bool mDestroyed = false;
};
