/*
 * Serves the dynamics screens' pictures from compiled-in resources, decoding them on first request
 * and keeping them in per-object caches. Constant tables, indexed by the class's enumerators, give
 * the paths for single pictures, switch sets and value sets, and the getters turn a table record
 * into a cached object. Callers normally reach the object through Instance(), which prefers the UI
 * manager holder's catalogue to a local fallback. The logo for the image provider takes a separate
 * route: it is published into a mutex-guarded global, so a reader of it need not touch a
 * catalogue's unguarded caches.
 */
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

#include <QMutex>
#include <QMutexLocker>

#include <iterator>
#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseDynamicsImageResources()
{
    // Both the constructor and the provider's fallback come through here, possibly on different
    // threads; the flag makes the registration run once and has a second caller wait until it is
    // complete.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(dynamicsimages); });
}

namespace
{
// Joins adjacent string literals at compile time, so the argument must itself be a literal, not a
// variable.
#define DYNAMICS_IMAGE(file) ":/DynamicsImages/" file

// The enumerator is the index, so the order here must follow eImage; swapping two rows would show
// the wrong picture without any compile error.
constexpr const char* kImagePaths[cDynamicsImages::IMAGE_COUNT] = {
    DYNAMICS_IMAGE("Wistro_logo.png"),
    DYNAMICS_IMAGE("Wistro_logo_small.png"),
    DYNAMICS_IMAGE("Wistro_logo_tiny.png"),
    DYNAMICS_IMAGE("Background.png"),
    DYNAMICS_IMAGE("Screen1_side_panel.png"),
    DYNAMICS_IMAGE("Screen3_btm_panel.png"),
    DYNAMICS_IMAGE("Screen3_bottom_panel_MB3.png"),
    DYNAMICS_IMAGE("Screen2_bottom_panel.png"),
    DYNAMICS_IMAGE("External_key_source_button.png"),
    DYNAMICS_IMAGE("External_key_source_button_active.png"),
    DYNAMICS_IMAGE("Master_trim.png"),
    DYNAMICS_IMAGE("Freq_btn.png"),
    DYNAMICS_IMAGE("Freq_btn_off.png"),
    DYNAMICS_IMAGE("Gain_btn.png"),
    DYNAMICS_IMAGE("Gain_btn_off.png"),
    DYNAMICS_IMAGE("HollowCentre16.png"),
};
static_assert(std::size(kImagePaths) == cDynamicsImages::IMAGE_COUNT, "one path per single picture");

// Sizes the state array for the largest set, the six ballistics pictures. Shorter records leave
// zeroed entries at the end, which the loader does not reach because it stops at mStates.
constexpr int kMostStates = 6;

// A switch set: per state its up and down pictures, and a disabled one when it is loaded rather
// than derived from the up picture.
struct sSwitchState
{
    const char* mUp;
    const char* mDown;
    // Null asks for the derived picture. The choice is made for a whole set: one loaded disabled
    // picture turns derivation off for all its states, so a record should give one for every state
    // or for none.
    const char* mDisabled;
};
struct sSwitchSetRecord
{
    int mStates;
    sSwitchState mState[kMostStates];
};

// One picture both up and down.
constexpr sSwitchState Both(const char* path) { return {path, path, nullptr}; }

// Rows follow eSwitchSet, and states within a row follow the switch's state numbers. File names do
// not tell up from down: the Self state uses its "on" file for up and its "off" file for down.
constexpr sSwitchSetRecord kSwitchSets[cDynamicsImages::SWITCH_SET_COUNT] = {
    {2, {Both(DYNAMICS_IMAGE("Bypass_off.png")), Both(DYNAMICS_IMAGE("Bypass_on.png"))}},
    {2,
     {{DYNAMICS_IMAGE("Self_btn_on.png"), DYNAMICS_IMAGE("Self_btn_off.png"), DYNAMICS_IMAGE("Self_btn_on.png")},
      {DYNAMICS_IMAGE("Ext_btn_on.png"), DYNAMICS_IMAGE("Ext_btn_off.png"), DYNAMICS_IMAGE("Ext_btn_on.png")}}},
    {2,
     {{DYNAMICS_IMAGE("Wide_btn_on.png"), DYNAMICS_IMAGE("Wide_btn_off.png"), nullptr},
      {DYNAMICS_IMAGE("Split_btn_on.png"), DYNAMICS_IMAGE("Split_btn_off.png"), nullptr}}},
    {2, {Both(DYNAMICS_IMAGE("WISTRO_off.png")), Both(DYNAMICS_IMAGE("WISTRO_on.png"))}},
    {2, {Both(DYNAMICS_IMAGE("DYNEQ_off.png")), Both(DYNAMICS_IMAGE("DYNEQ_on.png"))}},
    {2, {Both(DYNAMICS_IMAGE("Multi_BD4_off.png")), Both(DYNAMICS_IMAGE("MultiBD4_on.png"))}},
    {2, {Both(DYNAMICS_IMAGE("Multi_BD3_off.png")), Both(DYNAMICS_IMAGE("MultiBD3_on.png"))}},
    {2, {Both(DYNAMICS_IMAGE("LF_off.png")), Both(DYNAMICS_IMAGE("LF_on.png"))}},
    {2, {Both(DYNAMICS_IMAGE("LM_off.png")), Both(DYNAMICS_IMAGE("LM_on.png"))}},
    {2, {Both(DYNAMICS_IMAGE("MF_off.png")), Both(DYNAMICS_IMAGE("MF_on.png"))}},
    {2, {Both(DYNAMICS_IMAGE("HM_off.png")), Both(DYNAMICS_IMAGE("HM_on.png"))}},
    {2, {Both(DYNAMICS_IMAGE("HF_off.png")), Both(DYNAMICS_IMAGE("HF_on.png"))}},
    {2, {Both(DYNAMICS_IMAGE("Link_inactive_btn.png")), Both(DYNAMICS_IMAGE("Link_active_btn.png"))}},
    {2, {Both(DYNAMICS_IMAGE("Rel_btn.png")), Both(DYNAMICS_IMAGE("Rel_active_btn.png"))}},
    {3,
     {Both(DYNAMICS_IMAGE("Slope6_btn.png")), Both(DYNAMICS_IMAGE("Slope18_btn.png")),
      Both(DYNAMICS_IMAGE("Slope24_btn.png"))}},
    {2,
     {{DYNAMICS_IMAGE("Hard_Knee_actve_btn_active.png"), DYNAMICS_IMAGE("Hard_Knee_actve_btn.png"), nullptr},
      {DYNAMICS_IMAGE("Soft_Knee_btn_acive.png"), DYNAMICS_IMAGE("Soft_Knee_btn.png"), nullptr}}},
    {6,
     {Both(DYNAMICS_IMAGE("Ballistics_btn_Peak.png")), Both(DYNAMICS_IMAGE("Ballistics_btn_RMS.png")),
      Both(DYNAMICS_IMAGE("Ballistics_btn_AutoPunch.png")), Both(DYNAMICS_IMAGE("Ballistics_btn_AutoOpto.png")),
      Both(DYNAMICS_IMAGE("Ballistics_btn_SlowAutoF.png")), Both(DYNAMICS_IMAGE("Ballistics_btn_FastAutoF.png"))}},
    {2, {Both(DYNAMICS_IMAGE("Above_btn.png")), Both(DYNAMICS_IMAGE("Below_btn.png"))}},
    {2,
     {{DYNAMICS_IMAGE("St9_button_active.png"), DYNAMICS_IMAGE("St9_btn.png"), nullptr},
      {DYNAMICS_IMAGE("Fast_9_button_active.png"), DYNAMICS_IMAGE("Fast_9_button.png"), nullptr}}},
};
static_assert(std::size(kSwitchSets) == cDynamicsImages::SWITCH_SET_COUNT, "one record per switch set");

// Normal, active, disabled.
struct sValueSetRecord
{
    const char* mNormal;
    const char* mActive;
    // Always given, as nothing is derived for value sets; five of the seven rows repeat the normal
    // picture, while attack and release have their own.
    const char* mDisabled;
};
constexpr sValueSetRecord kValueSets[cDynamicsImages::VALUE_SET_COUNT] = {
    {DYNAMICS_IMAGE("Master_trim_amount_off.png"), DYNAMICS_IMAGE("Master_trim_amount_on.png"),
     DYNAMICS_IMAGE("Master_trim_amount_off.png")},
    {DYNAMICS_IMAGE("Thresh_level_inactive.png"), DYNAMICS_IMAGE("Thresh_level_active.png"),
     DYNAMICS_IMAGE("Thresh_level_inactive.png")},
    {DYNAMICS_IMAGE("Gain_level_inactive.png"), DYNAMICS_IMAGE("Gain_level_active.png"),
     DYNAMICS_IMAGE("Gain_level_inactive.png")},
    {DYNAMICS_IMAGE("Ratio_level_inactive_btn.png"), DYNAMICS_IMAGE("Ratio_level_active_btn.png"),
     DYNAMICS_IMAGE("Ratio_level_inactive_btn.png")},
    {DYNAMICS_IMAGE("Attack_btn_inactive.png"), DYNAMICS_IMAGE("Attack_btn_active.png"),
     DYNAMICS_IMAGE("Attack_btn_dissabled.png")},
    {DYNAMICS_IMAGE("Release_btn_inactive.png"), DYNAMICS_IMAGE("Release_button_active.png"),
     DYNAMICS_IMAGE("Release_btn_dissabled.png")},
    {DYNAMICS_IMAGE("Width_control_button.png"), DYNAMICS_IMAGE("Width_control_button_active.png"),
     DYNAMICS_IMAGE("Width_control_button.png")},
};
static_assert(std::size(kValueSets) == cDynamicsImages::VALUE_SET_COUNT, "one record per value set");
#undef DYNAMICS_IMAGE

// The logo the QML image provider serves, copied from the holder's catalogue by its rebuild.
QMutex gProviderLogoMutex;
// Null until a logo is published. Read and written only under the mutex above.
QImage gProviderLogo;
} // namespace

