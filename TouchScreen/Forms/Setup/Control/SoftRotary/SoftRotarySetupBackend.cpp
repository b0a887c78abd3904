/*
 * Builds the function tree and one panel per soft rotary, then fills the panels from the
 * soft-rotary net object and refills them each time it signals a change. Settings flow one way
 * here, from the net object's blocks into the panels. The tree is made from constant tables and
 * does not depend on the net object, so without one the page still has its functions and panels,
 * but no settings are loaded.
 */
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupBackend.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "TouchScreen/Forms/Setup/Control/ControlPermission.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/RotaryFunctionLists.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupPanelBackend.h"
#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"

namespace
{
typedef cSoftRotaryFunctionLookup tLookup;

// Holds the address of a table and not its contents, so these arrays do not depend on the lookup
// tables being initialised first; the entries are read when the back end is built.
struct sNamedList
{
    const char* mDescription;
    const sRotaryFunctionTable* mTable;
};
// The "Compressor" group, one list per model, in the order offered.
const sNamedList kCompressorLists[] = {
    {"16T", &tLookup::mComp16TLookup},       {"16VU", &tLookup::mComp16VULookup},
    {"Ducker", &tLookup::mDuckerLookup},     {"Man Peak", &tLookup::mManPeakRMSLookup},
    {"Man RMS", &tLookup::mManPeakRMSLookup}, {"Mighty", &tLookup::mCompMightyLookup},
    {"Opto", &tLookup::mOptoLookup},         {"Selvund", &tLookup::mSelvundLookup},
    {"PeakLimiter76", &tLookup::m1176Lookup}, {"BUS", &tLookup::mBUSLookup},
};

// A key may appear once in the array below, because Insert replaces an earlier list with the same
// key. The order of rows does not matter there, as the map sorts by key.
struct sKeyedList
{
    eFXUnitType mKey;
    const char* mDescription;
    const sRotaryFunctionTable* mTable;
};
// The "FX" map; the effect types without a list have no entry.
const sKeyedList kFXLists[] = {
    {FX_UNIT_SMR, "SMR", &tLookup::mSMRFunctionLookup},
    {FX_UNIT_STEREO_TAP_DELAY, "Tap Delay", &tLookup::mStereoTapDelay},
    {FX_UNIT_FLANGER, "Flanger", &tLookup::mFlanger},
    {FX_UNIT_CHORUS, "Chorus", &tLookup::mChorus},
    {FX_UNIT_DOUBLER, "ADT", &tLookup::mDoubler},
    {FX_UNIT_SYMPHONIC, "Symphonic", &tLookup::mSymph},
    {FX_UNIT_SUB_HARMONIC_SYNTH, "Sub Harmonics", &tLookup::mSubHarmonicSynth},
    {FX_UNIT_GATED_VERB, "Gated Verb", &tLookup::mGatedVerb},
    {FX_UNIT_PHASER, "Phaser", &tLookup::mPhaser},
    {FX_UNIT_DE_ESSER, "De-Esser", &tLookup::mDeeser},
    {FX_UNIT_TRANSIENT, "Transient Controller", &tLookup::mTransientController},
    {FX_UNIT_BUCKET_BRIGADE, "Bucket Brigade", &tLookup::mBBDelay},
    {FX_UNIT_ECHO, "Echo", &tLookup::mEcho},
    {FX_UNIT_EMPTY_RACK, "None", &tLookup::mNone},
};

// The misc list's entries that stand in the root list as leaves, by their position in that list.
constexpr int kUnusedEntry = 0;
// These are positions in the misc table, so reordering that table changes which leaves the page
// offers. Entry 2 is not placed in the root list.
constexpr int kTrailingLeaves[] = {1, 3, 4, 5}; // Send Level, AMM Priority, Monitor IEM, Monitor Wedge

cRotaryFunctionPairs* Leaf(int entry, QObject* parent)
{
    // The position is not checked, so it must be below the number of entries in the misc table.
    const sRotaryFunctionEntry& misc = tLookup::mMiscFunctionLookup.mEntries[entry];
    return new cRotaryFunctionPairs(QString::fromLatin1(misc.mDescription), misc.mControlType, parent);
}
} // namespace

