import QtQuick 2.15
import QtTest 1.15
import Trelon 1.0

// The three overlay back ends as a page declares, binds and reads them. No manager is there yet:
// each stays hidden, and a touch changes nothing.
TestCase {
    name: "HighlightBackEnds"

    TargetHighlightBackEnd { id: target; target: CopyPasteReset.GATE_TARGET }
    ListenHighlightBackEnd { id: listen }
    SafeHighlightBackEnd { id: safe; sceneSafeColumns: [10, 11]; sceneSafeRows: [0] }

    function test_theTargetsEntriesAreReadFromTheModel() {
        compare(target.infoModel.count, 3)
        var copy = target.infoModel.get(0)
        compare(copy.task, CopyPasteReset.COPY_TASK)
        compare(copy.targetText, "Copy Gate")
        compare(copy.targetIconSource, "image://graphicsfactory/COPY_INDICATOR_ICON")
        compare(copy.targetVisible, false)
        compare(copy.highlight, false)
        compare(target.infoModel.get(2).task, CopyPasteReset.RESET_TASK)
        compare(target.infoModel.get(2).targetText, "Reset Gate")
        compare(target.pendingTask, CopyPasteReset.NO_TASK)
        target.target = CopyPasteReset.HPF_LPF_TARGET
        compare(target.infoModel.get(0).targetText, "Copy LPF & HPF")
        compare(target.infoModel.get(2).targetText, "Reset LPF or HPF")
        target.mousePressed()
        compare(target.visible, false)
    }

    function test_theListenOverlayStartsHidden() {
        compare(listen.text, "Listen")
        compare(listen.iconStyle, "LISTEN_INDICATOR_ICON")
        compare(listen.visible, false)
        compare(listen.highlighted, false)
        listen.dynamicsUnitNumber = 3
        compare(listen.dynamicsUnitNumber, 3)
        listen.mousePressed()
        compare(listen.highlighted, false)
    }

    function test_theSafeOverlayReadsOffWithoutANode() {
        compare(safe.sceneSafeColumns.length, 2)
        compare(safe.sceneSafeColumns[1], 11)
        compare(safe.text, "Off")
        compare(safe.safeState, SceneSafeNode.Off)
        compare(safe.visible, false)
        safe.connectToSceneSafeManager()
        safe.mousePressed()
        compare(safe.safeState, SceneSafeNode.Off)
    }
}
