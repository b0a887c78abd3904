// The overview's strip models read by a real QML page in a real X server, beside the in-process
// engine: the holder's channelStripManager and leftBankModel, the layers and strips of the bank,
// the strip kinds by their QML names, getStripForChannel from QML, the page drawn with a column
// per strip coloured by its back end's kind, and the three types refused as QML objects.
#include "Common/TouchScreen/UIManagers/BankModel.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelStripManager.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <memory>

namespace
{
// Fixture for tests that need both the C++ models and a QML page. A test first fills the left bank
// with AssignFirstLayer, which waits until the report has arrived, and then calls ShowPage, so the
// page is drawn from models that already hold their strips.
class cBankModelQmlGuiTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // A fatal assertion leaves only the function it stands in, so the base SetUp can fail and
        // still return here. Without this check the lines below would use a holder that may not
        // exist.
        if (HasFatalFailure())
        {
            return;
        }
        // QML types must be registered before a source importing them is compiled, so this comes
        // before ShowPage or a test's own engine loads anything.
        cUIManagerHolder::RegisterQmlSingleton();
        mSwitcher = mHolder->bankSwitcher();
        ASSERT_NE(mSwitcher, nullptr);
        ASSERT_NE(mHolder->leftBankModel(), nullptr);
    }
    void TearDown() override
    {
        // The page lets go of the models before they go.
        mView.reset();
        Settle();
        cHolderChannelsFixture::TearDown();
    }

    // Layer 0 of the left bank: inputs on strips 0 to 5, a DCA on strip 6, nothing beyond.
    void AssignFirstLayer()
    {
        const UBYTE strips = mSwitcher->GetNumberOfStrips(LEFT_BANK);
        QByteArray data;
        // The report covers all layers, two bytes per strip: type, then number. Strips 0 to 5 of
        // layer 0 give input 0 to 5, strip 6 gives DCA 0, and the rest are sent as NO_CHANNEL with
        // number 0.
        for (UBYTE layer = 0; layer < cBankModel::kNumberOfLayers; ++layer)
        {
            for (UBYTE strip = 0; strip < strips; ++strip)
            {
                const bool input = layer == 0 && strip < 6;
                const bool dca = layer == 0 && strip == 6;
                data.append(char(input ? INPUT_CHANNEL : dca ? DCA_CHANNEL : NO_CHANNEL));
                data.append(char(input ? strip : 0));
            }
        }
        ASSERT_TRUE(SendFromNowhere(cUIBankSwitcherManager::kName,
                                    cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER, data));
        cLayerModel* const layer = mHolder->leftBankModel()->GetLayer(cBankModel::Unspilt, 0);
        // The models change only after the report has travelled through the switcher. Strip 6 is
        // the last one with a channel, so its kind is the one to wait for.
        ASSERT_TRUE(WaitUntil([&] {
            return layer->GetStrips()->at(6)->GetChannelBackend()->GetStripType() == cMultiChannelStripBackEnd::DCA;
        }));
    }

    QQuickItem* ShowPage()
    {
        mView = std::make_unique<QQuickView>();
        mView->setSource(QUrl::fromLocalFile(QStringLiteral(BANK_STRIPS_PAGE_QML)));
        // Expectations are used here because gtest's fatal assertions need a function returning
        // void. The caller checks the returned root object for null instead.
        EXPECT_EQ(mView->status(), QQuickView::Ready);
        for (const QQmlError& error : mView->errors())
        {
            ADD_FAILURE() << error.toString().toStdString();
        }
        mView->show();
        // Showing a window only asks the X server for it, and the grab later needs a window that
        // is really on screen.
        EXPECT_TRUE(WaitUntil([&] { return mView->isExposed(); }));
        return mView->rootObject();
    }

    cUIBankSwitcherManager* mSwitcher = nullptr;
    std::unique_ptr<QQuickView> mView;
};

