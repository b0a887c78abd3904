// The spill manager on fake banks and a channel list of real strips: the
// layouts it builds for each case of bank choice, order, direction, frozen
// strips and reserved positions, the start and end of a spill and what each
// tells, and the settings messages, stored or refused.
#include "Surface/Core/SpillManager.h"

#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/StripDCAChannel.h"
#include "Surface/Core/Strips/StripUnusedChannel.h"
#include "Surface/Core/SurfaceChannels.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Counted from 0, so this is the DCA with the number 3 in its strip's name.
constexpr UBYTE kDCA = 2;
const sChannelStripKey kSpilled{DCA_CHANNEL, kDCA};

bool Same(sChannelStripKey a, sChannelStripKey b)
{
    return a.mChannelStripType == b.mChannelStripType && a.mChannelStripTypeNumber == b.mChannelStripTypeNumber;
}

// A bank as the spill manager sees it: its own layout and freezes, and what it was told.
class cFakeBank : public cBankSwitcherSpillInterface
{
public:
    cFakeBank(UBYTE strips, eChannelStripType ownType) : mStrips(strips), mFrozen(strips, cSpillManager::kNotFrozen)
    {
        // Six layers, one after the other: slot = layer * strips + position. With 12 strips the
        // slots run from 0 to 71, and slot 28 is position 4 of layer 2.
        for (UBYTE slot = 0; slot < 6 * strips; ++slot)
        {
            mOwn.push_back({ownType, slot});
        }
    }
    UBYTE GetNumberOfStrips() const override { return mStrips; }
    std::vector<sChannelStripKey> GetStripConfigs() const override { return mOwn; }
    void RemoveSpillConfig() override
    {
        // An empty spill layout stands for a bank that shows its own strips, and Layout() then
        // gives an empty text.
        mSpill.clear();
        ++mRemoves;
    }
    void UseSpillConfig(const std::vector<sChannelStripKey>& keys) override { mSpill = keys; }
    // Keeps every call and not just the last layer, so a test can tell a bank sent to layer 0 from
    // one whose layer was left alone.
    void SetCurrentLayer(UBYTE layer) override { mLayers.push_back(layer); }
    UBYTE GetChannelStripFreezeLayer(UBYTE position) const override
    {
        return position < mFrozen.size() ? mFrozen[position] : cSpillManager::kNotFrozen;
    }

    UBYTE mStrips;
    // For each position, the layer whose strip is frozen there, or kNotFrozen.
    std::vector<UBYTE> mFrozen;
    std::vector<sChannelStripKey> mOwn;
    std::vector<sChannelStripKey> mSpill;
    std::vector<UBYTE> mLayers;
    int mRemoves = 0;
};

class cFakeManager : public cBankSwitcherManagerInterface
{
public:
    void SelectDefaultMixChannel() override
    {
        mSelected = sChannelStripKey{};
        ++mDefaults;
    }
    sChannelStripKey GetSelectedMixChannel() const override { return mSelected; }
    // Reads the spill channel at the moment of the call, so the record also shows that the manager
    // had updated its key before it asked for the message.
    void SendSpillChannelMessage() override { mSpillMessages.push_back(mSpill != nullptr ? mSpill->GetSpillChannel() : sChannelStripKey{}); }

    sChannelStripKey mSelected;
    int mDefaults = 0;
    std::vector<sChannelStripKey> mSpillMessages;
    // Set by Build once the manager exists. It is null while the manager is being constructed,
    // hence the check above.
    const cSpillManager* mSpill = nullptr;
};

class cFakeChannels : public cSurfaceChannelsInterface
{
public:
    std::vector<cChannelStripControl*> GetAllChannelStrips() const override { return mStrips; }
    std::vector<cChannelStripControl*> mStrips;
};

