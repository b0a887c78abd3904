#pragma once

// The RF information panel of the preamp page: which wireless receiver
// channel, if any, feeds the page's current source. It follows the preamp
// page's current source and the dialog's channel selection. This build has no
// receiver managers, so it finds no receiver: the panel back ends are null and
// the panel shows no wireless state. GUI thread.
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QPointer>

class cChannel;
class cPreampFormBackend;

class cRFInfoPanelBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QObject* externalDevicePreampPanelBackend READ GetExternalDevicePanel NOTIFY socketAssociationChanged)
    Q_PROPERTY(QObject* sennheiserMediaControlDevicePreampPanelBackend READ GetMediaControlDevicePanel NOTIFY
                   socketAssociationChanged)
    Q_PROPERTY(bool associatePressed READ GetAssociatePressed WRITE setAssociatePressed NOTIFY socketAssociationChanged)
    Q_PROPERTY(bool audioSourceIsValidInput READ GetAudioSourceIsValidInput NOTIFY socketAssociationChanged)
    Q_PROPERTY(bool associatedChannelIsInput READ GetAssociatedChannelIsInput NOTIFY socketAssociationChanged)
public:
    cRFInfoPanelBackend(const cControlData& controlData, cPreampFormBackend* parent);

    // No receiver managers: none.
    QObject* GetExternalDevicePanel() const { return nullptr; }
    QObject* GetMediaControlDevicePanel() const { return nullptr; }
    bool GetAssociatePressed() const { return mAssociatePressed; }
    // The page's source is an input socket, which a receiver could feed.
    bool GetAudioSourceIsValidInput() const { return mValidInput; }
    bool GetAssociatedChannelIsInput() const { return mChannelIsInput; }
    bool AreDriversDestroyed() const { return mDriversDestroyed; }

    void setAssociatePressed(bool pressed);
    void DestroyDrivers();

signals:
    void socketAssociationChanged();

private:
    void SourceChanged();
    void ChannelChanged(cChannel* channel);

    QPointer<cPreampFormBackend> mPreamp;
    bool mAssociatePressed = false;
    bool mValidInput = false;
    bool mChannelIsInput = false;
    bool mDriversDestroyed = false;
};
