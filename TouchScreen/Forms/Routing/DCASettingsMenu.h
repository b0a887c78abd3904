#pragma once

// The routing page's DCA options: the "DCA Fader\nto Zero dB" switch of the
// DCA selected on the screen, linked to that DCA's force-to-0-dB parameter of
// the engine's "DCA Levels and Mutes" and moved with every selection; with no
// DCA selected it is linked to nothing. Writes from the page need the DCA
// option permission. Made by the routing page back end on the GUI thread,
// which calls DestroyDrivers before deleting it; no lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Routing/PermittedSwitchDriver.h"

#include <QObject>
#include <QPointer>

class cChannel;

class cDCASettingsMenu : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* dcaZeroDriver READ GetZeroDriver CONSTANT)
public:
    static constexpr const char* kObjectName = "DCA Levels and Mutes";
    static constexpr UWORD kZeroFaderParameter = 0x1000 + 154;

    cDCASettingsMenu(const cControlData& controlData, QObject* parent);
    ~cDCASettingsMenu() override;

    cQtBooleanSwitchDriver* GetZeroDriver() const { return mZeroDriver; }
    // For a selected DCA, links (or, with remove, unlinks) the switch to its parameter.
    void CreateAssignments(bool remove);
    // Releases the switch's net object; the links go with it.
    void DestroyDrivers();

public slots:
    void ChangeChannel(cChannel* channel);

private:
    cPermittedSwitchDriver* mZeroDriver = nullptr;
    QPointer<cChannel> mChannel;
};