std::string Text(sChannelStripKey key)
{
    if (key.mChannelStripType == NO_CHANNEL)
    {
        return "--";
    }
    // Must come before the letters, which would turn the spilled DCA into "R2": all that is
    // neither an input nor a mono aux gets an R.
    if (Same(key, kSpilled))
    {
        return "D";
    }
    const char* letter = key.mChannelStripType == INPUT_CHANNEL ? "m" : (key.mChannelStripType == MONO_AUX_CHANNEL ? "L" : "R");
    return letter + std::to_string(int(key.mChannelStripTypeNumber));
}

// A layout as text: layers split by " | ", keys by spaces; members are m<number>, own strips of the
// left bank L<slot> and of the right R<slot>, the spilled DCA D, blanks --.
std::string Text(const std::vector<sChannelStripKey>& keys, size_t strips)
{
    std::ostringstream out;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        // A new layer starts wherever the index is a multiple of the strip count; the first key
        // gets no separator.
        out << (i == 0 ? "" : (i % strips == 0 ? " | " : " ")) << Text(keys[i]);
    }
    return out.str();
}

// Expands the short form: "mA-B" members A to B, "bN" N blanks, "D", "Lslot"/"Rslot" own strips; a
// layer that is left out is all blanks.
std::string Expand(const std::string& layers, size_t strips)
{
    std::vector<std::string> out;
    std::istringstream in(layers);
    std::string layer;
    int count = 0;
    while (std::getline(in, layer, '|'))
    {
        // Reading by tokens drops the spaces around the bars. A written layer isn't padded, so its
        // tokens must add up to the bank's strips: "m24-29 b6" gives 6 + 6 = 12.
        std::istringstream tokens(layer);
        std::string token;
        std::vector<std::string> keys;
        while (tokens >> token)
        {
            if (token[0] == 'm' && token.find('-') != std::string::npos)
            {
                // stoi stops at the dash, so "24-29" reads as 24 here; the next line reads what
                // follows the dash. A single member such as "m11" has no dash and is kept as it
                // stands.
                const int from = std::stoi(token.substr(1));
                const int to = std::stoi(token.substr(token.find('-') + 1));
                for (int m = from; m <= to; ++m)
                {
                    keys.push_back("m" + std::to_string(m));
                }
            }
            else if (token[0] == 'b')
            {
                keys.insert(keys.end(), size_t(std::stoi(token.substr(1))), "--");
            }
            else
            {
                keys.push_back(token);
            }
        }
        std::string joined;
        for (const std::string& key : keys)
        {
            joined += (joined.empty() ? "" : " ") + key;
        }
        out.push_back(joined);
        ++count;
    }
    // Fills up to six layers. "m0-11 | m12-23" gives two, so four layers of blanks follow.
    for (; count < 6; ++count)
    {
        std::string blanks;
        for (size_t j = 0; j < strips; ++j)
        {
            blanks += (j == 0 ? "--" : " --");
        }
        out.push_back(blanks);
    }
    std::string text;
    for (size_t l = 0; l < out.size(); ++l)
    {
        text += (l == 0 ? "" : " | ") + out[l];
    }
    return text;
}

