#pragma once

// The touch screen's PAFL buses: the four PAFL objects (two sides of two
// buses) as a full list and as a list of the buses that the mixer
// configuration has (one row per bus, its left-hand side), kept valid with
// the configuration, and the active-state drivers of both buses linked to
// the engine. Made on first use by the UI manager holder with the holder's
// patching manager, told of every new mixer configuration and released with
// DestroyDrivers and a later delete. Lives on the GUI thread: a
// configuration told on another thread is carried over to it, so the lists
// QML reads change on the GUI thread only. No lock of its own.
#include "Common/TouchScreen/UIManagers/PAFLObject.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"

#include <QObject>

class cAudioSendReceivePointManager;

class cPAFLManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* paflChannels READ GetPAFLChannelsModel CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* pafls READ GetPAFLs CONSTANT)
public:
    cPAFLManager(cAudioSendReceivePointManager* manager, QObject* parent);

    QQmlObjectListModel<cPAFLObject>* GetPAFLChannels() const { return mPAFLChannels; }
    QQmlObjectListModelBase* GetPAFLChannelsModel() const { return mPAFLChannels; }
    cSimpleFilterModelObject* GetPAFLs() const { return mPAFLs; }

    void CreatePAFLObjects(cAudioSendReceivePointManager* manager);
    void LinkPAFLObjects(bool remove);
    // Any thread; the objects are refreshed on the manager's thread.
    void NewMixerConfiguration();
    void DestroyDrivers();
    // Null for a number that is not below the row count.
    cPAFLObject* GetPAFLObject(UBYTE number) const;

private:
    QQmlObjectListModel<cPAFLObject>* mPAFLChannels;
    cSimpleFilterModelObject* mPAFLs = nullptr;
};
