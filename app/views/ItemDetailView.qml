pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

// The job page: the recent jobs on the left; for the selected job its
// heading with two job actions, a filter for its documents, the documents,
// the correction of the selected document's recipients and the status line.
PageGrid {
    id: root

    required property ItemDetailViewModel viewModel

    // Key, pages, recipients, status; 0 takes the rest.
    readonly property var documentColumnWidths: [110, 70, 0, 130]
    readonly property string processedAtFormat: "dd.MM.yy, HH:mm"

    // The one converter of the page: true exactly when the value is there
    // (an error text, even an empty one, shows its line; none hides it).
    function isNotNull(value) {
        return value !== null && value !== undefined;
    }

    // The members of the selected job and document, for the heading and the
    // edit label: the view model's selection, never a list's current row.
    readonly property var selectedJob: root.viewModel.JobSelection.Fields
    readonly property var selectedDocument: root.viewModel.DocumentSelection.Fields

    component CellText: Text {
        font.pixelSize: Units.fontSizeBody
        color: Theme.TextPrimaryBrush
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    // While a load or a command runs, no other command starts.
    readonly property bool idle: !root.viewModel.IsBusy

    PageHeader {
        objectName: "header"
        title: qsTr("Jobs")
        hint: qsTr("The jobs the server processed, with their documents. Correct a document's recipients, export it or process the job again.")
        busy: root.viewModel.IsBusy
        busyText: root.viewModel.Load.IsLoading || root.viewModel.DetailLoad.IsLoading ? qsTr("Loading...")
                                                                                          : qsTr("Working...")

        IconButton {
            objectName: "reloadButton"
            text: qsTr("Refresh")
            iconName: "refresh"
            enabled: root.idle
            onClicked: root.viewModel.RefreshCommand.Execute()
        }
    }

    // The page's status line, in view whatever is selected or scrolled.
    StatusBoxes {
        objectName: "statusBoxes"
        viewModel: root.viewModel
        Layout.bottomMargin: Units.spacingL
    }

    RowLayout {
        objectName: "body"
        spacing: 0
        Layout.fillWidth: true
        Layout.fillHeight: true

        ListCard {
            id: jobCard
            objectName: "jobList"
            padding: Units.spacingM
            // 300 wide, but on a narrow window it leaves the detail room
            // (never less than 220).
            readonly property real listWidth: Math.min(300, Math.max(220, Math.round((root.width - 2 * root.pageMargins) * 0.38)))
            Layout.preferredWidth: listWidth
            Layout.maximumWidth: listWidth
            Layout.fillHeight: true
            model: root.viewModel.Jobs
            selection: root.viewModel.JobSelection
            accessibleName: qsTr("Jobs")
            delegate: jobRow

            LoadNotice {
                objectName: "jobsNotice"
                loadState: root.viewModel.Load
                empty: root.viewModel.Jobs.Count === 0
                loadingText: qsTr("Loading the jobs...")
                failedText: qsTr("The jobs could not be loaded.")
                staleText: qsTr("These are the jobs of the last good load, at %1.")
                emptyText: qsTr("The server has processed no jobs yet.")
                reloadCommand: root.viewModel.RefreshCommand
                Layout.bottomMargin: Units.spacingS
            }
        }

        Item {
            implicitWidth: 20
            Layout.fillHeight: true
        }

        // The detail area fills the height beside the list; on a window too
        // low for its parts and a few documents it scrolls instead.
        Flickable {
            id: detailScroller
            objectName: "detailScroller"
            readonly property bool scrolls: detail.implicitHeight > height + 1
            // Only while it scrolls: otherwise the cards' shadows show whole.
            clip: scrolls
            contentWidth: width
            contentHeight: detail.height
            interactive: scrolls
            boundsBehavior: Flickable.StopAtBounds
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical: ScrollBar {
                policy: detailScroller.scrolls ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }
        }

        ColumnLayout {
            id: detail
            objectName: "detailArea"
            parent: detailScroller.contentItem
            visible: root.viewModel.HasSelection
            spacing: 0
            // Room for the scroll bar while it scrolls.
            width: Math.max(0, detailScroller.width - (detailScroller.scrolls ? 12 : 0))
            height: Math.max(detailScroller.height, implicitHeight)

            // Job heading and the two job actions.
            Panel {
                objectName: "jobHeading"
                Layout.fillWidth: true
                Layout.bottomMargin: Units.spacingL

                // The actions go under the heading when the area is narrow.
                WrappingRow {
                    anchors.left: parent ? parent.left : undefined
                    anchors.right: parent ? parent.right : undefined
                    leadMinimum: 220

                    ColumnLayout {
                        spacing: Units.spacingXs
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop

                        SectionTitle {
                            objectName: "jobTitle"
                            text: root.viewModel.HasSelection
                                  ? (root.selectedJob.QueueName ?? "") + " — " + (root.selectedJob.Title ?? "")
                                  : ""
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                        Hint {
                            objectName: "detailText"
                            text: root.viewModel.DetailText
                            visible: text.length > 0
                            Layout.fillWidth: true
                        }
                        // The detail belongs to the job above: while it
                        // loads the card says so, and after a failure it
                        // shows nothing of another job.
                        BusySign {
                            objectName: "detailBusy"
                            running: root.viewModel.DetailLoad.IsLoading
                            text: qsTr("Loading the job's details...")
                        }
                        Text {
                            objectName: "detailFailed"
                            visible: root.viewModel.DetailLoad.HasFailed && !root.viewModel.DetailLoad.IsLoading
                            text: qsTr("The details of this job could not be loaded.")
                            color: Theme.ErrorForegroundBrush
                            font.pixelSize: Units.fontSizeBody
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                        Text {
                            objectName: "jobError"
                            text: root.viewModel.DetailError ?? ""
                            visible: root.isNotNull(root.viewModel.DetailError)
                            color: Theme.ErrorForegroundBrush
                            font.pixelSize: Units.fontSizeBody
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                    RowLayout {
                        spacing: Units.spacingM
                        Layout.alignment: Qt.AlignTop
                        Layout.leftMargin: Units.spacingL
                        IconButton {
                            objectName: "exportJobDataButton"
                            text: qsTr("Export job data")
                            iconName: "export-data"
                            enabled: root.idle
                            onClicked: root.viewModel.ExportJobDataCommand.Execute()
                        }
                        IconButton {
                            objectName: "reprocessButton"
                            text: qsTr("Process again")
                            iconName: "reprocess"
                            enabled: root.idle
                            onClicked: root.viewModel.ReprocessJobCommand.Execute()
                        }
                    }
                }
            }

            // Document filter.
            RowLayout {
                objectName: "filterRow"
                spacing: Units.spacingMl
                Layout.fillHeight: false
                Layout.bottomMargin: Units.spacingM
                FieldLabel {
                    text: qsTr("Show")
                    bottomPadding: 0
                    Layout.alignment: Qt.AlignVCenter
                }
                ComboBox {
                    objectName: "filterBox"
                    Accessible.name: qsTr("Show documents")
                    font.pixelSize: Units.fontSizeBody
                    model: root.viewModel.FilterOptions
                    currentIndex: root.viewModel.FilterOptions.indexOf(root.viewModel.Filter)
                    onActivated: (index) => root.viewModel.Filter = root.viewModel.FilterOptions[index]
                    Layout.minimumWidth: 160
                    Layout.preferredWidth: Math.max(160, implicitWidth)
                }
            }

            ColumnHeadings {
                id: documentHeadings
                objectName: "documentHeadings"
                Layout.leftMargin: Units.spacingXxl
                Layout.rightMargin: Units.spacingXxl
                Layout.bottomMargin: Units.spacingS
                columns: [
                    { text: qsTr("Key"), width: root.documentColumnWidths[0] },
                    { text: qsTr("Pages"), width: root.documentColumnWidths[1] },
                    { text: qsTr("Recipients"), width: root.documentColumnWidths[2] },
                    { text: qsTr("Status"), width: root.documentColumnWidths[3] }
                ]
            }

            ListCard {
                id: documentCard
                objectName: "documentList"
                padding: Units.spacingS
                Layout.fillWidth: true
                Layout.fillHeight: true
                // A few documents always show.
                Layout.minimumHeight: 150
                Layout.preferredHeight: 150
                model: root.viewModel.FilteredDocuments
                selection: root.viewModel.DocumentSelection
                accessibleName: qsTr("Documents of the job")
                delegate: documentRow
            }

            ColumnLayout {
                spacing: Units.spacingMl
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.topMargin: Units.spacingL

                // Correction of the selected document's recipients.
                Panel {
                    objectName: "editPanel"
                    visible: root.viewModel.HasSelectedDocument
                    padding: Units.spacingLx
                    Layout.fillWidth: true

                    // The buttons go under the label and the box when the
                    // panel is narrow.
                    WrappingRow {
                        id: editRow
                        anchors.left: parent ? parent.left : undefined
                        anchors.right: parent ? parent.right : undefined
                        trailingCount: 2
                        // Room to edit recipients in; else the buttons go below.
                        leadMinimum: 320

                        FieldLabel {
                            id: editLabel
                            objectName: "editLabel"
                            text: qsTr("Recip. (%1):").arg(root.selectedDocument.Key ?? "")
                            bottomPadding: 0
                            // A long key is cut, so that the box keeps its room.
                            elide: Text.ElideMiddle
                            Layout.preferredWidth: Math.min(implicitWidth, Math.max(110, editRow.width * 0.3))
                            Layout.alignment: Qt.AlignVCenter
                            Layout.rightMargin: Units.spacingMl
                            ToolTip.text: text
                            ToolTip.visible: truncated && labelHover.hovered
                            HoverHandler {
                                id: labelHover
                            }
                        }
                        TextField {
                            objectName: "editBox"
                            Accessible.name: qsTr("Recipients of document %1").arg(root.selectedDocument.Key ?? "")
                            font.pixelSize: Units.fontSizeBody
                            placeholderText: qsTr("Addresses, separated by ; or ,")
                            wholeText: root.viewModel.EditedText
                            onTextEdited: root.viewModel.EditedText = text
                            Layout.fillWidth: true
                        }
                        AccentButton {
                            objectName: "saveTextButton"
                            text: qsTr("Save text")
                            iconName: "save-text"
                            enabled: root.idle
                            onClicked: root.viewModel.SaveSelectedTextCommand.Execute()
                            Layout.leftMargin: Units.spacingMl
                        }
                        IconButton {
                            objectName: "exportDocumentButton"
                            text: qsTr("Export")
                            iconName: "export"
                            enabled: root.idle
                            onClicked: root.viewModel.ExportDocumentCommand.Execute()
                            Layout.leftMargin: Units.spacingM
                        }
                    }
                }
            }
        }
    }

    // One job of the list: queue and time, title, then user, pages and
    // status.
    Component {
        id: jobRow
        RecordRow {
            id: row
            objectName: "jobRow"
            // The row's roles (named as the record's fields).
            required property var model

            contentItem: ColumnLayout {
                spacing: Units.spacingXxs
                RowLayout {
                    spacing: Units.spacingM
                    Layout.fillWidth: true
                    Layout.topMargin: Units.spacingXs
                    MonospaceText {
                        objectName: "jobQueue"
                        text: row.model.QueueName ?? ""
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Text {
                        objectName: "jobTime"
                        text: Qt.formatDateTime(row.model.ProcessedAt, root.processedAtFormat)
                        font.pixelSize: Units.fontSizeSmall
                        color: Theme.TextMutedBrush
                    }
                }
                Text {
                    objectName: "jobTitleLine"
                    text: row.model.Title ?? ""
                    font.pixelSize: Units.fontSizeBody
                    color: Theme.TextPrimaryBrush
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "jobFacts"
                    // The user and status are the server's texts, kept out of the translated pattern.
                    text: (row.model.User ?? "") + " | " + qsTr("%1 pages").arg(row.model.TotalPages) + ", " + (row.model.Status ?? "")
                    font.pixelSize: Units.fontSizeSmall
                    color: Theme.TextMutedBrush
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Layout.bottomMargin: Units.spacingXs
                }
            }
        }
    }

    // One document of the selected job: key, pages, recipients and status,
    // with its error below when it has one.
    Component {
        id: documentRow
        RecordRow {
            id: row
            objectName: "documentRow"
            // Lined up with the column headings above the card.
            leftPadding: Units.spacingLx
            rightPadding: Units.spacingLx
            // The row's roles (named as the record's fields).
            required property var model

            contentItem: ColumnLayout {
                spacing: 0
                CellRow {
                    widths: documentHeadings.fittedWidths
                    Layout.fillWidth: true
                    MonospaceText {
                        objectName: "documentKey"
                        text: row.model.Key ?? ""
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    CellText {
                        objectName: "documentPages"
                        text: row.model.PageCount
                    }
                    CellText {
                        objectName: "documentRecipients"
                        text: row.model.Recipients ?? ""
                    }
                    CellText {
                        objectName: "documentStatus"
                        text: row.model.Status ?? ""
                        font.weight: Font.DemiBold
                    }
                }
                Text {
                    objectName: "documentError"
                    text: row.model.Error ?? ""
                    visible: root.isNotNull(row.model.Error)
                    color: Theme.ErrorForegroundBrush
                    font.pixelSize: Units.fontSizeSmall
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }
    }
}