// Holds everything the spill manager points to: the setting bytes, the fake banks, the strips and
// the fake manager. Tests write settings and bank layouts straight into these and read the result
// from the banks, without a surface.
class cSpillManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mBytes[4] = 1; // both bank flags, as after a reset
        mBytes[5] = 1;
    }
    void TearDown() override
    {
        // The manager goes first, as it holds pointers to the strips and banks. The list of raw
        // pointers is emptied before the strips themselves, and they go while the registry still
        // exists.
        mSpill.reset();
        mChannels.mStrips.clear();
        mStrips.clear();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The settings are pointers into the fixture's arrays, so a setter's result shows in the bytes
    // at once, and a byte written by a test counts at the next spill. mBanks points to two flags,
    // left in mBytes[4] and right in mBytes[5].
    cSpillManager::sSettings Settings()
    {
        cSpillManager::sSettings s;
        s.mModeActive = &mBytes[0];
        s.mOrder = &mOrder[0];
        s.mLayout = &mLayout[0];
        s.mBanks = &mBytes[4];
        s.mRightToLeft = &mBytes[6];
        s.mKeepFrozen = &mBytes[7];
        s.mPlaceSoftkeyDCA = &mBytes[8];
        return s;
    }
    // Members: inputs 0 .. members-1 in DCA 3, then one input outside it, then the DCAs.
    void Build(int members, std::vector<UBYTE> bankStrips, eUnitType unit = TRELON_FULL)
    {
        // Runs one past the members: Build(3, ...) makes inputs 0 to 2 in the DCA and input 3
        // outside it. The strips are added to those already there, so a test that builds twice has
        // to clear both lists first.
        for (int i = 0; i <= members; ++i)
        {
            auto strip = std::make_unique<cStripUnusedChannel>(("Surface Strip, Input Channel " + std::to_string(i + 1)).c_str(), 41,
                                                               sChannelStripKey{INPUT_CHANNEL, UBYTE(i)}, nullptr, sStripEngine(nullptr));
            strip->StageBoxNewDCAGroupOn(kDCA, i < members);
            mStrips.push_back(std::move(strip));
        }
        // The four DCAs must be the last strips, because DCA() counts back from the end of the
        // list.
        for (UBYTE d = 0; d < 4; ++d)
        {
            mStrips.push_back(std::make_unique<cStripDCAChannel>(("Surface Strip, DCA Group 0" + std::to_string(d + 1)).c_str(),
                                                                 sChannelStripKey{DCA_CHANNEL, d}, nullptr, sStripEngine(nullptr)));
        }
        for (const auto& strip : mStrips)
        {
            mChannels.mStrips.push_back(strip.get());
        }
        mBanks.clear();
        std::vector<cBankSwitcherSpillInterface*> banks;
        for (size_t b = 0; b < bankStrips.size(); ++b)
        {
            // The types tell the banks apart in the texts: own strips of the first bank print as
            // L, those of the second as R.
            mBanks.push_back(std::make_unique<cFakeBank>(bankStrips[b], b == 0 ? MONO_AUX_CHANNEL : MONO_MATRIX_CHANNEL));
            banks.push_back(mBanks.back().get());
        }
        mSpill = std::make_unique<cSpillManager>(Settings(), &mManager, banks, &mChannels, unit);
        mManager.mSpill = mSpill.get();
    }
    cFakeBank& Bank(int b) { return *mBanks[size_t(b)]; }
    cStripDCAChannel& DCA(UBYTE d) { return *dynamic_cast<cStripDCAChannel*>(mStrips[mStrips.size() - 4 + d].get()); }
    std::string Layout(int b) { return Text(Bank(b).mSpill, Bank(b).mStrips); }
    static cJVNetMessage Setting(UWORD method, std::initializer_list<int> data)
    {
        return MakeMessage(kLocalConnection, 1, 2, method, Bytes(data));
    }
    // A spill shows only while the mode is active, so tests call this before they toggle one. It
    // goes through the real setter, which also brings back a spill kept from before.
    void Activate() { ASSERT_TRUE(mSpill->SetSpillModeActive(Setting(0x1015, {1}))); }

    UBYTE mBytes[9] = {};
    UBYTE mOrder[4] = {};
    UBYTE mLayout[4] = {};
    cFakeManager mManager;
    cFakeChannels mChannels;
    std::vector<std::unique_ptr<cChannelStripControl>> mStrips;
    std::vector<std::unique_ptr<cFakeBank>> mBanks;
    std::unique_ptr<cSpillManager> mSpill;
};

struct sLayoutCase
{
    const char* mWhat;
    int mMembers;
    std::vector<UBYTE> mBanks;
    eUnitType mUnit;
    eBank mSource;
    UBYTE mPosition;
    // Settings: manual layout (with the bank flags), right to left, keep frozen, strip order, DCA slot.
    bool mManual, mLeftFlag, mRightFlag, mRightToLeft, mKeepFrozen, mStripOrder, mDCASlot;
    // Left bank's expected layout (empty: it shows its own), right bank's.
    std::string mLeft, mRight;
};

