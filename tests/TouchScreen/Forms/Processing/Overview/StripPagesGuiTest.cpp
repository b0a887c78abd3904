// The mix-output, FX and DCA strip pages drawn by a real QML engine in a real X server over their
// back ends beside the in-process engine: the pages' texts and drawings, "No FX\nAssigned" for an
// empty unit, the DCA's members, and the "Fader to\nZero dB" button, which asks its question only
// of a user with the DCA option and whose "Yes" turns the engine's switch.
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelDCAStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelFXStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMixOutputStripBackEnd.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/Processing/Overview/OverviewFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

// Outside any namespace: the resources' initialisers are global functions.
static void InitialiseOverviewPages()
{
    Q_INIT_RESOURCE(overview);
}

namespace
{
class cStripPagesGuiTest : public cOverviewFixture
{
protected:
    void SetUp() override
    {
        cOverviewFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        InitialiseOverviewPages();
        RegisterTouchScreenMetaTypes();
    }
    void TearDown() override
    {
        mView.reset();
        if (mBackEnd != nullptr)
        {
            mBackEnd->DestroyDrivers();
            delete mBackEnd;
        }
        Settle();
        cOverviewFixture::TearDown();
    }
    // The page at its resource name over the back end, shown in a view of one strip.
    QQuickItem* Show(const char* page, cMultiChannelStripBackEnd* backEnd)
    {
        mBackEnd = backEnd;
        mBackEnd->Connect();
        mView = std::make_unique<QQuickView>();
        mView->setResizeMode(QQuickView::SizeViewToRootObject);
        mView->setColor(Qt::black);
        mView->setSource(QUrl(QStringLiteral("qrc:/Forms/Processing/Overview/") + page));
        EXPECT_EQ(mView->status(), QQuickView::Ready) << mView->errors().value(0).toString().toStdString();
        QQuickItem* const root = mView->rootObject();
        if (root == nullptr)
        {
            return nullptr;
        }
        root->setHeight(600);
        root->setProperty("backEnd", QVariant::fromValue<QObject*>(backEnd));
        root->setProperty("stripNumber", 3);
        mView->show();
        EXPECT_TRUE(WaitUntil([&] { return mView->isExposed(); }));
        return root;
    }
    QQuickItem* Find(const char* name) const { return mView->rootObject()->findChild<QQuickItem*>(name); }
    QImage Grab()
    {
        QCoreApplication::processEvents();
        return mView->grabWindow();
    }
    void Click(QQuickItem* item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(mView.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCoreApplication::processEvents();
    }

    cMultiChannelStripBackEnd* mBackEnd = nullptr;
    std::unique_ptr<QQuickView> mView;
};

TEST_F(cStripPagesGuiTest, AMixOutputStripShowsItsSectionsAndName)
{
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    ASSERT_NE(aux, nullptr);
    QQuickItem* const root = Show("MultiChannelMixOutputStrip.qml", new cMultiChannelMixOutputStripBackEnd(aux));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->objectName(), QStringLiteral("multiChannelMixOutputStrip"));
    for (const char* section : {"preampSection", "trimSection", "insertASection", "peqSection", "geqSection",
                                "compSection", "routingSection", "outputSection"})
    {
        EXPECT_NE(Find(section), nullptr) << section;
    }
    // The sections draw from their back ends: the insert summary, the EQ and compressor curves, the
    // routing and the output.
    for (const char* drawing : {"insertSummary", "eqCurve", "geqCurve", "neq12Curve", "compCurve", "stripRouting",
                                "stripOutput"})
    {
        EXPECT_NE(Find(drawing), nullptr) << drawing;
    }
    EXPECT_EQ(Find("insertName")->property("text").toString(), QStringLiteral("Ins A"));
    // An aux's graphic EQ is not run as the 12-band PEQ until its type says so.
    EXPECT_TRUE(Find("geqCurve")->isVisible());
    EXPECT_FALSE(Find("neq12Curve")->isVisible());
    QQuickItem* const src = Find("srcIndicator");
    ASSERT_NE(src, nullptr);
    EXPECT_FALSE(src->isVisible());
    EXPECT_TRUE(nImageContent::HasMoreThanOneColour(Grab().convertToFormat(QImage::Format_RGB32)));
}

TEST_F(cStripPagesGuiTest, AnFXStripOfAnEmptyUnitSaysNoFXAssigned)
{
    ChannelsTake(Configuration(0, 0, 1, 0, 2, 0, 0, 0, nMixerConfig::LR));
    cChannel* const send = Channel(MONO_FX_SEND_CHANNEL, 0);
    ASSERT_NE(send, nullptr);
    cFXUnit* const unit = mHolder->GetFXRack()->GetFXUnit(send->GetFXUnitNumber());
    ASSERT_NE(unit, nullptr);
    // A send whose unit is not patched short is a hidden FX channel, and its page shows nothing.
    unit->SetFXSendIsShort(false);
    QQuickItem* const root =
        Show("MultiChannelFXStrip.qml", new cMultiChannelFXStripBackEnd(send, *mHolder->GetFXRack()));
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->isVisible());
    unit->SetFXSendIsShort(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(root->isVisible());
    QQuickItem* const noFX = Find("noFX");
    ASSERT_NE(noFX, nullptr);
    EXPECT_TRUE(noFX->isVisible());
    EXPECT_EQ(noFX->property("text").toString(), QStringLiteral("No FX\nAssigned"));
    // An FX send has no PEQ.
    ASSERT_NE(Find("peqSection"), nullptr);
    EXPECT_FALSE(Find("peqSection")->isVisible());
    EXPECT_TRUE(nImageContent::HasMoreThanOneColour(Grab().convertToFormat(QImage::Format_RGB32)));
    unit->SetFXSendIsShort(false);
}

TEST_F(cStripPagesGuiTest, TheDCAButtonAsksOnlyWithThePermissionAndYesTurnsTheSwitch)
{
    cChannel* const dca = Channel(DCA_CHANNEL, 5);
    ASSERT_NE(dca, nullptr);
    auto* const backEnd = new cMultiChannelDCAStripBackEnd(dca);
    QQuickItem* const root = Show("MultiChannelDCAStrip.qml", backEnd);
    ASSERT_NE(root, nullptr);
    Links();
    QQuickItem* const button = Find("faderToZeroButton");
    QQuickItem* const popup = Find("dcaFaderPopup");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(popup, nullptr);
    const QImage before = Grab().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(nImageContent::HasMoreThanOneColour(before));

    cUIUserProfileManager* const profiles = mHolder->GetUserProfileManager();
    profiles->SetCurrentUserPermission(nPermissions::DCA_OPTION, false);
    Click(button);
    EXPECT_FALSE(popup->isVisible());

    profiles->SetCurrentUserPermission(nPermissions::DCA_OPTION, true);
    const bool wasOn = backEnd->GetFaderToZeroDriver()->GetValue();
    Click(button);
    ASSERT_TRUE(popup->isVisible());
    QQuickItem* const question = Find("dcaFaderQuestion");
    ASSERT_NE(question, nullptr);
    const QString name = dca->ShortName();
    EXPECT_EQ(question->property("text").toString(),
              wasOn ? "Allow " + name + " fader.\nContinue?" : "Set " + name + " fader to Zero dB.\nContinue?");
    Click(Find("dcaFaderYes"));
    EXPECT_FALSE(popup->isVisible());
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return backEnd->GetFaderToZeroDriver()->GetValue() == !wasOn;
    }));
    // And back, so the engine is left as it was.
    Click(button);
    Click(Find("dcaFaderYes"));
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return backEnd->GetFaderToZeroDriver()->GetValue() == wasOn;
    }));
    EXPECT_NE(Grab().convertToFormat(QImage::Format_RGB32), QImage());
}
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