cDynamicsImages& cDynamicsImages::Instance()
{
    // The holder is asked on every call, so the answer can change from the fallback to the
    // holder's catalogue once that exists. The two keep separate caches, and a set obtained from
    // one is not the same object as the other's.
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        if (cDynamicsImages* const images = holder->GetDynamicsImages())
        {
            return *images;
        }
    }
    static cDynamicsImages images;
    return images;
}

// An index out of range, including IMAGE_COUNT itself, gives an empty string rather than null.
const char* cDynamicsImages::ImagePath(eImage image)
{
    return image >= 0 && image < IMAGE_COUNT ? kImagePaths[image] : "";
}

QImage cDynamicsImages::GetImageProviderLogo()
{
    {
        QMutexLocker lock(&gProviderLogoMutex);
        if (!gProviderLogo.isNull())
        {
            // The copy shares its pixels by reference count, so it is cheap under the lock and
            // stays intact if a later publish replaces the global.
            return gProviderLogo;
        }
    }
    // No rebuild has run: a picture of the caller's own, decoded outside the lock.
    InitialiseDynamicsImageResources();
    // The result is not stored, so each call decodes again until a logo has been published.
    return QImage(QString::fromLatin1(kImagePaths[WISTRO_LOGO]));
}

cDynamicsImages::cDynamicsImages() { InitialiseDynamicsImageResources(); }