// The source of a spill that was not chosen on a bank, as when it comes by message or softkey.
constexpr eBank kNone = cSpillManager::kNoBank;

TEST_F(cSpillManagerTest, BuildsTheLayoutOfEachCase)
{
    // Automatic layout avoids the bank the DCA was chosen on; with no such bank, the two act as
    // one of 24 strips, so 30 members fill 0-11 left, 12-23 right and 24-29 on the left's next
    // layer. A DCA that keeps its strip takes one position on all six layers: with 14 members, 11
    // fit beside it on the first and 3 go to the second. All the cases use numerical order.
    const std::vector<sLayoutCase> cases = {
        {"automatic, chosen on the left: the right bank takes it", 30, {12, 12}, TRELON_FULL, LEFT_BANK, 5,
         false, true, true, false, false, false, false, "", "m0-11 | m12-23 | m24-29 b6"},
        {"automatic, right to left: the partly filled layer ends at the right", 30, {12, 12}, TRELON_FULL, LEFT_BANK, 5,
         false, true, true, true, false, false, false, "", "m0-11 | m12-23 | b6 m24-29"},
        {"automatic, chosen by message: both banks, layer by layer", 30, {12, 12}, TRELON_FULL, kNone, 0,
         false, true, true, false, false, false, false, "m0-11 | m24-29 b6", "m12-23"},
        {"automatic, by message, right to left over both banks", 30, {12, 12}, TRELON_FULL, kNone, 0,
         false, true, true, true, false, false, false, "m0-11 | b12", "m12-23 | b6 m24-29"},
        {"manual, right bank only, chosen on it: the DCA keeps its strip", 14, {12, 12}, TRELON_FULL, RIGHT_BANK, 0,
         true, false, true, false, false, false, false, "", "D m0-10 | D m11-13 b8 | D b11 | D b11 | D b11 | D b11"},
        {"half-size: only the left bank, the DCA in its own position", 13, {12}, TRELON_HALF, LEFT_BANK, 2,
         true, false, true, false, false, false, false, "m0 m1 D m2-10 | m11 m12 D b9 | b2 D b9 | b2 D b9 | b2 D b9 | b2 D b9", ""},
        {"one bank of strips: automatic goes onto it even from it", 3, {12, 0}, TRELON_FULL, LEFT_BANK, 11,
         false, true, true, false, false, false, false, "m0-2 b8 D | b11 D | b11 D | b11 D | b11 D | b11 D", ""},
        {"keep frozen: a strip frozen from layer 2 stays on every layer", 14, {12, 12}, TRELON_FULL, LEFT_BANK, 0,
         false, true, true, false, true, false, false, "", "m0-3 R28 m4-10 | m11-13 b1 R28 b7 | b4 R28 b7 | b4 R28 b7 | b4 R28 b7 | b4 R28 b7"},
        {"softkey DCA placed on the surface: the last strip of the right bank", 12, {12, 12}, TRELON_FULL, kNone, 0,
         false, true, true, false, false, false, true, "m0-11", "b11 D | b11 D | b11 D | b11 D | b11 D | b11 D"},
        {"softkey DCA with only the left bank taking it", 12, {12, 12}, TRELON_FULL, kNone, 0,
         true, true, false, false, false, false, true, "m0-10 D | m11 b10 D | b11 D | b11 D | b11 D | b11 D", ""},
        {"no members: blanks", 0, {12, 12}, TRELON_FULL, RIGHT_BANK, 3, false, true, true, false, false, false, false,
         "b12", ""},
    };
    for (const sLayoutCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Build only adds strips, so those of the case before have to go; otherwise their members
        // would be counted too.
        mStrips.clear();
        mChannels.mStrips.clear();
        Build(c.mMembers, c.mBanks, c.mUnit);
        // Written after Build and without the setters, which works because the manager reads the
        // settings through its pointers when the spill is made.
        mLayout[0] = c.mManual ? 1 : 0;
        mBytes[4] = c.mLeftFlag;
        mBytes[5] = c.mRightFlag;
        mBytes[6] = c.mRightToLeft;
        mBytes[7] = c.mKeepFrozen;
        mOrder[0] = c.mStripOrder ? 1 : 0;
        mBytes[8] = c.mDCASlot;
        if (c.mKeepFrozen)
        {
            // Position 4 frozen from layer 2 shows the bank's own slot 2 * 12 + 4 = 28, the R28
            // expected on all six layers. Members flow around it: 0-3 before it, 4-10 after.
            Bank(1).mFrozen[4] = 2;
        }
        Activate();
        mSpill->ToggleSpill(c.mSource, 0, c.mPosition, DCA_CHANNEL, kDCA);
        // An empty text means the bank takes no part. A bank that does but has no members to show
        // is written "b12", as in the last case.
        const bool left = !c.mLeft.empty();
        const bool right = !c.mRight.empty();
        EXPECT_EQ(mSpill->BankIsCurrentSpillBank(LEFT_BANK), left);
        EXPECT_EQ(Layout(0), left ? Expand(c.mLeft, c.mBanks[0]) : "");
        // A bank that takes the spill is sent to layer 0 exactly once; the other gets no layer
        // call at all.
        EXPECT_EQ(Bank(0).mLayers, left ? std::vector<UBYTE>{0} : std::vector<UBYTE>{});
        // A bank without strips shows nothing, whatever its flag.
        if (c.mBanks.size() > 1 && c.mBanks[1] > 0)
        {
            EXPECT_EQ(mSpill->BankIsCurrentSpillBank(RIGHT_BANK), right);
            EXPECT_EQ(Layout(1), right ? Expand(c.mRight, c.mBanks[1]) : "");
            EXPECT_EQ(Bank(1).mLayers, right ? std::vector<UBYTE>{0} : std::vector<UBYTE>{});
        }
        EXPECT_TRUE(DCA(kDCA).IsFlashing());
    }
}

