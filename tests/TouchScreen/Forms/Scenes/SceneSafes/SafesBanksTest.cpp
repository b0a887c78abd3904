// Banks of twelve on the holder's real channel proxies beside the in-process
// engine: a list of proxies becomes leaf headers grouped under "<label>
// <first>-<last>" by twelve strip numbers, a single left-hand side stays a
// header of its own, and an empty list gives nothing.
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesBanks.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <QStringList>

#include <algorithm>

using namespace nSafeTypes;

namespace
{
typedef cNodeManager<eMixColumn, eMixRow> tNodes;

// A mix row per proxy, as the Mix grid's builder names its rows.
struct sAuxRow
{
    static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy)
    {
        return nodes.GetOrCreateRowHeader(proxy->name(), proxy->GetConsistentUniqueName(), MIX_AUX_CHANNEL,
                                          proxy->GetKey().mChannelStripTypeNumber);
    }
};

// An input column per proxy, as the Mix grid's builder names its input columns.
struct sInputColumn
{
    static cSceneSafeNode* Construct(tNodes& nodes, cChannelProxy* proxy)
    {
        return nodes.GetOrCreateColumnHeader(proxy->name(), proxy->GetConsistentUniqueName(), MIX_INPUT_ONS,
                                             proxy->GetKey().mChannelStripTypeNumber);
    }
};

class cSafesBanksTest : public cHolderChannelsFixture
{
protected:
    // Each bank's display name and its children's keys.
    static QStringList Describe(const NodeList& nodes)
    {
        QStringList lines;
        for (cSceneSafeNode* node : nodes)
        {
            auto* const header = static_cast<cSceneSafeHeader*>(node);
            QString line = header->displayName() + QLatin1Char(':');
            if (header->hasChildren())
            {
                for (int i = 0; i < header->GetChildHeaderCount(); ++i)
                {
                    line += QLatin1Char(' ') + header->GetChildHeaders()[i]->Hash();
                }
            }
            else
            {
                line += QStringLiteral(" leaf ") + header->Hash();
            }
            lines << line;
        }
        return lines;
    }
    static QString Keys(int first, int last)
    {
        QStringList keys;
        for (int strip = first; strip <= last; ++strip)
        {
            keys << QStringLiteral("3,%1;").arg(strip - 1);
        }
        return keys.join(QLatin1Char(' '));
    }

    QObject mModel;
};
} // namespace

TEST_F(cSafesBanksTest, ProxiesAreGroupedByTwelveUnderTheirBankTitles)
{
    struct sCase
    {
        UBYTE mAuxes;
        QStringList mBanks;
    };
    const sCase cases[] = {
        {24, {QStringLiteral("Aux 1-12: ") + Keys(1, 12), QStringLiteral("Aux 13-24: ") + Keys(13, 24)}},
        {13, {QStringLiteral("Aux 1-12: ") + Keys(1, 12), QStringLiteral("Aux 13-13: ") + Keys(13, 13)}},
        {12, {QStringLiteral("Aux 1-12: ") + Keys(1, 12)}},
        {2, {QStringLiteral("Aux 1-2: ") + Keys(1, 2)}},
        // One left-hand side: its header alone, without a bank.
        {1, {QStringLiteral("Mono Aux 0: leaf 3,0;")}},
        {0, {}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mAuxes));
        const sMixerConfigurationSettings configuration = Configuration(0, 0, c.mAuxes, 0, 0, 0, 0, 0, nMixerConfig::LR);
        ASSERT_TRUE(configuration.IsValid());
        ChannelsFollow(configuration);
        const cChannelProxyList& auxes = mProxies->GetProxies(MONO_AUX_CHANNEL);
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return auxes.size() == c.mAuxes;
        }));
        tNodes nodes(&mModel);
        const NodeList banks = ConstructRowGroups<sAuxRow>(nodes, auxes, QStringLiteral("Aux"));
        QStringList described = Describe(banks);
        // The leaf shows the user's name of the channel; its stable name is the one checked here.
        if (c.mAuxes == 1 && banks.size() == 1)
        {
            described = QStringList{static_cast<cSceneSafeHeader*>(banks[0])->name() + QStringLiteral(": leaf ") +
                                    static_cast<cSceneSafeHeader*>(banks[0])->Hash()};
        }
        EXPECT_EQ(described, c.mBanks);
        // Banks are row groups of the same node manager, keyed by their children.
        for (cSceneSafeNode* bank : banks)
        {
            auto* const header = static_cast<cSceneSafeHeader*>(bank);
            EXPECT_EQ(nodes.GetRowHeaders().value(header->Hash()), header);
        }
        qDeleteAll(mModel.children());
    }
}

TEST_F(cSafesBanksTest, InputsFillBanksOfTwelveAndTheLastBankEndsAtTheLastStrip)
{
    ChannelsFollow(Configuration(2, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::LR));
    const cChannelProxyList& inputs = mProxies->GetProxies(INPUT_CHANNEL);
    ASSERT_GT(inputs.size(), 12);
    tNodes nodes(&mModel);
    const NodeList banks = ConstructColumnGroups<sInputColumn>(nodes, inputs, QStringLiteral("Input"));
    const int count = inputs.size();
    ASSERT_EQ(banks.size(), (count + 11) / 12);
    for (int bank = 0; bank < banks.size(); ++bank)
    {
        SCOPED_TRACE(bank);
        auto* const header = static_cast<cSceneSafeHeader*>(banks[bank]);
        const int first = bank * 12 + 1;
        const int last = std::min(count, first + 11);
        EXPECT_EQ(header->displayName(), QStringLiteral("Input %1-%2").arg(first).arg(last));
        EXPECT_EQ(header->name(), header->displayName());
        EXPECT_EQ(header->GetChildHeaderCount(), last - first + 1);
    }
}
