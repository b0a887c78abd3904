/*
 * Tells Qt's meta-object system and QML the names of the touch screen's C++ types. One long
 * function makes the registrations in order: QML singletons, then meta-types by name, then module
 * after module of QML types, and last the containers and some further names. The helpers before it
 * fix the module version at 1.0 and turn the reason text into a QString. Registering stores
 * descriptions and creates no back end. The function must have run before a page imports one of
 * these modules and before a queued signal carries one of these types, because both look names up
 * at run time.
 */
#include "TouchScreen/Core/TouchScreenMetaTypes.h"

#include "Common/EventRecord.h"
#include "Common/GateTypes.h"
#include "Common/GigaRUV.h"
#include "Common/KessrinStatusManager.h"
#include "Common/MADIOptionCard.h"
#include "Common/MeteringUtility.h"
#include "Common/Misc/TouchScreenPosition.h"
#include "Common/OutputDriverBase.h"
#include "Common/PlaybackMessages.h"
#include "Common/PortBPlusAesXlr.h"
#include "Common/RTAProcessedMeterData.h"
#include "Common/SceneManager.h"
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "Common/SoftSettings/AMMSoftSetting.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/SoftKeyTypes.h"
#include "Common/SoftSettings/SoftSetting.h"
#include "Common/SoftSettings/USBMediaTransportSoftSetting.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/StageBox/DelaySettings.h"
#include "Common/StageBox/GraphicEQType.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/ParametricEQType.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/Surface/ChannelRotaryType.h"
#include "Common/Surface/LibraryData.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "Common/TouchScreen/OptionCards/RUVOptionCard.h"
#include "Common/TouchScreen/UIManagers/ChromaticMeterManagerBackend.h"
#include "Common/TouchScreen/UIManagers/AMMInfo.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/BankModel.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/ChannelStrip.h"
#include "Common/TouchScreen/UIManagers/ChannelStripManager.h"
#include "Common/TouchScreen/UIManagers/ChannelTypes.h"
#include "Common/TouchScreen/UIManagers/CustomMeterConfig.h"
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"
#include "Common/TouchScreen/UIManagers/FollowPanSetting.h"
#include "Common/TouchScreen/UIManagers/FreezeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/Layer.h"
#include "Common/TouchScreen/UIManagers/LayerModel.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/MeterStrip.h"
#include "Common/TouchScreen/UIManagers/MeteringFormBackend.h"
#include "Common/TouchScreen/UIManagers/MeteringSourcesManager.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "Common/TouchScreen/UIManagers/NetworkConnectionCounter.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/NotificationWidgetState.h"
#include "Common/TouchScreen/UIManagers/OverlayManager.h"
#include "Common/TouchScreen/UIManagers/Overlays.h"
#include "Common/TouchScreen/UIManagers/PAFLManager.h"
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "Common/TouchScreen/UIManagers/RotaryDefinition.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/SceneUpdateManager.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "TouchScreen/Core/HelpItemBackend.h"
#include "TouchScreen/Forms/Setup/Memory/LibraryManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/Strip.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UICustomRotaryManager.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/ExternalRFDeviceChannelHolderBase.h"
#include "Common/TouchScreen/UIManagers/UtilitySwitchManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "Common/TouchScreen/UIManagers/UserPermissionGroups.h"
#include "Common/TouchScreen/UIManagers/UserPermissionsBackend.h"
#include "QtGUIComponents/BooleanRoleFilterModel.h"
#include "QtGUIComponents/ChannelStripAssignContainerWidget.h"
#include "QtGUIComponents/ChannelStripAssignWidget.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtContinuousControlDriverWrapper.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/ExternalControl.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/MeteringSourcesSlaveQObject.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/OptionalListModel.h"
#include "QtGUIComponents/ProjectCCFormat.h"
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/ValueUnitStrings.h"
#include "QtGUIComponents/Widgets/FontStyles.h"
#include "QtGUIComponents/Widgets/QmlIdentity.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "QtGUIComponents/Widgets/TextStyle.h"
#include "QtGUIComponents/qml/CompQmlBackEnd.h"
#include "QtGUIComponents/qml/ExpanderGraphBackend.h"
#include "QtGUIComponents/qml/DynamicsInsertInfo.h"
#include "QtGUIComponents/qml/ExpanderGraphQmlBackend.h"
#include "QtGUIComponents/qml/FXUnitInsertInfo.h"
#include "QtGUIComponents/qml/FrameIndicator.h"
#include "QtGUIComponents/qml/GEQBackend.h"
#include "QtGUIComponents/qml/GEQDriver.h"
#include "QtGUIComponents/qml/GEQGraphBackend.h"
#include "QtGUIComponents/qml/ListenHighlightBackEnd.h"
#include "QtGUIComponents/qml/LazyQPainterPathWrapper.h"
#include "QtGUIComponents/qml/LibraryKeyHolder.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "QtGUIComponents/qml/MeterItem.h"
#include "QtGUIComponents/qml/DrawingWarmUp.h"
#include "QtGUIComponents/qml/QmlListBoxBackend.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"
#include "QtGUIComponents/qml/PEQQmlBand2.h"
#include "QtGUIComponents/qml/HPFQmlBand2.h"
#include "QtGUIComponents/qml/BandPassQmlBand.h"
#include "QtGUIComponents/qml/InsertInfo.h"
#include "QtGUIComponents/qml/InsertSummaryDriver.h"
#include "QtGUIComponents/qml/PlainInsertInfos.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "QtGUIComponents/qml/QuickPinchZoom.h"
#include "QtGUIComponents/qml/QuickPathPainterPath.h"
#include "QtGUIComponents/qml/RTALineGraphDriver.h"
#include "QtGUIComponents/qml/SafeHighlightBackEnd.h"
#include "QtGUIComponents/qml/SectionHighlightBase.h"
#include "QtGUIComponents/qml/SelectHighlight.h"
#include "QtGUIComponents/qml/SelMixToPAFLBackend.h"
#include "QtGUIComponents/qml/SocketInsertInfo.h"
#include "QtGUIComponents/qml/SocketStatusWidget.h"
#include "QtGUIComponents/qml/SonogramItem.h"
#include "QtGUIComponents/qml/SortedLibraryModel.h"
#include "QtGUIComponents/qml/SteppedMeterAdaptor.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterItem.h"
#include "QtGUIComponents/qml/SteppedMeterState.h"
#include "QtGUIComponents/qml/ChromaticMeterDriver.h"
#include "QtGUIComponents/qml/StripSectionBase.h"
#include "QtGUIComponents/qml/TargetHighlightBackEnd.h"
#include "QtGUIComponents/qml/TargetInfo.h"
#include "QtGUIComponents/qml/ZoomedContentObject.h"
#include "StageBox/Core/AESConfigurator.h"
#include "StageBox/Core/AudioChannelType.h"
#include "StageBox/Core/ClockSourceSelector.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/FXTapParameters.h"
#include "StageBox/Core/GraphicEQConsts.h"
#include "StageBox/Core/GraphicEQUnit.h"
#include "StageBox/Core/HighPassFilter.h"
#include "StageBox/Core/MixTypes.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/PreampModelWords.h"
#include "StageBox/Core/Shure/ShureDeviceData.h"
#include "StageBox/Core/StereoImage.h"
#include "StageBox/Core/WordClockOutSelector.h"
#include "Surface/Core/Bands/GateCompControl.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"
#include "Surface/Core/IPCtlrManagerHolderBase.h"
#include "Surface/Core/QuickNameManager.h"
#include "Surface/Core/ShowManagement/SceneImportManager.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "Surface/Core/SurfaceRTAControlNetObject.h"
#include "TouchScreen/Core/AMMMeterBackend.h"
#include "TouchScreen/Core/AudioPlaybackBackend.h"
#include "TouchScreen/Core/AudioPlaybackTracks.h"
#include "TouchScreen/Core/ChannelLCD.h"
#include "TouchScreen/Core/CharSetValidator.h"
#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Core/DisplayABackend.h"
#include "TouchScreen/Core/DisplayValue.h"
#include "TouchScreen/Core/DuckerGraphBackend.h"
#include "TouchScreen/Core/EastFormBackend.h"
#include "TouchScreen/Core/EastPopoutBackend.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "TouchScreen/Core/EmbeddedStripControls.h"
#include "TouchScreen/Core/EmbeddedSurfaceControls.h"
#include "TouchScreen/Core/EventLogAggregator.h"
#include "TouchScreen/Core/GEQFaderFlipManager.h"
#include "TouchScreen/Core/GangDriverQObject.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/MeterHubDriver.h"
#include "TouchScreen/Core/PageBackendPlaceholders.h"
#include "TouchScreen/Forms/Processing/Compressor/Comp16TBackend.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Forms/DynamicsInsertForm.h"
#include "TouchScreen/Forms/DynamicsSetupOptionsPopup.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "TouchScreen/Forms/ZezovuControlForm.h"
#include "TouchScreen/Forms/Processing/Compressor/Comp16VUBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompAmplifier76Backend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompBUSBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompDynaCompBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompLevelAmpBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompManualBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompOptoBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"
#include "TouchScreen/Forms/Processing/Filters/FiltersFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/DualExpander.h"
#include "TouchScreen/Forms/Processing/Gate/GateFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/SourceExpander.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"
#include "TouchScreen/Core/ProcessingOrderingNetObject.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SideChainBackend.h"
#include "TouchScreen/Core/SideChainSelectBackend.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Core/UnconnectedRootFormBackend.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Core/WestFormBackend.h"
#include "TouchScreen/Core/WidgetPlaceHolder.h"
#include "TouchScreen/Forms/East/EastComponentBlock.h"
#include "TouchScreen/Forms/Ganging/ChannelGangQObjectWrapper.h"
#include "TouchScreen/Forms/Ganging/GangingFormBackend.h"
#include "TouchScreen/Forms/Processing/Delay/DelayFormBackend.h"
#include "TouchScreen/Forms/IO/IOPatchingContentObject.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/Processing/MeterStripBackend.h"
#include "TouchScreen/Forms/Processing/Overview/FXOutputModel.h"
#include "TouchScreen/Forms/Processing/Overview/MixOutputsModelsWrapper.h"
#include "TouchScreen/Forms/Processing/Overview/PrePostSwitchManager.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/ExternalDevicePreampPanelBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/ExternalDevicePreampPopupBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/SennheiserMediaControlDevicePreampPanelBackend.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceChannelHolder.h"
#include "Common/TouchScreen/UIManagers/SennheiserMediaControlRFDeviceChannelHolder.h"
#include "TouchScreen/Forms/IO/QuickInputMatrix.h"
#include "TouchScreen/Forms/IO/QuickOutputMatrix.h"
#include "TouchScreen/Forms/IO/QuickTieLineMatrix.h"
#include "TouchScreen/Forms/IO/QuickVirtualSoundCheckMatrix.h"
#include "TouchScreen/Forms/IO/QuickMatrix.h"
#include "TouchScreen/Forms/Processing/MultiChannelWidget.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelDCAStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelFXStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelInputStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMixOutputStripBackEnd.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMonitorStripBackEnd.h"
#include "TouchScreen/Forms/Routing/DCASettingsMenu.h"
#include "TouchScreen/Forms/Routing/DirectOutSourceSelectMenu.h"
#include "TouchScreen/Forms/Routing/RoutingFormBackend.h"
#include "TouchScreen/Forms/Routing/RoutingSendData5P1.h"
#include "TouchScreen/Forms/Routing/RoutingSendDataLCRPlus.h"
#include "TouchScreen/Forms/Routing/SingleBankModel.h"
#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"
#include "TouchScreen/Forms/IO/AESInSRCBypassController.h"
#include "TouchScreen/Forms/IO/DigitalOutputModeListBoxBackend.h"
#include "TouchScreen/Forms/IO/DigitalOutputSRCListBoxBackend.h"
#include "TouchScreen/Forms/IO/MicPreController.h"
#include "TouchScreen/Forms/IO/VirtualSoundCheckBackend.h"
#include "TouchScreen/Forms/Scenes/CopyFilterFormBackend.h"
#include "TouchScreen/Forms/Scenes/CueListEditorBackend.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecall.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallFormBackend.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallInfo.h"
#include "TouchScreen/Forms/Scenes/GlobalSceneSafesFormBackend.h"
#include "TouchScreen/Forms/Scenes/ManualUpdateSafesPopup.h"
#include "TouchScreen/Forms/Scenes/RecallFiltersFormBackend.h"
#include "TouchScreen/Forms/Scenes/SceneInfo.h"
#include "TouchScreen/Forms/Scenes/SceneInfoBase.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeColumnHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeItem.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeRowHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesContentObject.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesMatrixResources.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/TreeInstantiator.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/AESXLROptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/KQOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIMk2OptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIMk2OptionCardLinkInfo.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardParentForm.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/RUVOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/MeteringBallisticsForm.h"
#include "TouchScreen/Forms/Setup/Config/MixerConfigForm.h"
#include "TouchScreen/Forms/Setup/Config/ExternalDeviceBrowserBackend.h"
#include "TouchScreen/Forms/Setup/Config/StereoConfigFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/AudioSync/AudioSyncForm.h"
#include "TouchScreen/Forms/Setup/Audio/PAFL/PAFLForm.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/MIDI/MIDIFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/USBAudio/USBAudioManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/Config/NameAndColourForm.h"
#include "TouchScreen/Forms/Scenes/UnitInfo.h"
#include "TouchScreen/Forms/Setup/Config/UserProfilesBackend.h"
#include "TouchScreen/Forms/Setup/Control/BrightnessSetupBackend.h"
#include "TouchScreen/Forms/Setup/Control/DCASpills/SpillsSetupForm.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKey.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftkeySetupFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/SurfacePreferences/SurfacePreferencesForm.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/RotaryFunctionLists.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupPanelBackend.h"
#include "TouchScreen/Forms/Setup/IPCtlrDefines.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrAvailableUnitsList.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUINetworkSettingsManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUnitNameNetObject.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrCustomiseForm.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotIPCtlrBrightnessDriver.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/IPControllerType.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotLCDScreenDriver.h"
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsQuickWidget.h"
#include "TouchScreen/Forms/Setup/Status/IOPortSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/KQSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/Status.h"
#include "TouchScreen/Forms/Setup/Status/StatusMessage.h"
#include "TouchScreen/Forms/Setup/Status/SystemNode.h"
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"
#include "TouchScreen/Forms/Setup/SigGenSettingsBackend.h"
#include "TouchScreen/Forms/Setup/Audio/SIP/SIPFormBackend.h"
#include "Common/TouchScreen/UIManagers/UISIPSettings.h"
#include "TouchScreen/Forms/Setup/Talkback/TalkbackSettingsBackend.h"
#include "TouchScreen/Forms/Setup/Utility/CopyLogsProgressListener.h"
#include "TouchScreen/Forms/Setup/Utility/CalibrateFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/DateTimeFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogEntry.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/FirmwareFormBackend.h"

#include <QtQml>

namespace
{
// Puts T into a module under a QML name but keeps pages from creating one. A page can still read
// T's enums through the name, type a property with it, test an object against it, and use
// instances that C++ hands over. Trying to create one fails with the reason as the error text. T
// needs a static meta-object, as that is where Qt finds its properties, methods and enums. With
// cBank, "Trelon" and "Bank", a page that has import Trelon 1.0 knows the type as Bank.
template <class T>
void Uncreatable(const char* uri, const char* name, const char* reason)
{
    // The 1 and 0 are the major and minor version, so a page imports the module as 1.0. The number
    // is fixed in the helpers: changing it here moves the types registered through this helper,
    // but not those registered by direct calls further down. fromLatin1 copies the text and reads
    // each byte as one character, so a UTF-8 letter of two bytes would come out as two characters;
    // keep reasons in plain ASCII.
    qmlRegisterUncreatableType<T>(uri, 1, 0, name, QString::fromLatin1(reason));
}

// Like Uncreatable, but the properties of E also appear on instances of T. QML gets them by making
// a separate E object for a T instance, passing that instance to E's constructor, so E must have a
// constructor taking a QObject pointer. Because that E is a second object with its own state, use
// this helper only where such an extra object is wanted. Two notes in the "Trelon" section explain
// types that are deliberately registered without it.
template <class T, class E>
void ExtendedUncreatable(const char* uri, const char* name, const char* reason)
{
    // The order of the template arguments decides the roles: the first is the type QML sees under
    // the name, the second the extension. For "GateGraphBackend", T is cGateGraphBackend and E is
    // cDuckerGraphBackend, so a page names the gate graph and finds the ducker graph's properties
    // on it as well.
    qmlRegisterExtendedUncreatableType<T, E>(uri, 1, 0, name, QString::fromLatin1(reason));
}

// Gives QML the enums of a meta-object under a name, without tying that name to a C++ type. This
// is what a namespace needs, since a namespace can't be a template argument for Uncreatable; it
// also serves classes of which pages need the enum keys and nothing more. A page writes the QML
// name, a dot and the key. Enums not declared to the meta-object system don't show up.
void EnumOnly(const QMetaObject& metaObject, const char* uri, const char* name, const char* reason)
{
    // QML keeps referring to the meta-object after this call, so the argument must live as long as
    // the program uses QML. Callers pass a staticMetaObject, which meets that; a meta-object built
    // on the stack would not.
    qmlRegisterUncreatableMetaObject(metaObject, uri, 1, 0, name, QString::fromLatin1(reason));
}
} // namespace