// Strip order: members as the banks show them, layer by layer and left before right; members shown
// nowhere come last, in numerical order.
TEST_F(cSpillManagerTest, StripOrderFollowsTheBanksLayouts)
{
    // Inputs 0 to 4 are members. The layers are searched for them in this order: 4 on layer 0, 2
    // on layer 1, 0 on layer 2. Inputs 1 and 3 are on no bank and follow by number.
    Build(5, {12, 12});
    mOrder[0] = 1;
    Bank(1).mOwn[3] = {INPUT_CHANNEL, 4};      // right bank, layer 0
    Bank(0).mOwn[12 + 1] = {INPUT_CHANNEL, 2}; // left bank, layer 1
    Bank(0).mOwn[12 * 5] = {INPUT_CHANNEL, 4}; // shown again later: counts once
    Bank(1).mOwn[12 * 2] = {INPUT_CHANNEL, 0};
    Activate();
    mSpill->ToggleSpill(kNone, 0, 0, DCA_CHANNEL, kDCA);
    std::string order;
    for (sChannelStripKey key : mSpill->GetSpillStripsStripOrder())
    {
        order += Text(key) + " ";
    }
    EXPECT_EQ(order, "m4 m2 m0 m1 m3 ");
    EXPECT_EQ(Layout(0), Expand("m4 m2 m0 m1 m3 b7", 12));

    // A change of a bank's own layout rebuilds a strip-order spill, without moving its layers.
    Bank(1).mOwn[3] = {MONO_MATRIX_CHANNEL, 3};
    mSpill->VisibleChannelStripSettingsUpdated();
    EXPECT_EQ(Layout(0), Expand("m2 m0 m4 m1 m3 b7", 12)) << "m4 is now first shown on layer 5";
    EXPECT_EQ(Bank(0).mLayers, std::vector<UBYTE>{0});
}

