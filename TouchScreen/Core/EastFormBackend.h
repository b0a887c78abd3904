#pragma once

// The east panel of a screen: the scene choice (the scene client's scenes
// after a "No Scene" row), the strip of channel widgets and the soft-rotary
// popout; holding the surface's view key opens the screen's brightness set-up
// on the console that has that key beside this screen. Made by the screen's
// dialog on first use; GUI thread only.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/OptionalListModel.h"
#include "TouchScreen/Forms/Scenes/SceneInfoBase.h"
// Whole types: the properties hand them to QML.
#include "TouchScreen/Core/EastPopoutBackend.h"
#include "TouchScreen/Forms/Processing/MultiChannelWidget.h"

#include <QObject>


class cEastFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cOptionalListModelBase* sceneSelection READ GetSceneSelection CONSTANT)
    Q_PROPERTY(int currentIndex READ GetCurrentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(cMultiChannelWidget* multiChannelWidget READ GetMultiChannelWidget CONSTANT)
    Q_PROPERTY(cEastPopoutBackend* popoutBackend READ GetPopoutBackend CONSTANT)
public:
    static constexpr int kBrightnessTab = 6;

    cEastFormBackend(const cControlData& controlData, QObject* parent);
    ~cEastFormBackend() override;

    // Makes the scene choice, the strip and the popout; once.
    void Setup();
    bool IsSetUp() const { return mPopoutBackend != nullptr; }
    const cControlData& GetControlData() const { return *this; }

    cOptionalListModel<cSceneInfoBase>* GetSceneSelection() const { return mSceneSelection; }
    int GetCurrentIndex() const { return mCurrentIndex; }
    cMultiChannelWidget* GetMultiChannelWidget() const { return mMultiChannelWidget; }
    cEastPopoutBackend* GetPopoutBackend() const { return mPopoutBackend; }
    eUnitType GetUnitType() const { return mUnitType; }
    bool AreDriversDestroyed() const { return mDriversDestroyed; }

    // The page calls it after the view key has been held: rightScreen is false on the left screen.
    Q_INVOKABLE void viewButtonHeld(bool rightScreen);
    void DestroyDrivers();

public slots:
    void setCurrentIndex(int index);

signals:
    void currentIndexChanged();

private:
    cOptionalListModel<cSceneInfoBase>* mSceneSelection = nullptr;
    cMultiChannelWidget* mMultiChannelWidget = nullptr;
    cEastPopoutBackend* mPopoutBackend = nullptr;
    int mCurrentIndex = 0;
    eUnitType mUnitType = UNIT_TYPE_UNKNOWN;
    bool mDriversDestroyed = false;
};
