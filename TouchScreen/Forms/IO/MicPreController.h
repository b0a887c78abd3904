#pragma once

// The preamp controls of the input socket a socket pop-up shows: pad, phantom
// power, gain and scene safe, each a driver linked by name to the socket's
// preamp (and its scene-safe manager) while the pop-up is open. The names and
// parameters linked are copied at link time, so unlink removes exactly the
// links that were made, the safe only when it was linked, whatever the socket
// became since. GUI thread; the drivers are its QObject children and the I/O
// page back end destroys their net objects (DestroyDrivers) before it goes.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

#include <string>

class cQtBooleanSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;
class cSocket;

class cMicPreController : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(bool pad READ GetPad WRITE setPad NOTIFY padChanged)
    Q_PROPERTY(bool phantomPower READ GetPhantomPower WRITE setPhantomPower NOTIFY phantomPowerChanged)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainBackend READ GetGainBackend CONSTANT)
    Q_PROPERTY(bool safe READ GetSafe WRITE setSafe NOTIFY safeChanged)
public:
    static constexpr UWORD kPadParameter = 0x1004;
    static constexpr UWORD kPhantomPowerParameter = 0x1003;
    static constexpr UWORD kGainParameter = 0x1001;
    static constexpr UWORD kGainMinimum = 0x8500;
    static constexpr UWORD kGainMaximum = 0xBC00;

    cMicPreController(const cControlData& controlData, QObject* parent);
    ~cMicPreController() override;

    bool GetPad() const;
    bool GetPhantomPower() const;
    bool GetSafe() const;
    cQtSignalSlotContinuousControllerDriver* GetGainBackend() const { return mGain; }
    cQtBooleanSwitchDriver* GetPadDriver() const { return mPad; }
    cQtBooleanSwitchDriver* GetPhantomPowerDriver() const { return mPhantomPower; }
    cQtBooleanSwitchDriver* GetSafeDriver() const { return mSafe; }
    cSocket* GetSocket() const { return mSocket; }
    bool IsLinked() const { return mLinked; }
    bool IsSafeLinked() const { return mSafeLinked; }

    // Pad, phantom power, safe, gain.
    void DestroyDrivers();

    // The safe is linked for a socket that could have a preamp, or an expander input.
    static bool SafeApplies(const cSocket& socket);

public slots:
    // Unlinks first; a null socket leaves the controller unlinked.
    void link(cSocket* socket);
    // Nothing before the first link; otherwise the links of that link are removed, again on a second call.
    void unlink();
    void setPad(bool pad);
    void setPhantomPower(bool phantomPower);
    void setSafe(bool safe);

signals:
    void padChanged(bool pad);
    void phantomPowerChanged(bool phantomPower);
    void safeChanged(bool safe);

private:
    void Links(UBYTE remove);

    cQtBooleanSwitchDriver* const mPad;
    cQtBooleanSwitchDriver* const mPhantomPower;
    cQtBooleanSwitchDriver* const mSafe;
    cQtSignalSlotContinuousControllerDriver* const mGain;
    // Not owned; kept for QML and the tests only, never read for the links.
    cSocket* mSocket = nullptr;
    bool mRemembered = false;
    bool mLinked = false;
    bool mSafeLinked = false;
    std::string mPreampName;
    std::string mSafeName;
    UWORD mSafeParameter = 0;
};
