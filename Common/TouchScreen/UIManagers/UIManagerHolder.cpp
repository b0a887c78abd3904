#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/FreezeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"

namespace
{
cUIManagerHolder* gHolder = nullptr;
}

void cUIManagerHolder::CreateInstance()
{
    if (gHolder != nullptr)
    {
        DEBUG_ERR_TRACE("The UI manager holder exists already");
        return;
    }
    gHolder = new cUIManagerHolder();
}

cUIManagerHolder* cUIManagerHolder::Instance()
{
    return gHolder;
}

void cUIManagerHolder::DeleteInstance()
{
    delete gHolder;
    gHolder = nullptr;
}

cUIManagerHolder::cUIManagerHolder() : QObject(nullptr)
{
    // The signal is the application's way of telling the holder; the pages read the property.
    connect(this, &cUIManagerHolder::isOfflineEditorChanged, this, &cUIManagerHolder::OnOfflineEditorChanged);
}

cUIManagerHolder::~cUIManagerHolder()
{
    UnloadAll();
}

void cUIManagerHolder::OnOfflineEditorChanged(bool offline)
{
    mOfflineEditor = offline;
}

void cUIManagerHolder::SetInitialEnquiryComplete(bool complete)
{
    if (mInitialEnquiryComplete != complete)
    {
        mInitialEnquiryComplete = complete;
        emit initialEnquiryCompleteChanged();
    }
}

void cUIManagerHolder::InitialEnquiryComplete()
{
    SetInitialEnquiryComplete(true);
}

void cUIManagerHolder::InitialUserLoginComplete(QObject*, QObject*)
{
    mInitialUserLoginComplete = true;
}

void cUIManagerHolder::Unload()
{
    delete mUserProfileManager;
    mUserProfileManager = nullptr;
    if (mFreezeSwitchManager != nullptr)
    {
        mFreezeSwitchManager->DestroyDrivers();
        delete mFreezeSwitchManager;
        mFreezeSwitchManager = nullptr;
    }
}

cFreezeSwitchManager* cUIManagerHolder::GetFreezeSwitchManager()
{
    if (mFreezeSwitchManager == nullptr)
    {
        mFreezeSwitchManager = new cFreezeSwitchManager(this);
    }
    return mFreezeSwitchManager;
}

void cUIManagerHolder::UnloadAll()
{
    Unload();
    mInitialUserLoginComplete = false;
    mMixerConfigurations = 0;
    SetInitialEnquiryComplete(false);
}

void cUIManagerHolder::NewMixerConfiguration(bool)
{
    ++mMixerConfigurations;
}

void cUIManagerHolder::NewInputConfiguration()
{
}

cUIUserProfileManager* cUIManagerHolder::GetUserProfileManager()
{
    if (mUserProfileManager == nullptr)
    {
        cDiscoveryObjectBase* const engine = cDiscovery::Instance()->GetStageBoxDiscoveryObject();
        mUserProfileManager = new cUIUserProfileManager(engine != nullptr ? engine->GetHostPrefix() : "", this);
    }
    return mUserProfileManager;
}
