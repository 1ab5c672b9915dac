pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

// The profile editor page: the server's processing profiles on the left; on
// the right, while a profile is edited, its settings in five cards, save and
// delete, the status line and a test run against a sample job text. The
// cards and the list's rows live in views/editor/.
PageGrid {
    id: root

    required property ProfileEditorViewModel viewModel

    // Below this width the editor beside the list would be too narrow for
    // its fields: the list then takes the page's width, and while a profile
    // is edited it sits at the top of the editor's scrolling column.
    // Bound for the page's first layout; after that decided once a new
    // width is laid out, as a row layout drops what changes while it is
    // still placing its items for that width.
    property bool stacked: width - 2 * pageMargins < 820
    function decideStacked() {
        stacked = width - 2 * pageMargins < 820;
    }
    onWidthChanged: Qt.callLater(decideStacked)
    readonly property bool listInEditor: stacked && viewModel.HasEditedProfile

    // While a load or a command runs, no other command starts.
    readonly property bool idle: !viewModel.IsBusy

    PageHeader {
        objectName: "header"
        title: qsTr("Routes")
        hint: qsTr("Processing profiles: which jobs each one takes and how it splits, names and mails them.")
        busy: root.viewModel.IsBusy
        busyText: root.viewModel.Load.IsLoading ? qsTr("Loading...") : qsTr("Working...")

        AccentButton {
            objectName: "newButton"
            text: qsTr("New profile")
            iconName: "new"
            enabled: root.idle
            onClicked: root.viewModel.NewCommand.Execute()
        }
    }

    // The page's status line, in view whether or not a profile is edited.
    StatusBoxes {
        objectName: "statusBoxes"
        viewModel: root.viewModel
        Layout.bottomMargin: Units.spacingL
    }

    RowLayout {
        id: body
        objectName: "body"
        spacing: 0
        Layout.fillWidth: true
        Layout.fillHeight: true

        // The list's place beside the editor.
        ColumnLayout {
            id: listBeside
            visible: !root.listInEditor
            spacing: 0
            Layout.alignment: Qt.AlignTop
            // Its width and its gap to the editor (its own right margin) say
            // where it stands even while it is hidden, so that crossing the
            // width limit changes only this item of the row: the row layout
            // keeps the old size of a second item changed at the same time,
            // and may still place this one as shown, which left the editor a
            // sliver at the edge.
            Layout.fillWidth: root.stacked && !root.listInEditor
            Layout.preferredWidth: root.listInEditor ? 0 : root.stacked ? -1 : 260
            Layout.maximumWidth: root.listInEditor ? 0 : root.stacked ? Number.POSITIVE_INFINITY : 260
            Layout.rightMargin: root.stacked ? 0 : 20

            ListCard {
                id: profileCard
                objectName: "profileList"
                padding: Units.spacingM
                // As tall as its rows, up to the page's height (a part of it above
                // the editor); then the list scrolls inside it.
                Layout.preferredHeight: Math.min(root.listInEditor ? 280 : body.height,
                                                 list.contentHeight + topPadding + bottomPadding
                                                 + (profilesNotice.visible ? profilesNotice.implicitHeight
                                                                             + profilesNotice.Layout.bottomMargin : 0))
                Layout.fillHeight: false
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.bottomMargin: root.listInEditor ? 6 : 0
                parent: root.listInEditor ? listAboveEditor : listBeside
                model: root.viewModel.Profiles
                selection: root.viewModel.ProfileSelection
                accessibleName: qsTr("Profiles")
                delegate: profileRow

                LoadNotice {
                    id: profilesNotice
                    objectName: "profilesNotice"
                    loadState: root.viewModel.Load
                    empty: root.viewModel.Profiles.Count === 0
                    loadingText: qsTr("Loading the routes...")
                    failedText: qsTr("The routes could not be loaded.")
                    emptyText: qsTr("The server holds no routes yet.")
                    reloadCommand: root.viewModel.RefreshCommand
                    Layout.bottomMargin: Units.spacingS
                }
            }
        }

        // Keeps the body as tall as the page, so that the header stays at
        // the top while no profile is edited.
        Item {
            Layout.fillHeight: true
        }

        Flickable {
            id: editor
            objectName: "editor"
            visible: root.viewModel.HasEditedProfile
            clip: true
            contentWidth: width
            contentHeight: editorColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical: ScrollBar {
                policy: editor.contentHeight > editor.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            ColumnLayout {
                id: editorColumn
                width: Math.max(0, editor.width - 12)
                spacing: Units.spacingLx

                ColumnLayout {
                    id: listAboveEditor
                    visible: root.listInEditor
                    spacing: 0
                    Layout.fillWidth: true
                }

                ProfileCriteriaCard {
                    id: criteriaCard
                    objectName: "profileSettings"
                    viewModel: root.viewModel
                }
                ProfileSplitCard {
                    objectName: "splitSettings"
                    viewModel: root.viewModel
                }
                ProfileDeliveryCard {
                    objectName: "deliverySettings"
                    viewModel: root.viewModel
                }
                ProfileOutputCard {
                    objectName: "outputSettings"
                    viewModel: root.viewModel
                }
                ProfileAfterProcessingCard {
                    objectName: "afterProcessingSettings"
                    viewModel: root.viewModel
                }

                RowLayout {
                    objectName: "editorButtons"
                    spacing: Units.spacingMl
                    // Only what was loaded from the server now in use is
                    // sent back to it.
                    AccentButton {
                        objectName: "saveButton"
                        text: qsTr("Save profile")
                        iconName: "save"
                        enabled: root.idle && root.viewModel.Load.HasData
                        onClicked: root.viewModel.SaveCommand.Execute()
                    }
                    IconButton {
                        objectName: "deleteButton"
                        text: qsTr("Delete")
                        iconName: "delete"
                        enabled: root.idle && root.viewModel.Load.HasData
                        onClicked: root.viewModel.DeleteCommand.Execute()
                    }
                }

                ProfileTestRunCard {
                    objectName: "testCard"
                    viewModel: root.viewModel
                    Layout.topMargin: Units.spacingM
                    Layout.bottomMargin: Units.spacingXxxl
                }
            }
        }
    }

    // A new profile starts at its name: in view, with the keyboard in it
    // and its default text selected, ready to be typed over.
    function showNameField() {
        const field = criteriaCard.nameField;
        if (!editor.visible || !field.visible)
            return;
        // From the top of its card, so that the card's title shows too.
        const top = criteriaCard.mapToItem(editorColumn, 0, 0).y;
        const maxY = Math.max(0, editor.contentHeight - editor.height);
        editor.contentY = Math.max(0, Math.min(maxY, top));
        field.forceActiveFocus(Qt.OtherFocusReason);
        field.selectAll();
    }
    // Once the editor has laid out the new profile.
    function onNewProfile() {
        Qt.callLater(root.showNameField);
    }
    Component.onCompleted: root.viewModel.NewProfileCreated.connect(root.onNewProfile)
    Component.onDestruction: root.viewModel.NewProfileCreated.disconnect(root.onNewProfile)

    QuestionDialog {
        question: root.viewModel.Question
    }

    // One profile of the list: name, then priority and the machine and queue
    // patterns.
    Component {
        id: profileRow
        RecordRow {
            id: row
            objectName: "profileRow"
            // The row's roles (named as the record's fields).
            required property var model

            readonly property string separator: " | "

            contentItem: ColumnLayout {
                spacing: Units.spacingXxs
                Text {
                    objectName: "profileName"
                    text: row.model.Name ?? ""
                    font.pixelSize: Units.fontSizeBody
                    font.weight: Font.DemiBold
                    color: Theme.TextPrimaryBrush
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Layout.topMargin: Units.spacingXs
                }
                Text {
                    objectName: "profileDetail"
                    text: row.model.Priority + row.separator
                          + (root.viewModel.ListedProfileValue(row.model.Record, "Criteria.MachinePattern") ?? "")
                          + row.separator
                          + (root.viewModel.ListedProfileValue(row.model.Record, "Criteria.QueuePattern") ?? "")
                    font.pixelSize: Units.fontSizeSmall
                    color: Theme.TextMutedBrush
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Layout.bottomMargin: Units.spacingXs
                }
            }
        }
    }
}
