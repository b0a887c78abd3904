#pragma once

// The back end of the Setup screen's "Talkback" tab: its inner tabs "Assign" and "Settings", the
// grid of switches that route talkback to each visible aux, matrix, group and main (the channel
// mapper's assignments) and the settings page's back end, all made at once as its Qt children. A
// click on an assign switch needs the current user's audio permission (traced and refused
// otherwise). Made on first use by the setup back end, its Qt child; GUI thread only, no lock of
// its own.
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/Screen.h"

#include <QObject>

class cChannelStripAssignContainerWidget;
class cTabModel;
class cTalkbackSettingsBackend;

class cTalkbackFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* tabModel READ GetTabModel CONSTANT)
    Q_PROPERTY(cChannelStripAssignContainerWidget* talkbackAssignBackend READ GetAssignBackend CONSTANT)
    Q_PROPERTY(cTalkbackSettingsBackend* talkbackSettingsBackend READ GetSettingsBackend CONSTANT)
public:
    enum eSetupTabs
    {
        ASSIGN = 0,
        SETTINGS = 1,
    };
    Q_ENUM(eSetupTabs)

    static constexpr const char* kAssignName = "Talkback Assign Switch";
    // The channel mapper's talkback assignment to mixes 0 to 55.
    static constexpr unsigned short kAssignParameter = 0x107F;

    cTalkbackFormBackend(const cControlData& controlData, QObject* parent);
    ~cTalkbackFormBackend() override;

    cTabModel* GetTabModel() const { return mTabModel; }
    cChannelStripAssignContainerWidget* GetAssignBackend() const { return mAssign; }
    cTalkbackSettingsBackend* GetSettingsBackend() const { return mSettings; }

    // No screen state belongs to this tab.
    void SetScreenState(cScreen::eScreenState) {}
    // The assign switches' drivers; the settings page keeps its own until it goes. Harmless to repeat.
    void DestroyDrivers();

private:
    cTabModel* mTabModel = nullptr;
    cChannelStripAssignContainerWidget* mAssign = nullptr;
    cTalkbackSettingsBackend* mSettings = nullptr;
};