// Straight through, in a fixed order: where a name is registered twice in one
// module, QML keeps the later registration. The rows of
// PendingQmlRegistrations.h come in where their section comment is.
void RegisterTouchScreenMetaTypes()
{
    // The singletons, whose instances their owners make before the first page loads.
    qmlRegisterSingletonType<cFontStyles>("FontStyles", 1, 0, "Fonts", &cFontStyles::FontsSingletonProvider);
    // The call stores the provider function and doesn't run it; QML runs it when a page first uses
    // the singleton in an engine. No cThemeColours has to exist at this point. The module and the
    // singleton have different names: a page imports ThemeColours 1.0 and then writes Theme.
    qmlRegisterSingletonType<cThemeColours>("ThemeColours", 1, 0, "Theme", &cThemeColours::SingletonProvider);
    // Pages format values through this object. The reasons given further down for JVCCFormat,
    // ProjectCCFormat and FXCCFormat send the reader here, naming both the module ValueInterpreter
    // and the singleton Interpreter, so renaming either means changing those three texts too.
    qmlRegisterSingletonType<cQmlValueInterpreterSingleton>("ValueInterpreter", 1, 0, "Interpreter",
        &cQmlValueInterpreterSingleton::SingletonProvider);
    // Unlike the singletons before it, this one goes into "Trelon", the module that later receives
    // most of the ordinary types. Singletons and types share one set of names within a module, so
    // Identity, and ChannelTypes on the next line, must not be reused for a type further down.
    qmlRegisterSingletonType<cQmlIdentity>("Trelon", 1, 0, "Identity", &cQmlIdentity::SingletonProvider);
    qmlRegisterSingletonType<cChannelTypes>("Trelon", 1, 0, "ChannelTypes", &cChannelTypes::SingletonProvider);
    // A page reaches the manager holder as UI after importing UIManager 1.0. Many reason texts
    // below name the holder as the owner of the object, so those objects come from C++ and not
    // from a page. The type names for some of them are in this same module, in its own section
    // further down, and others are in "Trelon", so a page that needs both has to import both.
    qmlRegisterSingletonType<cUIManagerHolder>("UIManager", 1, 0, "UI", &cUIManagerHolder::SingletonProvider);
    // This singleton shares its module with the controller types registered near the end of the
    // function. It is the one entry there that a page can use straight from the import; the others
    // are uncreatable and arrive as objects from C++.
    qmlRegisterSingletonType<cIPCtlrDefines>("Forms.Setup.Controllers", 1, 0, "IPCtlr",
        &cIPCtlrDefines::SingletonProvider);

    // The types that queued signals, QVariant and properties carry, by name.
    qRegisterMetaType<cHelpItemBackend*>("cHelpItemBackend*");
    // The string counts as much as the type. Qt finds the types of queued arguments and properties
    // by the text in their declaration, so the name has to be spelled as it is there, star
    // included. Copying such a value copies the pointer alone: a queued signal doesn't keep the
    // object alive, so the sender must make sure it still exists when the slot runs.
    qRegisterMetaType<cIPCtlrUINetworkSettingsManager*>("cIPCtlrUINetworkSettingsManager*");
    qRegisterMetaType<cIPCtlrUnitNameNetObject*>("cIPCtlrUnitNameNetObject*");
    // These are the project's own integer names. Where the underlying type is already known to Qt,
    // the call adds the name as an alias of the existing id. Without the name, a queued signal
    // declared with a UBYTE argument would compile, but at run time Qt would print a warning that
    // it can't queue the argument, and the slot wouldn't be called.
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<SBYTE>("SBYTE");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<SWORD>("SWORD");
    qRegisterMetaType<ULONG>("ULONG");
    qRegisterMetaType<SLONG>("SLONG");
    qRegisterMetaType<GAIN>("GAIN");
    qRegisterMetaType<RotaryId>("RotaryId");
    qRegisterMetaType<cFXUnit*>("cFXUnit*");
    // The list model of channels gets its short name here and its full template name further down.
    // Both strings lead to one C++ type and so to one id; they exist because a lookup goes by
    // spelling. A declaration that says SIPSafeChannelListModel is served by this line, one that
    // writes out the template by the other, so neither line makes the other redundant.
    qRegisterMetaType<QQmlObjectListModel<cChannel>*>("SIPSafeChannelListModel*");
    // TabModel here is the list model of cTabInfo. It isn't the TabModel that pages create from
    // "Trelon", which is the class cTabModel. Meta-type names and QML names are kept in separate
    // tables, so the two don't clash, but a search for the word finds both. The same list model is
    // registered again below under its template name.
    qRegisterMetaType<QQmlObjectListModel<cTabInfo>*>("TabModel*");
    qRegisterMetaType<QQmlObjectListModel<cShowKeyHolder>*>("QQmlObjectListModel<cShowKeyHolder>*");
    qRegisterMetaType<QQmlObjectListModel<cDisplayABackend>*>("DisplayAModel*");
    qRegisterMetaType<QQmlObjectListModel<cRoutingSendData>*>("RoutingModel*");
    qRegisterMetaType<cDisplayValue*>("cDisplayValue*");
    qRegisterMetaType<cSocket*>("cSocket*");
    qRegisterMetaType<cMultiChannelStripProxy*>("cMultiChannelStripProxy*");
    qRegisterMetaType<QQmlObjectListModel<cSingleBankModel>*>("CompleteBankModel*");
    qRegisterMetaType<cEmbeddedRecallFormBackend*>("cEmbeddedRecallFormBackend*");
    // This line and the next differ by one letter and mean different things. "BankModel*" is a
    // list model whose items are cLayerModel objects; "cBankModel*" is a pointer to the class
    // cBankModel. In QML that class has a third name, BankModels, in "Trelon". Check the class,
    // and not just the name, before using or changing any of them.
    qRegisterMetaType<QQmlObjectListModel<cLayerModel>*>("BankModel*");
    qRegisterMetaType<cBankModel*>("cBankModel*");
    qRegisterMetaType<cUIBankSwitcherManager*>("cUIBankSwitcherManager*");
    qRegisterMetaType<cAMMMeterBackend*>("cAMMMeterBackend*");
    qRegisterMetaType<cPreferencesManagerClient*>("cPreferencesManagerClient*");
    qRegisterMetaType<cUIUserProfileManager*>("cUIUserProfileManager*");
    qRegisterMetaType<cUISIPSettings*>("cUISIPSettings*");
    qRegisterMetaType<cExternalControl*>("cExternalControl*");
    qRegisterMetaType<cChannelStripManager*>("cChannelStripManager*");
    qRegisterMetaType<cGEQFaderFlipManager*>("cGEQFaderFlipManager*");
    qRegisterMetaType<cAudioSendPoint*>("cAudioSendPoint*");
    qRegisterMetaType<cAudioReceivePoint*>("cAudioReceivePoint*");
    qRegisterMetaType<cUIAutoMicMixerManager*>("cUIAutoMicMixerManager*");
    qRegisterMetaType<cQmlListBoxBackend*>("cQmlListBoxBackend*");
    qRegisterMetaType<cSceneSafeCell*>("cSceneSafeCell*");
    qRegisterMetaType<cShowRecallActivationClient*>("cShowRecallActivationClient*");
    qRegisterMetaType<cSystemBusyStatusClient*>("cSystemBusyStatusClient*");
    qRegisterMetaType<cEastSoftRotaryControlNetObject*>("cEastSoftRotaryControlNetObject*");
    qRegisterMetaType<cMeterHubDriver*>("cMeterHubDriver*");
    qRegisterMetaType<cSceneManagerIntermediateClient*>("cSceneManagerIntermediateClient*");
    qRegisterMetaType<UpdateModel*>("UpdateModel*");
    qRegisterMetaType<cBooleanRoleFilterModel*>("cBooleanRoleFilterModel*");
    qRegisterMetaType<cCopyFilterFormBackend*>("cCopyFilterFormBackend*");
    qRegisterMetaType<cCueListEditorBackend*>("cCueListEditorBackend*");
    qRegisterMetaType<cBrightnessSetupBackend*>("cBrightnessSetupBackend*");
    qRegisterMetaType<cFirmwareFormBackend*>("cFirmwareFormBackend*");
    qRegisterMetaType<cDateTimeFormBackend*>("cDateTimeFormBackend*");
    qRegisterMetaType<cCalibrateFormBackend*>("cCalibrateFormBackend*");
    qRegisterMetaType<cQtSignalSlotIPCtlrBrightnessDriver*>("cQtSignalSlotIPCtlrBrightnessDriver*");
    // Every instantiation of the list box template is a type of its own to the meta-type system,
    // so each value type used needs its own line, here and in the longer run below. The
    // instantiations get no QML name in this function; pages have cQtListBoxBackendBase,
    // registered in "Trelon" as QtListBoxBackend. A box for a new enum therefore needs one more
    // line of this kind.
    qRegisterMetaType<cQtListBoxBackend<cSpillsSetupForm::eSpillLayout>*>(
        "cQtListBoxBackend<cSpillsSetupForm::eSpillLayout>*");
    qRegisterMetaType<cQtListBoxBackend<cSpillsSetupForm::eSpillOrder>*>(
        "cQtListBoxBackend<cSpillsSetupForm::eSpillOrder>*");
    qRegisterMetaType<SourceToTargetModel*>("SourceToTargetModel*");
    qRegisterMetaType<cSimpleFilterModel*>("cSimpleFilterModel*");
    qRegisterMetaType<cOptionalListModel<cSceneInfoBase>*>("cOptionalListModel<cSceneInfoBase>*");
    qRegisterMetaType<cUserInterfaceDialog*>("cUserInterfaceDialog*");
    qRegisterMetaType<cUIRTAControlManager*>("cUIRTAControlManager*");
    qRegisterMetaType<cFreezeSwitchManager*>("cFreezeSwitchManager*");
    qRegisterMetaType<cNotificationWidgetState*>("cNotificationWidgetState*");
    qRegisterMetaType<cUIListenManager*>("cUIListenManager*");
    qRegisterMetaType<cProcessingFormBackend*>("cProcessingFormBackend*");
    qRegisterMetaType<cPreampFormBackend*>("cPreampFormBackend*");
    qRegisterMetaType<cPreampOptionsBackend*>("cPreampOptionsBackend*");
    qRegisterMetaType<cTubeStageBackend*>("cTubeStageBackend*");
    qRegisterMetaType<cDualStageBackend*>("cDualStageBackend*");
    qRegisterMetaType<cPrePostSwitchManager*>("cPrePostSwitchManager*");
    qRegisterMetaType<cMixOutputsModel*>("cMixOutputsModel*");
    qRegisterMetaType<cMixOutput*>("cMixOutput*");
    qRegisterMetaType<cMixOutputsModelsWrapper*>("cMixOutputsModelsWrapper*");
    qRegisterMetaType<cFiltersFormBackend*>("cFiltersFormBackend*");
    qRegisterMetaType<cSelMixToPAFLBackend*>("cSelMixToPAFLBackend*");
    qRegisterMetaType<cGateFormBackend*>("cGateFormBackend*");
    qRegisterMetaType<cPEQFormBackend*>("cPEQFormBackend*");
    qRegisterMetaType<cCompressorFormBackend*>("cCompressorFormBackend*");
    qRegisterMetaType<cInsertFormBackend*>("cInsertFormBackend*");
    qRegisterMetaType<cInsertForm*>("cInsertForm*");
    qRegisterMetaType<cDynamicsInsertForm*>("cDynamicsInsertForm*");
    qRegisterMetaType<cZezovuControlForm*>("cZezovuControlForm*");
    qRegisterMetaType<cDynamicsSetupOptionsPopup*>("cDynamicsSetupOptionsPopup*");
    qRegisterMetaType<cGEQFormBackend*>("cGEQFormBackend*");
    qRegisterMetaType<cMIDIStripFormBackend*>("cMIDIStripFormBackend*");
    qRegisterMetaType<cCompManualBackend*>("cCompManualBackend*");
    qRegisterMetaType<cComp16TBackend*>("cComp16TBackend*");
    qRegisterMetaType<cComp16VUBackend*>("cComp16VUBackend*");
    qRegisterMetaType<cCompOptoBackend*>("cCompOptoBackend*");
    qRegisterMetaType<cCompAmplifier76Backend*>("cCompAmplifier76Backend*");
    qRegisterMetaType<cCompDynaCompBackend*>("cCompDynaCompBackend*");
    qRegisterMetaType<cCompLevelAmpBackend*>("cCompLevelAmpBackend*");
    qRegisterMetaType<cCompBUSBackend*>("cCompBUSBackend*");
    qRegisterMetaType<cDelayFormBackend*>("cDelayFormBackend*");
    qRegisterMetaType<cChannelDelayFormBackend*>("cChannelDelayFormBackend*");
    qRegisterMetaType<cDelayUnitsBackend*>("cDelayUnitsBackend*");
    qRegisterMetaType<cGangChannelProxy*>("cGangChannelProxy*");
    qRegisterMetaType<cGangChannelProxy*>("GangChannelProxyModel*");
    qRegisterMetaType<cHistogramBackend*>("cHistogramBackend*");
    qRegisterMetaType<cSocketManager*>("cSocketManager*");
    qRegisterMetaType<cFXRack*>("cFXRack*");
    qRegisterMetaType<cFXOutputModel*>("cFXOutputModel*");
    qRegisterMetaType<cFXOutput*>("cFXOutput*");
    qRegisterMetaType<cVirtualSoundCheckRangeNetObject*>("cVirtualSoundCheckRangeNetObject*");
    // An enum nested in a class is registered with its class scope, matching a declaration that
    // writes the full name. The bare name eTabType would be a different string, which this line
    // doesn't cover. Near the end of the function there is an enum registered under both spellings
    // for that reason.
    qRegisterMetaType<cIOFormBackend::eTabType>("cIOFormBackend::eTabType");
    qRegisterMetaType<cQtSignalSlotMeterDriver*>("cQtSignalSlotMeterDriver*");
    qRegisterMetaType<cSteppedMeterDriver*>("cSteppedMeterDriver*");
    qRegisterMetaType<cSteppedMeterAdaptor*>("cSteppedMeterAdaptor*");
    qRegisterMetaType<cChromaticMeterDriver*>("cChromaticMeterDriver");
    qRegisterMetaType<cChromaticMeterManagerBackend*>("cChromaticMeterManagerBackend");
    qRegisterMetaType<cAudioPlaybackBackend*>("cAudioPlaybackBackend*");
    qRegisterMetaType<cPlayingTrack*>("cPlayingTrack*");
    qRegisterMetaType<cAudioPlaybackTrack*>("cAudioPlaybackTrack*");
    qRegisterMetaType<cRecordingTrack*>("cRecordingTrack*");
    qRegisterMetaType<cProcessingOrderingNetObject*>("cProcessingOrderingNetObject*");
    // The interface pointer and the driver pointer on the next line have separate ids, whatever
    // the relation between the classes. A signal or property declared with the interface is looked
    // up as the interface, so registering the driver alone wouldn't serve it. The GEQ interface a
    // line further on is there on the same ground.
    qRegisterMetaType<cPEQDriverInterface*>("cPEQDriverInterface*");
    qRegisterMetaType<cPEQDriver*>("cPEQDriver*");
    qRegisterMetaType<cGEQDriverInterface*>("cGEQDriverInterface*");
    qRegisterMetaType<cGEQBackend*>("cGEQBackend*");
    qRegisterMetaType<cSideChainBackend*>("cSideChainBackend*");
    qRegisterMetaType<cSideChainSelectBackend*>("cSideChainSelectBackend*");
    qRegisterMetaType<cSideChainSelectBackend::eSideChainSourceType>("cSideChainSelectBackend::eSideChainSourceType");
    qRegisterMetaType<cChannelManager*>("cChannelManager*");
    qRegisterMetaType<QPainterPathWrapperBase*>("QPainterPathWrapperBase*");
    qRegisterMetaType<QPainterPathWrapper*>("QPainterPathWrapper*");
    qRegisterMetaType<cLazyQPainterPathWrapper*>("cLazyQPainterPathWrapper*");
    qRegisterMetaType<cSortedLibraryModel*>("cSortedLibraryModel*");
    qRegisterMetaType<cNetworkConnectionCounter*>("cNetworkConnectionCounter*");
    qRegisterMetaType<cChannelStripAssignContainerWidget*>("cChannelStripAssignContainerWidget*");
    qRegisterMetaType<cShowManagerClient*>("cShowManagerClient*");
    qRegisterMetaType<SystemNodeList*>("SystemNodeList*");
    qRegisterMetaType<StatusModel*>("StatusModel*");
    qRegisterMetaType<cStatusMessage*>("cStatusMessage*");
    qRegisterMetaType<cSceneInfoBase*>("cSceneInfoBase*");
    qRegisterMetaType<cUserPermissionsInfoWrapper*>("cUserPermissionsInfoWrapper*");
    qRegisterMetaType<cUserPermissionModelWrapper*>("cUserPermissionModelWrapper*");
    // A short name for the list model of permission wrappers. The same model comes again below
    // under its full template name, as the channel and tab lists do, and both names give the same
    // id.
    qRegisterMetaType<QQmlObjectListModel<cUserPermissionsInfoWrapper>*>("UserPermissionsModel*");
    qRegisterMetaType<cAudioSendPointParent*>("cAudioSendPointParent*");
    qRegisterMetaType<cAudioReceivePointParent*>("cAudioReceivePointParent*");
    // From here on, list models are mostly registered under the full text of the template. The
    // compiler checks the type between the angle brackets but not the string, so a slip in the
    // string builds without complaint and shows only at run time, when a lookup of the correct
    // spelling fails. Copy the type into the string when adding a line.
    qRegisterMetaType<QQmlObjectListModel<cRTABand>*>("QQmlObjectListModel<cRTABand>*");
    qRegisterMetaType<QQmlObjectListModel<cChannel>*>("QQmlObjectListModel<cChannel>*");
    qRegisterMetaType<QQmlObjectListModel<cQtIntegerSwitchDriver>*>("QQmlObjectListModel<cQtIntegerSwitchDriver>*");
    qRegisterMetaType<QQmlObjectListModel<cQtBooleanSwitchDriver>*>("QQmlObjectListModel<cQtBooleanSwitchDriver>*");
    qRegisterMetaType<QQmlObjectListModel<cIPCtlrSimChannelStripBackend>*>(
        "QQmlObjectListModel<cIPCtlrSimChannelStripBackend>*");
    qRegisterMetaType<cIPCtlrSimWidget*>("cIPCtlrSimWidget*");
    qRegisterMetaType<cIPCtlrSimulatorForm*>("cIPCtlrSimulatorForm*");
    qRegisterMetaType<cIPCtlrSimUtilityStripBackend*>("cIPCtlrSimUtilityStripBackend*");
    qRegisterMetaType<cQtSignalSlotLCDScreenDriver*>("cQtSignalSlotLCDScreenDriver*");
    qRegisterMetaType<cIPCtlrUIManager*>("cIPCtlrUIManager*");
    qRegisterMetaType<cIPCtlrAvailableUnitsList*>("cIPCtlrAvailableUnitsList*");
    qRegisterMetaType<QQmlObjectListModel<cIPCtlrLayerBackend>*>("QQmlObjectListModel<cIPCtlrLayerBackend>*");
    qRegisterMetaType<QQmlObjectListModel<cIPCtlrStripBackend>*>("QQmlObjectListModel<cIPCtlrStripBackend>*");
    qRegisterMetaType<QQmlObjectListModel<cColourAndTextObject>*>("QQmlObjectListModel<cColourAndTextObject>*");
    qRegisterMetaType<QQmlObjectListModel<cIPCtlrUILayerData>*>("QQmlObjectListModel<cIPCtlrUILayerData>*");
    qRegisterMetaType<QQmlObjectListModel<cIPCtlrSoftKey>*>("QQmlObjectListModel<cIPCtlrSoftKey>*");
    qRegisterMetaType<QQmlObjectListModel<cContinuousControllerSetting>*>(
        "QQmlObjectListModel<cContinuousControllerSetting>*");
    qRegisterMetaType<cIPCtlrCustomiseForm*>("cIPCtlrCustomiseForm*");
    qRegisterMetaType<cIPCtlrAdvancedSetupWidget*>("cIPCtlrAdvancedSetupWidget*");
    qRegisterMetaType<cIPCtlrStripBackend*>("cIPCtlrStripBackend*");
    qRegisterMetaType<cIPCtlrSettings*>("cIPCtlrSettings*");
    qRegisterMetaType<QQmlObjectListModel<cIPStatus>*>("QQmlObjectListModel<cIPStatus>*");
    qRegisterMetaType<cIPCtlrStatusManager*>("cIPCtlrStatusManager*");
    qRegisterMetaType<nIPCtlrCC::eShiftFunction>("nIPCtlrCC::eShiftFunction");
    // The second name for the tab list, which was registered near the top as "TabModel*". Calling
    // again with another name for a known type adds an alias and leaves the earlier one in force,
    // so the order of the two lines doesn't matter.
    qRegisterMetaType<QQmlObjectListModel<cTabInfo>*>("QQmlObjectListModel<cTabInfo>*");
    qRegisterMetaType<QQmlObjectListModel<cSigGenAudioSourceWrapper>*>(
        "QQmlObjectListModel<cSigGenAudioSourceWrapper>*");
    qRegisterMetaType<QQmlObjectListModel<cMixOutput>*>("QQmlObjectListModel<cMixOutput>*");
    qRegisterMetaType<QQmlObjectListModel<cRoutingGroup>*>("QQmlObjectListModel<cRoutingGroup>*");
    qRegisterMetaType<QQmlObjectListModel<cMixGrouping>*>("QQmlObjectListModel<cMixGrouping>*");
    qRegisterMetaType<QQmlObjectListModel<cChannelStrip>*>("QQmlObjectListModel<cChannelStrip>*");
    qRegisterMetaType<QQmlObjectListModel<cLibraryKeyHolder>*>("QQmlObjectListModel<cLibraryKeyHolder>*");
    qRegisterMetaType<QQmlObjectListModel<cEventLogEntry>*>("QQmlObjectListModel<cEventLogEntry>*");
    qRegisterMetaType<QQmlObjectListModel<cMultiChannelStripProxy>*>(
        "QQmlObjectListModel<cMultiChannelStripProxy>*");
    qRegisterMetaType<QQmlObjectListModel<cUnitInfo>*>("QQmlObjectListModel<cUnitInfo>*");
    qRegisterMetaType<QQmlObjectListModel<cEmbeddedRecallInfo>*>("QQmlObjectListModel<cEmbeddedRecallInfo>*");
    qRegisterMetaType<QQmlObjectListModel<cBank>*>("QQmlObjectListModel<cBank>*");
    qRegisterMetaType<QQmlObjectListModel<cLayer>*>("QQmlObjectListModel<cLayer>*");
    qRegisterMetaType<QQmlObjectListModel<cStrip>*>("QQmlObjectListModel<cStrip>*");
    qRegisterMetaType<QQmlObjectListModel<cUserProfileInfo>*>("QQmlObjectListModel<cUserProfileInfo>*");
    qRegisterMetaType<QQmlObjectListModel<cSceneInfo>*>("QQmlObjectListModel<cSceneInfo>*");
    qRegisterMetaType<QQmlObjectListModel<cQtSignalSlotMeterDriver>*>("QQmlObjectListModel<cQtSignalSlotMeterDriver>*");
    qRegisterMetaType<QQmlObjectListModel<cQtListBoxBackendBase>*>("QQmlObjectListModel<cQtListBoxBackendBase>*");
    qRegisterMetaType<QQmlObjectListModel<cAMMInfo>*>("QQmlObjectListModel<cAMMInfo>*");
    qRegisterMetaType<QQmlObjectListModel<cAMMControls>*>("QQmlObjectListModel<cAMMControls>*");
    qRegisterMetaType<QQmlObjectListModel<cAMMChannelBlock>*>("QQmlObjectListModel<cAMMChannelBlock>*");
    qRegisterMetaType<QQmlObjectListModel<cAMMChannelControls2>*>("QQmlObjectListModel<cAMMChannelControls2>*");
    qRegisterMetaType<QQmlObjectListModel<cAMMStrips>*>("QQmlObjectListModel<cAMMStrips>*");
    qRegisterMetaType<QQmlObjectListModel<cAMMStrip>*>("QQmlObjectListModel<cAMMStrip>*");
    qRegisterMetaType<QQmlObjectListModel<cSendPointHolder>*>("QQmlObjectListModel<cSendPointHolder>*");
    qRegisterMetaType<QQmlObjectListModel<cSafesModel>*>("QQmlObjectListModel<cSafesModel>*");
    qRegisterMetaType<QQmlObjectListModel<cFXUnit>*>("QQmlObjectListModel<cFXUnit>*");
    qRegisterMetaType<QQmlObjectListModel<cFXOutput>*>("QQmlObjectListModel<cFXOutput>*");
    qRegisterMetaType<QQmlObjectListModel<cPlayingTrack>*>("QQmlObjectListModel<cPlayingTrack>*");
    qRegisterMetaType<QQmlObjectListModel<cAudioPlaybackTrack>*>("QQmlObjectListModel<cAudioPlaybackTrack>*");
    qRegisterMetaType<QQmlObjectListModel<cPEQBandDrivers>*>("QQmlObjectListModel<cPEQBandDrivers>*");
    qRegisterMetaType<QQmlObjectListModel<cCustomMeterConfig>*>("QQmlObjectListModel<cCustomMeterConfig>*");
    qRegisterMetaType<QQmlObjectListModel<cMeterStrip>*>("QQmlObjectListModel<cMeterStrip>*");
    qRegisterMetaType<QQmlObjectListModel<cOptionCard>*>("QQmlObjectListModel<cOptionCard>*");
    // The list holds option card back ends through their common type cOptionCardFormBackend, which
    // gets no QML name here. The concrete cards do get names, in "Forms.Setup.Audio.IOPort", and
    // those are what a page can test an item against.
    qRegisterMetaType<QQmlObjectListModel<cOptionCardFormBackend>*>("QQmlObjectListModel<cOptionCardFormBackend>*");
    qRegisterMetaType<cOptionCardParentForm*>("cOptionCardParentForm*");
    qRegisterMetaType<QQmlObjectListModel<cMADIMk2OptionCardLinkInfo>*>("QQmlObjectListModel<cMADIMk2OptionCardLinkInfo>*");
    qRegisterMetaType<QQmlObjectListModel<cChannelStripAssignWidget>*>(
        "QQmlObjectListModel<cChannelStripAssignWidget>*");
    qRegisterMetaType<QQmlObjectListModel<cAudioReceivePoint>*>("QQmlObjectListModel<cAudioReceivePoint>*");
    qRegisterMetaType<QQmlObjectListModel<cGangDriverQObject>*>("QQmlObjectListModel<cGangDriverQObject>*");
    qRegisterMetaType<QQmlObjectListModel<cTargetInfo>*>("QQmlObjectListModel<cTargetInfo>*");
    qRegisterMetaType<QQmlObjectListModel<cEastComponentBlock>*>("QQmlObjectListModel<cEastComponentBlock>*");
    qRegisterMetaType<QQmlObjectListModel<cRotaryDefinition>*>("QQmlObjectListModel<cRotaryDefinition>*");
    qRegisterMetaType<RotaryFunctionList*>("RotaryFunctionList*");
    qRegisterMetaType<RotaryGroupFunctionList*>("RotaryGroupFunctionList*");
    qRegisterMetaType<QQmlObjectListModel<cSoftRotarySetupPanelBackend>*>(
        "QQmlObjectListModel<cSoftRotarySetupPanelBackend>*");
    qRegisterMetaType<QQmlObjectListModel<cRotaryFunctionListsBase>*>("QQmlObjectListModel<cRotaryFunctionListsBase>*");
    qRegisterMetaType<QQmlObjectListModel<cRotaryGroupFunctionListWrapper>*>(
        "QQmlObjectListModel<cRotaryGroupFunctionListWrapper>*");
    qRegisterMetaType<QQmlObjectListModel<cRotaryFunctionListWrapper>*>(
        "QQmlObjectListModel<cRotaryFunctionListWrapper>*");
    qRegisterMetaType<QQmlObjectListModel<cEmbeddedStripControls>*>("QQmlObjectListModel<cEmbeddedStripControls>*");
    qRegisterMetaType<QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver>*>(
        "QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver>*");
    qRegisterMetaType<QQmlObjectListModel<cFollowPanSetting>*>("QQmlObjectListModel<cFollowPanSetting>*");
    qRegisterMetaType<QQmlObjectListModel<cMIDIStripNetObject>*>("QQmlObjectListModel<cMIDIStripNetObject>*");
    qRegisterMetaType<QQmlObjectListModel<cChannelDelayBackend>*>("QQmlObjectListModel<cChannelDelayBackend>*");
    qRegisterMetaType<QQmlObjectListModel<cGangChannelProxy>*>("QQmlObjectListModel<cGangChannelProxy>*");
    qRegisterMetaType<QQmlObjectListModel<cSoftKey>*>("QQmlObjectListModel<cSoftKey>*");
    qRegisterMetaType<QQmlObjectListModel<cUserPermissionsInfoWrapper>*>(
        "QQmlObjectListModel<cUserPermissionsInfoWrapper>*");
    qRegisterMetaType<QQmlObjectListModel<cUserPermissionModelWrapper>*>(
        "QQmlObjectListModel<cUserPermissionModelWrapper>*");
    qRegisterMetaType<QQmlObjectListModel<cExternalRFDeviceChannelHolderBase>*>(
        "QQmlObjectListModel<cExternalRFDeviceChannelHolderBase>*");
    qRegisterMetaType<cQtListBoxBackend<cDelaySettings::eDelayUnits>*>(
        "cQtListBoxBackend<cDelaySettings::eDelayUnits>*");
    qRegisterMetaType<cQtListBoxBackend<eAESSampleRate>*>("cQtListBoxBackend<eAESSampleRate>*");
    qRegisterMetaType<cQtListBoxBackend<eChannelStripType>*>("cQtListBoxBackend<eChannelStripType>*");
    qRegisterMetaType<cQtListBoxBackend<nSigGen::eType>*>("cQtListBoxBackend<nSigGen::eType>*");
    // This is the enum value itself, as opposed to the list box over it on the line before. The
    // value needs its own registration because knowing a template instantiation doesn't make its
    // argument known. Pages get the keys of the same namespace through SigGen in "Trelon".
    qRegisterMetaType<nSigGen::eType>("nSigGen::eType");
    qRegisterMetaType<cQtListBoxBackend<eClockSource>*>("cQtListBoxBackend<eClockSource>*");
    qRegisterMetaType<cQtListBoxBackend<eDigitalOutputSampleRate>*>("cQtListBoxBackend<eDigitalOutputSampleRate>*");
    qRegisterMetaType<cQtListBoxBackend<eDigitalOutputMode>*>("cQtListBoxBackend<eDigitalOutputMode>*");
    qRegisterMetaType<cQtListBoxBackend<eInputChannelSourcePoint>*>("cQtListBoxBackend<eInputChannelSourcePoint>*");
    qRegisterMetaType<cQtListBoxBackend<eLCRMode>*>("cQtListBoxBackend<eLCRMode>*");
    qRegisterMetaType<cQtListBoxBackend<eMeterType>*>("cQtListBoxBackend<eMeterType>*");
    qRegisterMetaType<cQtListBoxBackend<eUSBAudioPlaybackMode>*>("cQtListBoxBackend<eUSBAudioPlaybackMode>*");
    qRegisterMetaType<cQtListBoxBackend<eWordClockOut>*>("cQtListBoxBackend<eWordClockOut>*");
    qRegisterMetaType<cQtListBoxBackend<nGEQ::eType>*>("cQtListBoxBackend<nGEQ::eType>*");
    qRegisterMetaType<cQtListBoxBackend<nMixerConfig::eMainMixMode>*>("cQtListBoxBackend<nMixerConfig::eMainMixMode>*");
    qRegisterMetaType<cQtListBoxBackend<nSoftKey::eFunction>*>("cQtListBoxBackend<nSoftKey::eFunction>*");
    qRegisterMetaType<cQtListBoxBackend<nStereoImage::eMode>*>("cQtListBoxBackend<nStereoImage::eMode>*");
    qRegisterMetaType<cQtListBoxBackend<cPreampFormBackend::eSourceSelection>*>(
        "cQtListBoxBackend<cPreampFormBackend::eSourceSelection>*");
    // The box over QVariant is one type, whatever its entries contain. It is registered alongside
    // the typed boxes because a property declared with this instantiation is looked up by exactly
    // this text.
    qRegisterMetaType<cQtListBoxBackend<QVariant>*>("cQtListBoxBackend<QVariant>*");
    // To the lookup, UBYTE between the brackets is just text. A declaration that names the same
    // box through another spelling of that integer type would mean the same C++ type but a string
    // this line doesn't cover. Keep the project's integer name in such declarations.
    qRegisterMetaType<cQtListBoxBackend<UBYTE>*>("cQtListBoxBackend<UBYTE>*");
    qRegisterMetaType<cQtListBoxBackend<eRUVMode>*>("cQtListBoxBackend<eRUVMode>*");
    qRegisterMetaType<cQtListBoxBackend<ePortBPlusAESXlrSampleRate>*>("cQtListBoxBackend<ePortBPlusAESXlrSampleRate>*");
    qRegisterMetaType<cQtListBoxBackend<ePortBPlusAESXlrMode>*>("cQtListBoxBackend<ePortBPlusAESXlrMode>*");
    qRegisterMetaType<cQtListBoxBackend<eMADIAuxBNCMode>*>("cQtListBoxBackend<eMADIAuxBNCMode>*");
    qRegisterMetaType<cQtListBoxBackend<cUIRTAControlManager::eRTASourceType>*>(
        "cQtListBoxBackend<cUIRTAControlManager::eRTASourceType>*");
    qRegisterMetaType<cQtListBoxBackend<cSelMixToPAFLBackend::eMixSourceType>*>(
        "cQtListBoxBackend<cSelMixToPAFLBackend::eMixSourceType>*");
    qRegisterMetaType<cQtListBoxBackend<cSideChainSelectBackend::eSideChainSourceType>*>(
        "cQtListBoxBackend<cSideChainSelectBackend::eSideChainSourceType>*");
    // From here the list is mainly enums. They travel by value, so a queued slot receives the
    // value as it was when the signal was sent, even if the sender has changed its state since.
    // The pointers registered earlier behave differently: the slot sees the object as it is when
    // the slot runs.
    qRegisterMetaType<nPermissions::eUserPermissions>("nPermissions::eUserPermissions");
    qRegisterMetaType<eExternalRFDeviceTypes>("eExternalRFDeviceTypes");
    qRegisterMetaType<cExternalDeviceBrowserBackend::eRFDeviceListSortOrder>(
        "cExternalDeviceBrowserBackend::eRFDeviceListSortOrder");
    // The full spelling, with the class scope. The short spelling, eTFTSwitchStates, is added as
    // an alias near the end of the function. Both names lead to one id, so a value sent under one
    // can be received under the other.
    qRegisterMetaType<cUserInterfaceDialog::eTFTSwitchStates>("cUserInterfaceDialog::eTFTSwitchStates");
    qRegisterMetaType<cExternalControllerManagerBase::eControlType>("cExternalControllerManagerBase::eControlType");
    qRegisterMetaType<nLibrary::eLocation>("nLibrary::eLocation");
    qRegisterMetaType<eChannelStripType>("eChannelStripType");
    qRegisterMetaType<nCopyPasteReset::eTask>("nCopyPasteReset::eTask");
    qRegisterMetaType<nCopyPasteReset::eTarget>("nCopyPasteReset::eTarget");
    qRegisterMetaType<eMeterType>("eMeterType");
    qRegisterMetaType<eChromaticMeterBands>("eChromaticMeterBands");
    qRegisterMetaType<eChromaticMeterItensityProfile>("eChromaticMeterItensityProfile");
    qRegisterMetaType<cMeteringSourcesSlaveQObject::eMeterLocation>("cMeteringSourcesSlaveQObject::eMeterLocation");
    qRegisterMetaType<cSelMixToPAFLBackend::eMixSourceType>("cSelMixToPAFLBackend::eMixSourceType");
    qRegisterMetaType<eBank>("eBank");
    // Kept apart from eRGBLEDColoursCopy, registered below: they are two C++ enums and so two ids,
    // and a QVariant holding one doesn't report the type of the other. The colour keys that pages
    // use come from the nRGBLEDColours namespace, under the QML name RGBLEDColours.
    qRegisterMetaType<eRGBLEDColours>("eRGBLEDColours");
    qRegisterMetaType<nMonitor::eSourcePoint>("nMonitor::eSourcePoint");
    qRegisterMetaType<eShowLocation>("eShowLocation");
    // Gives pages the keys of the show manager enums that follow as meta-types. The two kinds of
    // registration do different jobs: the meta-type lets a result travel through a queued signal,
    // and the meta-object lets the page compare it with ShowManager and a key instead of a bare
    // number. Their order is free, but an enum that is both sent and compared by name needs both.
    // The page must import Forms.Setup.Memory.Shows, not "Trelon", to get these keys.
    EnumOnly(nShowManager::staticMetaObject, "Forms.Setup.Memory.Shows", "ShowManager",
        "Show Manager Enum Definitions");
    qRegisterMetaType<nShowManager::eShowArchiveRequestResult>("nShowManager::eShowArchiveRequestResult");
    qRegisterMetaType<nShowManager::eShowArchiveCompleteResult>("nShowManager::eShowArchiveCompleteResult");
    qRegisterMetaType<nShowManager::eShowRecallRequestResult>("nShowManager::eShowRecallRequestResult");
    qRegisterMetaType<nShowManager::eShowRecallCompleteResult>("nShowManager::eShowRecallCompleteResult");
    qRegisterMetaType<nShowManager::eShowDeleteResult>("nShowManager::eShowDeleteResult");
    qRegisterMetaType<nShowManager::eShowReNameResult>("nShowManager::eShowReNameResult");
    qRegisterMetaType<nShowManager::eShowCopyResult>("nShowManager::eShowCopyResult");
    // The type is scoped, but the string, here and on the next line, is the bare enum name. So
    // this string serves declarations that write eLoadShowResult without its namespace. A
    // declaration that writes nSceneImport in front isn't served by it. Compare the show manager
    // results above, where the strings keep the namespace.
    qRegisterMetaType<nSceneImport::eLoadShowResult>("eLoadShowResult");
    qRegisterMetaType<nSceneImport::eImportSceneResult>("eImportSceneResult");
    qRegisterMetaType<eQuickNameType>("eQuickNameType");
    qRegisterMetaType<eFaderCalibrationPoint>("eFaderCalibrationPoint");
    qRegisterMetaType<nCompressor::eCompressType>("nCompressor::eCompressType");
    qRegisterMetaType<nGate::eGateType>("nGate::eGateType");
    qRegisterMetaType<nGate::eReleaseType>("nGate::eReleaseType");
    qRegisterMetaType<nGate::ePSECurve>("nGate::ePSECurve");
    qRegisterMetaType<eUSBAudioPlaybackMode>("eUSBAudioPlaybackMode");
    qRegisterMetaType<eAudioChannelType>("eAudioChannelType");
    // The class is cScreen, the QML name ScreenState and the module UIManager. The meta-type on
    // the next line keeps the C++ name, cScreen::eScreenState. QML names can be chosen freely,
    // while meta-type strings have to follow the C++ declarations, so the two often differ for one
    // enum.
    EnumOnly(cScreen::staticMetaObject, "UIManager", "ScreenState", "Screen State Enum Definition");
    qRegisterMetaType<cScreen::eScreenState>("cScreen::eScreenState");
    qRegisterMetaType<eIPControllerType>("eIPControllerType");
    qRegisterMetaType<eIPControllerManagerType>("eIPControllerManagerType");
    qRegisterMetaType<eEventLogSources>("eEventLogSources");
    qRegisterMetaType<eIPConnectionState>("eIPConnectionState");
    qRegisterMetaType<cNotificationPopupProxy::ePopupPriority>("cNotificationPopupProxy::ePopupPriority");
    qRegisterMetaType<cNotificationPopupProxy::ePopupScreen>("cNotificationPopupProxy::ePopupScreen");
    qRegisterMetaType<nEmbeddedRecall::eLoopSearcherStatus>("nEmbeddedRecall::eLoopSearcherStatus");
    qRegisterMetaType<cRoutingType::eRoutingType>("cRoutingType::eRoutingType");
    // Two enums of one class, this one registered by its bare name and the next with the class
    // scope. Several enums below use the bare form as well, among them eUpdateState and
    // eGEQFaderFlipState. Bringing all strings to one style isn't a cosmetic change: it could
    // remove the very spelling a signal or property uses. To support a second spelling, add a line
    // and keep the first.
    qRegisterMetaType<cKessrinStatusManager::eAudioRackProductType>("eAudioRackProductType");
    qRegisterMetaType<cKessrinStatusManager::eKessrinDevice>("cKessrinStatusManager::eKessrinDevice");
    qRegisterMetaType<cKQSystemNode::eUpdateState>("eUpdateState");
    qRegisterMetaType<cIOPortSystemNode::eFibreRUVModeSwitch>("eFibreRUVModeSwitch");
    qRegisterMetaType<eGigaRUVTxFormat>("eGigaRUVTxFormat");
    qRegisterMetaType<cSocket::eKessrinSlotType>("cSocket::eKessrinSlotType");
    qRegisterMetaType<nChannelLCD::eChannelRotaryType>("nChannelLCD::eChannelRotaryType");
    qRegisterMetaType<cGEQFaderFlipManager::eGEQFaderFlipState>("eGEQFaderFlipState");
    qRegisterMetaType<cProcessingTabs::eTab>("cProcessingTabs::eTab");
    qRegisterMetaType<nSafeTypes::eMixRow>("nSafeTypes::eMixRow");
    qRegisterMetaType<nSafeTypes::eFXSendRow>("nSafeTypes::eFXSendRow");
    qRegisterMetaType<nSafeTypes::eSceneSafeTab>("nSafeTypes::eSceneSafeTab");
    qRegisterMetaType<nMixerConfig::eMainMixMode>("nMixerConfig::eMainMixMode");
    qRegisterMetaType<cBankModel::eSpillState>("cBankModel::eSpillState");
    qRegisterMetaType<nPanTypes::ePanType>("nPanTypes::ePanType");
    qRegisterMetaType<nTouchScreen::ePosition>("nTouchScreen::ePosition");
    qRegisterMetaType<cSceneSafeNode::eSceneSafeOn>("eSceneSafeOn");
    qRegisterMetaType<nSceneUpdate::eMode>("nSceneUpdate::eMode");
    qRegisterMetaType<nSceneUpdate::eScope>("nSceneUpdate::eScope");
    qRegisterMetaType<nPEQ::eParametricEQType>("nPEQ::eParametricEQType");
    qRegisterMetaType<nPEQ::eHighPassType>("nPEQ::eHighPassType");
    qRegisterMetaType<nPEQ::eLowPassType>("nPEQ::eLowPassType");
    // The enums of the three format classes, registered so that a format choice can be carried as
    // a value. Pages get the keys through JVCCFormat, ProjectCCFormat and FXCCFormat in "Trelon",
    // where the classes are uncreatable and so serve as holders of names.
    qRegisterMetaType<cJVCCFormat::eJVCCType>("cJVCCFormat::eJVCCType");
    qRegisterMetaType<cJVCCFormat::eJVCCTypeDecimalPlaces>("cJVCCFormat::eJVCCTypeDecimalPlaces");
    qRegisterMetaType<cProjectCCFormat::eProjectCCType>("cProjectCCFormat::eProjectCCType");
    qRegisterMetaType<cFXCCFormat::eFXCCType>("cFXCCFormat::eFXCCType");
    qRegisterMetaType<nLibrary::eType>("nLibrary::eType");
    qRegisterMetaType<eAudioDirectories>("eAudioDirectories");
    qRegisterMetaType<ePlaybackManagerTask>("ePlaybackManagerTask");
    // The enum is called eType, as several others here are: nSigGen, nLibrary and nOptionCard each
    // have one. The namespace in the string is what keeps them apart. Registered as plain eType
    // they would compete for one name.
    qRegisterMetaType<nOverlays::eType>("nOverlays::eType");
    qRegisterMetaType<nRGBLEDColours::eRGBLEDColoursCopy>("nRGBLEDColours::eRGBLEDColoursCopy");
    qRegisterMetaType<nSoftKey::eFunction>("nSoftKey::eFunction");
    qRegisterMetaType<nOptionCard::eType>("nOptionCard::eType");
    qRegisterMetaType<nIPCtlrContinuousController::eFunction>("nIPCtlrContinuousController::eFunction");
    qRegisterMetaType<nRTA::eVisualisationMode>("nRTA::eVisualisationMode");
    qRegisterMetaType<VirtualSoundCheckModes::eVirtualSoundCheckMode>("VirtualSoundCheckModes::eVirtualSoundCheckMode");
    qRegisterMetaType<nSoftRotary::eControlType>("nSoftRotary::eControlType");
    qRegisterMetaType<nSoftRotary::eBlockBehaviour>("nSoftRotary::eBlockBehaviour");
    qRegisterMetaType<cQtContinuousControlDriverWrapper::eDriverType>("cQtContinuousControlDriverWrapper::eDriverType");
    qRegisterMetaType<cLibraryManagerClient::eLibraryReNameResult>("eLibraryReNameResult");
    qRegisterMetaType<cLibraryManagerClient::eLibraryCopyResult>("eLibraryCopyResult");
    // The string has no part in common with the C++ name: eJVFXProgramType is found under
    // eFXUnitType. Searching the sources for the C++ name alone misses declarations that use the
    // other, so look for both before changing the enum.
    qRegisterMetaType<eJVFXProgramType>("eFXUnitType");
    qRegisterMetaType<nRotaryMode::eRotaryMode>("nRotaryMode::eRotaryMode");
    qRegisterMetaType<nCharSets::eCharSet>("nCharSets::eCharSet");
    // Structs follow the enums. To be registered by value a type needs a public default
    // constructor, copy constructor and destructor, and a queued signal makes a copy of it for the
    // later call. Registering sTraceEvent doesn't cover a list of them; QList of sTraceEvent has
    // its own line with the containers at the end.
    qRegisterMetaType<sTraceEvent>("sTraceEvent");
    // Qt knows QString without help but not std::string, so the standard type needs a line before
    // it can be queued or kept in a QVariant under this name.
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<sChannelStripKey>("sChannelStripKey");
    qRegisterMetaType<sRotaryDefinition>("sRotaryDefinition");
    // A QObject here: the name carries a pointer to one.
    qRegisterMetaType<cValueUnitStrings*>("cValueUnitStrings");
    // A pointer to a manager object under a name that ends in Ptr where most others end in a star.
    // The string serves declarations that use that spelling. As with the other pointers, passing
    // it on transfers no ownership by itself.
    qRegisterMetaType<cKessrinStatusManager*>("cKessrinStatusManagerPtr");
    qRegisterMetaType<cJVNetMessage>("cJVNetMessage");
    qRegisterMetaType<sAudioSource>("sAudioSource");
    qRegisterMetaType<sAudioTarget>("sAudioTarget");
    qRegisterMetaType<CellModel>("CellModel");
    qRegisterMetaType<NodeList>("NodeList");
    qRegisterMetaType<QPainterPath>("QPainterPath");
    // A scene number travels as its UWORD.
    qRegisterMetaType<UWORD>("sSceneNumber");
    // This is the type by value; "cDisplayValue*", near the top, is the pointer, and the two ids
    // are unrelated. Since it can be copied, the class can't be a QObject. That fits with the QML
    // side, where just its meta-object is registered, through EnumOnly, and not the class through
    // Uncreatable.
    qRegisterMetaType<cDisplayValue>("cDisplayValue");
    qRegisterMetaType<cQmlControlDeltaResult>("cQmlControlDeltaResult");
    qRegisterMetaType<sRTASonogramCombinedMeterData>("sRTASonogramCombinedMeterData");
    qRegisterMetaType<cMeterState>("cMeterState");

    // "Trelon": the touch screen's own types, then its enumerations.
    Uncreatable<cHelpItemBackend>("Trelon", "HelpItemBackend", "Help Item Backend");
    // The reason text doubles as a note on ownership. It says who makes the object, here
    // cIOFormBackend, and it is what a page author sees after trying to create one. If the owner
    // changes, change the text with it, as nothing ties it to the code that creates the object.
    Uncreatable<cMicPreController>("Trelon", "MicPreController", "cIOFormBackend owns this object");
    Uncreatable<cAESInSRCBypassController>("Trelon", "AESInSRCBypassController", "cIOFormBackend owns this object");
    Uncreatable<cDigitalOutputSRCListBoxBackend>("Trelon", "DigitalOutputSRCListBoxBackend",
        "cIOFormBackend owns this object");
    Uncreatable<cDigitalOutputModeListBoxBackend>("Trelon", "DigitalOutputModeListBoxBackend",
        "cIOFormBackend owns this object");
    Uncreatable<cVirtualSoundCheckBackend>("Trelon", "VirtualSoundCheckBackend", "cIOFormBackend owns this object");
    Uncreatable<cIPCtlrUIManager>("Trelon", "IPCtlrManager", "cIPCtlrUIManager owned by cUIManagerHolder");
    Uncreatable<cIPCtlrStatusManager>("Trelon", "IPCtlrStatusManager", "cIPCtlrStatusManager owned by cUIManagerHolder");
    Uncreatable<cIPStatus>("Trelon", "IPStatus", "cIPStatus owned by cIPCtlrStatusManager");
    Uncreatable<cIOFormBackend>("Trelon", "IOFormBackend", "IOFormBackend");
    // The name stands for what the patching matrices have in common, for example as the type of a
    // property. The ones a page can create come further down in this module: InputMatrix,
    // OutputMatrix, TieLineMatrix and VirtualSoundCheckMatrix. Registering this base with
    // qmlRegisterType instead would let a page make a bare matrix, which the reason rules out.
    Uncreatable<cQuickMatrix>("Trelon", "PatchingMatrix", "Only the derived classes may be instantiated");
    // Only the band base is closed to pages. PEQQmlBand, HPFQmlBand and BandPassQmlBand, further
    // down in this module, can be created in QML.
    Uncreatable<cPEQQmlBandBase2>("Trelon", "PEQQmlBandBase", "Cannot instantiate base class");
    // A page needs this name for its enum keys, not for objects. It picks a format such as
    // JVCCFormat with a key and passes it to a function of the Interpreter singleton. The two
    // registrations after this one work in the same way for the other two families of formats. The
    // word function in the reason is a placeholder for the function wanted.
    Uncreatable<cJVCCFormat>("Trelon", "JVCCFormat",
        "Import ValueInterpreter and use Interpreter.<function> instead of instantiating instances of JVCCFormat");
    Uncreatable<cProjectCCFormat>("Trelon", "ProjectCCFormat",
        "Import ValueInterpreter and use Interpreter.<function> instead of instantiating instances of ProjectCCFormat");
    Uncreatable<cFXCCFormat>("Trelon", "FXCCFormat",
        "Import ValueInterpreter and use Interpreter.<function> instead of instantiating instances of FXCCFormat");
    // Channels and sockets reach a page as objects from C++, usable through their properties and
    // in list models. The name lets the page declare a property of type Channel and be given one.
    // The matching pointer type, "cChannel*", is registered with the last meta-types of this
    // function.
    Uncreatable<cChannel>("Trelon", "Channel", "Cannot instantiate channels");
    Uncreatable<cSocket>("Trelon", "Socket", "Cannot instantiate sockets");
    Uncreatable<cPrePostSwitchManager>("Trelon", "PrePostSwitchManager", "Created and owned by UIManagerHolder");
    Uncreatable<cMixOutput>("Trelon", "MixOutput", "Cannot instantiate Mixoutputs");
    Uncreatable<cSigGenAudioSourceWrapper>("Trelon", "SigGenAudioSourceWrapper",
        "SigGenAudioSourceWrapper owned by PreampFormBackend for now");
    Uncreatable<cTubeStageBackend>("Trelon", "TubeStageBackend", "TubeStageBackend created and owned by C++");
    Uncreatable<cDualStageBackend>("Trelon", "DualStageBackend", "DualStageBackend created and owned by C++");
    // The strip back end base, followed by its DCA, input, mix output, monitor and FX kinds.
    // According to their reasons the bank model makes the five, so a page receives whatever kind
    // belongs to the strip and can test the object against these names to choose what to show. A
    // new kind needs a line here for such a test to work.
    Uncreatable<cMultiChannelStripBackEnd>("Trelon", "MultiChannelStripBackEnd", "Base class only");
    Uncreatable<cMultiChannelDCAStripBackEnd>("Trelon", "MultiChannelDCAStripBackEnd",
        "Instantiated by the bank model");
    Uncreatable<cMultiChannelInputStripBackEnd>("Trelon", "MultiChannelInputStripBackEnd",
        "Instantiated by the bank model");
    Uncreatable<cMultiChannelMixOutputStripBackEnd>("Trelon", "MultiChannelMixOutputStripBackEnd",
        "Instantiated by the bank model");
    Uncreatable<cMultiChannelMonitorStripBackEnd>("Trelon", "MultiChannelMonitorStripBackEnd",
        "Instantiated by the bank model");
    Uncreatable<cMultiChannelFXStripBackEnd>("Trelon", "MultiChannelFXStripBackEnd", "Instantiated by the bank model");
    // Only the enums of cChannelLCD are offered, under the name LCDView. The value type that goes
    // with them, cChannelLCD::eLCDView, is registered as a meta-type at the end of the function.
    EnumOnly(cChannelLCD::staticMetaObject, "Trelon", "LCDView", "Channel Strip LCD enums only");
    // IPCtlrUI carries the enums of nIPCtlrCC. A similar name further down,
    // IPCtlrContinuousController, belongs to the namespace nIPCtlrContinuousController and has the
    // same reason text, so an error message with that text doesn't show which of the two was
    // meant. Neither is the IPCtlr singleton, which is in "Forms.Setup.Controllers".
    EnumOnly(nIPCtlrCC::staticMetaObject, "Trelon", "IPCtlrUI", "IPCtlr CC enums only");
    EnumOnly(nSigGen::staticMetaObject, "Trelon", "SigGen", "SigGen Type Enum Only");
    Uncreatable<cDuckerGraphBackend>("Trelon", "DuckerGraphBackend", "Should be instantiated by the C++ backend");
    // The gate, compressor and expander graphs are each extended by cDuckerGraphBackend, which is
    // also registered plainly just above. When a page needs the extension for one of these graphs,
    // QML makes a cDuckerGraphBackend for that graph and looks up the extra properties there. The
    // constructor of cDuckerGraphBackend that takes a QObject pointer must therefore stay
    // available, even if no C++ code calls it.
    ExtendedUncreatable<cGateGraphBackend, cDuckerGraphBackend>("Trelon", "GateGraphBackend",
        "Should be instantiated by the C++ backend");
    ExtendedUncreatable<cCompGraphBackend, cDuckerGraphBackend>("Trelon", "CompGraphBackend",
        "Should be instantiated by the C++ backend");
    ExtendedUncreatable<cExpanderGraphBackend, cDuckerGraphBackend>("Trelon", "ExpanderGraphBackend",
        "Should be instantiated by the C++ backend");
    Uncreatable<cMultiChannelStripProxy>("Trelon", "MultiChannelStripProxy", "Should be instantiated by the C++ backend");
    // The class is cProcessingTabs but pages write Processing and a key. This is a type name in
    // "Trelon" and has nothing to do with the module Forms.Processing further down, which a page
    // imports separately.
    EnumOnly(cProcessingTabs::staticMetaObject, "Trelon", "Processing", "Processing tabs enums only");
    EnumOnly(VirtualSoundCheckModes::staticMetaObject, "Trelon", "VirtualSoundCheckModes", "Owned by C++");
    Uncreatable<cSceneSafeNode>("Trelon", "SceneSafeNode", "SceneSafeNode enums only");
    Uncreatable<cUtilitySwitchManager>("Trelon", "UtilitySwitchManager", "Created and owned by UIManagerHolder");
    Uncreatable<cLibraryManagerClient>("Trelon", "LibraryManagerClient", "Created and owned by UIManagerHolder");
    Uncreatable<cFreezeSwitchManager>("Trelon", "FreezeSwitchManager", "Created and owned by UIManagerHolder");
    Uncreatable<cNotificationWidgetState>("Trelon", "NotificationWidgetState", "Created and owned by UIManagerHolder");
    Uncreatable<cUIListenManager>("Trelon", "UIListenManager", "Created and owned by UIManagerHolder");
    // The QML name adds Parent to the class name, so a search for the class name with its prefix
    // dropped finds just part of it. A page uses it for the enums and for reaching the parent
    // object that C++ supplies, not to create a widget.
    Uncreatable<cMultiChannelWidget>("Trelon", "MultiChannelWidgetParent", "Parent and enums only");
    Uncreatable<cDisplayABackend>("Trelon", "DisplayABackend", "Created and owned by cSouthChannelStrips model");
    // EnumOnly is used because cDisplayValue is a value type: it is registered by value above, and
    // a QObject couldn't be. Pages get its enum keys here, while the values themselves arrive
    // through the meta-types.
    EnumOnly(cDisplayValue::staticMetaObject, "Trelon", "DisplayValue",
        "Created and owned by cSouthChannelStrips model");
    Uncreatable<cInsertSummaryDriver>("Trelon", "InsertSummaryDriver", "Created and owned by model");
    // The general insert type, followed by the kinds: unassigned, partially assigned, FX unit,
    // socket and dynamics. Their reasons name InsertSummaryDriver as the owner. With a name for
    // each kind, a page can find out which one it has been given before it reads the properties
    // that belong to that kind.
    Uncreatable<cInsertInfo>("Trelon", "InsertInfo", "Created and owned by model");
    Uncreatable<cUnassignedInsertInfo>("Trelon", "UnassignedInsertInfo", "Owned by InsertSummaryDriver");
    Uncreatable<cPartiallyAssignedInsertInfo>("Trelon", "PartiallyAssignedInsertInfo", "Owned by InsertSummaryDriver");
    Uncreatable<cFXUnitInsertInfo>("Trelon", "FXUnitInsertInfo", "Owned by InsertSummaryDriver");
    Uncreatable<cSocketInsertInfo>("Trelon", "SocketInsertInfo", "Owned by InsertSummaryDriver");
    Uncreatable<cDynamicsInsertInfo>("Trelon", "DynamicsInsertInfo", "Owned by InsertSummaryDriver");
    Uncreatable<cAMMMeterBackend>("Trelon", "AMMMeterBackend", "Created and owned by C++");
    Uncreatable<cSceneInfoBase>("Trelon", "SceneInfoBase", "Created and owned by C++");
    Uncreatable<cSceneInfo>("Trelon", "SceneInfo", "Created and owned by C++");
    Uncreatable<RoutingModel>("Trelon", "RoutingModel", "Created and owned by C++");
    Uncreatable<cUserProfilesBackend>("Trelon", "UserProfilesBackend", "Created and owned by C++");
    Uncreatable<cLibraryPopupBackend>("Trelon", "LibraryPopupBackend", "Created and owned by C++");
    Uncreatable<cSortedLibraryModel>("Trelon", "SortedLibraryModel", "Created and owned by C++");
    Uncreatable<cLibraryKeyHolder>("Trelon", "LibraryKeyHolder", "Created and owned by C++");
    Uncreatable<cDynamicsSetupOptionsPopup>("Trelon", "DynamicsSetupOptionsPopup", "Created and owned by C++");
    Uncreatable<cHistogramBackend>("Trelon", "HistogramBackend", "Created and owned by C++");
    Uncreatable<cSelMixToPAFLBackend>("Trelon", "SelMixToPAFLBackend", "Sel Mix To PAFL Backend");
    Uncreatable<cRoutingSendData>("Trelon", "RoutingSendData", "Instantiated by the routing model");
    Uncreatable<cExternalDeviceBrowserBackend>("Trelon", "ExternalDeviceBrowserBackend", "Created and owned by C++");
    Uncreatable<cExternalDeviceChannelHolder>("Trelon", "ExternalDeviceChannelHolder", "Created and owned by C++");
    Uncreatable<cExternalDevicePreampPopupBackend>("Trelon", "ExternalDevicePreampPopupBackend",
        "Created and owned by C++");
    Uncreatable<cExternalRFDeviceChannelHolderBase>("Trelon", "ExternalRFDeviceChannelHolderBase",
        "Created and owned by C++");
    Uncreatable<cSennheiserMediaControlRFDeviceChannelHolder>("Trelon", "SennheiserMediaControlRFDeviceChannelHolder",
        "Created and owned by C++");
    // Not extended by the plain cell: they derive from it already, and an extension object would be a
    // second, empty cell (with net objects of its own) whose properties hide the real one's.
    Uncreatable<cRoutingSendData5P1>("Trelon", "RoutingSendData5p1", "Instantiated by the routing model");
    Uncreatable<cRoutingSendDataLCRPlus>("Trelon", "RoutingSendDataLCRPlus", "Instantiated by the routing model");
    Uncreatable<cPreferencesManagerClient>("Trelon", "PreferencesManager", "Created and owned by the UIManagerHolder");
    Uncreatable<cUIUserProfileManager>("Trelon", "UserProfileManager", "Created and owned by the UIManagerHolder");
    Uncreatable<cUserProfileInfo>("Trelon", "UserProfileInfo", "Created and owned by the UIManagerHolder");
    Uncreatable<cPermission>("Trelon", "Permission", "Created and owned by the UIManagerHolder");
    Uncreatable<cUserPermissionsBackend>("Trelon", "UserPermissionsBackend", "Created and owned by C++");
    Uncreatable<cNotificationPopupProxy>("Trelon", "NotificationPopupProxy",
        "Created and owned by the UIManagerHolder");
    Uncreatable<cExternalControl>("Trelon", "ExternalControl", "Created and owned by the UIManagerHolder");
    // The same class under the same name as earlier in this section, with another reason. As the
    // later registration is kept, a page that tries to create a SceneSafeNode is told that it is
    // an abstract base class, not the earlier text about enums. The type and its enums are the
    // same either way.
    Uncreatable<cSceneSafeNode>("Trelon", "SceneSafeNode", "SceneSafeNode is an abstract base class");
    Uncreatable<cSceneSafeHeader>("Trelon", "SceneSafeHeader", "SceneSafeHeader is an abstract base class");
    Uncreatable<cSceneSafeColumnHeader>("Trelon", "SceneSafeColumnHeader", "SceneSafeColumnHeader is an abstract base");
    Uncreatable<cSceneSafeRowHeader>("Trelon", "SceneSafeRowHeader", "SceneSafeRowHeader is an abstract base");
    Uncreatable<cSceneSafeCell>("Trelon", "SceneSafeCell", "SceneSafeCell is an abstract base");
    // Not to be confused with ListBoxBackend further down. This one is cQtListBoxBackendBase, made
    // in C++ and merely named here; the other is cQmlListBoxBackend, which a page can create for
    // itself.
    Uncreatable<cQtListBoxBackendBase>("Trelon", "QtListBoxBackend", "QtListBoxBackend is created and owned by C++");
    Uncreatable<cAudioSendPoint>("Trelon", "AudioSendPoint", "AudioSendPoint created and owned by ASRPM");
    Uncreatable<cAudioReceivePoint>("Trelon", "AudioReceivePoint", "AudioSendPoint created and owned by ASRPM");
    Uncreatable<cFXRack>("Trelon", "FXRack", "FXRack created and owned by UIManagerHolder");
    Uncreatable<cFXOutputModel>("Trelon", "FXOutputModel", "FXOutputModel created and owned by UIManagerHolder");
    Uncreatable<cFXOutput>("Trelon", "FXOutput", "FXOutput created and owned by FXOutputModel");
    Uncreatable<cFXUnit>("Trelon", "FXUnit", "FXUnit created and owned by FXRack");
    Uncreatable<cVirtualSoundCheckRangeNetObject>("Trelon", "VirtualSoundCheckRangeNetObject",
        "VirtualSoundCheckRangeNetObject owned by UIManager");
    Uncreatable<cUIAutoMicMixerManager>("Trelon", "AutoMicMixerManager", "AutoMicMixerManager owned by UIManager");
    Uncreatable<cAMMInfo>("Trelon", "AMMInfo", "AMMInfo owned by AutoMicMixerManager");
    // The switcher's reason names the manager holder as owner, and the reasons of Bank, Layer and
    // Strip after it name the switcher. A page should treat those three as borrowed: they come
    // from the switcher, and when they go away is decided in C++.
    Uncreatable<cUIBankSwitcherManager>("Trelon", "BankSwitcherManager",
        "cUIBankSwitcherManager created and owned by UIManagerHolder");
    Uncreatable<cBank>("Trelon", "Bank", "Owned by cUIBankSwitcherManager");
    Uncreatable<cLayer>("Trelon", "Layer", "Owned by cUIBankSwitcherManager");
    Uncreatable<cStrip>("Trelon", "Strip", "Owned by cUIBankSwitcherManager");
    Uncreatable<cSceneManagerIntermediateClient>("Trelon", "SceneManagerIntermediateClient",
        "SceneManagerIntermediateClient owned by UIManagerHolder");
    Uncreatable<cUserInterfaceDialog>("Trelon", "UserInterfaceDialog", "Created and owned by cApplication");
    Uncreatable<cRoutingFormBackend>("Trelon", "RoutingFormBackend", "Should be created by the cRoutingFormBackend");
    // A repeat of an earlier line of this section with a different reason. The class and name are
    // the same, so the effect is on the error text: it now points to cRoutingFormBackend instead
    // of the routing model.
    Uncreatable<cRoutingSendData>("Trelon", "RoutingSendData", "Should be created by the cRoutingFormBackend");
    Uncreatable<cRoutingModelProxy>("Trelon", "RoutingModelProxy", "Should be created by the cRoutingFormBackend");
    Uncreatable<cDCASettingsMenu>("Trelon", "DCASettingsMenu", "Should be created by the cRoutingFormBackend");
    Uncreatable<cDirectOutSourceSelectMenu>("Trelon", "DirectOutSourceSelectMenu",
        "Should be created by the cRoutingFormBackend");
    Uncreatable<cIORow>("Trelon", "IORow", "Created and owned by C++");
    Uncreatable<cChannelStripAssignContainerWidget>("Trelon", "ChannelStripAssignContainerWidget",
        "Talkback Assignment Form Backend");
    Uncreatable<cChannelStripAssignWidget>("Trelon", "ChannelStripAssignWidget", "Talkback Assignment Form Backend");
    Uncreatable<cCustomMeteringManagerClient>("Trelon", "CustomMeterManager",
        "cCustomMeteringManagerClient owned by UIManagerHolder");
    Uncreatable<cCustomMeterConfig>("Trelon", "CustomMeterConfig", "Owned by CustomMeterManager");
    Uncreatable<cPAFLManager>("Trelon", "PAFLManager", "PAFLManager Owned by UIManagerHolder");
    Uncreatable<cUINetworkSettingsManager>("Trelon", "NetworkSettingsManager",
        "Network Settings Manager Owned by UIManagerHolder");
    Uncreatable<cEastSoftRotaryControlNetObject>("Trelon", "EastSoftRotaryControlNetObject",
                                                 "EastSoftRotaryControlNetObject Created and owned by UIManagerHolder");
    Uncreatable<cOverlayManager>("Trelon", "OverlayManager", "OverlayManager owned by UIManagerHolder");
    Uncreatable<cSendPointHolder>("Trelon", "SendPointHolder", "Send Point Holder");
    Uncreatable<cAudioSendReceivePointManager>("Trelon", "AudioSendReceivePointManager",
        "AudioSendReceivePointManager Created and owned by UIManagerHolder");
    Uncreatable<cUICustomRotaryManager>("Trelon", "CustomRotaryManager",
        "cUICustomRotaryManager owned by cUIManagerHolder");
    Uncreatable<cRotaryDefinition>("Trelon", "RotaryDefinition", "cRotaryDefinition owned by cUICustomRotaryManager");
    Uncreatable<cUIOptionCardManager>("Trelon", "OptionCardManager",
        "cUIOptionCardManager created and owned by cUIManagerHolder");
    Uncreatable<cShowManagerClient>("Trelon", "ShowManagerClient",
        "cShowManagerClient created and owned by cUIManagerHolder");
    // The class cBankModel appears in QML in the plural, BankModels. The meta-type "BankModel*" is
    // something else, the list model of cLayerModel objects, so take care not to match the two by
    // name.
    Uncreatable<cBankModel>("Trelon", "BankModels", "cBankModel owned by UIManagerHolder");
    Uncreatable<cKeyboardForm>("Trelon", "KeyboardForm", "Created and owned by c++");
    Uncreatable<cPEQDriver>("Trelon", "PEQDriver", "Cannot instantiate this driver");
    Uncreatable<cGEQDriver>("Trelon", "GEQDriver", "Cannot instantiate this driver");
    Uncreatable<cGEQBackend>("Trelon", "GEQBackend", "GEQ Backend");
    Uncreatable<cSideChainBackend>("Trelon", "SideChainBackend", "Side Chain Backend");
    Uncreatable<cSideChainSelectBackend>("Trelon", "SideChainSelectBackend", "Side Chain Source Select Backend");
    Uncreatable<cTargetInfo>("Trelon", "TargetInfo", "Created by cTargetHighlightBackEnd");
    // Not extended by its base: QML would make a second meter driver, with a net object, to extend each
    // one it reads, and the base's properties are the driver's own anyway.
    Uncreatable<cSteppedMeterDriver>("Trelon", "SteppedMeterDriver", "SteppedMeterDriver");
    Uncreatable<cChromaticMeterDriver>("Trelon", "ChromaticMeterDriver", "ChromaticMeterDriver");
    Uncreatable<cMeterStripBackend>("Trelon", "MeterStripBackend", "Cannot instantiate MetersFormBackend in QML");
    Uncreatable<cMeteringSourcesManager>("Trelon", "MeteringSourcesManager",
        "MeteringSourcesManager owned by UIManagerHolder");
    // From here to the enum block come types that pages create themselves. Each must have a
    // constructor that can be called without arguments, because QML makes the object first and
    // assigns the properties afterwards. The constructor can't rely on values from the page, and
    // code that needs several properties has to cope with their being set one at a time. These
    // instances belong to the page that declares them.
    qmlRegisterType<cQuickInputMatrix>("Trelon", 1, 0, "InputMatrix");
    qmlRegisterType<cQuickOutputMatrix>("Trelon", 1, 0, "OutputMatrix");
    qmlRegisterType<cQuickTieLineMatrix>("Trelon", 1, 0, "TieLineMatrix");
    qmlRegisterType<cQuickVirtualSoundCheckMatrix>("Trelon", 1, 0, "VirtualSoundCheckMatrix");
    qmlRegisterType<cIOPatchingContentObject>("Trelon", 1, 0, "IOPatchingContentObject");
    // The meter adaptor can be created by a page, whereas SteppedMeterDriver, registered above,
    // can't. The page owns its adaptor, and the driver has to come from C++.
    qmlRegisterType<cSteppedMeterAdaptor>("Trelon", 1, 0, "SteppedMeterAdaptor");
    // The digit 2 at the end of several class names here, cPEQQmlBackEnd2, cPEQQmlBand2 and
    // cHPFQmlBand2, is left out of the QML names. Pages are thus independent of the class name:
    // another class can be put behind PEQQmlBand by changing this function, provided it offers the
    // properties the pages use.
    qmlRegisterType<cPEQQmlBackEnd2>("Trelon", 1, 0, "PEQQmlBackEnd");
    qmlRegisterType<cPEQQmlBand2>("Trelon", 1, 0, "PEQQmlBand");
    qmlRegisterType<cGEQGraphBackend>("Trelon", 1, 0, "GEQGraphBackend");
    qmlRegisterType<cHPFQmlBand2>("Trelon", 1, 0, "HPFQmlBand");
    qmlRegisterType<cBandPassQmlBand>("Trelon", 1, 0, "BandPassQmlBand");
    qmlRegisterType<cExpanderGraphQmlBackend>("Trelon", 1, 0, "ExpanderQmlBackEnd");
    qmlRegisterType<cCompQmlBackEnd>("Trelon", 1, 0, "CompQmlBackEnd");
    // One of the types that appears on both sides: pages create it, and C++ carries pointers to it
    // in signals and properties. The pointer is registered separately as "cStripSectionBase*"
    // among the last meta-types, because a QML registration doesn't promise that exact string.
    qmlRegisterType<cStripSectionBase>("Trelon", 1, 0, "StripSectionBase");
    qmlRegisterType<cSectionHighlightBase>("Trelon", 1, 0, "SectionHighlightBase");
    qmlRegisterType<cSelectHighlight>("Trelon", 1, 0, "SelectHighlightBase");
    qmlRegisterType<cQuickPinchZoom>("Trelon", 1, 0, "PinchZoom");
    qmlRegisterType<cZoomedContentObject>("Trelon", 1, 0, "ZoomedContentObject");
    qmlRegisterType<cTabInfo>("Trelon", 1, 0, "TabInfo");
    // The class cTabModel, which pages create. The meta-type string "TabModel*" near the top means
    // the list model of cTabInfo instead, so a C++ declaration with TabModel and a page with
    // TabModel don't refer to the same class.
    qmlRegisterType<cTabModel>("Trelon", 1, 0, "TabModel");
    qmlRegisterType<cTextStyle>("Trelon", 1, 0, "TextStyle");
    qmlRegisterType<cRTALineGraphDriver>("Trelon", 1, 0, "RTALineGraphDriver");
    qmlRegisterType<cFrameIndicator>("Trelon", 1, 0, "FrameIndicator");
    qmlRegisterType<cQmlListBoxBackend>("Trelon", 1, 0, "ListBoxBackend");
    qmlRegisterType<MeterItem>("Trelon", 1, 0, "MeterItem");
    qmlRegisterType<DrawingWarmUp>("Trelon", 1, 0, "DrawingWarmUp");
    qmlRegisterType<cWidgetPlaceHolder>("Trelon", 1, 0, "WidgetPlaceHolderBase");
    qmlRegisterType<cSonogramItem>("Trelon", 1, 0, "SonogramItem");
    qmlRegisterType<cTargetHighlightBackEnd>("Trelon", 1, 0, "TargetHighlightBackEnd");
    qmlRegisterType<cListenHighlightBackEnd>("Trelon", 1, 0, "ListenHighlightBackEnd");
    qmlRegisterType<cSafeHighlightBackEnd>("Trelon", 1, 0, "SafeHighlightBackEnd");
    qmlRegisterType<QQuickPathPainterPath>("Trelon", 1, 0, "PathPainterPath");
    qmlRegisterType<SteppedMeterItem>("Trelon", 1, 0, "SteppedMeterItem");
    // The safes pages load the matrix from this library.
    InitialiseSceneSafesMatrixResources();
    // The grid item's model property: QML must know the class to assign a model to it.
    qmlRegisterAnonymousType<cSafesModel>("Trelon", 1);
    // Of the scene safe types, this grid and SceneSafeItem on the next line can be created by
    // pages. The node, header and cell types registered earlier in the module can't. The model the
    // grid is given comes from C++ and is the type just registered without a name.
    qmlRegisterType<cSceneSafesContentObject>("Trelon", 1, 0, "SceneSafesContentObject");
    qmlRegisterType<cSceneSafeItem>("Trelon", 1, 0, "SceneSafeItem");
    qmlRegisterType<cTreeInstantiator>("Trelon", 1, 0, "TreeInstantiator");
    qmlRegisterType<cSceneCell>("Trelon", 1, 0, "SceneCell");
    // cMeterStrip appears to pages as CustomMeterConfigStrip. MeterStripBackend, registered above,
    // is a different class and can't be created in QML. Lists of this type travel under their own
    // meta-type, the list model of cMeterStrip.
    qmlRegisterType<cMeterStrip>("Trelon", 1, 0, "CustomMeterConfigStrip");
    // The rest of the module consists of enums from namespaces, each given a QML name that must be
    // unique in "Trelon" among types and singletons alike. As an example, eTask from
    // nCopyPasteReset is carried under its C++ name as a meta-type, while a page writes
    // CopyPasteReset and the key. A new enum in one of these namespaces appears under the existing
    // name once it is declared to the meta-object system; an enum that also travels in queued
    // signals needs a meta-type line too.
    EnumOnly(nCopyPasteReset::staticMetaObject, "Trelon", "CopyPasteReset", "CopyPasteReset enums only");
    EnumOnly(nTouchScreen::staticMetaObject, "Trelon", "TouchScreen", "Enum definitions only");
    EnumOnly(nSoftKey::staticMetaObject, "Trelon", "SoftKeyFunctions", "SoftKey enums only");
    EnumOnly(nRGBLEDColours::staticMetaObject, "Trelon", "RGBLEDColours", "RGB LED Colour enums only");
    EnumOnly(cChannelRotaries::staticMetaObject, "Trelon", "ChannelRotaries", "Channel Rotaries Enum definitions only");
    EnumOnly(nRotaryMode::staticMetaObject, "Trelon", "RotaryModes", "Channel Rotaries Enum definitions only");
    EnumOnly(nLibrary::staticMetaObject, "Trelon", "Libraries", "Libraries Enum definitions only");
    EnumOnly(nRTAVisualisation::staticMetaObject, "Trelon", "RTA", "RTA Enum definitions only");
    EnumOnly(nOverlays::staticMetaObject, "Trelon", "Overlays", "Enum definitions only");
    EnumOnly(nOptionCard::staticMetaObject, "Trelon", "OptionCard", "OptionCard Type Enum Only");
    EnumOnly(nIPCtlrContinuousController::staticMetaObject, "Trelon", "IPCtlrContinuousController",
        "IPCtlr CC enums only");
    EnumOnly(nCharSets::staticMetaObject, "Trelon", "CharSetsNS", "CharSet Enum definitions only");
    EnumOnly(nPEQ::staticMetaObject, "Trelon", "PEQTypes", "PEQ Enum definitions only");
    EnumOnly(nGEQ::staticMetaObject, "Trelon", "GEQDefines", "GEQ Enum Definitions");
    EnumOnly(nMonitor::staticMetaObject, "Trelon", "Monitor", "Enum definitions only");
    // One name for the several enums of nSafeTypes: eMixRow, eFXSendRow and eSceneSafeTab are
    // registered from it as meta-types above. A page reaches their keys through Safes alone, so
    // keys have to be distinct across the enums of the namespace to be clear to the reader.
    EnumOnly(nSafeTypes::staticMetaObject, "Trelon", "Safes", "Scene safe type enums only");
    EnumOnly(nMixerConfig::staticMetaObject, "Trelon", "MixerConfig", "Mixer config type enums only");
    EnumOnly(nPanTypes::staticMetaObject, "Trelon", "PanTypes", "Pan type enums only");
    EnumOnly(nPermissions::staticMetaObject, "Trelon", "Permissions", "User related enums only");
    // The update mode and scope keys are in "Trelon", but the object they are used with,
    // SceneUpdateFormBackend, is registered in "Forms.Scenes". A page that works with both needs
    // two imports.
    EnumOnly(nSceneUpdate::staticMetaObject, "Trelon", "SceneUpdate", "Enum definitions only");
    EnumOnly(nGate::staticMetaObject, "Trelon", "Gate", "Gate Enum definitions only");
    EnumOnly(nGateComp::staticMetaObject, "Trelon", "GateComp", "Gate Comp Channel Rotaries Enum definitions only");
    EnumOnly(nPreampModel::staticMetaObject, "Trelon", "PreampModel", "Preamp Model Enum definitions only");
    EnumOnly(nStereoImage::staticMetaObject, "Trelon", "StereoImage", "Stereo Image Enum definitions only");

    // "UIManager".
    Uncreatable<cChannelManager>("UIManager", "ChannelManager", "Created by UIManagerHolder");
    // The dialog is in "Trelon" as well, under the same name. Equal names in different modules
    // don't replace each other, so a page can import either. Because both entries describe one
    // class, an object obtained through one matches the name taken from the other.
    Uncreatable<cUserInterfaceDialog>("UIManager", "UserInterfaceDialog", "Created and owned by C++");
    Uncreatable<cChannelStripManager>("UIManager", "ChannelStripManager", "Created and owned by C++");
    Uncreatable<cEmbeddedSurfaceControls>("UIManager", "EmbeddedSurfaceControls", "Created and owned by C++");
    Uncreatable<cEmbeddedStripControls>("UIManager", "EmbeddedStripControls", "Created and owned by C++");
    Uncreatable<cUISIPSettings>("UIManager", "UISIPSettings", "Created and owned by C++");
    Uncreatable<cSocketManager>("UIManager", "SocketManager", "SocketManager created and owned by UIManagerHolder");
    // The reason names the holder as the owner, as for most objects of this module. So a page
    // refers to this client through C++ and never makes a second one, which wouldn't share the
    // first one's state.
    Uncreatable<cShowRecallActivationClient>("UIManager", "ShowRecallActivationClient",
        "cShowRecallActivationClient created and owned by cUIManagerHolder");
    Uncreatable<cSystemBusyStatusClient>("UIManager", "SystemBusyStatusClient",
        "cSystemBusyStatusClient created and owned by cUIManagerHolder");
    Uncreatable<cUISennheiserMediaControlManager>("UIManager", "UISennheiserMediaControlManager",
        "cSennheiserMediaControlManager owned by cUIManagerHolder");

    // "JVDrivers".
    Uncreatable<cQtBooleanSwitchDriver>("JVDrivers", "QtBooleanSwitchDriver", "QtBooleanSwitchDriver");
    // The drivers behind switches, continuous controls, meters and LCDs have a module of their
    // own, so a generic control can import JVDrivers without the large "Trelon" module. The
    // objects are always handed in from C++. Pointers to the boolean, integer and continuous
    // drivers are registered as meta-types at the end of the function.
    Uncreatable<cQtIntegerSwitchDriver>("JVDrivers", "QtIntegerSwitchDriver", "QtIntegerSwitchDriver");
    Uncreatable<cQtSignalSlotContinuousControllerDriver>("JVDrivers", "QtSignalSlotContinuousControllerDriver",
        "QtSignalSlotContinuousControllerDriver");
    Uncreatable<cQtNonLinearContinuousControllerDriver>("JVDrivers", "QtNonLinearContinuousControllerDriver",
        "QtNonLinearContinuousControllerDriver");
    Uncreatable<cQtContinuousControlDriverWrapper>("JVDrivers", "QtContinuousControlDriverWrapper",
        "cQtContinuousControlDriverWrapper");
    Uncreatable<cQtSignalSlotMeterDriver>("JVDrivers", "QtSignalSlotMeterDriver", "QtSignalSlotMeterDriver");
    // The PEQ and GEQ interfaces are here, but PEQDriver and GEQDriver are in "Trelon". A
    // component that declares its driver property with the interface name needs just this module
    // and doesn't depend on which driver it is given.
    Uncreatable<cPEQDriverInterface>("JVDrivers", "PEQDriverInterface", "Cannot instantiate this abstract interface");
    Uncreatable<cGEQDriverInterface>("JVDrivers", "GEQDriverInterface", "Cannot instantiate this abstract interface");
    Uncreatable<cQtSignalSlotLCDScreenDriver>("JVDrivers", "QtSignalSlotLCDScreenDriver", "cQtSignalSlotLCDScreenDriver");
    Uncreatable<cQtSignalSlotIPCtlrBrightnessDriver>("JVDrivers", "QtSignalSlotIPCtlrBrightnessDriver",
        "cQtSignalSlotIPCtlrBrightnessDriver");

    // "Forms.South".
    Uncreatable<cSouthChannelStrips>("Forms.South", "SouthChannelStripsBackend", "SouthChannelStripsBackend");

    // "Forms.Scenes".
    Uncreatable<cScenesFormBackend>("Forms.Scenes", "ScenesFormBackend", "Scenes form backend");
    // The QML name ends in FormBackend although the class is cSceneUpdateManager. The keys for its
    // mode and scope come from another module, where they are called SceneUpdate.
    Uncreatable<cSceneUpdateManager>("Forms.Scenes", "SceneUpdateFormBackend", "Scene Update Form Backend");
    EnumOnly(nEmbeddedRecall::staticMetaObject, "Forms.Scenes", "EmbeddedRecall", "Enum definitions only");
    Uncreatable<cEmbeddedRecallFormBackend>("Forms.Scenes", "EmbeddedRecallFormBackend", "Embedded Recall Form Backend");
    Uncreatable<cCopyFilterFormBackend>("Forms.Scenes", "CopyFilterFormBackend", "Copy Filter Form Backend");
    Uncreatable<cCueListEditorBackend>("Forms.Scenes", "CueListEditorBackend", "Cue List Editor Backend");

    // "Forms.Setup.Control".
    EnumOnly(nSoftRotary::staticMetaObject, "Forms.Setup.Control", "SoftRotary", "Soft Rotary Enum Definitions");
    // The panel's reason leaves its owner open, while the set-up back end on the next entry names
    // the soft rotary widget. Panels reach pages as a list model, whose meta-type is registered
    // above under the full template name.
    Uncreatable<cSoftRotarySetupPanelBackend>("Forms.Setup.Control", "SoftRotarySetupPanelBackend",
        "Created and owned by C++");
    Uncreatable<cSoftRotarySetupBackend>("Forms.Setup.Control", "SoftRotarySetupBackend",
        "Created and owned by Soft Rotary Quickwidget");
    // The base of the rotary function lists, followed by the pairs and the single, map and group
    // wrappers. A page can hold any list it is given by way of the base name where the classes
    // allow it. List models exist as meta-types for the base, the single wrapper and the group
    // wrapper, so those are the kinds that can be passed as model pointers under a registered
    // name.
    Uncreatable<cRotaryFunctionListsBase>("Forms.Setup.Control", "RotaryFunctionListsBase", "Created and owned by c++");
    Uncreatable<cRotaryFunctionPairs>("Forms.Setup.Control", "RotaryFunctionPairs", "Created and owned by c++");
    Uncreatable<cRotaryFunctionListWrapper>("Forms.Setup.Control", "RotaryFunctionListWrapper",
        "Created and owned by c++");
    Uncreatable<cRotaryMapFunctionListWrapper>("Forms.Setup.Control", "RotaryMapFunctionListWrapper",
        "Created and owned by c++");
    Uncreatable<cRotaryGroupFunctionListWrapper>("Forms.Setup.Control", "RotaryGroupFuncitonListWrapper",
        "Created and owned by c++");

    // "GEQFaderManager".
    Uncreatable<cGEQFaderFlipManager>("GEQFaderManager", "GEQFaders", "Created and owned by the UIManagerHolder");

    // "RTAMeters".
    Uncreatable<cUIRTAControlManager>("RTAMeters", "RTAMeters", "Created and owned by the UIManagerHolder");
    // The module and its first type have the same name, RTAMeters. The import makes the type
    // available, and a page then writes RTAMeters for the type and RTABand for this one. Bands are
    // passed in a list model registered above.
    Uncreatable<cRTABand>("RTAMeters", "RTABand", "Created and owned by the UIManagerHolder");

    // "Forms.Scenes.SceneSafes".
    Uncreatable<cSceneSafeFormBackend>("Forms.Scenes.SceneSafes", "SceneSafeFormBackend", "Scene safes form backend");
    // A dotted module name shows no nesting to QML. Importing Forms.Scenes doesn't bring in
    // Forms.Scenes.SceneSafes, so a page that needs both has to name both. This holds for all the
    // Forms modules below.
    Uncreatable<cRecallFiltersFormBackend>("Forms.Scenes.SceneSafes", "RecallFiltersFormBackend",
        "Recall Filters Form Backend");
    Uncreatable<cGlobalSceneSafesFormBackend>("Forms.Scenes.SceneSafes", "GlobalSceneSafesFormBackend",
        "Global Scene Safes Form Backend");
    Uncreatable<cManualUpdateSafesPopup>("Forms.Scenes.SceneSafes", "ManualUpdateSafesPopup",
        "Manual Update Safes Form Backend");

    // "Forms.Setup".
    Uncreatable<cUtilityFormBackend>("Forms.Setup", "UtilityFormBackend", "Utility Form Backend");
    Uncreatable<cSetupFormBackend>("Forms.Setup", "SetupFormBackend", "Setup Form Backend");
    // The screens' tab back ends and the mixer configuration page.
    Uncreatable<cMemoryFormBackend>("Forms.Setup.Memory", "MemoryFormBackend", "Memory Form Backend");
    // One tab back end for each set-up screen, and each goes into the module of its own screen.
    // Several of these modules get further types later in this function, so this is not the full
    // content of, for instance, Forms.Setup.Talkback or Forms.Setup.SigGen. When looking for what
    // a module offers, search for its string and don't rely on the section headings.
    Uncreatable<cUtilitiesFormBackend>("Forms.Setup.Utilities", "UtilitiesFormBackend", "Utilities Form Backend");
    // This module is filled in three places: the soft rotary types above, this back end, and the
    // brightness page below. As the three share one set of names, check all of them before adding
    // a name, since a repeated one would replace the earlier entry.
    Uncreatable<cControlFormBackend>("Forms.Setup.Control", "ControlFormBackend", "Control Setup Form Backend");
    Uncreatable<cAudioFormBackend>("Forms.Setup.Audio", "AudioFormBackend", "Audio Setup Form Backend");
    Uncreatable<cConfigFormBackend>("Forms.Setup.Config", "ConfigFormBackend", "Config Setup Form Backend");
    Uncreatable<cTalkbackFormBackend>("Forms.Setup.Talkback", "TalkbackFormBackend", "Talkback Setup Form Backend");
    Uncreatable<cMuteGroupsFormBackend>("Forms.Setup.MuteGroups", "MuteGroupsFormBackend",
        "MuteGroups Setup Form Backend");
    Uncreatable<cSigGenFormBackend>("Forms.Setup.SigGen", "SigGenFormBackend", "SigGen Setup Form Backend");
    Uncreatable<cControllersFormBackend>("Forms.Setup.Controllers", "ControllersFormBackend",
        "Controllers Setup Form Backend");
    // Three similar names meet here: the module Forms.Setup.Config.MixerConfig, this type in it,
    // and MixerConfig in "Trelon", which holds the enums. The class behind the type is
    // cMixerConfigForm, without Backend.
    Uncreatable<cMixerConfigForm>("Forms.Setup.Config.MixerConfig", "MixerConfigFormBackend",
        "Mixer Config Setup Form Backend");
    // The Control tab's dimmer and DCA spills pages.
    Uncreatable<cBrightnessSetupBackend>("Forms.Setup.Control", "BrightnessSetupBackend", "Created and owned by C++");
    // The page's choices of spill layout and order are enums of this class, each shown through a
    // list box instantiation registered with the first meta-types. Renaming either enum means
    // changing the string there too.
    Uncreatable<cSpillsSetupForm>("Forms.Setup.Control.DCASpills", "DCASpillsSetupFormBackend",
        "DCA Spills Setup Form Backend");

    // "Forms.Setup.Status".
    Uncreatable<cSystemStatusFormBackend>("Forms.Setup.Status", "SystemStatusFormBackend",
        "System Status Form Backend");
    // Status, StatusMessage and SystemNode come to the page from C++. Their pointer types are
    // registered in two places: "cStatusMessage*" with the first meta-types, and "cStatus*" and
    // "cSystemNode*" at the end of the function. The device status enum of cStatus is registered
    // there as well.
    Uncreatable<cStatus>("Forms.Setup.Status", "Status", "No");
    Uncreatable<cStatusMessage>("Forms.Setup.Status", "StatusMessage", "No");
    Uncreatable<cSystemNode>("Forms.Setup.Status", "SystemNode", "No");

    // "Forms.Setup.Memory".

    // "Forms.Setup.Memory.Shows".
    Uncreatable<cShowKeyHolder>("Forms.Setup.Memory.Shows", "ShowKey",
        "cShowKeyHolder created and owned by show manager form backend");
    // The module already has ShowManager, the enum holder registered among the meta-types above.
    // So a page that imports it gets the back end, the show keys, and the result codes to compare
    // with from one import. The three names are close: ShowManager has the keys,
    // ShowManagerFormBackend the object.
    Uncreatable<cShowManagerFormBackend>("Forms.Setup.Memory.Shows", "ShowManagerFormBackend",
        "Created by cShowManagerQuickWidget");

    // "Forms.Setup.Utilities".
    Uncreatable<cEventLogFormBackend>("Forms.Setup.Utilities", "EventLogFormBackend",
                                      "Should be created by the cEventLogQuickWidget");
    Uncreatable<cCopyLogsProgressListener>("Forms.Setup.Utilities", "CopyLogsProgressListener",
                                           "Should be created by the cEventLogQuickWidget");

    // "Forms.Setup.Utilities.DateTime".
    Uncreatable<cDateTimeFormBackend>("Forms.Setup.Utilities.DateTime", "DateTimeFormBackend",
                                      "Should be created by the cDateTimeQuickWidget");

    // "Forms.Setup.Utilities.Firmware".
    Uncreatable<cFirmwareFormBackend>("Forms.Setup.Utilities.Firmware", "FirmwareFormBackend",
                                      "Should be created by the cFirmwareQuickWidget");

    // "Forms.Setup.Utilities.Calibrate".
    Uncreatable<cCalibrateFormBackend>("Forms.Setup.Utilities.Calibrate", "CalibrateFormBackend",
                                       "Should be created by the cCalibrateQuickWidget");
    // Here the meta-type stands beside its form's QML registration instead of in the long list
    // above. The place makes no difference to Qt, as long as the call comes before the first
    // queued signal that carries the state.
    qRegisterMetaType<nCalibrationScreenState::eState>("nCalibrationScreenState::eState");
    // Calls Qt directly, with the same arguments EnumOnly would pass; the reason literal turns
    // into a QString by implicit conversion. Note the module: the keys are in "Trelon", while the
    // back end is in Forms.Setup.Utilities.Calibrate, so the calibration page needs both imports.
    qmlRegisterUncreatableMetaObject(nCalibrationScreenState::staticMetaObject, "Trelon", 1, 0,
                                     "CalibrationScreenState", "Enum definitions only");

    // "Forms.Setup.MIDI".
    Uncreatable<cMIDIFormBackend>("Forms.Setup.MIDI", "MIDIFormBackend", "MIDI Setup Form Backend object");
    qRegisterMetaType<cMIDIFormBackend*>("cMIDIFormBackend*");
    // The module is decided by the string, not by the heading above: this type belongs to JVItems
    // and not to the MIDI module. It is also named after the widget, USBAudioManagerQuickWidget,
    // although the class is cUSBAudioManagerFormBackend. Pages depend on both strings.
    Uncreatable<cUSBAudioManagerFormBackend>("JVItems", "USBAudioManagerQuickWidget",
                                             "Should be created by the cUSBAudioManagerFormBackend");
    qRegisterMetaType<cUSBAudioManagerFormBackend*>("cUSBAudioManagerFormBackend*");

    // "Forms.Unconnected".
    Uncreatable<cUnconnectedRootFormBackend>("Forms.Unconnected", "UnconnectedRootFormBackend",
        "Unconnected Form Root Backend");

    // "JVItems".

    // "Forms.Setup.Audio".

    // "Forms.Setup.Config".

    // "Forms.Setup.Talkback".
    Uncreatable<cTalkbackSettingsBackend>("Forms.Setup.Talkback", "TalkbackSettingsFormBackend",
        "Talkback Settings Form Backend");

    // "Forms.Setup.MuteGroups".
    Uncreatable<cMuteGroupsQuickWidget>("Forms.Setup.MuteGroups", "MuteGroupsQuickWidget", "Mute Groups Form Backend");

    // "Forms.Setup.SigGen".
    Uncreatable<cSigGenSettingsBackend>("Forms.Setup.SigGen", "SigGenSettingsFormBackend",
        "SigGen Settings Form Backend");

    // "Forms.Setup.Controllers".
    Uncreatable<cIPCtlrAvailableUnitsList>("Forms.Setup.Controllers", "IPCtlrAvailableUnitsList",
        "IPCtlr Available Units List");
    // The simulator consists of the widget, the form, the utility strip and the channel strips.
    // The first three are registered as single pointers above and the channel strips as a list
    // model, as a surface has several of them. Pages receive all of them from C++.
    Uncreatable<cIPCtlrSimWidget>("Forms.Setup.Controllers", "IPCtlrSimWidget", "cIPCtlrSimWidget");
    Uncreatable<cIPCtlrSimulatorForm>("Forms.Setup.Controllers", "IPCtlrSimulatorForm", "cIPCtlrSimulatorForm");
    Uncreatable<cIPCtlrSimUtilityStripBackend>("Forms.Setup.Controllers", "IPCtlrSimUtilityStripBackend",
        "cIPCtlrSimUtilityStripBackend");
    Uncreatable<cIPCtlrSimChannelStripBackend>("Forms.Setup.Controllers", "IPCtlrSimChannelStripBackend",
        "cIPCtlrSimChannelStripBackend");
    // IPCtlrAdvancedFormBackend is the class cIPCtlrCustomiseForm. The next entry,
    // IPCtlrAdvancedSetupWidget, is another class with a similar QML name. Starting from a page,
    // follow the string to this line to find the right class instead of guessing it from the name.
    Uncreatable<cIPCtlrCustomiseForm>("Forms.Setup.Controllers", "IPCtlrAdvancedFormBackend", "cIPCtlrCustomiseForm");
    Uncreatable<cIPCtlrAdvancedSetupWidget>("Forms.Setup.Controllers", "IPCtlrAdvancedSetupWidget",
        "cIPCtlrAdvancedSetupWidget");
    Uncreatable<cIPCtlrLayerBackend>("Forms.Setup.Controllers", "IPCtlrLayerBackend", "cIPCtlrLayerBackend");
    Uncreatable<cIPCtlrStripBackend>("Forms.Setup.Controllers", "IPCtlrStripBackend", "cIPCtlrStripBackend");
    Uncreatable<cIPCtlrUILayerData>("Forms.Setup.Controllers", "IPCtlrUILayerData", "cIPCtlrUILayerData");
    Uncreatable<cIPCtlrSettings>("Forms.Setup.Controllers", "IPCtlrSettings", "cIPCtlrSettings");
    // By its reason this setting belongs to cIPCtlrUILayerData, registered a few lines above.
    // Settings are carried as a list model whose meta-type is in the long list, so a page normally
    // meets them as items of a model and not by asking for one.
    Uncreatable<cContinuousControllerSetting>("Forms.Setup.Controllers", "ContinuousControllerSetting",
        "Owned by cIPCtlrUILayerData");
    Uncreatable<cIPCtlrUINetworkSettingsManager>("Forms.Setup.Controllers", "IPCtlrUINetworkSettingsManager",
        "cIPCtlrUINetworkSettingsManager");
    Uncreatable<cIPCtlrUnitNameNetObject>("Forms.Setup.Controllers", "IPCtlrUnitNameNetObject",
        "cIPCtlrUnitNameNetObject");

    // "Forms.Setup.Audio.PAFL".
    Uncreatable<cPAFLForm>("Forms.Setup.Audio.PAFL", "PAFLFormBackend", "PAFL Setup Form Backend");
    // The meta-type follows the QML registration here, and comes before it in other sections. The
    // two don't depend on each other, so either order works.
    qRegisterMetaType<cPAFLForm*>("cPAFLForm*");

    // "Forms.Setup.Audio.AudioSync".
    Uncreatable<cAudioSyncForm>("Forms.Setup.Audio.AudioSync", "AudioSyncFormBackend",
        "Audio Sync Setup Form Backend");
    qRegisterMetaType<cAudioSyncForm*>("cAudioSyncForm*");

    // "Forms.Setup.Audio.Metering".
    Uncreatable<cMeteringBallisticsForm>("Forms.Setup.Audio.Metering", "MeteringBallisticsFormBackend",
        "Metering Setup Form Backend");

    // "Forms.Setup.Config.MixerConfig".

    // "Forms.Setup.Config.NameAndColour".
    Uncreatable<cNameAndColourForm>("Forms.Setup.Config.NameAndColour", "NameAndColourFormBackend",
        "Name and Colour Form Backend");

    // "Forms.Setup.Control.DCASpills".

    // "Forms.Setup.Control.SoftKeys".
    EnumOnly(cChannelBasedSoftSetting::staticMetaObject, "Forms.Setup.Control.SoftKeys", "ChannelBasedSoftSetting",
        "Owned by cSoftkeySetupFormBackend");
    // The soft setting classes, cSoftSetting included, offer their enums only. Their objects get
    // no QML type through these lines. A page uses the keys to describe what a soft key does, and
    // the key and form objects themselves are registered below. A new kind of soft setting with
    // its own enums needs an entry like this before pages can name them.
    EnumOnly(cSceneControlSoftSetting::staticMetaObject, "Forms.Setup.Control.SoftKeys", "SceneControlSoftSetting",
        "Owned by cSoftkeySetupFormBackend");
    EnumOnly(cAMMSoftSetting::staticMetaObject, "Forms.Setup.Control.SoftKeys", "AMMSoftSetting",
        "Owned by cSoftkeySetupFormBackend");
    EnumOnly(cUSBMediaTransportSoftSetting::staticMetaObject, "Forms.Setup.Control.SoftKeys",
        "USBMediaTransportSoftSetting", "Owned by cSoftkeySetupFormBackend");
    EnumOnly(cChannelProcessingSoftSetting::staticMetaObject, "Forms.Setup.Control.SoftKeys",
        "ChannelProcessingSoftSetting", "Owned by cSoftkeySetupFormBackend");
    EnumOnly(cSoftSetting::staticMetaObject, "Forms.Setup.Control.SoftKeys", "SoftSetting",
        "Owned by cSoftkeySetupFormBackend");
    // The single key. A list of keys is a different type, the list model of cSoftKey, and has been
    // registered above. Both are needed because a property may hold one key and a view a whole
    // list.
    qRegisterMetaType<cSoftKey*>("cSoftKey*");
    qRegisterMetaType<cSoftkeySetupFormBackend*>("cSoftkeySetupFormBackend*");
    Uncreatable<cSoftKey>("Forms.Setup.Control.SoftKeys", "SoftKey", "Owned by cSoftkeySetupFormBackend");
    Uncreatable<cSoftkeySetupFormBackend>("Forms.Setup.Control.SoftKeys", "SoftKeysSetupFormBackend",
        "SoftKeys Setup Form Backend");

    // "Forms.Setup.Control.SurfacePreferences".
    qRegisterMetaType<cSurfacePreferencesForm*>("cSurfacePreferencesForm*");
    Uncreatable<cSurfacePreferencesForm>("Forms.Setup.Control.SurfacePreferences", "SurfacePreferencesFormBackend",
        "Surface Preferences Form Backend owned by UIManagerHolder");

    // "Forms.West".
    Uncreatable<cWestFormBackend>("Forms.West", "WestFormBackend", "cWestQuickWidget");

    // "Forms.East".
    Uncreatable<cEastFormBackend>("Forms.East", "EastFormBackend", "cEastForm");
    // The reasons give a chain of owners: the east form owns the popout back end, which owns the
    // component blocks. An object lower in the chain can't be expected to outlive the one above
    // it, so a page shouldn't keep a block after its popout has gone. The blocks come to the page
    // as a list model, registered above.
    Uncreatable<cEastPopoutBackend>("Forms.East", "EastPopoutBackend", "Created and owned by EastForm");
    Uncreatable<cEastComponentBlock>("Forms.East", "EastComponentBlock", "Created and owned by East Popout Backend");

    // "Forms.Processing".
    Uncreatable<cProcessingFormBackend>("Forms.Processing", "ProcessingFormBackend", "Processing Form Backend");
    Uncreatable<cProcessingOrderingNetObject>("Forms.Processing", "ProcessingOrderingNetObject",
        "Processing Form PEQ Comp Swap Backend");

    // "Forms.Processing.Preamp".
    Uncreatable<cPreampFormBackend>("Forms.Processing.Preamp", "PreampFormBackend", "Preamp Form Backend");
    // The preamp page is split into back ends by panel: options, RF information and external
    // device controls. They are in one module, so the page needs one import for its parts, but the
    // keys for preamp models come from PreampModel in "Trelon".
    Uncreatable<cPreampOptionsBackend>("Forms.Processing.Preamp", "PreampOptionsBackend", "Preamp Options Backend");
    Uncreatable<cRFInfoPanelBackend>("Forms.Processing.Preamp", "RFInfoPanelBackend", "RF Info Panel Backend");
    Uncreatable<cExternalDevicePreampPanelBackend>("Forms.Processing.Preamp", "ExternalDevicePreampPanelBackend",
        "External Device Preamp Form Backend");
    Uncreatable<cSennheiserMediaControlDevicePreampPanelBackend>("Forms.Processing.Preamp",
        "SennheiserMediaControlDevicePreampPanelBackend", "Sennheiser Media Control Device Preamp Panel Backend");

    // Registered again with the processing forms; the second finds the first.
    qRegisterMetaType<cQtListBoxBackend<cPreampFormBackend::eSourceSelection>*>(
        "cQtListBoxBackend<cPreampFormBackend::eSourceSelection>*");
    qRegisterMetaType<cSelMixToPAFLBackend*>("cSelMixToPAFLBackend*");

    // "Forms.Processing.Filters".
    // The pages these back ends serve are loaded by URL, perhaps before any of them is made.
    nProcessingPage::EnsurePageResources();
    Uncreatable<cFiltersFormBackend>("Forms.Processing.Filters", "FiltersFormBackend", "Filters Form Backend");

    // "Forms.Processing.Gate".
    Uncreatable<cGateFormBackend>("Forms.Processing.Gate", "GateFormBackend", "Gate Form Backend");
    // The source and dual expanders are in the gate's module, under names that add Backend to the
    // class names. The gate type, release and curve keys aren't here; they come from nGate, which
    // pages know as Gate in "Trelon". Don't take that type name for this module's name.
    Uncreatable<cSourceExpander>("Forms.Processing.Gate", "SourceExpanderBackend", "Source Expander Form Backend");
    Uncreatable<cDualExpander>("Forms.Processing.Gate", "DualExpanderBackend", "Dual Expander Form Backend");

    // "Forms.Processing.PEQ".
    Uncreatable<cPEQFormBackend>("Forms.Processing.PEQ", "PEQFormBackend", "PEQ Form Backend");

    // "Forms.Processing.GEQ".
    Uncreatable<cGEQFormBackend>("Forms.Processing.GEQ", "GEQFormBackend", "GEQ Form Backend");

    // "Forms.Processing.Compressor".
    Uncreatable<cCompressorFormBackend>("Forms.Processing.Compressor", "CompressorFormBackend", "Compressor Form Backend");
    // One back end for each compressor model, with the same reason text throughout, so an error
    // message doesn't tell which one was meant. The pointers to these classes are registered one
    // by one with the first meta-types. A new model needs both: the pointer, for properties and
    // queued signals, and an entry here, so that pages can name it.
    Uncreatable<cCompManualBackend>("Forms.Processing.Compressor", "CompManualBackend", "Compressor Form Backend");
    Uncreatable<cComp16TBackend>("Forms.Processing.Compressor", "Comp16TBackend", "Compressor Form Backend");
    Uncreatable<cComp16VUBackend>("Forms.Processing.Compressor", "Comp16VUBackend", "Compressor Form Backend");
    Uncreatable<cCompOptoBackend>("Forms.Processing.Compressor", "CompOptoBackend", "Compressor Form Backend");
    Uncreatable<cCompAmplifier76Backend>("Forms.Processing.Compressor", "CompAmplifier76Backend", "Compressor Form Backend");
    Uncreatable<cCompDynaCompBackend>("Forms.Processing.Compressor", "CompDynaCompBackend", "Compressor Form Backend");
    Uncreatable<cCompLevelAmpBackend>("Forms.Processing.Compressor", "CompLevelAmpBackend", "Compressor Form Backend");
    Uncreatable<cCompBUSBackend>("Forms.Processing.Compressor", "CompBUSBackend", "Compressor Form Backend");

    // "Forms.Processing.Delay".
    Uncreatable<cDelayFormBackend>("Forms.Processing.Delay", "DelayFormBackend", "Delay Form Backend");
    // Four back ends make up the delay module: the two forms, the delay of one channel and the
    // units choice. The forms and the units back end have pointer meta-types above. The channel
    // delay is registered there as a list model only, which fits with its being an item shown once
    // for each channel.
    Uncreatable<cChannelDelayFormBackend>("Forms.Processing.Delay", "ChannelDelayFormBackend", "Delay Form Backend");
    Uncreatable<cChannelDelayBackend>("Forms.Processing.Delay", "ChannelDelayBackend", "Channel Delay Backend");
    Uncreatable<cDelayUnitsBackend>("Forms.Processing.Delay", "DelayUnitsBackend", "Delay Units Backend");

    // "Forms.Processing.MIDI".
    Uncreatable<cMIDIStripFormBackend>("Forms.Processing.MIDI", "MIDIStripFormBackend", "MIDI Form Backend");
    // The strips' network objects are carried in a list model, registered above. The name here
    // lets a page type its delegate or test an item.
    Uncreatable<cMIDIStripNetObject>("Forms.Processing.MIDI", "MIDIStripNetObject", "MIDI Strip NetObject");

    // "Forms.Metering".
    Uncreatable<cMeteringFormBackend>("Forms.Metering", "MeteringFormBackend", "Created and owned by C++");

    // "Forms.Setup.Config.StereoConfig".
    qRegisterMetaType<cStereoConfigFormBackend*>("cStereoConfigFormBackend*");
    Uncreatable<cStereoConfigFormBackend>("Forms.Setup.Config.StereoConfig", "StereoConfigFormBackend",
                                          "Created and owned by C++");

    // "Forms.Ganging".
    Uncreatable<cChannelGangQObjectWrapper>("Forms.Ganging", "ChannelGangObjectWrapper", "Created and owned by c++");
    // The QML names in this module leave out the Q that the C++ class names have:
    // cGangDriverQObject is GangDriverObject, and the wrapper above is treated in the same way.
    // Gang drivers are passed as a list model registered with the others.
    Uncreatable<cGangDriverQObject>("Forms.Ganging", "GangDriverObject", "Created and owned by c++");
    Uncreatable<cGangingFormBackend>("Forms.Ganging", "GangingFormBackend", "Created and owned by c++");

    // "Forms.NameAndColourPopup".
    Uncreatable<cNameAndColourPopup>("Forms.NameAndColourPopup", "NameAndColourPopupBackend",
        "Created and owned by c++");

    // "Forms.Setup.Memory.Libraries".
    Uncreatable<cLibraryManagerClient>("Forms.Setup.Memory.Libraries", "LibraryManagerClient",
        "Library Manager Client Enum Definitions");
    // The client just above is in "Trelon" too, under the same name. Having it here as well means
    // that a library page gets the result enums and this back end with one import. The enums for
    // the results of renaming and copying are carried under their bare names, eLibraryReNameResult
    // and eLibraryCopyResult.
    Uncreatable<cLibraryManagerFormBackend>("Forms.Setup.Memory.Libraries", "LibraryManagerFormBackend",
        "Created and owned by cLibraryManagerQuickQidget");

    // "Forms.Setup.Audio.IOPort".
    Uncreatable<cOptionCardParentForm>("Forms.Setup.Audio.IOPort", "IOPortFormBackend", "IOPorts Form Backend");
    // A back end for each kind of option card, next to the parent form. The cards arrive in a list
    // model of the common type cOptionCardFormBackend, and a page can test an item against these
    // names to pick the matching panel. A card kind without a name here could still be in the
    // list, but a page would have no type to test for.
    Uncreatable<cRUVOptionCardFormBackend>("Forms.Setup.Audio.IOPort", "RUVOptionCardFormBackend",
        "RUVOptionCardFormBackend");
    Uncreatable<cKQOptionCardFormBackend>("Forms.Setup.Audio.IOPort", "KQOptionCardFormBackend",
        "KQOptionCardFormBackend");
    Uncreatable<cAESXLROptionCardFormBackend>("Forms.Setup.Audio.IOPort", "AESXLROptionCardFormBackend",
        "AESXLROptionCardFormBackend");
    Uncreatable<cMADIMk2OptionCardFormBackend>("Forms.Setup.Audio.IOPort", "MADIMk2OptionCardFormBackend",
        "MADIMk2OptionCardFormBackend");
    // Describes a link of the card in the entry before. Links are carried as a list model of their
    // own, whose meta-type is next to the option card models above.
    Uncreatable<cMADIMk2OptionCardLinkInfo>("Forms.Setup.Audio.IOPort", "MADIMk2OptionCardLinkInfo",
        "MADIMk2OptionCardLinkInfo");
    Uncreatable<cMADIOptionCardFormBackend>("Forms.Setup.Audio.IOPort", "MADIOptionCardFormBackend",
        "MADIOptionCardFormBackend");

    // "Forms.Setup.Audio.AMMqml".
    Uncreatable<cAMMFormBackend>("Forms.Setup.Audio.AMMqml", "AMMFormBackend", "AMM Form Backend");
    Uncreatable<cAMMControls>("Forms.Setup.Audio.AMMqml", "AMMControls", "AMM Controls Backend");
    Uncreatable<cAMMSetupFormBackend>("Forms.Setup.Audio.AMMqml", "AMMSetupFormBackend", "AMM Setup Form Backend");
    Uncreatable<cAMMChannelBlock>("Forms.Setup.Audio.AMMqml", "AMMChannelBlock", "AMM Channel Controls Block Backend");
    // The page's AMMChannelControls is the class cAMMChannelControls2; the digit is left out as
    // with the PEQ types. Its list model is registered above with the digit, since that string has
    // to follow the C++ name.
    Uncreatable<cAMMChannelControls2>("Forms.Setup.Audio.AMMqml", "AMMChannelControls", "AMM Channel Controls Backend");
    Uncreatable<cAMMInputAssignFormBackend>("Forms.Setup.Audio.AMMqml", "AMMInputAssignFormBackend",
        "AMM Input Assign Backend");

    // "Forms.Setup.Audio.SIP".
    Uncreatable<cSIPFormBackend>("Forms.Setup.Audio.SIP", "SIPFormBackend", "SIP Form Backend");

    // "Forms.Processing.Insert".
    Uncreatable<cInsertForm>("Forms.Processing.Insert", "InsertFormBackend", "Legacy InsertFormBackend");
    // In this module the names need care. InsertFormBackend, just above, is the class cInsertForm.
    // There is also a class cInsertFormBackend, which is registered only as a pointer meta-type
    // and has no QML name in this function. This form and the next keep the class name without the
    // prefix.
    Uncreatable<cDynamicsInsertForm>("Forms.Processing.Insert", "DynamicsInsertForm", "Legacy DynamicsInsertForm");
    Uncreatable<cZezovuControlForm>("Forms.Processing.Insert", "ZezovuControlForm", "Legacy ZezovuControlForm");

    // "Forms.Setup.Config.RFDevices".
    Uncreatable<cUIExternalDeviceManager>("Forms.Setup.Config.RFDevices", "ExternalDevicesManager",
        "External Devices Browser Backend");

    // The remaining value type and the containers.
    qRegisterMetaType<QList<QList<sChannelStripKey> >>("QList<QList<sChannelStripKey> >");
    // Registering an element type doesn't register containers of it, so each container that is
    // carried needs its own line, even for int. The full template text is again the name that is
    // looked up.
    qRegisterMetaType<QVector<int>>("QVector<int>");
    qRegisterMetaType<QList<sTraceEvent>>("QList<sTraceEvent>");
    qRegisterMetaType<QList<UBYTE>>("QList<UBYTE>");
    qRegisterMetaType<QList<float>>("QList<float>");
    // A template with two arguments has a comma in its name. Qt compares names in a normalised
    // form that has no space after the comma, which is how the strings are written here. The key
    // type is spelled UWORD, as declarations do.
    qRegisterMetaType<QMap<UWORD, QString>>("QMap<UWORD,QString>");
    qRegisterMetaType<QMap<UWORD, sAudioTrackInfo>>("QMap<UWORD,sAudioTrackInfo>");
    qRegisterMetaType<QList<nSoftKey::eFunction>>("QList<nSoftKey::eFunction>");
    qRegisterMetaType<DevCategory_t>("DevCategory_t");
    // The event struct is nested in the bank switcher manager, and the name gives the whole path.
    // If the struct is moved or renamed, the compiler catches the template argument but not the
    // string, so change the two together.
    qRegisterMetaType<QList<cUIBankSwitcherManager::sUIStripAssignmentEvent>>(
        "QList<cUIBankSwitcherManager::sUIStripAssignmentEvent>");

    // Beyond the list: names the dialog, the status tree, the legacy widgets and the graph and strip
    // back ends carry in their own signals and properties.
    qRegisterMetaType<cChannel*>("cChannel*");
    // The short spelling of an enum already registered with its class scope. Qt adds it as an
    // alias, so eTFTSwitchStates and cUserInterfaceDialog::eTFTSwitchStates give the same id, and
    // declarations inside and outside the class can each use their own spelling.
    qRegisterMetaType<cUserInterfaceDialog::eTFTSwitchStates>("eTFTSwitchStates");
    qRegisterMetaType<cLegacyWidgetManager::eLegacyWidgetID>("cLegacyWidgetManager::eLegacyWidgetID");
    // Makes the LCD view values fit for properties and queued signals. The keys that go with them
    // were given to pages earlier as LCDView in "Trelon".
    qRegisterMetaType<cChannelLCD::eLCDView>("cChannelLCD::eLCDView");
    qRegisterMetaType<cStatus*>("cStatus*");
    qRegisterMetaType<cSystemNode*>("cSystemNode*");
    qRegisterMetaType<cStatus::eDeviceStatus>("cStatus::eDeviceStatus");
    // The three control drivers have their QML names in JVDrivers. These lines add the pointer
    // strings with the star, which is how a signal or property of a back end spells them.
    qRegisterMetaType<cQtSignalSlotContinuousControllerDriver*>("cQtSignalSlotContinuousControllerDriver*");
    qRegisterMetaType<cQtBooleanSwitchDriver*>("cQtBooleanSwitchDriver*");
    qRegisterMetaType<cQtIntegerSwitchDriver*>("cQtIntegerSwitchDriver*");
    qRegisterMetaType<cStripSectionBase*>("cStripSectionBase*");
    // A QWidget: QML makes it for forms that host widgets, never as an item.
    qmlRegisterType<cSocketStatusWidget>("Trelon", 1, 0, "SocketStatusWidget");
    // "Trelon.Editor"'s USBDriveSelector, the last of the list, and the application-state enumerations
    // eTouchScreenApplicationState and eTouchScreenConnectionFailedSubTypes are the editor's own: its
    // registration makes them, just before calling here.
}
