// The controllers page's rule between its tab bars, over two real tab models: the "Quick Setup"
// tab can be chosen exactly while the IP-controller type bar is away from its "GPIO" tab.
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Setup/ControllersTabRule.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace
{
class cControllersTabRuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("TouchScreenFormsControllersTabRuleTest");
        // The GPIO tab (id 3) is not at index 3: the rule goes by id.
        for (const auto& tab : {std::make_pair("Surface", 0), std::make_pair("Remote", 1),
                                std::make_pair("GPIO", 3), std::make_pair("Custom", 2)})
        {
            mIPTypes.appendTab(new cTabInfo(QString::fromUtf8(tab.first), tab.second, true, true, QVariant()));
        }
        mTabs.appendTab(QStringLiteral("Setup"));
        mQuickSetup = mTabs.appendTab(QStringLiteral("Quick Setup"));
        mTabs.appendTab(QStringLiteral("Advanced"));
    }

    cTabModel mIPTypes;
    cTabModel mTabs;
    cTabInfo* mQuickSetup = nullptr;
};

TEST_F(cControllersTabRuleTest, TheGPIOTabDisablesQuickSetupAndAnyOtherEnablesItAnnouncingOnlyChanges)
{
    ASSERT_TRUE(cControllersTabRule::Connect(&mIPTypes, &mTabs));
    QSignalSpy changes(mQuickSetup, &cTabInfo::enabledChanged);
    struct sStep
    {
        const char* mWhat;
        int mIndex;
        bool mEnabled;
        int mSignals;
    };
    const sStep steps[] = {
        {"the GPIO tab", 2, false, 1},
        {"the GPIO tab again", 2, false, 0},
        {"another tab", 0, true, 1},
        {"a second tab that is not GPIO", 1, true, 0},
        {"the GPIO tab once more", 2, false, 1},
        {"a row with no tab", 9, true, 1},
        {"the last tab", 3, true, 0},
    };
    for (const sStep& step : steps)
    {
        changes.clear();
        mIPTypes.setCurrentIndex(step.mIndex);
        EXPECT_EQ(mQuickSetup->enabled(), step.mEnabled) << step.mWhat;
        EXPECT_EQ(changes.count(), step.mSignals) << step.mWhat;
    }
    // The other tabs of the page are the page's own.
    EXPECT_TRUE(mTabs.tabs()->at(0)->enabled());
    EXPECT_TRUE(mTabs.tabs()->at(2)->enabled());
}

TEST_F(cControllersTabRuleTest, MissingModelsOrAPageWithoutAQuickSetupTabAreLeftAlone)
{
    EXPECT_FALSE(cControllersTabRule::Connect(nullptr, &mTabs));
    EXPECT_FALSE(cControllersTabRule::Connect(&mIPTypes, nullptr));
    cTabModel single;
    cTabInfo* const only = single.appendTab(QStringLiteral("Setup"));
    ASSERT_TRUE(cControllersTabRule::Connect(&mIPTypes, &single));
    mIPTypes.setCurrentIndex(2);
    EXPECT_TRUE(only->enabled());
    cControllersTabRule::Apply(nullptr, nullptr);

    // The rule ends with the page's model.
    auto page = std::make_unique<cTabModel>();
    page->appendTab(QStringLiteral("Setup"));
    page->appendTab(QStringLiteral("Quick Setup"));
    ASSERT_TRUE(cControllersTabRule::Connect(&mIPTypes, page.get()));
    page.reset();
    mIPTypes.setCurrentIndex(0);
    mIPTypes.setCurrentIndex(2);
}
} // namespace
