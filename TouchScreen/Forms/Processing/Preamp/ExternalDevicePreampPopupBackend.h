#pragma once

// The back end the receiver detail pop-up of the preamp page is handed: it holds no channel and
// offers only a title and the pop-up's close; the pop-up binds to the RF panel itself. Made by
// the RF panel on first read, its child; GUI thread only.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/ControlData.h"

#include <QList>
#include <QObject>
#include <QString>

class cExternalDevicePreampPopupBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QString title READ GetTitle CONSTANT)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
public:
    cExternalDevicePreampPopupBackend(const cControlData& controlData, QObject* parent);

    QString GetTitle() const { return QString(); }
    cChannel* GetChannel() const { return nullptr; }
    void ChangeChannel(cChannel*) { emit channelChanged(); }

    Q_INVOKABLE void closePressed() {}
    void ConnectSignals() {}
    void RefreshLibraryLists() {}
    void CreateUI() {}
    void ActionAdd(QString, QList<QString>&) {}
    void SetInsertPointForDynamicsLibrary(cChannel::eInsertPoint) {}

public slots:
    void storeNewLibrary(QString, bool) {}
    void LibrariesChanged() {}
    void UserChanged() {}
    void ResetEnabledStatus() {}

signals:
    void channelChanged();
};
