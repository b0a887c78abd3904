# The layers of the tree, lowest first. A source file may include headers of its own layer and of
# lower ones only, and a library links libraries of lower layers only; a library links every library
# whose headers it includes. Layers of the same rank are siblings and see nothing of each other.
#
# Each entry: rank|library|path patterns (relative to the tree, "*" standing for any part of a
# name). A file belongs to the first entry one of whose patterns matches it, and every .h and .cpp
# outside the free folders must belong to one. Checked by cmake/CheckLayers.cmake, run as a test
# from tests/Layering.
set(OSTRAND_LAYERS
    "0|JVNetTrace|JVNet/Core/Trace.*,JVNet/Core/EventLoggerInterface.*,JVNet/Core/GuardedInstance.h,JVNet/Core/Types.h"
    "1|JVNetCore|JVNet/Core/*"
    "2|JVNetQT|JVNet/QT/*"
    "3|AESStandards|AES-Standards/*"
    # The FX program definitions, which the engine and the touch screen both read.
    "3|JVFXCommon|JVFXSystem/CPPHostCode/Common/*"
    "4|CommonMisc|Common/Misc/*"
    "4|CommonMIDI|Common/MIDI/*"
    # The custom-controller configuration server, which the engine binding derives from.
    "4|CustomControllerGlobal|CustomController/Global/*"
    "5|Common|Common/EventLogServer.*,Common/SceneManager*,Common/USBDriverBase.*,Common/USBManager.*,Common/VXBoxIdentificationBase.*,Common/PortBSocketType.*,Common/QRMSceneStorageManager.*,Common/SceneFileWriter.*,Common/SceneStorageManagerBase.*,Common/SceneHeader.*,Common/SceneData.*,Common/SceneNumber.*,Common/Scene.h,Common/PendrixSceneHeaderGetter.*,Common/SystemBusyStatusManager.*,Common/ShowRecallActivationManager.*"
    # The event log: its record, the logger and its files.
    "5|Common|Common/EventRecord.*,Common/EventLogger.*,Common/FileEventLogger.*"
    "5|Common|Common/ArchiveManager.*"
    "5|Common|Common/Diagnostics.*"
    "5|Common|Common/GateTypes.*"
    "5|Common|Common/PlaybackMessages.*"
    "6|CommonQt|Common/Qt/*"
    "7|CommonStageBox|Common/StageBox/*"
    "7|CommonSurface|Common/Surface/*"
    "7|CommonMetering|Common/MeteringRepeater.*,Common/MeteringUtility.*,Common/TouchScreenMeteringRepeater.*"
    # The metering pick-off points with their descriptions, which the meter table names its meters by.
    "7|CommonMetering|Common/PickOffPointDescriptions.h"
    # The input and output socket objects and the driver interfaces behind them.
    "7|CommonIO|Common/AnalogueInput.*,Common/DigitalInput.*,Common/DigitalOutput.*,Common/InputDriverBase.*,Common/OutputDriverBase.*,Common/StoredSocketObject.*"
    # The expander link, its drivers and status objects, and the option cards: they keep settings in the
    # non-volatile storage.
    "8|CommonExpanders|Common/Kessrin*,Common/OptionCardDriverBase.*,Common/CardSceneMethods.h,Common/SceneMethodDispatch.h,Common/DigiOutModeShowHelperBase.*,Common/RUVOptionCard.*,Common/MADIOptionCard.*,Common/OptionCardDiscoveryNetObject.*,Common/PortBPlus*,Common/PortBAdapter.*,Common/GigaRUV.*,Common/PortBNetworkCards.*,Common/EthernetSwitchSetup.*,Common/FPGARouterUSBDriver.*,Common/RackRequest.*,Common/PendrixHardwareDiscovery.*,Common/MacAddress.h,Common/PersonalMixerAudioCore.h"
    # The analyser's records, over the strip keys of Common/StageBox.
    "8|CommonRTA|Common/RTA*"
    # What assignable keys do.
    "8|CommonSoftSettings|Common/SoftSettings/*"
    # Which engine object and parameter a key's strip names, and the controls that carry out its setting.
    "9|CommonSoftControls|Common/SoftControls/*"
    # The discovery objects and their holders, with the interfaces through which they report to the
    # application above them.
    # The scene data clients, which hold engine scenes.
    "8|CommonSceneManagement|Common/Surface/SceneManagement/*"
    # The ACN stack the receiver side is written against, our own over UDP.
    "5|CommonACN|Common/ACN/*"
    # The media-control protocol library the engine reaches its in-ear and receiver devices by: POSIX only.
    "4|MediaControlProtocol|MediaControlProtocol/*"
    "8|CommonDiscovery|Common/*"
    "10|StageBoxCore|StageBox/Core/*,StageBox/Core/*/*,JVFXSystem/CPPHostCode/Manager/*"
    "10|SurfaceCore|Surface/Core/*,Surface/Core/*/*"
    # The surface's own soft controls and its user-key manager, over the surface core.
    "11|SurfaceSoftControls|Surface/SoftControls/*"
    # Stand-ins plug into the layers they stand in for, from above.
    "12|PlatformDSP|Platform/DSP/*"
    "12|PlatformFDSP|Platform/FDSP/*"
    "12|PlatformUSBDevice|Platform/USBDevice/*"
    "12|PlatformUSB|Platform/USB/*"
    # A wireless receiver on the ACN stack, for the engine's receiver side to find and drive.
    "12|ShureReceiverStandIn|Platform/ShureReceiverStandIn/*"
    # A media-control receiver or transmitter over UDP, for the engine's media-control side to drive.
    "12|SennheiserDeviceStandIn|Platform/SennheiserDeviceStandIn/*"
    "12|PlatformSurfaceUSB|Platform/SurfaceUSB/*"
    # The QML graph items of the widget library's qml folder that read the touch screen's managers
    # (the RTA manager) or derive from its back ends, and the socket status beside the forms' socket
    # selectors: they are built into the touch-screen library.
    "13|TouchScreen|QtGUIComponents/qml/ExpanderGraphBackend.*,QtGUIComponents/qml/GraphQmlTypes.*,QtGUIComponents/qml/RTALineGraphDriver.*,QtGUIComponents/qml/SonogramItem.*,QtGUIComponents/qml/SocketStatusWidget.*"
    # The widgets of the widget library's folder that read the touch screen's managers (the name and
    # colour manager, the image manager's fader caps): built into the touch-screen library.
    "13|TouchScreen|QtGUIComponents/Widgets/RotaryAssignWidget.*,QtGUIComponents/Widgets/FaderStyles.*"
    # The channel strip widgets, their drag sources and drop receivers and block dragging, in the widget
    # library's folder: they read the touch screen's channel and bank switcher managers and are built
    # into the touch-screen library.
    "13|TouchScreen|QtGUIComponents/Widgets/ChannelStrips/*"
    # The strip sections' highlights and the channel-strip assign lists, in the widget library's
    # folders: they read the holder's overlay and channel managers and are built into the
    # touch-screen library.
    "13|TouchScreen|QtGUIComponents/ChannelStripAssign*,QtGUIComponents/qml/SectionHighlightBase.*,QtGUIComponents/qml/SelectHighlight.*,QtGUIComponents/qml/StripQmlTypes.*,QtGUIComponents/qml/StripSectionBase.*"
    # The scene-graph meters of the widget library's qml folder that draw from the touch screen's meter
    # hub drivers: built into the touch-screen library.
    "13|TouchScreen|QtGUIComponents/qml/MeterItem.*,QtGUIComponents/qml/SteppedMeterAdaptor.*,QtGUIComponents/qml/HubDriverLink.h"
    # The stepped meter item, which reads its adaptor: built into the touch-screen library.
    "13|TouchScreen|QtGUIComponents/qml/SteppedMeterItem.*"
    # The copy/paste/reset, scene-safe and listen overlays' back ends of the widget library's qml folder:
    # they follow the holder's managers and are built into the touch-screen library.
    "13|TouchScreen|QtGUIComponents/qml/TargetInfo.*,QtGUIComponents/qml/TargetHighlightBackEnd.*,QtGUIComponents/qml/SafeHighlightBackEnd.*,QtGUIComponents/qml/ListenHighlightBackEnd.*"
    # The delay pages' units and channel cells and the PAFL target pop-up's back end, in the widget
    # library's qml folder: they read the holder's channels, mix outputs and the engine's name prefix
    # and are built into the touch-screen library.
    "13|TouchScreen|QtGUIComponents/qml/ChannelDelayBackend.*,QtGUIComponents/qml/DelayUnitsBackend.*,QtGUIComponents/qml/SelMixToPAFLBackend.*"
    # The library popup's back end, its sorted model and key holders, in the widget library's qml
    # folder: they read the holder's library client, user profiles and channels and are built into
    # the touch-screen library.
    "13|TouchScreen|QtGUIComponents/qml/LibraryPopupBackend*,QtGUIComponents/qml/LibraryKeyHolder.*,QtGUIComponents/qml/SortedLibraryModel.*"
    # The insert summaries, the screens' external controls, the two engine-object watchers and the
    # pinch-zoom item of the widget library's folders: they read the touch screen's channels, patch
    # points, holder and lazy holders and are built into the touch-screen library.
    "13|TouchScreen|QtGUIComponents/ExternalControl.*,QtGUIComponents/MeteringSourcesSlaveQObject.*,QtGUIComponents/PreampModelTypeWatcher.*,QtGUIComponents/qml/InsertInfo.*,QtGUIComponents/qml/PlainInsertInfos.h,QtGUIComponents/qml/FXUnitInsertInfo.*,QtGUIComponents/qml/SocketInsertInfo.*,QtGUIComponents/qml/DynamicsInsertInfo.*,QtGUIComponents/qml/InsertSummaryDriver.*,QtGUIComponents/qml/QuickPinchZoom*"
    # The chromatic lamps' driver of the widget library's qml folder, which follows the holder's chromatic
    # meter manager: built into the touch-screen library.
    "13|TouchScreen|QtGUIComponents/qml/ChromaticMeterDriver.*"
    # The widget library and the GUI project layer.
    # The effects' value formats, which the value interpreter of the GUI project layer calls.
    "12|QtGUIComponents|QtGUIComponents/*,QtGUIComponents/*/*,Common/TouchScreen/FXUnits/FXCCFormat.*"
    # The touch screen's managers (under Common/TouchScreen), core and pages: one library.
    "13|TouchScreen|Common/TouchScreen/*,Common/TouchScreen/*/*,TouchScreen/*,TouchScreen/*/*,TouchScreen/*/*/*"
    # The pages of a setup tab, one folder each (Forms/Setup/Talkback), and the forms of a setup
    # page's own folder (Forms/Setup/Audio/SourceSelect).
    "13|TouchScreen|TouchScreen/*/*/*/*,TouchScreen/*/*/*/*/*,TouchScreen/*/*/*/*/*/*"
    # Configuration CSV files, which reach the touch screen's models.
    "14|CSVImport|Common/CSVImport/*"
    # The editor application, the top layer.
    "15|EditorCore|Editor/*"
    # The build's maker of the factory FX libraries, which runs an engine FX manager: beside the editor.
    "15|EditorFactoryLibraries|Editor/FactoryLibraries/*"
    # The console stand-in runs a touch screen beside its engine box and surface: the editor's sibling.
    "15|ConsoleStandIn|Platform/ConsoleStandIn/*"
)

# Folders whose sources are not part of any layer: tests and benchmarks reach into every layer.
set(OSTRAND_LAYER_FREE_FOLDERS tests bench)

# Crossings being removed, each with its reason: "file -> included file" or "library -> library".
# The check names them on every run, and fails once one of them is gone, so that its line goes too.
set(OSTRAND_LAYER_KNOWN_CROSSINGS
)
