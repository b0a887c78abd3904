#pragma once

// The back end of a screen's I/O page (IOScreen.qml): the socket controllers
// the socket pop-ups bind to, the two digital-output list boxes, the virtual
// sound-check back end and the name-and-colour pop-up back end, and the relays
// of configuration changes and of screen requests to the page. It holds no
// matrix; the matrices are QML items of their own. One per screen, made on
// first use by the user-interface dialog, which calls DestroyDrivers before
// deleting it. GUI thread; every child is its QObject child.
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/Screen.h"

#include <QObject>

class cAESInSRCBypassController;
class cChannel;
class cDigitalOutputModeListBoxBackend;
class cDigitalOutputSRCListBoxBackend;
class cMicPreController;
class cNameAndColourPopup;
class cVirtualSoundCheckBackend;

class cIOFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cDigitalOutputSRCListBoxBackend* digitalOutputSRCListBoxBackend READ GetDigitalOutputSRCListBoxBackend CONSTANT)
    Q_PROPERTY(cDigitalOutputModeListBoxBackend* digitalOutputModeListBoxBackend READ GetDigitalOutputModeListBoxBackend CONSTANT)
    Q_PROPERTY(cMicPreController* micPreController READ GetMicPreController CONSTANT)
    Q_PROPERTY(cAESInSRCBypassController* aesInSRCBypassController READ GetAESInSRCBypassController CONSTANT)
    Q_PROPERTY(cVirtualSoundCheckBackend* soundCheckBackend READ GetSoundCheckBackend CONSTANT)
    Q_PROPERTY(cNameAndColourPopup* nameAndColourPopupBackend READ GetNameAndColourPopupBackend CONSTANT)
    Q_PROPERTY(bool tftConnectable READ IsTFTConnectable CONSTANT)
public:
    enum eTabType
    {
        OUTPUTS = 0,
        INPUTS = 1,
        TIE_LINES = 2,
        VIRTUAL_SOUNDCHECK = 3,
    };
    Q_ENUM(eTabType)

    cIOFormBackend(const cControlData& controlData, QObject* parent);
    ~cIOFormBackend() override;

    cDigitalOutputSRCListBoxBackend* GetDigitalOutputSRCListBoxBackend() const { return mDigitalOutputSRC; }
    cDigitalOutputModeListBoxBackend* GetDigitalOutputModeListBoxBackend() const { return mDigitalOutputMode; }
    cMicPreController* GetMicPreController() const { return mMicPre; }
    cAESInSRCBypassController* GetAESInSRCBypassController() const { return mAESIn; }
    cVirtualSoundCheckBackend* GetSoundCheckBackend() const { return mSoundCheck; }
    cNameAndColourPopup* GetNameAndColourPopupBackend() const { return mNameAndColourPopup; }
    // Bit 0 of the screen's control flags: the page's value controls may take the hardware rotary.
    bool IsTFTConnectable() const;
    bool AreDriversDestroyed() const { return mDriversDestroyed; }

    // Outputs on the USB state, inputs on the USB state, the virtual sound-check tab; any other is traced.
    void SetScreenState(cScreen::eScreenState state);
    void DestroyDrivers();

    Q_INVOKABLE void load() {}
    Q_INVOKABLE void inputOutputTabChanged(int id);

public slots:
    void MixerConfigurationChanged(bool ShowRestore);

signals:
    void showNameAndColourPopup(cChannel* Channel);
    void inputConfigurationChanged();
    void mixerConfigurationChanged(bool ShowRestore);
    void InputOutputTabChanged(cIOFormBackend::eTabType Tab);
    void usbOutputStateRequested();
    void usbInputStateRequested();
    void virtualSoundCheckStateRequested();

private:
    cMicPreController* const mMicPre;
    cAESInSRCBypassController* const mAESIn;
    cVirtualSoundCheckBackend* const mSoundCheck;
    cDigitalOutputSRCListBoxBackend* const mDigitalOutputSRC;
    cDigitalOutputModeListBoxBackend* const mDigitalOutputMode;
    cNameAndColourPopup* const mNameAndColourPopup;
    bool mDriversDestroyed = false;
};
