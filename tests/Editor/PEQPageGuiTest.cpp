// The PEQ page of an offline run in a real X server, reached as a user reaches it (the Processing
// tab, then "PEQ") for an input and for an FX return, which the screen's channel request selects
// (no layer of a new show holds one): each kind's page shows the bands its EQ has and only their
// controls, a band type pressed reaches its switch, and the page passes the tour's checks. With
// OSTRAND_PAGE_SHOTS=<folder> each page is saved there.
#include "Common/StageBox/ParametricEQType.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQBandDrivers.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/PageChecks.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

class cPEQPageTest : public nPageTour::cPageTour
{
protected:
    QQuickItem* TabNamed(const QString& name)
    {
        for (const QPointer<QQuickItem>& button : TabButtons(mArea))
        {
            if (button != nullptr && TabName(button.data()) == name)
            {
                return button.data();
            }
        }
        return nullptr;
    }
    // The shown one of the channel's and the FX return's PEQ pages, which both stand in the form.
    QQuickItem* ShownPEQPage()
    {
        std::vector<QQuickItem*> found;
        nEditorWindowItems::Collect(
            mArea,
            [](QQuickItem* item) { return item->objectName() == QLatin1String("PEQForm") && nPageChecks::Shown(item); },
            found);
        return found.empty() ? nullptr : found.front();
    }
};

// Per band, LF LM HM HF HPF LPF: whether it shows, with its type buttons, with gain and width.
struct sBand
{
    bool mShown;
    bool mType;
    bool mGainAndWidth;
};

// An input's page shows the four EQ bands with their controls and the two filters by frequency
// alone; an FX return's, which has no filters, the four EQ bands only.
TEST_F(cPEQPageTest, EachChannelKindsPageShowsOnlyTheControlsOfItsBands)
{
    RunOfflineToProcessing();
    ASSERT_FALSE(HasFatalFailure());
    cProcessingFormBackend* const backend = Dialog()->GetProcessingFormBackend();
    ASSERT_NE(backend, nullptr);
    cChannel* const input = Dialog()->GetSelectedChannel();
    ASSERT_NE(input, nullptr);
    cChannel* const fxReturn = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(FX_RETURN_CHANNEL, 0);
    ASSERT_NE(fxReturn, nullptr);
    const struct
    {
        const char* mKind;
        cChannel* mChannel;
        std::function<cPEQFormBackend*()> mBackend;
        std::vector<sBand> mBands;
    } kinds[] = {
        {"input", input, [&] { return backend->GetPEQFormBackend(); },
         {{true, true, true}, {true, false, true}, {true, false, true}, {true, true, true}, {true, false, false},
          {true, false, false}}},
        {"fx-return", fxReturn, [&] { return backend->GetFXUnitPEQFormBackend(); },
         {{true, true, true}, {true, false, true}, {true, false, true}, {true, true, true}, {false, false, false},
          {false, false, false}}},
    };
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.mKind);
        Dialog()->RequestChannelChange(k.mChannel);
        ASSERT_TRUE(WaitUntil([&] { return backend->GetChannel() == k.mChannel; }));
        QQuickItem* tab = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (tab = TabNamed(QStringLiteral("PEQ"))) != nullptr; })) << "no \"PEQ\" tab";
        ASSERT_TRUE(Touch(tab));
        Chosen(tab, kTabChosenMilliseconds);
        ASSERT_TRUE(WaitUntil([&] {
            QQuickItem* const page = ShownPEQPage();
            return page != nullptr && page->property("backend").value<QObject*>() == k.mBackend();
        }));
        ASSERT_TRUE(BuilderSettled());
        Settle();
        QQuickItem* const page = ShownPEQPage();
        QQuickItem* const bands = Named(page, QStringLiteral("PEQ Bands"));
        ASSERT_NE(bands, nullptr);
        for (size_t b = 0; b < k.mBands.size(); ++b)
        {
            SCOPED_TRACE("band " + std::to_string(b));
            QQuickItem* const band = Named(bands, QStringLiteral("Band %1").arg(b));
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(nPageChecks::Shown(band), k.mBands[b].mShown);
            if (!k.mBands[b].mShown)
            {
                continue;
            }
            const auto shown = [&](const QString& name) {
                QQuickItem* const item = Named(band, name);
                return item != nullptr && nPageChecks::Shown(item);
            };
            EXPECT_TRUE(shown(QStringLiteral("Freq")));
            EXPECT_EQ(shown(QStringLiteral("Gain")), k.mBands[b].mGainAndWidth);
            EXPECT_EQ(shown(QStringLiteral("Width")), k.mBands[b].mGainAndWidth);
            EXPECT_EQ(shown(QStringLiteral("Band %1 Type").arg(b)), k.mBands[b].mType);
        }
        // The low band made a high-pass by its button, then a shelf again.
        cQtIntegerSwitchDriver* const lowType = k.mBackend()->GetBands()->at(0)->GetBandTypeSwitchDriver();
        ASSERT_NE(lowType, nullptr);
        for (const auto& press : {std::make_pair("Band 0 Type High Pass", int(nPEQ::HPASS)),
                                  std::make_pair("Band 0 Type Shelf", int(nPEQ::LFSHELF))})
        {
            QQuickItem* const button = Named(bands, QString::fromLatin1(press.first));
            ASSERT_NE(button, nullptr) << press.first;
            ASSERT_TRUE(Touch(button));
            EXPECT_TRUE(WaitUntil([&] { return lowType->GetIntegerValue() == press.second; })) << press.first;
            EXPECT_TRUE(WaitUntil([&] { return button->property("checked").toBool(); })) << press.first;
        }
        Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("PEQ"), QString::fromLatin1(k.mKind)});
    }
    Verdicts();
}
} // namespace
