/*
 * Supplies the naming and colouring page with its lists: the colours with their names, the channel
 * types with a selector, and the channels of a chosen type. The constructor makes the page's
 * resources and colour types known to Qt, fills the colour model and creates the type selector.
 * The permission to edit is looked up on each request, and a change of user tells the page to ask
 * again.
 */
#include "TouchScreen/Forms/Setup/Config/NameAndColourForm.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
// Declares the colour type for the meta-type system.
#include "TouchScreen/Core/ChannelColourSelectWidget.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/QQmlVariantListModel.h"
#include "TouchScreen/Forms/Setup/Config/ColourMapping.h"

#include <QStringList>
#include <QVariant>

#include <array>

namespace
{
// By colour value.
constexpr std::array<const char*, cNameAndColourForm::kNumberOfColours> kColourNames = {
    "Off", "Red", "Green", "Yellow", "Blue", "Magenta", "Cyan", "White"};
} // namespace

cNameAndColourForm::cNameAndColourForm(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mAvailableColours(new QQmlVariantListModel(this))
{
    setObjectName(QStringLiteral("NameAndColourForm"));
    // The page's QML, from this library, before the page loads.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(nameandcolour);
        qRegisterMetaType<cColourMapping>("cColourMapping");
        // The page sets a channel's colour from a colour's number.
        if (!QMetaType::hasRegisteredConverterFunction<int, eRGBLEDColours>())
        {
            // Registered only if absent, since Qt refuses a second converter for the same pair of
            // types.
            QMetaType::registerConverter<int, eRGBLEDColours>([](int value) { return eRGBLEDColours(value); });
        }
        return true;
    }();
    Q_UNUSED(pageRegistered);
    // Appended in numerical order, so a row's index in the model equals its colour value.
    for (int value = 0; value < kNumberOfColours; ++value)
    {
        const eRGBLEDColours colour = eRGBLEDColours(value);
        mAvailableColours->append(QVariant::fromValue(cColourMapping(colour, cProjectUIUtility::GetQColour(colour))));
    }
    CreateUI();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr)
    {
        // Another user may have other rights, so the page has to read IsEditAllowed again.
        connect(profiles, &cUIUserProfileManager::CurrentUserChanged, this, &cNameAndColourForm::editAllowedChanged);
    }
}

cNameAndColourForm::~cNameAndColourForm()
{
    DestroyDrivers();
}

// Built on first use from the range INPUT_CHANNEL to MIDI_CHANNEL, both included. A type added
// between them appears by itself; one added outside does not.
const QList<eChannelStripType>& cNameAndColourForm::ChannelTypes()
{
    static const QList<eChannelStripType> types = [] {
        QList<eChannelStripType> list;
        for (SLONG type = INPUT_CHANNEL; type <= MIDI_CHANNEL; ++type)
        {
            list.append(eChannelStripType(type));
        }
        return list;
    }();
    return types;
}

void cNameAndColourForm::CreateUI()
{
    // The texts are made in the order of ChannelTypes, so the selected index leads to the right
    // type.
    QStringList texts;
    for (const eChannelStripType type : ChannelTypes())
    {
        texts.append(cProjectUIUtility::GetChannelTypeFullName(type, true));
    }
    mTypeSelect = new cQtListBoxBackend<eChannelStripType>(ApplyPrefix(GetPosition(), kTypeSelectName).Text(), texts,
                                                           ChannelTypes(), this);
}

bool cNameAndColourForm::IsEditAllowed() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    // Without profiles there is nobody to refuse.
    return profiles == nullptr || profiles->GetCurrentUserPermission(nPermissions::CONTROL);
}

// The type arrives as a plain number and is checked against ChannelTypes before the manager is
// asked; an unknown one such as MIDI_CHANNEL + 1 gives an empty list, as does a missing manager.
QVariantList cNameAndColourForm::channelsOfType(int Type) const
{
    QVariantList channels;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const manager = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (manager == nullptr || !ChannelTypes().contains(eChannelStripType(Type)))
    {
        return channels;
    }
    for (cChannel* const channel : manager->GetChannels(eChannelStripType(Type)))
    {
        if (channel != nullptr)
        {
            // Wrapped as QObject pointers, the form in which QML can reach a channel's properties;
            // the list does not own them.
            channels.append(QVariant::fromValue(static_cast<QObject*>(channel)));
        }
    }
    return channels;
}

// Releases the selector's driver; the selector object itself is a child of the form and is deleted
// by Qt.
void cNameAndColourForm::DestroyDrivers()
{
    if (mTypeSelect != nullptr)
    {
        mTypeSelect->DestroyDriver();
    }
}

QString cNameAndColourForm::getColourName(eRGBLEDColours Colour) const
{
    // The cast to an unsigned byte lets one comparison catch negative values too: -1 becomes 255
    // and is refused, as is 8, while 4 gives "Blue". A refused colour is traced and returns a null
    // string.
    if (UBYTE(Colour) >= kColourNames.size())
    {
        DEBUG_ERR_TRACE("%s: no name for colour %d", "NameAndColourForm", int(Colour));
        return QString();
    }
    return QString::fromLatin1(kColourNames[UBYTE(Colour)]);
}
