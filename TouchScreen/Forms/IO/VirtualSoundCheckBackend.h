#pragma once

// The back end of the virtual sound-check controls of the I/O page: the I/O
// port to record through, the mode and the range of channels, all linked both
// ways to the stage box's channel mapper, which keeps the real state; whether
// the selected port holds a card that can carry the channels; which active
// patches a mode would override; and why a virtual sound-check socket is not
// available. GUI thread; its drivers hear the mapper on the message thread and
// signal it here. The I/O page back end owns it and calls DestroyDrivers first.
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"

#include <QObject>
#include <QString>

class cOptionCard;
class cQtIntegerSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;

class cVirtualSoundCheckBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtListBoxBackendBase* portSelectBackend READ GetPortSelectBackendBase CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* modeDriver READ GetModeDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* startSocketBackend READ GetStartSocketBackend CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* endSocketBackend READ GetEndSocketBackend CONSTANT)
    Q_PROPERTY(bool currentPortValid READ IsCurrentPortValid WRITE setCurrentPortValid NOTIFY currentPortValidChanged)
public:
    static constexpr UWORD kModeParameter = 0x1066;
    static constexpr UWORD kPortParameter = 0x1067;
    static constexpr UWORD kStartParameter = 0x1002;
    static constexpr UWORD kEndParameter = 0x1003;
    static constexpr UWORD kStartRangeParameter = 0x1004;
    static constexpr UWORD kEndRangeParameter = 0x1005;
    static constexpr int kMaximumChannels = 128;
    // The socket manager's port code for the window; it sizes no sockets by it.
    static constexpr int kWindowPortCode = 5;

    // The window of sockets the selected port's card can carry in the range.
    struct sSocketWindow
    {
        int mFirst = 0;
        int mInputs = 0;
        int mOutputs = 0;
        bool mAES = false;
        bool operator==(const sSocketWindow& other) const
        {
            return mFirst == other.mFirst && mInputs == other.mInputs && mOutputs == other.mOutputs &&
                   mAES == other.mAES;
        }
    };

    cVirtualSoundCheckBackend(const cControlData& controlData, QObject* parent);
    ~cVirtualSoundCheckBackend() override;

    cQtListBoxBackend<UBYTE>* GetPortSelectBackend() const { return mPortSelect; }
    cQtListBoxBackendBase* GetPortSelectBackendBase() const { return mPortSelect; }
    cQtIntegerSwitchDriver* GetModeDriver() const { return mMode; }
    cQtSignalSlotContinuousControllerDriver* GetStartSocketBackend() const { return mStart; }
    cQtSignalSlotContinuousControllerDriver* GetEndSocketBackend() const { return mEnd; }
    bool IsCurrentPortValid() const { return mCurrentPortValid; }
    const sSocketWindow& GetSocketWindow() const { return mSocketWindow; }

    // The port select's value (0 or 1), the 1-based range start and end as the drivers hold them.
    int GetPort() const;
    int GetStart() const;
    int GetEnd() const;

    // A usable card: present, of a type other than none and the AES cards.
    static bool IsUsableCard(const cOptionCard* card);
    static sSocketWindow Window(const cOptionCard* card, int start, int end);

    Q_INVOKABLE QString willOverrideActive(VirtualSoundCheckModes::eVirtualSoundCheckMode Mode) const;
    Q_INVOKABLE QString socketUnavailableReason(int SocketIndex) const;

    // The list box's, the mode's and the two range drivers' net objects.
    void DestroyDrivers();

public slots:
    // Lets a hardware rotary attached to the range go before a mode is switched on.
    void applySelection();
    void setCurrentPortValid(bool currentPortValid);

signals:
    void currentPortValidChanged(bool currentPortValid);

private slots:
    void UpdateSocketPresence();
    void ModeChangedSlot();

private:
    void CreateStaticAssignments();
    cOptionCard* SelectedCard() const;

    cQtListBoxBackend<UBYTE>* const mPortSelect;
    cQtIntegerSwitchDriver* const mMode;
    cQtSignalSlotContinuousControllerDriver* const mStart;
    cQtSignalSlotContinuousControllerDriver* const mEnd;
    bool mCurrentPortValid = false;
    sSocketWindow mSocketWindow;
};
