/*
 * Keeps a private copy of a key's setting and refreshes it from the subclass's storage. An apply
 * goes through the builder, the permission check and the subclass's write, then through reset,
 * ReadSoftSetting and SetSetting, whatever the outcome.
 */
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKey.h"

#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Control/ControlPermission.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKeySettingBuilder.h"

// Starting with an unused setting means mSetting is not null, which GetFunction and GetSoftSetting
// rely on when they dereference it.
cSoftKey::cSoftKey(QString name, QObject* parent)
    : QObject(parent), mName(std::move(name)), mSetting(std::make_unique<cUnusedSoftSetting>(RGB_LED_OFF))
{
}

// Defaulted here because unique_ptr needs the complete cSoftSetting to delete it, and the header
// only declares it.
cSoftKey::~cSoftKey() = default;

nSoftKey::eFunction cSoftKey::GetFunction() const
{
    return mSetting->GetFunction();
}

QVariant cSoftKey::GetSoftSettingVariant() const
{
    return nSoftKeySettings::ToVariant(*mSetting);
}

void cSoftKey::SetSetting(const cSoftSetting* setting)
{
    if (setting == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no setting to show", mName.toLocal8Bit().constData());
    }
    else if (int(setting->GetFunction()) >= nSoftKey::NUMBER_OF_SOFT_FUNCTIONS)
    {
        DEBUG_ERR_TRACE("Unhandled SoftKey function %s",
                        nSoftKeySettings::FunctionName(setting->GetFunction()).constData());
    }
    else
    {
        mSetting.reset(setting->CreateNewCopy());
    }
    emit softSettingChanged();
}

bool cSoftKey::apply(nSoftKey::eFunction Function, nRGBLEDColours::eRGBLEDColoursCopy Colour, QJSValue Data)
{
    bool written = false;
    std::unique_ptr<cSoftSetting> setting = nSoftKeySettings::Build(Function, eRGBLEDColours(Colour), Data);
    if (setting == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled SoftKey function %s", nSoftKeySettings::FunctionName(Function).constData());
    }
    else if (WritePermitted())
    {
        // Only lent to the subclass: the setting is deleted when apply returns, so a writer must
        // copy what it keeps.
        WriteSoftSwitchAndLEDSetting(setting.get());
        written = true;
    }
    reset();
    return written;
}

bool cSoftKey::WritePermitted() const
{
    return nControlPermission::AllowedOrTraced("Soft key set-up", "a soft key's setting");
}

void cSoftKey::reset()
{
    SetSetting(ReadSoftSetting());
}
