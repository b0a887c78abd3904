#pragma once

// The RF information area of the preamp page: which wireless receiver, of either family, feeds
// the selected channel's input socket. It follows the preamp page's source and the screen's
// channel selection and hands both to the two family panels, which it makes without a parent
// and deletes with itself. GUI thread; made by the preamp page's back end, which calls
// DestroyDrivers before it goes. No lock.
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"

#include <QObject>
#include <QPointer>

#include <memory>

class cAudioSendPoint;
class cChannel;
class cExternalDevicePreampPanelBackend;
class cSennheiserMediaControlDevicePreampPanelBackend;

class cRFInfoPanelBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(bool associatedChannelIsInput READ GetAssociatedChannelIsInput NOTIFY associatedChannelIsInputChanged)
    Q_PROPERTY(bool audioSourceIsValidInput READ GetAudioSourceIsValidInput NOTIFY audioSourceIsValidInputChanged)
    // As plain objects: the panels' headers include the preamp page's, which includes this one.
    Q_PROPERTY(QObject* externalDevicePreampPanelBackend READ GetExternalDevicePanelObject CONSTANT)
    Q_PROPERTY(QObject* sennheiserMediaControlDevicePreampPanelBackend READ GetMediaControlDevicePanelObject CONSTANT)
public:
    cRFInfoPanelBackend(const cControlData& controlData, cPreampFormBackend* parent);
    ~cRFInfoPanelBackend() override;

    cExternalDevicePreampPanelBackend* GetExternalDevicePanel() const { return mShure.get(); }
    cSennheiserMediaControlDevicePreampPanelBackend* GetMediaControlDevicePanel() const { return mSennheiser.get(); }
    QObject* GetExternalDevicePanelObject() const;
    QObject* GetMediaControlDevicePanelObject() const;
    bool GetAudioSourceIsValidInput() const { return mValidInput; }
    bool GetAssociatedChannelIsInput() const { return mChannelIsInput; }
    bool AreDriversDestroyed() const { return mDriversDestroyed; }

    void SetAudioSourceIsValidInput(bool valid);
    void SetAssociatedChannelIsInput(bool input);
    static bool IsAudioSourceValidInput(cPreampFormBackend::eSourceSelection selection);
    // The panels' meter drivers; again, nothing.
    void DestroyDrivers();

    Q_INVOKABLE void associatePressed();

public slots:
    void HandleChannelAudioSourceTypeChanged(cPreampFormBackend::eSourceSelection selection);
    void HandleChannelAudioSourceIndexChanged(int index);
    void HandleChannelChanged(cChannel* channel);

signals:
    void socketAssociationChanged();
    void associatedChannelIsInputChanged(bool input);
    void audioSourceIsValidInputChanged(bool valid);

private:
    cAudioSendPoint* SelectedInputSource() const;

    QPointer<cPreampFormBackend> mPreamp;
    // Made without a parent: owned here, so they go with this object.
    std::unique_ptr<cExternalDevicePreampPanelBackend> mShure;
    std::unique_ptr<cSennheiserMediaControlDevicePreampPanelBackend> mSennheiser;
    bool mValidInput = false;
    bool mChannelIsInput = false;
    bool mDriversDestroyed = false;
};
