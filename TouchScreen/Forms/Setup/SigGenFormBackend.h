#pragma once

// The back end of the Setup screen's "SigGen" tab: the grid of switches that route the signal
// generator to each visible aux, matrix, group and main (the channel mapper's assignments), made
// at once as its Qt child. The generator's own controls are the UI manager holder's single
// settings back end, which the page reads from there. A click needs the current user's audio
// permission (traced and refused otherwise). Made on first use by the setup back end, its Qt child;
// GUI thread only, no lock of its own.
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/Screen.h"

#include <QObject>

class cChannelStripAssignContainerWidget;

class cSigGenFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cChannelStripAssignContainerWidget* sigGenAssignBackend READ GetAssignBackend CONSTANT)
public:
    static constexpr const char* kAssignName = "SigGen Assign Switch";
    // The channel mapper's assignment of the generator to mixes 0 to 55.
    static constexpr unsigned short kAssignParameter = 0x10BC;

    cSigGenFormBackend(const cControlData& controlData, QObject* parent);
    ~cSigGenFormBackend() override;

    cChannelStripAssignContainerWidget* GetAssignBackend() const { return mAssign; }

    // No screen state belongs to this tab.
    void SetScreenState(cScreen::eScreenState) {}
    // The assign switches' drivers; harmless to repeat.
    void DestroyDrivers();

private:
    cChannelStripAssignContainerWidget* mAssign = nullptr;
};