TEST_F(cSpillManagerTest, ASecondPressHomeAndConfigurationEndTheSpillAndEveryChangeIsTold)
{
    Build(3, {12, 12});
    Activate();
    // Chosen on the left bank, so the spill goes to the right one; the second DCA below is chosen
    // on the right and its spill goes left.
    mSpill->ToggleSpill(LEFT_BANK, 1, 4, DCA_CHANNEL, kDCA);
    ASSERT_TRUE(mSpill->CurrentlySpilling());
    EXPECT_EQ(mSpill->GetSpillSourceChannelStripControl(), &DCA(kDCA));

    // Another DCA moves the spill at once: the old one stops flashing, layers go to 0.
    Bank(1).mLayers.clear();
    mSpill->ToggleSpill(RIGHT_BANK, 0, 2, DCA_CHANNEL, 1);
    EXPECT_FALSE(DCA(kDCA).IsFlashing());
    EXPECT_TRUE(DCA(1).IsFlashing());
    EXPECT_TRUE(mSpill->BankIsCurrentSpillBank(LEFT_BANK));
    EXPECT_FALSE(mSpill->BankIsCurrentSpillBank(RIGHT_BANK));
    EXPECT_EQ(Bank(0).mLayers, std::vector<UBYTE>{0});

    // The same DCA again ends it.
    mSpill->ToggleSpill(RIGHT_BANK, 0, 2, DCA_CHANNEL, 1);
    EXPECT_FALSE(mSpill->CurrentlySpilling());
    EXPECT_FALSE(DCA(1).IsFlashing());
    EXPECT_TRUE(Bank(0).mSpill.empty());
    EXPECT_FALSE(mSpill->BankIsCurrentSpillBank(LEFT_BANK));

    // Unspill (home, configuration change) ends one too.
    mSpill->ToggleSpill(kNone, 0, 0, DCA_CHANNEL, kDCA);
    mSpill->Unspill();
    EXPECT_FALSE(DCA(kDCA).IsFlashing());
    EXPECT_TRUE(Bank(0).mSpill.empty());
    EXPECT_TRUE(Bank(1).mSpill.empty());

    std::string told;
    for (sChannelStripKey key : mManager.mSpillMessages)
    {
        told += std::to_string(int(key.mChannelStripType)) + "," + std::to_string(int(key.mChannelStripTypeNumber)) + " ";
    }
    // Five messages: DCA 2 spilled, moved to DCA 1, ended, DCA 2 spilled again, ended by Unspill.
    // The move is told once, with no 0,0 between, and switching the mode on with nothing to spill
    // tells nothing. 12 is the value of DCA_CHANNEL and 0,0 the empty key.
    EXPECT_EQ(told, "12,2 12,1 0,0 12,2 0,0 ");
}

TEST_F(cSpillManagerTest, MembershipChangesRebuildOnlyTheSpilledDCAKeepingTheLayers)
{
    Build(3, {12, 12});
    Activate();
    mSpill->ToggleSpill(LEFT_BANK, 0, 0, DCA_CHANNEL, kDCA);
    // Emptied after the spill's own call, so that any layer call made by a rebuild would show at
    // the end.
    Bank(1).mLayers.clear();
    const std::string before = Layout(1);

    // Strip 3 is the one input Build left outside the DCA. The strip's own membership is changed
    // first, then the manager is told which DCA to look at again.
    mStrips[3]->StageBoxNewDCAGroupOn(0, true);
    mSpill->InformDCAAssign(0);
    EXPECT_EQ(Layout(1), before) << "another DCA changes nothing";

    mStrips[3]->StageBoxNewDCAGroupOn(kDCA, true);
    mSpill->InformDCAAssign(kDCA);
    EXPECT_EQ(Layout(1), Expand("m0-3 b8", 12));
    EXPECT_TRUE(Bank(1).mLayers.empty());
}

