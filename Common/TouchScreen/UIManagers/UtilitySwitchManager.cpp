/*
 * Turns button calls into show and hide signals and keeps the current LCD view. Library and help
 * are plain flags that emit only on a change. Listen and setup count presses and emit true on the
 * first one, while a release clears the count and emits false even when it was already zero.
 */
#include "Common/TouchScreen/UIManagers/UtilitySwitchManager.h"

cUtilitySwitchManager::cUtilitySwitchManager(QObject* parent) : QObject(parent)
{
    // A registered metatype lets the view type travel as an argument of a queued signal
    // connection.
    qRegisterMetaType<cChannelLCD::eLCDView>();
}

void cUtilitySwitchManager::libButtonPressed()
{
    if (!mLibraryShown)
    {
        mLibraryShown = true;
        emit showLibChanged(true);
    }
}

void cUtilitySwitchManager::libButtonReleased()
{
    if (mLibraryShown)
    {
        mLibraryShown = false;
        emit showLibChanged(false);
    }
}

void cUtilitySwitchManager::helpButtonPressed()
{
    if (!mHelpShown)
    {
        mHelpShown = true;
        emit showHelpChanged(true);
    }
}

void cUtilitySwitchManager::helpButtonReleased()
{
    if (mHelpShown)
    {
        mHelpShown = false;
        emit showHelpChanged(false);
    }
}

void cUtilitySwitchManager::listenButtonPressed()
{
    if (mListenPresses++ == 0)
    {
        emit showListenChanged(true);
    }
}

void cUtilitySwitchManager::listenButtonReleased()
{
    // Three presses and one release leave 0, not 2, so the next press emits true again.
    mListenPresses = 0;
    emit showListenChanged(false);
}

void cUtilitySwitchManager::resetListen()
{
    listenButtonReleased();
}

void cUtilitySwitchManager::setupButtonPressed()
{
    if (mSetupPresses++ == 0)
    {
        emit showSetupChanged(true);
    }
}

void cUtilitySwitchManager::setupButtonReleased()
{
    mSetupPresses = 0;
    emit showSetupChanged(false);
}

void cUtilitySwitchManager::resetSetup()
{
    setupButtonReleased();
}

void cUtilitySwitchManager::setLCDView(cChannelLCD::eLCDView view)
{
    if (view != mLCDView)
    {
        mLCDView = view;
        emit lcdViewChanged(view);
    }
}
