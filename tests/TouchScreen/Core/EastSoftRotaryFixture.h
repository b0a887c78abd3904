#pragma once

// The touch screen's east soft-rotary object beside the surface's real "Soft Rotaries Control
// Manager" and the UI manager holder, over the registry and its ticks on the test's thread; a
// recorder stands for a peer of the surface. Settings live in a temporary folder.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/SoftRotaries/SoftRotaryControlManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

class cEastSoftRotaryFixture : public cRegistryWithBuilderFixture
{
public:
    typedef cEastSoftRotaryControlNetObject tSoftControls;

protected:
    // The program's name for its settings, and the peer's name in the registry.
    cEastSoftRotaryFixture(const char* application, const char* peer) : mApplication(application), mPeerName(peer) {}

    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        QCoreApplication::setOrganizationName("OstrandTest");
        QCoreApplication::setApplicationName(mApplication);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        {
            cSyscallMessagesPollLocker pollLock;
            mSurface = std::make_unique<cSurface>(nullptr, sSurfaceFiles::InFolder(mFolder.path()));
            mSoftControls = new tSoftControls(nullptr);
            mPeer = MakeRecorder(mPeerName, 1);
        }
        mHolder->setEastSoftControlNetObject(mSoftControls);
        Settle();
        mManager = mSurface->GetSoftRotaryControlManager();
        ASSERT_NE(mManager, nullptr);
    }
    // After the test's own objects went.
    void TearDown() override
    {
        mHolder->setEastSoftControlNetObject(nullptr);
        {
            cSyscallMessagesPollLocker pollLock;
            mSoftControls->DestroyDrivers();
            delete mSoftControls;
            mPeer.reset();
            mSurface.reset();
        }
        Settle();
        cUIManagerHolder::DeleteInstance();
        Settle();
        cRegistryWithBuilderFixture::TearDown();
    }
    static void Settle()
    {
        for (int round = 0; round < 6; ++round)
        {
            DeliverAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    static void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
        {
            gRegistryRouter->RegistryTick();
            DeliverAll();
        }
        Settle();
    }
    // A message from the manager's side, as the two-way link delivers it.
    void FromManager(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mManager->GetHandle(), mSoftControls->GetHandle(), method, data);
        Settle();
    }
    // A message from the peer to the surface's manager.
    void ToManager(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), mManager->GetHandle(), method, data);
        Settle();
    }

    QTemporaryDir mFolder;
    cUIManagerHolder* mHolder = nullptr;
    std::unique_ptr<cSurface> mSurface;
    cSoftRotaryControlManager* mManager = nullptr;
    tSoftControls* mSoftControls = nullptr;
    std::unique_ptr<cRecordingObject> mPeer;

private:
    const char* mApplication;
    const char* mPeerName;
};
