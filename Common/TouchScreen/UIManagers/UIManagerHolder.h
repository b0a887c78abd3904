#pragma once

// The owner of the touch-screen managers, as far as the connection needs
// them yet: it tells the pages whether the run is offline and whether the
// initial enquiry is complete (QML "UI"), makes the user-profile manager on
// first use and releases what it made when the run stops. The mixing,
// channel and scene managers join it with their pages. One instance, made by
// the launcher and living on the GUI thread.
#include <QObject>

#include <string>

class cFreezeSwitchManager;
class cUIUserProfileManager;

class cUIManagerHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool initialEnquiryComplete READ IsInitialEnquiryComplete NOTIFY initialEnquiryCompleteChanged)
    Q_PROPERTY(bool isOfflineEditor READ IsOfflineEditor NOTIFY isOfflineEditorChanged)
    Q_PROPERTY(cFreezeSwitchManager* freezeSwitchManager READ GetFreezeSwitchManager CONSTANT)
public:
    // Refused, with a trace, while one exists.
    static void CreateInstance();
    static cUIManagerHolder* Instance();
    static void DeleteInstance();

    // The first placeholders go: the pages may follow the engine.
    void InitialEnquiryComplete();
    // The remaining placeholders go; the clients belong to the application.
    void InitialUserLoginComplete(QObject* showRecallActivationClient, QObject* busyStatusClient);
    // Release every manager made for the run; UnloadAll also forgets the run's progress.
    void Unload();
    void UnloadAll();
    void NewMixerConfiguration(bool fromShowRecall);
    void NewInputConfiguration();

    // Made on first use, seeking the engine through the stage-box discovery object's prefix.
    cUIUserProfileManager* GetUserProfileManager();
    bool HasUserProfileManager() const { return mUserProfileManager != nullptr; }
    // Made on first use, following the surface the touch screen follows.
    cFreezeSwitchManager* GetFreezeSwitchManager();

    bool IsInitialEnquiryComplete() const { return mInitialEnquiryComplete; }
    bool IsInitialUserLoginComplete() const { return mInitialUserLoginComplete; }
    bool IsOfflineEditor() const { return mOfflineEditor; }
    int GetNumberOfMixerConfigurations() const { return mMixerConfigurations; }

signals:
    void isOfflineEditorChanged(bool offline);
    void initialEnquiryCompleteChanged();

private:
    cUIManagerHolder();
    ~cUIManagerHolder() override;
    void OnOfflineEditorChanged(bool offline);
    void SetInitialEnquiryComplete(bool complete);

    bool mOfflineEditor = false;
    bool mInitialEnquiryComplete = false;
    bool mInitialUserLoginComplete = false;
    int mMixerConfigurations = 0;
    cUIUserProfileManager* mUserProfileManager = nullptr;
    cFreezeSwitchManager* mFreezeSwitchManager = nullptr;
};
