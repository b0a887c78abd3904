#pragma once

// The sample-rate-converter bypass and the scene safe of the digital input
// socket a socket pop-up shows, two drivers linked by name to the socket's
// digital input (and its scene-safe manager) while the pop-up is open. As the
// mic-pre controller, it copies what it linked and unlink removes exactly
// that. GUI thread; DestroyDrivers (by the I/O page back end) before it goes.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

#include <string>

class cQtBooleanSwitchDriver;
class cSocket;

class cAESInSRCBypassController : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(bool srcBypass READ GetSrcBypass WRITE setSrcBypass NOTIFY srcBypassChanged)
    Q_PROPERTY(bool safe READ GetSafe WRITE setSafe NOTIFY safeChanged)
public:
    cAESInSRCBypassController(const cControlData& controlData, QObject* parent);
    ~cAESInSRCBypassController() override;

    bool GetSrcBypass() const;
    bool GetSafe() const;
    cQtBooleanSwitchDriver* GetSrcBypassDriver() const { return mSrcBypass; }
    cQtBooleanSwitchDriver* GetSafeDriver() const { return mSafe; }
    cSocket* GetSocket() const { return mSocket; }
    bool IsLinked() const { return mLinked; }
    bool IsSafeLinked() const { return mSafeLinked; }

    // SRC bypass, safe.
    void DestroyDrivers();

public slots:
    void link(cSocket* socket);
    void unlink();
    void setSrcBypass(bool srcBypass);
    void setSafe(bool safe);

signals:
    void srcBypassChanged(bool srcBypass);
    void safeChanged(bool safe);

private:
    void Links(UBYTE remove);

    cQtBooleanSwitchDriver* const mSrcBypass;
    cQtBooleanSwitchDriver* const mSafe;
    cSocket* mSocket = nullptr;
    bool mRemembered = false;
    bool mLinked = false;
    bool mSafeLinked = false;
    std::string mDigitalInputName;
    UWORD mBypassParameter = 0;
    std::string mSafeName;
    UWORD mSafeParameter = 0;
};
