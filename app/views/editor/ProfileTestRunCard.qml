pragma ComponentBehavior: Bound
// ProfileTestRunCard: a test run of the profile as edited on a sample job
// text, typed, pasted or loaded from a file, with the run's summary and
// the documents it would make.
//   viewModel   the ProfileEditorViewModel
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

EditorCard {
    id: root

    spacing: Units.spacingMl

    SectionTitle {
        text: qsTr("Test run")
        Layout.fillWidth: true
    }
    Hint {
        text: qsTr("Runs the profile as edited here, unsaved changes included, on a sample print job. Nothing is mailed or stored.")
        Layout.fillWidth: true
    }
    ScrollView {
        id: sampleScroller
        objectName: "sampleScroller"
        // With nothing to scroll in the box, the wheel goes on to the editor.
        readonly property bool scrolls: contentHeight > height || contentWidth > width
        wheelEnabled: scrolls
        Layout.fillWidth: true
        Layout.preferredHeight: 160
        TextArea {
            objectName: "sampleBox"
            Accessible.name: qsTr("Sample print job")
            font.family: AppStyle.MonospaceFamily
            font.pixelSize: Units.fontSizeSmall
            wrapMode: TextEdit.NoWrap
            placeholderText: qsTr("Paste or type a print job here, or load one from a file.")
            wholeText: root.viewModel.SampleText
            onTextEdited: root.viewModel.SampleText = text
        }
    }
    Binding {
        target: sampleScroller.contentItem
        property: "interactive"
        value: sampleScroller.scrolls
    }
    RowLayout {
        spacing: Units.spacingMl
        IconButton {
            objectName: "browseButton"
            text: qsTr("Load file...")
            iconName: "browse"
            enabled: !root.viewModel.IsBusy && !root.viewModel.BrowseSampleCommand.IsRunning
            onClicked: root.viewModel.BrowseSampleCommand.Execute()
        }
        AccentButton {
            objectName: "testButton"
            text: qsTr("Run test")
            iconName: "test-run"
            enabled: !root.viewModel.IsBusy
            onClicked: root.viewModel.TestProfileCommand.Execute()
        }
    }
    Text {
        objectName: "testSummary"
        text: root.viewModel.TestResultText
        font.pixelSize: Units.fontSizeBody
        font.weight: Font.DemiBold
        color: Theme.TextPrimaryBrush
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    ListView {
        id: testList
        objectName: "testDocuments"
        model: root.viewModel.TestDocuments
        delegate: checkResultRow
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight, 260)
        Layout.maximumHeight: 260
        ScrollBar.vertical: ScrollBar {
            policy: testList.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }
    }

    // One document of the test run: key, pages, recipients.
    Component {
        id: checkResultRow
        Item {
            id: resultItem
            objectName: "testDocumentRow"
            // The row's roles (named as the record's fields).
            required property var model

            width: ListView.view ? ListView.view.width : implicitWidth
            implicitHeight: resultCells.implicitHeight + 8

            CellRow {
                id: resultCells
                y: 4
                width: parent.width
                widths: [110, 70, 0]
                MonospaceText {
                    text: resultItem.model.Key ?? ""
                    elide: Text.ElideRight
                }
                Text {
                    text: qsTr("%1 page(s)").arg(resultItem.model.Pages)
                    font.pixelSize: Units.fontSizeBody
                    color: Theme.TextPrimaryBrush
                    elide: Text.ElideRight
                }
                Text {
                    text: resultItem.model.Recipients ?? ""
                    font.pixelSize: Units.fontSizeBody
                    color: Theme.TextPrimaryBrush
                    elide: Text.ElideRight
                }
            }
        }
    }
}
