#pragma once

// A screen's manager of the link between a touched control and the surface's
// hardware control, one per screen position. In this first shape it keeps its
// screen and makes no link yet: the hardware control comes with the surface
// pages. Made by the screen's user-interface dialog and owned by that screen's
// control-data record, which deletes it through the base. GUI thread only.
#include "Common/Misc/TouchScreenPosition.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"

#include <QObject>

class cExternalControllerManager : public cExternalControllerManagerBase
{
    Q_OBJECT
public:
    explicit cExternalControllerManager(nTouchScreen::ePosition position);
    ~cExternalControllerManager() override;

    nTouchScreen::ePosition GetPosition() const { return mPosition; }

    // Empty until the initial enquiry is complete.
    const char* GetExternalControlNetObjectName() override { return mControlName; }
    // Names the screen's rotary.
    void InitialEnquiryComplete() override;

public slots:
    void ConnectWidget(QObject* widget, const char* objectName, UWORD valueParameter, UWORD rangeParameter,
                       eControlType controlType) override;

private:
    const nTouchScreen::ePosition mPosition;
    char mControlName[64] = "";
};
