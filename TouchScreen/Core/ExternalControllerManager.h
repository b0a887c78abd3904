#pragma once

// A screen's manager of the link between a touched control and the surface's
// TFT rotary, one per screen position. Once the unit has answered it knows the
// rotary's net-object name ("Control Surface Left TFT Rotary" or "... Right
// ...", behind the surface's prefix); the screen's own position has none. It
// makes no link of its own. Made by the screen's user-interface dialog and
// owned by that screen's control-data record, which deletes it through the
// base. GUI thread only.
#include "Common/Misc/TouchScreenPosition.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"

#include <QObject>

#include <string>

class cExternalControllerManager : public cExternalControllerManagerBase
{
    Q_OBJECT
public:
    static constexpr const char* kLeftRotary = "Control Surface Left TFT Rotary";
    static constexpr const char* kRightRotary = "Control Surface Right TFT Rotary";

    explicit cExternalControllerManager(nTouchScreen::ePosition position);
    ~cExternalControllerManager() override;

    nTouchScreen::ePosition GetPosition() const { return mPosition; }

    // Names the rotary of this screen behind the surface discovery object's prefix (none when the
    // surface's objects are this process's own); other positions keep their name.
    void InitialEnquiryComplete() override;
    const char* GetExternalControlNetObjectName() override { return mExternalControlName.c_str(); }
    // The rotary's name for a position behind a surface prefix; empty for a position without a rotary.
    static std::string ExternalControlNameFor(nTouchScreen::ePosition position, const char* surfacePrefix);

public slots:
    // Binds nothing: the screen's controls bind the rotary through their own drivers.
    void ConnectWidget(QObject* widget, const char* objectName, UWORD valueParameter, UWORD rangeParameter,
                       eControlType controlType) override;

private:
    const nTouchScreen::ePosition mPosition;
    std::string mExternalControlName;
};
