#pragma once

// A screen's manager of the link between a touched control and the surface's
// hardware control, one per screen position. In this first shape it keeps its
// screen and makes no link yet: the hardware control comes with the surface
// pages. Made by the screen's user-interface dialog and owned by that screen's
// control-data record, which deletes it through the base. GUI thread only.
#include "Common/Misc/TouchScreenPosition.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"

#include <QObject>

class cExternalControllerManager : public QObject, public cExternalControllerManagerBase
{
    Q_OBJECT
public:
    explicit cExternalControllerManager(nTouchScreen::ePosition position);
    ~cExternalControllerManager() override;

    nTouchScreen::ePosition GetPosition() const { return mPosition; }

    void ConnectWidget(QObject* widget, const char* objectName, UWORD valueParameter, UWORD rangeParameter,
                       eControlType controlType) override;
    void WidgetDriverDeleted(QObject* widget) override;

public slots:
    // A slot too: hidden controls ask for it queued.
    void DisconnectWidget(QObject* widget) override;

private:
    const nTouchScreen::ePosition mPosition;
};