TEST_F(cBankModelQmlGuiTest, APageReadsTheBankModelsAndDrawsAColumnPerStrip)
{
    AssignFirstLayer();
    QQuickItem* const page = ShowPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->property("hasStripManager").toBool());
    EXPECT_EQ(page->property("layerCount").toInt(), 6);
    const int strips = mSwitcher->GetNumberOfStrips(LEFT_BANK);
    EXPECT_EQ(page->property("stripCount").toInt(), strips);
    // The kinds as plain numbers, which the cases below use again: 0 empty, 1 input, 3 DCA.
    EXPECT_EQ(page->property("emptyKind").toInt(), 0);
    EXPECT_EQ(page->property("inputKind").toInt(), 1);
    EXPECT_EQ(page->property("dcaKind").toInt(), 3);
    struct sCase
    {
        int mStrip;
        int mKind;
    };
    // Strips on both sides of each change of kind: first and last input, the DCA, the first empty
    // one.
    for (const sCase& c : {sCase{0, 1}, sCase{5, 1}, sCase{6, 3}, sCase{7, 0}})
    {
        QVariant kind;
        // An untyped QML function takes and returns QVariant, so the call must name that type on
        // both sides to find it.
        ASSERT_TRUE(QMetaObject::invokeMethod(page, "kindOfStrip", Q_RETURN_ARG(QVariant, kind), Q_ARG(QVariant, c.mStrip)));
        EXPECT_EQ(kind.toInt(), c.mKind) << "strip " << c.mStrip;
    }
    // From QML, a channel no strip shows and none at all.
    for (cChannel* channel : {mChannels->GetChannel(DCA_CHANNEL, 9), static_cast<cChannel*>(nullptr)})
    {
        QVariant kind;
        ASSERT_TRUE(QMetaObject::invokeMethod(page, "kindForChannel", Q_RETURN_ARG(QVariant, kind),
                                              Q_ARG(QVariant, QVariant::fromValue(channel))));
        EXPECT_EQ(kind.toInt(), channel != nullptr ? 3 : 0);
    }

    const QImage shot = mView->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    // The grab is in device pixels and the page in its own units. On a screen with a ratio of 2,
    // strip 6 is read at x = (240 + 20) * 2 = 520 and y = 120.
    const qreal scale = shot.width() / qreal(page->width());
    // Columns are 40 units wide, so adding 20 reads the middle of one, away from its edges.
    auto colourOf = [&](int strip) { return QColor(shot.pixel(int((40 * strip + 20) * scale), int(60 * scale))); };
    EXPECT_EQ(colourOf(0), QColor(Qt::red));
    EXPECT_EQ(colourOf(5), QColor(Qt::red));
    EXPECT_EQ(colourOf(6), QColor(Qt::green));
    EXPECT_EQ(colourOf(7), QColor(Qt::blue));
    EXPECT_EQ(colourOf(strips - 1), QColor(Qt::blue));
}

TEST_F(cBankModelQmlGuiTest, TheOverviewTypesAreNotMadeInQml)
{
    struct sCase
    {
        const char* mSource;
        const char* mReason;
    };
    const sCase cases[] = {
        {"import Trelon 1.0\nBankModels {}\n", "cBankModel owned by UIManagerHolder"},
        {"import Trelon 1.0\nMultiChannelStripBackEnd {}\n", "Base class only"},
        {"import UIManager 1.0\nChannelStripManager {}\n", "Created and owned by C++"},
    };
    // Registrations hold for the whole process, so this separate engine knows the types registered
    // in SetUp.
    QQmlEngine engine;
    for (const sCase& c : cases)
    {
        QQmlComponent component(&engine);
        component.setData(c.mSource, QUrl::fromLocalFile(QStringLiteral(BANK_STRIPS_PAGE_QML)));
        // The component hands over what it creates, so an object made against expectation is still
        // deleted.
        std::unique_ptr<QObject> made(component.create());
        EXPECT_EQ(made, nullptr) << c.mSource;
        // Searched for as a part, because the error string also carries the file and the position.
        EXPECT_NE(component.errorString().indexOf(QLatin1String(c.mReason)), -1)
            << c.mSource << component.errorString().toStdString();
    }
}
} // namespace

// The application object must exist before any window is made and must outlive all tests, hence a
// main of its own.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