// The sets belong to this object, so pointers handed out by GetSwitchSet and GetValueSet dangle
// after this. Slots never requested are null, which delete accepts.
cDynamicsImages::~cDynamicsImages()
{
    for (cSwitchImages*& set : mSwitchSets)
    {
        delete set;
        set = nullptr;
    }
    for (sValueWidgetImages*& set : mValueSets)
    {
        delete set;
        set = nullptr;
    }
}

void cDynamicsImages::PublishLogoForImageProvider() const
{
    // Fetched before locking, so that a reader never waits for a decode. Publishing a null logo
    // would send readers back to decoding their own.
    const QImage logo = GetWistroLogo();
    QMutexLocker lock(&gProviderLogoMutex);
    gProviderLogo = logo;
}

// Fills the cache although const, and takes no lock, so calls on one object must not overlap
// between threads. The same holds for the two set getters.
QImage cDynamicsImages::GetImage(eImage image) const
{
    if (image < 0 || image >= IMAGE_COUNT)
    {
        return QImage();
    }
    QImage& slot = mImages[image];
    if (slot.isNull())
    {
        // A picture that does not load stays null, and is tried again next time.
        slot = QImage(QString::fromLatin1(kImagePaths[image]));
    }
    return slot;
}

// Builds the set on first request and returns the same pointer afterwards; the caller must not
// delete it. An index out of range gives null, so callers with an unchecked index must test the
// result.
cSwitchImages* cDynamicsImages::GetSwitchSet(eSwitchSet set) const
{
    if (set < 0 || set >= SWITCH_SET_COUNT)
    {
        return nullptr;
    }
    cSwitchImages*& slot = mSwitchSets[set];
    if (slot != nullptr)
    {
        return slot;
    }
    const sSwitchSetRecord& record = kSwitchSets[set];
    slot = new cSwitchImages(UBYTE(record.mStates));
    bool loadsDisabled = false;
    for (int state = 0; state < record.mStates; ++state)
    {
        const sSwitchState& pictures = record.mState[state];
        slot->SetPixmapFromFile(UBYTE(state), cSwitchImages::UP, pictures.mUp);
        slot->SetPixmapFromFile(UBYTE(state), cSwitchImages::DOWN, pictures.mDown);
        if (pictures.mDisabled != nullptr)
        {
            slot->SetPixmapFromFile(UBYTE(state), cSwitchImages::DISABLED, pictures.mDisabled);
            loadsDisabled = true;
        }
    }
    // Has to follow the loop, since it works from the up pictures of all states. The bypass set
    // loads four pictures and then derives; the Self/Ext set loads six and skips this.
    if (!loadsDisabled)
    {
        cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(slot);
    }
    return slot;
}

sValueWidgetImages* cDynamicsImages::GetValueSet(eValueSet set) const
{
    if (set < 0 || set >= VALUE_SET_COUNT)
    {
        return nullptr;
    }
    sValueWidgetImages*& slot = mValueSets[set];
    if (slot == nullptr)
    {
        const sValueSetRecord& record = kValueSets[set];
        // The initialisers follow the member order normal, active, disabled. A picture that fails
        // to load stays null for the object's life, because the slot is then filled and, unlike in
        // GetImage, is not tried again.
        slot = new sValueWidgetImages{QImage(QString::fromLatin1(record.mNormal)),
                                      QImage(QString::fromLatin1(record.mActive)),
                                      QImage(QString::fromLatin1(record.mDisabled))};
    }
    return slot;
}