TEST_F(cSpillManagerTest, SpillModeKeepsTheSpillWhileOffAndTakesTheSelectedDCAWhenSwitchedOn)
{
    Build(2, {12, 12});
    Activate();
    mSpill->ToggleSpill(LEFT_BANK, 0, 3, DCA_CHANNEL, kDCA);
    // Switching off takes the spill from the banks and stops the flashing but keeps the key, so
    // switching on again can rebuild the same spill.
    ASSERT_TRUE(mSpill->SetSpillModeActive(Setting(0x1015, {0})));
    EXPECT_FALSE(mSpill->CurrentlySpilling());
    EXPECT_FALSE(DCA(kDCA).IsFlashing());
    EXPECT_TRUE(Bank(1).mSpill.empty());
    EXPECT_TRUE(Same(mSpill->GetSpillChannel(), kSpilled)) << "the key is kept";
    Activate();
    EXPECT_TRUE(mSpill->CurrentlySpilling());
    EXPECT_TRUE(DCA(kDCA).IsFlashing());
    EXPECT_EQ(Layout(1), Expand("m0-1 b10", 12));

    // Off, then a DCA chosen as the mix: switching on spills that DCA instead, from where it was chosen.
    ASSERT_TRUE(mSpill->SetSpillModeActive(Setting(0x1015, {0})));
    // The selected mix alone gives only the DCA; the bank, layer and position it was chosen at
    // come from the source remembered on the next line.
    mManager.mSelected = {DCA_CHANNEL, 1};
    mSpill->SetPreviousSpillEligibleMixSource(RIGHT_BANK, 2, 7, DCA_CHANNEL, 1);
    Activate();
    // The DCA is no longer the selected mix once it is spilled, so the default mix is chosen in
    // its place.
    EXPECT_EQ(mManager.mDefaults, 1);
    EXPECT_TRUE(Same(mSpill->GetSpillChannel(), sChannelStripKey{DCA_CHANNEL, 1}));
    EXPECT_EQ(mSpill->GetSpillSource().mBank, RIGHT_BANK);
    EXPECT_EQ(mSpill->GetSpillSource().mPosition, 7);
    EXPECT_TRUE(DCA(1).IsFlashing());

    // A selected DCA with no DCA remembered as the source: traced, the default mix still chosen.
    ASSERT_TRUE(mSpill->SetSpillModeActive(Setting(0x1015, {0})));
    mManager.mSelected = {DCA_CHANNEL, 3};
    // The remembered source is a mono aux and doesn't fit the selected DCA, which is the mismatch
    // the trace reports.
    mSpill->SetPreviousSpillEligibleMixSource(LEFT_BANK, 0, 0, MONO_AUX_CHANNEL, 0);
    EXPECT_EQ(CaptureErrors([&] { Activate(); }).find("Unexpected channel type") != std::string::npos, true);
    EXPECT_EQ(mManager.mDefaults, 2);
}

