#pragma once

// The back end of the Setup screen's "Audio" tab: its inner tabs (PAFL, SIP, I/O port, audio sync,
// metering, source selector, AMM), chosen by the screen states that belong to it, and the pages it
// has: the metering ballistics page and the PAFL tab's target-mix pop-up, each built on first use
// as a Qt child. Made on first use by the setup back end, its Qt child; GUI thread only, no lock of
// its own (the pages' net objects are made and torn down under the message-poll lock).
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"

class cAMMPageBackend;
class cAudioSyncForm;
class cPAFLForm;
class cMeteringBallisticsForm;
class cOptionCardParentForm;
class cSelMixToPAFLBackend;
class cSIPFormBackend;

class cAudioFormBackend : public cSetupTabBackend
{
    Q_OBJECT
    Q_PROPERTY(cMeteringBallisticsForm* meteringBallisticsFormBackend READ GetMeteringBallisticsFormBackend CONSTANT)
    Q_PROPERTY(cSelMixToPAFLBackend* selMixToPAFLBackend READ GetSelMixToPAFLBackend CONSTANT)
    Q_PROPERTY(cOptionCardParentForm* ioPortFormBackend READ GetIOPortFormBackend CONSTANT)
    Q_PROPERTY(QObject* ammPageBackend READ GetAMMPageObject CONSTANT)
    Q_PROPERTY(cAudioSyncForm* audioSyncFormBackend READ GetAudioSyncFormBackend CONSTANT)
    Q_PROPERTY(cPAFLForm* paflFormBackend READ GetPAFLFormBackend CONSTANT)
    Q_PROPERTY(cSIPFormBackend* sipFormBackend READ GetSIPFormBackend CONSTANT)
public:
    enum eAudioTabs
    {
        PAFL = 0,
        SIP = 1,
        IOPORT = 2,
        AUDIO_SYNC = 3,
        METERING = 4,
        SOURCE_SELECTOR = 5,
        AMM = 6,
    };
    Q_ENUM(eAudioTabs)

    cAudioFormBackend(const cControlData& controlData, QObject* parent);
    ~cAudioFormBackend() override;

    // 12 selects "Audio Sync", 17 "SIP"; any other state is traced and changes nothing.
    void SetScreenState(cScreen::eScreenState state);
    // The built pages' drivers; they are deleted with this back end. Harmless to repeat.
    void DestroyDrivers();

    cMeteringBallisticsForm* GetMeteringBallisticsFormBackend();
    cSelMixToPAFLBackend* GetSelMixToPAFLBackend();
    cOptionCardParentForm* GetIOPortFormBackend() { return mIOPort.Resolve(); }
    bool IsIOPortFormBuilt() const { return mIOPort.IsResolved(); }
    // Tears the I/O Port form down; the next read builds it afresh with the cards fitted then.
    void ReleaseIOPortForm() { mIOPort.Release(); }
    // The AMM tab's page, which hosts the screen's AMM form.
    cAMMPageBackend* GetAMMPageBackend();
    QObject* GetAMMPageObject();
    bool IsMeteringBallisticsBuilt() const { return mMeteringBallistics.IsResolved(); }
    cAudioSyncForm* GetAudioSyncFormBackend() { return mAudioSync.Resolve(); }
    bool IsAudioSyncBuilt() const { return mAudioSync.IsResolved(); }
    cPAFLForm* GetPAFLFormBackend() { return mPAFL.Resolve(); }
    bool IsPAFLBuilt() const { return mPAFL.IsResolved(); }
    cSIPFormBackend* GetSIPFormBackend() { return mSIP.Resolve(); }
    bool IsSIPBuilt() const { return mSIP.IsResolved(); }

private:
    Lazy<cMeteringBallisticsForm> mMeteringBallistics;
    Lazy<cOptionCardParentForm> mIOPort;
    Lazy<cAudioSyncForm> mAudioSync;
    Lazy<cPAFLForm> mPAFL;
    Lazy<cSIPFormBackend> mSIP;
    // Built on first read; its name is made then.
    cSelMixToPAFLBackend* mSelMixToPAFL = nullptr;
    cAMMPageBackend* mAMMPage = nullptr;
};
