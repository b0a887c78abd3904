#pragma once

// The utility panel's Library, Listen, Setup ("Options") and Help switches
// and the view of the strip LCDs, as properties for QML
// (UI.utilitySwitchManager). Listen and Setup count presses, so that repeated
// presses only count up and the first release or reset hides the state.
// Made by the UI manager holder on first use, the holder its parent; no net
// object. GUI thread only.
#include "TouchScreen/Core/ChannelLCD.h"

#include <QObject>

class cUtilitySwitchManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showLib READ showLib NOTIFY showLibChanged)
    Q_PROPERTY(bool showListen READ showListen NOTIFY showListenChanged)
    Q_PROPERTY(bool showSetup READ showSetup NOTIFY showSetupChanged)
    Q_PROPERTY(bool showHelp READ showHelp NOTIFY showHelpChanged)
    Q_PROPERTY(cChannelLCD::eLCDView lcdView READ lcdView WRITE setLCDView NOTIFY lcdViewChanged)

public:
    explicit cUtilitySwitchManager(QObject* parent = nullptr);

    bool showLib() const { return mLibraryShown; }
    bool showListen() const { return mListenPresses > 0; }
    bool showSetup() const { return mSetupPresses > 0; }
    bool showHelp() const { return mHelpShown; }
    cChannelLCD::eLCDView lcdView() const { return mLCDView; }

public slots:
    void libButtonPressed();
    void libButtonReleased();
    void listenButtonPressed();
    void listenButtonReleased();
    void setupButtonPressed();
    void setupButtonReleased();
    void helpButtonPressed();
    void helpButtonReleased();
    void resetListen();
    void resetSetup();
    void setLCDView(cChannelLCD::eLCDView view);

signals:
    void showLibChanged(bool showLib);
    void showListenChanged(bool showListen);
    void showSetupChanged(bool showSetup);
    void showHelpChanged(bool showHelp);
    void lcdViewChanged(cChannelLCD::eLCDView lcdView);

private:
    bool mLibraryShown = false;
    int mListenPresses = 0;
    int mSetupPresses = 0;
    bool mHelpShown = false;
    cChannelLCD::eLCDView mLCDView = cChannelLCD::VIEW_NAME;
};
