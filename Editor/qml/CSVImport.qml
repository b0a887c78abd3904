import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon.Editor 1.0

// The CSV import and export page over its back end: Import and Export while no file is open, the rows of
// an import coloured by status with a filter for the troubled ones, Apply and Cancel, and the page's Close.
Rectangle {
    id: page
    objectName: "csvImportPage"
    color: "#2b3036"
    implicitWidth: 900
    implicitHeight: 640

    property var backend: null
    readonly property var file: backend ? backend.file : null
    readonly property int rows: file && file.parsedData ? file.parsedData.count : 0
    property url chosenFile
    property bool importing: false
    signal hideRequested()

    function statusColour(status) {
        if (status === 0) return "white"
        if (status <= 8) return "yellow"
        if (status <= 14) return "orange"
        if (status === 15) return "red"
        return "grey"
    }

    Connections {
        target: backend
        function onFileChosen(url, forImport) {
            page.chosenFile = url
            page.importing = forImport
            if (forImport) backend.loadFile(url); else backend.writeFile(url)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Label {
                text: "CSV Import / Export Manager"
                color: "white"
                font.pixelSize: 24
                Layout.fillWidth: true
            }
            Button {
                objectName: "csvPageClose"
                text: "Close"
                onClicked: { if (backend) backend.close(); page.hideRequested() }
            }
        }
        RowLayout {
            Button {
                objectName: "csvImportButton"
                text: "Import"
                enabled: page.file === null
                onClicked: backend.openFileDialog(true)
            }
            Button {
                objectName: "csvExportButton"
                text: "Export"
                enabled: page.file === null
                onClicked: backend.openFileDialog(false)
            }
        }
        Label {
            objectName: "csvFileText"
            color: "white"
            text: page.file === null ? ""
                  : page.importing ? "Import from: " + page.chosenFile
                  : backend.complete ? (backend.written ? "File Export Complete: " + page.chosenFile
                                                        : "File Export Failed: " + page.chosenFile)
                  : ""
        }
        Switch {
            id: onlyErrors
            objectName: "csvOnlyErrors"
            text: "Show Only Errors And Warnings"
            visible: page.importing && page.file !== null
        }
        ListView {
            objectName: "csvRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            visible: page.importing
            model: page.file === null ? null : (onlyErrors.checked ? page.file.filteredData : page.file.parsedData)
            delegate: Label {
                text: qtObject ? qtObject.summary : ""
                color: page.statusColour(qtObject ? qtObject.status : 0)
            }
        }
        RowLayout {
            visible: page.importing
            Button {
                objectName: "csvApply"
                text: "Apply"
                enabled: page.file !== null && page.rows > 0 && !backend.complete
                onClicked: backend.acceptChanges()
            }
            Button {
                objectName: "csvCancel"
                text: backend && backend.complete ? "Close" : "Cancel"
                enabled: page.file !== null && page.rows > 0
                onClicked: {
                    var wasComplete = backend.complete
                    backend.close()
                    if (wasComplete) page.hideRequested()
                }
            }
        }
    }
}
