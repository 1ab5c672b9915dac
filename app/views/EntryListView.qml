pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

// The address-list page: the entries of one kind, narrowed by a text, and a
// form beside them to add, replace or delete an entry; entries can also be
// imported from a file.
PageGrid {
    id: root

    required property EntryListViewModel viewModel

    // Value, comment; 0 takes the rest.
    readonly property var columnWidths: [140, 0]

    component CellText: Text {
        font.pixelSize: Units.fontSizeBody
        color: Theme.TextPrimaryBrush
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    // While a load or a command runs, no other command starts.
    readonly property bool idle: !viewModel.IsBusy

    PageHeader {
        objectName: "header"
        title: qsTr("Address lists")
        hint: qsTr("Addresses by user, machine or document key that the routes use to find recipients.")
        busy: root.viewModel.IsBusy
        busyText: root.viewModel.Load.IsLoading ? qsTr("Loading...") : qsTr("Working...")

        IconButton {
            objectName: "importButton"
            text: qsTr("Import")
            iconName: "import"
            enabled: root.idle && !root.viewModel.ImportCommand.IsRunning
            onClicked: root.viewModel.ImportCommand.Execute()
        }
    }

    // The page's status line, in view above the list and the form.
    StatusBoxes {
        objectName: "statusBoxes"
        viewModel: root.viewModel
        Layout.bottomMargin: Units.spacingL
    }

    RowLayout {
        objectName: "toolBar"
        spacing: Units.spacingMl
        Layout.fillWidth: true
        Layout.fillHeight: false
        Layout.bottomMargin: Units.spacingL

        ComboBox {
            objectName: "kindFilter"
            Accessible.name: qsTr("Kind of entries shown")
            model: root.viewModel.KindOptions
            currentIndex: root.viewModel.KindOptions.indexOf(root.viewModel.KindFilter)
            onActivated: (index) => root.viewModel.KindFilter = root.viewModel.KindOptions[index]
            font.pixelSize: Units.fontSizeBody
            Layout.minimumWidth: 160
        }
        TextField {
            objectName: "searchBox"
            placeholderText: qsTr("Filter by value or comment")
            Accessible.name: qsTr("Filter text")
            font.pixelSize: Units.fontSizeBody
            wholeText: root.viewModel.SearchText
            onTextEdited: root.viewModel.SearchText = text
            // Enter runs the filter, when its button would.
            onAccepted: if (root.idle && !root.viewModel.RefreshCommand.IsRunning) root.viewModel.RefreshCommand.Execute()
            Layout.preferredWidth: 260
        }
        IconButton {
            objectName: "loadButton"
            text: qsTr("Search")
            iconName: "search"
            enabled: root.idle && !root.viewModel.RefreshCommand.IsRunning
            onClicked: root.viewModel.RefreshCommand.Execute()
        }
        Item {
            Layout.fillWidth: true
        }
    }

    RowLayout {
        objectName: "body"
        spacing: Units.spacingXxl
        Layout.fillWidth: true
        Layout.fillHeight: true

        ListCard {
            objectName: "entriesCard"
            padding: Units.spacingS
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.viewModel.Entries
            selection: root.viewModel.EntrySelection
            accessibleName: qsTr("Entries")

            LoadNotice {
                objectName: "entriesNotice"
                loadState: root.viewModel.Load
                empty: root.viewModel.Entries.Count === 0
                loadingText: qsTr("Loading the entries...")
                failedText: qsTr("The entries could not be loaded.")
                emptyText: qsTr("No entries of this kind match.")
                reloadCommand: root.viewModel.RefreshCommand
                Layout.bottomMargin: Units.spacingS
            }

            delegate: RecordRow {
                id: row
                // The row's roles (named as the record's fields).
                required property var model

                objectName: "entryRow"
                leftPadding: Units.spacingLx
                rightPadding: Units.spacingLx

                contentItem: CellRow {
                    widths: root.columnWidths
                    // A narrow list still shows some of each comment.
                    minimumFillWidth: 80
                    MonospaceText {
                        objectName: "valueCell"
                        text: row.model.Value ?? ""
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    CellText {
                        objectName: "commentCell"
                        text: row.model.Comment ?? ""
                    }
                }
            }
        }

        Panel {
            objectName: "formCard"
            Layout.preferredWidth: 360
            Layout.minimumWidth: 360
            Layout.maximumWidth: 360
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                anchors.fill: parent
                spacing: Units.spacingL

                SectionTitle {
                    text: qsTr("Entry")
                    Layout.fillWidth: true
                }

                Field {
                    label: qsTr("Kind")
                    ComboBox {
                        objectName: "kindField"
                        model: root.viewModel.KindOptions
                        currentIndex: root.viewModel.KindOptions.indexOf(root.viewModel.Kind)
                        onActivated: (index) => root.viewModel.Kind = root.viewModel.KindOptions[index]
                        font.pixelSize: Units.fontSizeBody
                        Layout.fillWidth: true
                    }
                }

                Field {
                    label: qsTr("Value")
                    MonospaceTextField {
                        objectName: "valueField"
                        placeholderText: qsTr("user name, machine or key")
                        wholeText: root.viewModel.Value
                        onTextEdited: root.viewModel.Value = text
                        Layout.fillWidth: true
                    }
                }

                Field {
                    label: qsTr("Comment")
                    TextField {
                        objectName: "commentField"
                        font.pixelSize: Units.fontSizeBody
                        wholeText: root.viewModel.Comment
                        onTextEdited: root.viewModel.Comment = text
                        Layout.fillWidth: true
                    }
                }

                RowLayout {
                    spacing: Units.spacingM
                    Layout.fillWidth: true

                    AccentButton {
                        objectName: "saveButton"
                        text: qsTr("Save")
                        iconName: "save"
                        enabled: root.idle && !root.viewModel.SaveCommand.IsRunning
                        onClicked: root.viewModel.SaveCommand.Execute()
                    }
                    IconButton {
                        objectName: "newButton"
                        text: qsTr("New")
                        iconName: "new"
                        enabled: root.idle
                        onClicked: root.viewModel.NewCommand.Execute()
                    }
                    IconButton {
                        objectName: "deleteButton"
                        text: qsTr("Delete")
                        iconName: "delete"
                        // Only an entry picked in the list can be deleted.
                        enabled: root.idle && root.viewModel.HasSelection && !root.viewModel.DeleteCommand.IsRunning
                        onClicked: root.viewModel.DeleteCommand.Execute()
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }

                Hint {
                    text: qsTr("Pick an entry to change it, or choose New for a fresh one. Save sends the form to the server.")
                    Layout.fillWidth: true
                }
            }
        }
    }

    QuestionDialog {
        question: root.viewModel.Question
    }
}