// Every setter stores its value; refusals are traced and change nothing.
TEST_F(cSpillManagerTest, SettersStoreTheirValuesAndRefuseBadOnes)
{
    Build(1, {12, 12});
    struct sSetterCase
    {
        UWORD mMethod;
        std::initializer_list<int> mData;
        bool mAccepted;
        const char* mTrace;
        const UBYTE* mStored;
        UBYTE mExpected;
    };
    // The cases run in order on the same bytes, so a refusal is checked against the value stored
    // just before it: order 2 is refused and the 1 stays. 0x101A lies past the two bank methods
    // and leaves the right flag at 0. A 5 sent as a boolean is traced but accepted, and stored as
    // 1.
    const sSetterCase cases[] = {
        {0x1016, {1}, true, nullptr, &mOrder[0], 1},
        {0x1016, {2}, false, "Unknown spill order", &mOrder[0], 1},
        {0x1016, {}, false, "Short message 0x1016", &mOrder[0], 1},
        {0x1017, {1}, true, nullptr, &mLayout[0], 1},
        {0x1017, {9}, false, "Unknown spill layout", &mLayout[0], 1},
        {0x1018, {0}, true, nullptr, &mBytes[4], 0},
        {0x1019, {0}, true, nullptr, &mBytes[5], 0},
        {0x101A, {1}, false, "Bank out of range", &mBytes[5], 0},
        {0x1019, {}, false, "Short message 0x1019", &mBytes[5], 0},
        {0x101B, {1}, true, nullptr, &mBytes[6], 1},
        {0x101C, {5}, true, "Bad conversion to boolean", &mBytes[7], 1},
        {0x101D, {1}, true, nullptr, &mBytes[8], 1},
        {0x1015, {1}, true, nullptr, &mBytes[0], 1},
        {0x1015, {}, false, "Short message 0x1015", &mBytes[0], 1},
    };
    for (const sSetterCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mMethod));
        const cJVNetMessage message = MakeMessage(kLocalConnection, 1, 2, c.mMethod, Bytes(c.mData));
        bool accepted = false;
        // The three bank methods, the one out of range among them, go to SetSpillBank, which finds
        // the bank from the method number; the other setters serve one method each.
        const std::string errors = CaptureErrors([&] {
            switch (c.mMethod)
            {
            case 0x1015: accepted = mSpill->SetSpillModeActive(message); break;
            case 0x1016: accepted = mSpill->SetSpillOrder(message); break;
            case 0x1017: accepted = mSpill->SetSpillLayout(message); break;
            case 0x101B: accepted = mSpill->SetSpillDirection(message); break;
            case 0x101C: accepted = mSpill->SetSpillKeepFrozenChannels(message); break;
            case 0x101D: accepted = mSpill->SetSpillPlaceSoftkeyActivatedDCAOnSurface(message); break;
            default: accepted = mSpill->SetSpillBank(message); break;
            }
        });
        EXPECT_EQ(accepted, c.mAccepted);
        EXPECT_EQ(*c.mStored, c.mExpected);
        if (c.mTrace != nullptr)
        {
            EXPECT_NE(errors.find(c.mTrace), std::string::npos) << errors;
        }
        else
        {
            // A case without an expected trace must be silent, so an accepted value may not log
            // anything.
            EXPECT_EQ(errors, "");
        }
    }
    // Order and layout have four bytes each, and the setters write only the first.
    EXPECT_EQ(mOrder[1] + mOrder[2] + mOrder[3] + mLayout[1] + mLayout[2] + mLayout[3], 0);
}

TEST_F(cSpillManagerTest, TheHalfSizeUnitForcesItsBankFlags)
{
    Build(2, {12}, TRELON_HALF);
    // Starts from the flags this unit can't have, left off and right on. Any bank message sets
    // them to left on and right off, whatever it asks for, and still counts as accepted.
    mBytes[4] = 0;
    mBytes[5] = 1;
    EXPECT_TRUE(mSpill->SetSpillBank(Setting(0x1019, {1})));
    EXPECT_EQ(mBytes[4], 1);
    EXPECT_EQ(mBytes[5], 0);
    EXPECT_TRUE(mSpill->SetSpillBank(Setting(0x1018, {0})));
    EXPECT_EQ(mBytes[4], 1);
    // Even a manual layout naming no bank spills onto the left bank.
    mLayout[0] = 1;
    // Written past the setter, which would have forced the flag back to 1. The spill itself
    // therefore has to fall back to the left bank.
    mBytes[4] = 0;
    Activate();
    mSpill->ToggleSpill(kNone, 0, 0, DCA_CHANNEL, kDCA);
    EXPECT_EQ(Layout(0), Expand("m0-1 b10", 12));
}

TEST_F(cSpillManagerTest, OnlyDCASpillsAreMade)
{
    Build(2, {12, 12});
    Activate();
    // The mode is active and the banks could take a spill, so the channel type is the only reason
    // for the refusal.
    const std::string errors = CaptureErrors([&] { mSpill->ToggleSpill(kNone, 0, 0, MONO_AUX_CHANNEL, 1); });
    EXPECT_NE(errors.find("Currently only DCA spills are supported 4"), std::string::npos) << errors;
    EXPECT_TRUE(Bank(0).mSpill.empty());
    EXPECT_TRUE(Bank(1).mSpill.empty());
    // Asking for the members is refused with a trace of its own when no DCA is spilled.
    EXPECT_NE(CaptureErrors([&] { mSpill->GetSpillStripsNumericalOrder(); }).find("Only DCA spills supported at present"),
              std::string::npos);
}
} // namespace
