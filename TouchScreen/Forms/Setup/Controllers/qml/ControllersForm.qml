import QtQuick 2.15
import QtQuick.Controls 2.15
import Forms.Setup.Controllers 1.0
import ".."
import "qrc:/qml/Trelon"

// The Setup screen's "Controllers" tab: its four pages under one bar. The Device Manager page fills
// the tab; the others are titled with the unit the controller manager shows. The tab also holds the
// six set-up pop-ups of the controllers' keys, GPIO inputs and outputs, faders, rotaries and rotary
// shift functions, each with its functions from IPCtlr; a touch on a control of the page shown opens
// the one that fits the unit's model and the control.
Item {
    id: controllers
    objectName: "controllersForm"
    property var backend: null
    readonly property string helpTag: "Controllers"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property var manager: backend !== null ? backend.ipCtlrManager : null
    // The advanced set-up widget of the page shown, when it has one.
    readonly property var widget: tabs.pageItem !== null && tabs.pageItem !== undefined
                                  && tabs.pageItem.widget !== undefined ? tabs.pageItem.widget : null

    TabbedForm {
        id: tabs
        anchors.fill: parent
        backend: controllers.backend
        namePrefix: "controllers"
        pageTitle: currentTabId > 0 && controllers.backend !== null ? controllers.backend.unitTitle : ""
        pages: ({
            0: { url: "qrc:/Forms/Setup/Controllers/DeviceManagerForm.qml", prop: "deviceManagerFormBackend" },
            1: { url: "qrc:/Forms/Setup/Controllers/QuickSetupForm.qml", prop: "advancedFormBackend" },
            2: { url: "qrc:/Forms/Setup/Controllers/AdvancedForm.qml", prop: "advancedFormBackend" },
            3: { url: "qrc:/Forms/Setup/Controllers/SimulatorForm.qml", prop: "simulatorFormBackend" } })
    }

    function openKeySetup(switchIndex) {
        if (manager === null)
            return
        var gpio = manager.targetManagerType === 3
        var popup = !gpio ? softKeyPopup : (switchIndex >= 8 ? gpoPopup : gpiPopup)
        popup.openFor(switchIndex)
    }
    function openControllerSetup(controllerIndex, pairedIndex) {
        if (manager === null)
            return
        var type = manager.targetManagerType
        var shift = (type === 0 && controllerIndex >= 6) || (type === 2 && controllerIndex >= 1)
        var popup = type === 1 ? faderPopup : (shift ? rotaryShiftPopup : rotaryMainPopup)
        popup.openFor(controllerIndex, pairedIndex)
    }
    Connections {
        target: controllers.widget
        ignoreUnknownSignals: true
        function onKeySetupRequested(switchIndex) { controllers.openKeySetup(switchIndex) }
        function onControllerSetupRequested(controllerIndex, pairedIndex) {
            controllers.openControllerSetup(controllerIndex, pairedIndex)
        }
    }

    KeySetupPopup {
        id: softKeyPopup
        namePrefix: "ipCtlrSoftKeySetup"
        manager: controllers.manager; widget: controllers.widget
        functions: IPCtlr.allSoftKeyFunctions; functionNames: IPCtlr.allSoftKeyFunctionNames
    }
    KeySetupPopup {
        id: gpiPopup
        namePrefix: "ipCtlrGPISetup"
        manager: controllers.manager; widget: controllers.widget
        functions: IPCtlr.allGPIFunctions; functionNames: IPCtlr.allGPIFunctionNames
    }
    KeySetupPopup {
        id: gpoPopup
        namePrefix: "ipCtlrGPOSetup"
        manager: controllers.manager; widget: controllers.widget
        functions: IPCtlr.allGPOFunctions; functionNames: IPCtlr.allGPOFunctionNames
    }
    ControllerSetupPopup {
        id: faderPopup
        namePrefix: "ipCtlrFaderSetup"
        manager: controllers.manager; widget: controllers.widget
        functions: IPCtlr.faderFunctions; functionNames: IPCtlr.faderFunctionNames
    }
    ControllerSetupPopup {
        id: rotaryMainPopup
        namePrefix: "ipCtlrRotaryMainSetup"
        manager: controllers.manager; widget: controllers.widget
        functions: IPCtlr.rotaryMainFunctions; functionNames: IPCtlr.rotaryMainFunctionNames
    }
    ControllerSetupPopup {
        id: rotaryShiftPopup
        namePrefix: "ipCtlrRotaryShiftSetup"
        manager: controllers.manager; widget: controllers.widget
        functions: IPCtlr.rotaryShiftFunctions; functionNames: IPCtlr.rotaryShiftFunctionNames
    }
}
