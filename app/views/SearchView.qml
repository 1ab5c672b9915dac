pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

// The search page: documents by text and date range; the selected result's
// recipient text can be corrected and saved, or its document exported.
PageGrid {
    id: root

    required property SearchViewModel viewModel

    // Date, queue, key, recipients, status; 0 takes the rest.
    readonly property var columnWidths: [130, 110, 110, 0, 110]
    readonly property string addedFormat: "{0:dd.MM.yyyy HH:mm}"

    // One element of the filter bar: its control plus the gaps that keep
    // elements (and wrapped lines) apart.
    component FilterSlot: Item {
        property int rightGap: Units.spacingMl
        implicitWidth: childrenRect.width + rightGap
        implicitHeight: childrenRect.height + 8
        width: implicitWidth
        height: implicitHeight
    }

    function search() {
        if (root.idle && !root.viewModel.SearchCommand.IsRunning)
            root.viewModel.SearchCommand.Execute();
    }

    component CellText: Text {
        font.pixelSize: Units.fontSizeBody
        color: Theme.TextPrimaryBrush
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    // While a search or a command runs, no other command starts.
    readonly property bool idle: !viewModel.IsBusy

    PageHeader {
        objectName: "header"
        title: qsTr("Search")
        hint: qsTr("Find delivered documents by text and date, correct their recipients or export them.")
        busy: root.viewModel.IsBusy
        busyText: root.viewModel.Load.IsLoading ? qsTr("Searching...") : qsTr("Working...")
    }

    Flow {
        objectName: "filterBar"
        spacing: 0
        Layout.fillWidth: true
        Layout.bottomMargin: Units.spacingL

        FilterSlot {
            TextField {
                objectName: "searchBox"
                width: 280
                placeholderText: qsTr("Key, recipient or file name")
                Accessible.name: qsTr("Search text")
                font.pixelSize: Units.fontSizeBody
                wholeText: root.viewModel.SearchText
                onTextEdited: root.viewModel.SearchText = text
                // Enter runs the search.
                onAccepted: root.search()
            }
        }
        FilterSlot {
            DatePicker {
                objectName: "fromDate"
                placeholderText: qsTr("From")
                accessibleName: qsTr("From date")
                selectedDate: root.viewModel.FromDate
                onPicked: (date) => root.viewModel.FromDate = date
                onAccepted: root.search()
            }
        }
        FilterSlot {
            DatePicker {
                objectName: "toDate"
                placeholderText: qsTr("To")
                accessibleName: qsTr("To date")
                selectedDate: root.viewModel.ToDate
                onPicked: (date) => root.viewModel.ToDate = date
                onAccepted: root.search()
            }
        }
        FilterSlot {
            rightGap: 0
            AccentButton {
                objectName: "searchButton"
                text: qsTr("Search")
                iconName: "search"
                enabled: root.idle && !root.viewModel.SearchCommand.IsRunning
                onClicked: root.search()
            }
        }
    }

    // The search's outcome (its count, or why it failed), under the search
    // button and above the results, like every page's status line.
    StatusBoxes {
        objectName: "statusBoxes"
        viewModel: root.viewModel
        Layout.bottomMargin: Units.spacingL
    }

    ColumnHeadings {
        id: headings
        objectName: "columnHeadings"
        columns: [
            { text: qsTr("Date"), width: root.columnWidths[0] },
            { text: qsTr("Queue"), width: root.columnWidths[1] },
            { text: qsTr("Key"), width: root.columnWidths[2] },
            { text: qsTr("Recipients"), width: root.columnWidths[3] },
            { text: qsTr("Status"), width: root.columnWidths[4] }
        ]
        Layout.leftMargin: Units.spacingXxl
        Layout.rightMargin: Units.spacingXxl
        Layout.bottomMargin: Units.spacingS
    }

    ListCard {
        objectName: "resultsCard"
        padding: Units.spacingS
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.viewModel.Results
        selection: root.viewModel.ResultSelection
        accessibleName: qsTr("Results")

        LoadNotice {
            objectName: "resultsNotice"
            loadState: root.viewModel.Load
            empty: root.viewModel.Results.Count === 0
            loadingText: qsTr("Searching...")
            // The status line above says why a search failed.
            failedText: ""
            Layout.bottomMargin: Units.spacingS
        }

        delegate: RecordRow {
            id: row
            // The row's roles (named as the record's fields).
            required property var model

            objectName: "resultRow"
            leftPadding: Units.spacingLx
            rightPadding: Units.spacingLx

            contentItem: CellRow {
                widths: headings.fittedWidths
                DateTimeText {
                    objectName: "addedCell"
                    value: row.model.Added
                    format: root.addedFormat
                }
                MonospaceText {
                    text: row.model.Queue ?? ""
                    elide: Text.ElideRight
                }
                MonospaceText {
                    objectName: "keyCell"
                    text: row.model.Key ?? ""
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                CellText {
                    objectName: "recipientsCell"
                    text: row.model.Recipients ?? ""
                }
                CellText {
                    text: row.model.Status ?? ""
                }
            }
        }
    }

    ColumnLayout {
        spacing: Units.spacingMl
        Layout.fillWidth: true
        Layout.fillHeight: false
        Layout.topMargin: Units.spacingL

        Panel {
            objectName: "editPanel"
            padding: Units.spacingLx
            visible: root.viewModel.HasSelection
            Layout.fillWidth: true

            RowLayout {
                anchors.fill: parent
                spacing: 0

                FieldLabel {
                    text: qsTr("Recipients")
                    bottomPadding: 0
                    Layout.alignment: Qt.AlignVCenter
                    Layout.rightMargin: Units.spacingMl
                }
                TextField {
                    objectName: "editBox"
                    Accessible.name: qsTr("Recipients")
                    font.pixelSize: Units.fontSizeBody
                    wholeText: root.viewModel.EditedText
                    onTextEdited: root.viewModel.EditedText = text
                    Layout.fillWidth: true
                }
                AccentButton {
                    objectName: "saveTextButton"
                    text: qsTr("Save text")
                    iconName: "save-text"
                    enabled: root.idle && !root.viewModel.SaveSelectedTextCommand.IsRunning
                    onClicked: root.viewModel.SaveSelectedTextCommand.Execute()
                    Layout.leftMargin: Units.spacingMl
                }
                IconButton {
                    objectName: "exportButton"
                    text: qsTr("Export")
                    iconName: "export"
                    enabled: root.idle && !root.viewModel.ExportSelectedCommand.IsRunning
                    onClicked: root.viewModel.ExportSelectedCommand.Execute()
                    Layout.leftMargin: Units.spacingM
                }
            }
        }
    }
}
