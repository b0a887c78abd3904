#include "TouchScreen/Core/TouchScreenMetaTypes.h"

#include "Common/Misc/TouchScreenPosition.h"
#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelTypes.h"
#include "Common/TouchScreen/UIManagers/OverlayManager.h"
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "Common/TouchScreen/UIManagers/QuickNameManagerClient.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/qml/GraphQmlTypes.h"
#include "QtGUIComponents/qml/StripQmlTypes.h"
#include "TouchScreen/Core/ChannelLCD.h"
#include "TouchScreen/Core/DisplayABackend.h"
#include "TouchScreen/Core/DisplayValue.h"
#include "TouchScreen/Core/GangDriverQObject.h"
#include "TouchScreen/Core/GEQFaderFlipManager.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/PageBackendPlaceholders.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Core/UnconnectedRootFormBackend.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Core/WidgetPlaceHolder.h"
#include "TouchScreen/Forms/Ganging/ChannelGangQObjectWrapper.h"
#include "TouchScreen/Forms/Setup/Status/StatusMessage.h"

#include <QtQml>

namespace
{
template <class T>
void Uncreatable(const char* uri, const char* name, const char* reason)
{
    qmlRegisterUncreatableType<T>(uri, 1, 0, name, QString::fromLatin1(reason));
}
} // namespace

void RegisterTouchScreenMetaTypes()
{
    qRegisterMetaType<cScreen::eScreenState>("cScreen::eScreenState");
    qRegisterMetaType<cUserInterfaceDialog::eTFTSwitchStates>("eTFTSwitchStates");
    qRegisterMetaType<nPermissions::eUserPermissions>("nPermissions::eUserPermissions");
    qRegisterMetaType<nTouchScreen::ePosition>("nTouchScreen::ePosition");
    qRegisterMetaType<cChannel*>("cChannel*");
    qRegisterMetaType<cUserInterfaceDialog*>("cUserInterfaceDialog*");
    qRegisterMetaType<cLegacyWidgetManager::eLegacyWidgetID>("cLegacyWidgetManager::eLegacyWidgetID");

    qmlRegisterUncreatableMetaObject(nTouchScreen::staticMetaObject, "Trelon", 1, 0, "TouchScreen",
                                     QStringLiteral("Enum definitions only"));
    nOptionCard::RegisterQmlTypes();
    Uncreatable<cChannel>("Trelon", "Channel", "Cannot instantiate channels");
    Uncreatable<cPreferencesManagerClient>("Trelon", "PreferencesManager", "Created and owned by the UIManagerHolder");
    qRegisterMetaType<eQuickNameType>("eQuickNameType");
    qRegisterMetaType<cPreferencesManagerClient*>("cPreferencesManagerClient*");
    qmlRegisterUncreatableMetaObject(cProcessingTabs::staticMetaObject, "Trelon", 1, 0, "Processing",
                                     QStringLiteral("Processing tabs enums only"));
    Uncreatable<cIOFormBackend>("Trelon", "IOFormBackend", "IOFormBackend");
    Uncreatable<cLibraryPopupBackend>("Trelon", "LibraryPopupBackend", "Created and owned by C++");
    Uncreatable<cUserInterfaceDialog>("Trelon", "UserInterfaceDialog", "Created and owned by cApplication");
    Uncreatable<cRoutingFormBackend>("Trelon", "RoutingFormBackend", "Should be created by the cRoutingFormBackend");
    qmlRegisterType<cWidgetPlaceHolder>("Trelon", 1, 0, "WidgetPlaceHolderBase");
    qmlRegisterSingletonType<cChannelTypes>("Trelon", 1, 0, "ChannelTypes", &cChannelTypes::SingletonProvider);
    qRegisterMetaType<nOverlays::eType>("nOverlays::eType");
    qmlRegisterUncreatableMetaObject(nOverlays::staticMetaObject, "Trelon", 1, 0, "Overlays",
                                     QStringLiteral("Enum definitions only"));
    Uncreatable<cOverlayManager>("Trelon", "OverlayManager", "OverlayManager owned by UIManagerHolder");
    qRegisterMetaType<cChannelLCD::eLCDView>("cChannelLCD::eLCDView");
    qmlRegisterUncreatableMetaObject(cChannelLCD::staticMetaObject, "Trelon", 1, 0, "LCDView",
                                     QStringLiteral("Enum definitions only"));
    qmlRegisterUncreatableMetaObject(cChannelRotaries::staticMetaObject, "Trelon", 1, 0, "ChannelRotaries",
                                     QStringLiteral("Enum definitions only"));
    qRegisterMetaType<cDisplayValue>("cDisplayValue");
    Uncreatable<cDisplayABackend>("Forms.South", "DisplayABackend", "Made by the south channel strips");

    Uncreatable<cUserInterfaceDialog>("UIManager", "UserInterfaceDialog", "Created and owned by C++");
    cGEQFaderFlipManager::RegisterQmlTypes();
    qmlRegisterUncreatableMetaObject(cScreen::staticMetaObject, "UIManager", 1, 0, "ScreenState",
                                     QStringLiteral("Screen State Enum Definition"));

    Uncreatable<cSouthChannelStrips>("Forms.South", "SouthChannelStripsBackend", "SouthChannelStripsBackend");
    Uncreatable<cScenesFormBackend>("Forms.Scenes", "ScenesFormBackend", "Created and owned by C++");
    Uncreatable<cUtilityFormBackend>("Forms.Setup", "UtilityFormBackend", "Utility Form Backend");
    Uncreatable<cSetupFormBackend>("Forms.Setup", "SetupFormBackend", "Setup Form Backend");
    Uncreatable<cSystemStatusFormBackend>("Forms.Setup.Status", "SystemStatusFormBackend",
                                          "System Status Form Backend");
    Uncreatable<cSystemNode>("Forms.Setup.Status", "SystemNode", "Made by the system status back end");
    Uncreatable<cStatus>("Forms.Setup.Status", "Status", "Made by the status nodes");
    Uncreatable<cStatusMessage>("Forms.Setup.Status", "StatusMessage", "Made by the statuses");
    qRegisterMetaType<cStatus*>("cStatus*");
    qRegisterMetaType<cSystemNode*>("cSystemNode*");
    qRegisterMetaType<cStatus::eDeviceStatus>("cStatus::eDeviceStatus");
    Uncreatable<cEventLogFormBackend>("Forms.Setup.Utilities", "EventLogFormBackend",
                                      "Should be created by the cEventLogQuickWidget");
    Uncreatable<cWestFormBackend>("Forms.West", "WestFormBackend", "cWestQuickWidget");
    Uncreatable<cEastFormBackend>("Forms.East", "EastFormBackend", "cEastForm");
    Uncreatable<cProcessingFormBackend>("Forms.Processing", "ProcessingFormBackend", "Processing Form Backend");
    Uncreatable<cChannelGangQObjectWrapper>("Forms.Ganging", "ChannelGangObjectWrapper", "Created and owned by c++");
    Uncreatable<cGangDriverQObject>("Forms.Ganging", "GangDriverObject", "Created and owned by c++");
    Uncreatable<cGangingFormBackend>("Forms.Ganging", "GangingFormBackend", "Created and owned by c++");
    Uncreatable<cUnconnectedRootFormBackend>("Forms.Unconnected", "UnconnectedRootFormBackend",
                                             "Unconnected Form Root Backend");
    Uncreatable<cNameAndColourPopup>("Forms.NameAndColourPopup", "NameAndColourPopupBackend",
                                     "Created and owned by c++");
    nGraphQmlTypes::Register();
    nStripQmlTypes::Register();
}