cSoftRotarySetupBackend::cSoftRotarySetupBackend(QObject* parent) : QObject(parent)
{
    CreateRootFunctionList();
    mRightRotaryModel = new tPanels(this);
    mLeftRotaryModel = new tPanels(this);
    for (int index = 0; index < nSoftRotary::kNumberOfRotaries; ++index)
    {
        // With three blocks per screen, rotaries 0 to 2 become rows 0 to 2 on the left and 3 to 5
        // become rows 0 to 2 on the right. GetPanel depends on this order.
        tPanels* const model =
            index < cEastSoftRotaryControlNetObject::kBlocksPerScreen ? mLeftRotaryModel : mRightRotaryModel;
        model->append(new cSoftRotarySetupPanelBackend(index, this));
    }
    // The signal connected below reports later changes, so the first values have to be fetched
    // here. Both models must be filled by now, since the load walks their rows.
    LoadSettingsFromNetObject();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cEastSoftRotaryControlNetObject* const net = holder != nullptr ? holder->GetEastSoftControlNetObject() : nullptr;
    if (net != nullptr)
    {
        // Direct for an edit on this page, queued for blocks from the syscall thread.
        connect(net, &cEastSoftRotaryControlNetObject::SoftControlsChanged, this,
                &cSoftRotarySetupBackend::LoadSettingsFromNetObject);
    }
    nControlPermission::Follow(this, [this] { emit controlAllowedChanged(); });
}

cSoftRotarySetupBackend::~cSoftRotarySetupBackend() = default;

cRotaryFunctionListWrapper* cSoftRotarySetupBackend::CreateList(const char* description,
                                                                const sRotaryFunctionTable& table)
{
    auto* const list = new cRotaryFunctionListWrapper(QString::fromLatin1(description), this);
    list->Fill(table);
    return list;
}

void cSoftRotarySetupBackend::CreateRootFunctionList()
{
    // Leaves, lists, the group and the map can share this model because they have a common base
    // class. The order of the appends is the order of the rows.
    mRootFunctionsList = new tRootList(this);
    mRootFunctionsList->append(Leaf(kUnusedEntry, this));
    mRootFunctionsList->append(CreateList("Preamp", tLookup::mPreampFunctionLookpup));
    mRootFunctionsList->append(CreateList("Filter", tLookup::mFilterFunctionLookpup));
    mRootFunctionsList->append(CreateList("Gate", tLookup::mGateFunctionLookup));
    mRootFunctionsList->append(CreateCompressorLists());
    mRootFunctionsList->append(CreateFXLists());
    // Six rows are in place by now, so these leaves take rows 6 to 9; misc entry 3, for example,
    // lands in row 7.
    for (const int entry : kTrailingLeaves)
    {
        mRootFunctionsList->append(Leaf(entry, this));
    }
}

cRotaryGroupFunctionListWrapper* cSoftRotarySetupBackend::CreateCompressorLists()
{
    auto* const group = new cRotaryGroupFunctionListWrapper(QStringLiteral("Compressor"), this);
    for (const sNamedList& list : kCompressorLists)
    {
        // Each row gets a list object of its own, even where two rows name the same table, as "Man
        // Peak" and "Man RMS" do.
        group->GetUnwrap()->append(CreateList(list.mDescription, *list.mTable));
    }
    return group;
}

cRotaryMapFunctionListWrapper* cSoftRotarySetupBackend::CreateFXLists()
{
    auto* const map = new cRotaryMapFunctionListWrapper(QStringLiteral("FX"), this);
    for (const sKeyedList& list : kFXLists)
    {
        map->Insert(list.mKey, CreateList(list.mDescription, *list.mTable));
    }
    return map;
}

cSoftRotarySetupPanelBackend* cSoftRotarySetupBackend::GetPanel(int index) const
{
    const int perScreen = cEastSoftRotaryControlNetObject::kBlocksPerScreen;
    // The range is checked before the split, so at() gets a row that exists: index 4 becomes row 1
    // on the right, while -1 and 6 give null.
    if (index < 0 || index >= nSoftRotary::kNumberOfRotaries)
    {
        return nullptr;
    }
    return index < perScreen ? mLeftRotaryModel->at(index) : mRightRotaryModel->at(index - perScreen);
}

bool cSoftRotarySetupBackend::IsControlAllowed() const
{
    return nControlPermission::Allowed();
}

void cSoftRotarySetupBackend::LoadSettingsFromNetObject()
{
    // The net object is looked up on each call and not kept. If it is missing, the panels stay as
    // they were.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cEastSoftRotaryControlNetObject* const net = holder != nullptr ? holder->GetEastSoftControlNetObject() : nullptr;
    if (net == nullptr)
    {
        DEBUG_ERR_TRACE("Soft rotary setup: no soft-control object to load from");
        return;
    }
    // The slot is not told which block changed, so all the panels are reloaded.
    for (tPanels* const model : {mLeftRotaryModel, mRightRotaryModel})
    {
        for (int row = 0; row < model->count(); ++row)
        {
            // The block is chosen by the panel's control index and not by the row, because rows
            // start again at 0 in the right-hand model.
            cSoftRotarySetupPanelBackend* const panel = model->at(row);
            // Copied under the net object's lock; the panel's signals go after it.
            panel->LoadControlFromBlock(net->GetSoftControl(panel->GetControlIndex()));
        }
    }
}
