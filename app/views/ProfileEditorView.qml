pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

// The profile editor page: the server's processing profiles on the left; on
// the right, while a profile is edited, its settings in five cards, save and
// delete, the status line and a test run against a sample job text.
//
// The profile classes carry no change notification: the inputs read the
// edit copy's members (through the view model's path access) each time the
// copy or the split rule is replaced, and write what the user types straight
// back into them.
PageGrid {
    id: root

    required property ProfileEditorViewModel viewModel

    readonly property string criteriaPlaceholder: "* matches every job"
    // Below this width the editor beside the list would be too narrow for
    // its fields: the list then takes the page's width, and while a profile
    // is edited it sits at the top of the editor's scrolling column.
    readonly property bool stacked: width - 2 * pageMargins < 820
    readonly property bool listInEditor: stacked && viewModel.HasEditedProfile
    // Name, line, column, kind, remove.
    readonly property var fieldColumnWidths: [0, 80, 80, 130]

    // The edit copy's member at path as text ("" for none). Takes the copy as
    // an argument so that a binding re-reads it whenever the copy is replaced.
    function profileText(copy, path) {
        if (!copy)
            return "";
        const value = root.viewModel.ProfileValue(path);
        return value === undefined || value === null ? "" : String(value);
    }
    function profileNumber(copy, path) {
        if (!copy)
            return -1;
        const value = root.viewModel.ProfileValue(path);
        return typeof value === "number" ? value : -1;
    }
    function profileFlag(copy, path) {
        return copy ? root.viewModel.ProfileValue(path) === true : false;
    }
    // Text areas have no "edited by the user" signal: a change that differs
    // from the member is the user's (a re-read from the copy is equal).
    function writeArea(path, text) {
        if (text !== root.profileText(root.viewModel.EditedProfile, path))
            root.viewModel.SetProfileValue(path, text);
    }
    // The same for the split rule being edited.
    function ruleText(rule, member) {
        if (!rule)
            return "";
        const value = root.viewModel.SplitRuleMember(member);
        return value === undefined || value === null ? "" : String(value);
    }
    function ruleNumber(rule, member) {
        if (!rule)
            return -1;
        const value = root.viewModel.SplitRuleMember(member);
        return typeof value === "number" ? value : -1;
    }

    component NumberField: TextField {
        // Only whole numbers reach the view model; anything else stays in the
        // box until it is one.
        validator: IntValidator {}
        font.pixelSize: 13
        Layout.fillWidth: true
    }
    component PlainField: TextField {
        font.pixelSize: 13
        Layout.fillWidth: true
    }
    component MonoField: MonospaceTextField {
        Layout.fillWidth: true
    }
    component ChoiceBox: ComboBox {
        font.pixelSize: 13
        // Never narrower than its longest choice.
        implicitContentWidthPolicy: ComboBox.WidestText
        Layout.minimumWidth: implicitWidth
        Layout.fillWidth: true
    }
    // A multi-line text box that accepts line breaks and wraps long lines.
    component WrappingArea: TextArea {
        id: area
        font.pixelSize: 13
        wrapMode: TextEdit.Wrap
        Layout.fillWidth: true
        Layout.minimumHeight: 70
        // Framed like the single-line text fields next to it.
        background: InputFrame {
            focused: area.activeFocus
        }
    }
    component InputFrame: Rectangle {
        property bool focused: false
        implicitWidth: 200
        implicitHeight: 40
        color: palette.base
        border.width: focused ? 2 : 1
        border.color: focused ? palette.highlight : palette.mid
    }
    component CardColumn: ColumnLayout {
        spacing: 12
        anchors.left: parent ? parent.left : undefined
        anchors.right: parent ? parent.right : undefined
    }
    component EditorCard: Panel {
        Layout.fillWidth: true
    }

    PageHeader {
        objectName: "header"
        title: "Routes"
        hint: "Processing profiles: which jobs each one takes and how it splits, names and mails them."

        AccentButton {
            objectName: "newButton"
            text: "New profile"
            iconName: "new"
            onClicked: root.viewModel.NewCommand.Execute()
        }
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
            Layout.fillWidth: root.stacked
            Layout.preferredWidth: root.stacked ? -1 : 260
            Layout.maximumWidth: root.stacked ? Number.POSITIVE_INFINITY : 260

            ListCard {
                id: profileCard
                objectName: "profileList"
                padding: 8
                // As tall as its rows, up to the page's height (a part of it above
                // the editor); then the list scrolls inside it.
                Layout.preferredHeight: Math.min(root.listInEditor ? 280 : body.height,
                                                 list.contentHeight + topPadding + bottomPadding)
                Layout.fillHeight: false
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.bottomMargin: root.listInEditor ? 6 : 0
                parent: root.listInEditor ? listAboveEditor : listBeside
                model: root.viewModel.Profiles
                selection: root.viewModel.ProfileSelection
                delegate: profileRow
            }
        }

        Item {
            id: listGap
            visible: !root.stacked
            implicitWidth: 20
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
                spacing: 14

                ColumnLayout {
                    id: listAboveEditor
                    visible: root.listInEditor
                    spacing: 0
                    Layout.fillWidth: true
                }

                // Profile and match criteria.
                EditorCard {
                    objectName: "profileSettings"
                    CardColumn {
                        // The check boxes go under the title when the card is narrow.
                        WrappingRow {
                            trailingCount: 2
                            leadMinimum: profileTitle.implicitWidth
                            SectionTitle {
                                id: profileTitle
                                text: "Profile and match criteria"
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                            }
                            CheckBox {
                                objectName: "enabledBox"
                                text: "Enabled"
                                checked: root.profileFlag(root.viewModel.EditedProfile, "Enabled")
                                onToggled: root.viewModel.SetProfileValue("Enabled", checked)
                                Layout.rightMargin: 16
                            }
                            CheckBox {
                                objectName: "testModeBox"
                                text: "Test mode"
                                checked: root.profileFlag(root.viewModel.EditedProfile, "TestMode")
                                onToggled: root.viewModel.SetProfileValue("TestMode", checked)
                            }
                        }
                        // Name and priority share the width 2 : 1.
                        UniformFieldGrid {
                            columns: 3
                            Field {
                                label: "Name"
                                rightGap: 12
                                Layout.columnSpan: 2
                                PlainField {
                                    objectName: "nameField"
                                    text: root.profileText(root.viewModel.EditedProfile, "Name")
                                    onTextEdited: root.viewModel.SetProfileValue("Name", text)
                                }
                            }
                            Field {
                                label: "Priority"
                                NumberField {
                                    objectName: "priorityField"
                                    text: root.profileText(root.viewModel.EditedProfile, "Priority")
                                    onTextEdited: if (acceptableInput)
                                                      root.viewModel.SetProfileValue("Priority", parseInt(text, 10))
                                }
                            }
                        }
                        UniformFieldGrid {
                            columns: 3
                            Field {
                                label: "Machine pattern"
                                rightGap: 12
                                Layout.bottomMargin: 8
                                MonoField {
                                    objectName: "machinePatternField"
                                    placeholderText: root.criteriaPlaceholder
                                    text: root.profileText(root.viewModel.EditedProfile, "Criteria.MachinePattern")
                                    onTextEdited: root.viewModel.SetProfileValue("Criteria.MachinePattern", text)
                                }
                            }
                            Field {
                                label: "Queue pattern"
                                rightGap: 12
                                Layout.bottomMargin: 8
                                MonoField {
                                    objectName: "queuePatternField"
                                    placeholderText: "e.g. INVOICE*"
                                    text: root.profileText(root.viewModel.EditedProfile, "Criteria.QueuePattern")
                                    onTextEdited: root.viewModel.SetProfileValue("Criteria.QueuePattern", text)
                                }
                            }
                            Field {
                                label: "User pattern"
                                Layout.bottomMargin: 8
                                MonoField {
                                    objectName: "userPatternField"
                                    placeholderText: root.criteriaPlaceholder
                                    text: root.profileText(root.viewModel.EditedProfile, "Criteria.UserPattern")
                                    onTextEdited: root.viewModel.SetProfileValue("Criteria.UserPattern", text)
                                }
                            }
                            Field {
                                label: "Title pattern"
                                rightGap: 12
                                MonoField {
                                    objectName: "titlePatternField"
                                    placeholderText: root.criteriaPlaceholder
                                    text: root.profileText(root.viewModel.EditedProfile, "Criteria.TitlePattern")
                                    onTextEdited: root.viewModel.SetProfileValue("Criteria.TitlePattern", text)
                                }
                            }
                            Field {
                                label: "Data type pattern"
                                rightGap: 12
                                MonoField {
                                    objectName: "dataTypePatternField"
                                    placeholderText: root.criteriaPlaceholder
                                    text: root.profileText(root.viewModel.EditedProfile, "Criteria.DataTypePattern")
                                    onTextEdited: root.viewModel.SetProfileValue("Criteria.DataTypePattern", text)
                                }
                            }
                            Field {
                                label: "Test recipients"
                                PlainField {
                                    objectName: "testRecipientsField"
                                    placeholderText: "The server's default test addresses"
                                    text: root.profileText(root.viewModel.EditedProfile, "TestRecipients")
                                    onTextEdited: root.viewModel.SetProfileValue("TestRecipients", text)
                                }
                            }
                        }
                    }
                }

                // Document split.
                EditorCard {
                    objectName: "splitSettings"
                    CardColumn {
                        WrappingRow {
                            leadMinimum: splitTitle.implicitWidth
                            SectionTitle {
                                id: splitTitle
                                text: "Document split"
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                            }
                            CheckBox {
                                objectName: "splitBox"
                                text: "Split the job into documents"
                                checked: root.viewModel.SplitEnabled
                                onToggled: root.viewModel.SplitEnabled = checked
                            }
                        }
                        UniformFieldGrid {
                            objectName: "splitFields"
                            visible: root.viewModel.SplitEnabled
                            columns: 4
                            Field {
                                label: "Key line"
                                rightGap: 12
                                NumberField {
                                    objectName: "splitLineField"
                                    text: root.ruleText(root.viewModel.SplitRule, "Line")
                                    onTextEdited: if (acceptableInput)
                                                      root.viewModel.SetSplitRuleMember("Line", parseInt(text, 10))
                                }
                            }
                            Field {
                                label: "Start column"
                                rightGap: 12
                                NumberField {
                                    objectName: "splitStartField"
                                    text: root.ruleText(root.viewModel.SplitRule, "StartColumn")
                                    onTextEdited: if (acceptableInput)
                                                      root.viewModel.SetSplitRuleMember("StartColumn", parseInt(text, 10))
                                }
                            }
                            Field {
                                label: "End column"
                                rightGap: 12
                                NumberField {
                                    objectName: "splitEndField"
                                    text: root.ruleText(root.viewModel.SplitRule, "EndColumn")
                                    onTextEdited: if (acceptableInput)
                                                      root.viewModel.SetSplitRuleMember("EndColumn", parseInt(text, 10))
                                }
                            }
                            Field {
                                label: "Pages without a key"
                                ChoiceBox {
                                    objectName: "splitModeBox"
                                    model: root.viewModel.SplitModeOptions
                                    currentIndex: root.ruleNumber(root.viewModel.SplitRule, "Mode")
                                    onActivated: (index) => root.viewModel.SetSplitRuleMember("Mode", index)
                                }
                            }
                        }
                        Field {
                            objectName: "skipMarker"
                            label: "Skip marker"
                            visible: root.viewModel.SplitEnabled
                            PlainField {
                                objectName: "skipMarkerField"
                                placeholderText: "Pages with a line containing this text are passed over"
                                text: root.ruleText(root.viewModel.SplitRule, "SkipMarker")
                                onTextEdited: root.viewModel.SetSplitRuleMember("SkipMarker", text)
                            }
                        }
                    }
                }

                // Mail delivery.
                EditorCard {
                    objectName: "deliverySettings"
                    CardColumn {
                        SectionTitle {
                            text: "Mail delivery"
                            Layout.fillWidth: true
                        }
                        Field {
                            label: "Recipient source"
                            ChoiceBox {
                                objectName: "recipientSourceBox"
                                model: root.viewModel.RecipientSourceOptions
                                currentIndex: root.viewModel.RecipientSource
                                onActivated: (index) => root.viewModel.RecipientSource = index
                                Layout.fillWidth: false
                                Layout.minimumWidth: 260
                            }
                            Hint {
                                text: "Where each document's own addresses come from. Fallback and copy addresses apply to every source."
                                Layout.fillWidth: true
                                Layout.topMargin: 6
                            }
                        }
                        Field {
                            objectName: "fixedAddresses"
                            label: "Fixed addresses"
                            visible: root.viewModel.UsesFixedAddresses
                            PlainField {
                                objectName: "fixedAddressesField"
                                text: root.profileText(root.viewModel.EditedProfile, "Delivery.FixedAddresses")
                                onTextEdited: root.viewModel.SetProfileValue("Delivery.FixedAddresses", text)
                            }
                        }
                        Field {
                            objectName: "keyLookup"
                            label: "Addresses by document key (one key and its addresses per line)"
                            visible: root.viewModel.UsesKeyLookup
                            WrappingArea {
                                objectName: "keyLookupField"
                                font.family: AppStyle.MonospaceFamily
                                text: root.profileText(root.viewModel.EditedProfile, "Delivery.ResolverSetting1")
                                onTextChanged: root.writeArea("Delivery.ResolverSetting1", text)
                            }
                        }
                        UniformFieldGrid {
                            columns: 2
                            Field {
                                label: "Fallback addresses"
                                rightGap: 12
                                PlainField {
                                    objectName: "fallbackAddressesField"
                                    placeholderText: "Used when a document has no address"
                                    text: root.profileText(root.viewModel.EditedProfile, "Delivery.FallbackAddresses")
                                    onTextEdited: root.viewModel.SetProfileValue("Delivery.FallbackAddresses", text)
                                }
                            }
                            Field {
                                label: "Copy (CC) addresses"
                                PlainField {
                                    objectName: "ccAddressesField"
                                    text: root.profileText(root.viewModel.EditedProfile, "Delivery.CcAddresses")
                                    onTextEdited: root.viewModel.SetProfileValue("Delivery.CcAddresses", text)
                                }
                            }
                        }
                    }
                }

                // Output.
                EditorCard {
                    objectName: "outputSettings"
                    CardColumn {
                        SectionTitle {
                            text: "Output"
                            Layout.fillWidth: true
                        }
                        UniformFieldGrid {
                            columns: 3
                            Layout.bottomMargin: 8
                            Field {
                                label: "Output format"
                                rightGap: 12
                                Layout.bottomMargin: 8
                                ChoiceBox {
                                    objectName: "outputFormatBox"
                                    model: root.viewModel.OutputFormatOptions
                                    currentIndex: root.viewModel.OutputFormat
                                    onActivated: (index) => root.viewModel.OutputFormat = index
                                }
                            }
                            Field {
                                objectName: "directory"
                                label: "Directory"
                                rightGap: 12
                                visible: root.viewModel.IsOutputFormat1
                                Layout.bottomMargin: 8
                                PlainField {
                                    objectName: "directoryField"
                                    placeholderText: "e.g. /srv/print/out"
                                    text: root.profileText(root.viewModel.EditedProfile, "Output.Directory")
                                    onTextEdited: root.viewModel.SetProfileValue("Output.Directory", text)
                                }
                            }
                            Field {
                                label: "File name template"
                                Layout.bottomMargin: 8
                                MonoField {
                                    objectName: "fileNameTemplateField"
                                    text: root.profileText(root.viewModel.EditedProfile, "Output.FileNameTemplate")
                                    onTextEdited: root.viewModel.SetProfileValue("Output.FileNameTemplate", text)
                                }
                            }
                        }
                        Hint {
                            objectName: "directoryHint"
                            visible: root.viewModel.IsOutputFormat1
                            text: "The server writes each document as a file into this directory."
                            Layout.fillWidth: true
                        }
                        Field {
                            label: "Mail subject template"
                            PlainField {
                                objectName: "subjectTemplateField"
                                text: root.profileText(root.viewModel.EditedProfile, "Output.SubjectTemplate")
                                onTextEdited: root.viewModel.SetProfileValue("Output.SubjectTemplate", text)
                            }
                        }
                        Field {
                            label: "Mail body template"
                            WrappingArea {
                                objectName: "bodyTemplateField"
                                text: root.profileText(root.viewModel.EditedProfile, "Output.BodyTemplate")
                                onTextChanged: root.writeArea("Output.BodyTemplate", text)
                            }
                        }
                        Hint {
                            text: "Templates take placeholders: {QUEUE}, {D_KEY}, {HOST}, {JOBUSER}, {YR4}, {YEAR}, {MON}, {DAY}, {JDATE}."
                            Layout.fillWidth: true
                        }
                        ColumnLayout {
                            objectName: "fieldListBlock"
                            visible: root.viewModel.IsOutputFormat2
                            spacing: 8
                            Layout.fillWidth: true
                            FieldLabel {
                                text: "Field list"
                                bottomPadding: 0
                                Layout.fillWidth: true
                            }
                            MonoField {
                                objectName: "fieldListTextField"
                                placeholderText: "Header line of the field list, e.g. KEY;NAME;AMOUNT"
                                text: root.profileText(root.viewModel.EditedProfile, "Output.ExtraText2")
                                onTextEdited: root.viewModel.SetProfileValue("Output.ExtraText2", text)
                            }
                            ColumnHeadings {
                                objectName: "fieldHeadings"
                                Layout.topMargin: 6
                                Layout.rightMargin: removeSizer.implicitWidth
                                columns: [
                                    { text: "Name", width: root.fieldColumnWidths[0] },
                                    { text: "Line", width: root.fieldColumnWidths[1] },
                                    { text: "Column", width: root.fieldColumnWidths[2] },
                                    { text: "Kind", width: root.fieldColumnWidths[3] }
                                ]
                            }
                            // Rows that cannot be selected: a plain repeater, not a list.
                            ColumnLayout {
                                objectName: "fieldList"
                                spacing: 0
                                Layout.fillWidth: true
                                Repeater {
                                    id: fieldRows
                                    objectName: "fieldRows"
                                    model: root.viewModel.Fields
                                    delegate: fieldRow
                                }
                            }
                            IconButton {
                                objectName: "addFieldButton"
                                text: "Add field"
                                iconName: "field-add"
                                onClicked: root.viewModel.AddFieldCommand.Execute()
                            }
                        }
                    }
                }

                // After processing.
                EditorCard {
                    objectName: "afterProcessingSettings"
                    CardColumn {
                        SectionTitle {
                            text: "After processing"
                            Layout.fillWidth: true
                        }
                        UniformFieldGrid {
                            columns: 3
                            Field {
                                label: "Action"
                                rightGap: 12
                                ChoiceBox {
                                    objectName: "afterActionBox"
                                    model: root.viewModel.AfterProcessingActionOptions
                                    currentIndex: root.profileNumber(root.viewModel.EditedProfile, "AfterProcessing.Action")
                                    onActivated: (index) => root.viewModel.SetProfileValue("AfterProcessing.Action", index)
                                }
                            }
                            Field {
                                label: "Target"
                                rightGap: 12
                                MonoField {
                                    objectName: "afterTargetField"
                                    text: root.profileText(root.viewModel.EditedProfile, "AfterProcessing.Target")
                                    onTextEdited: root.viewModel.SetProfileValue("AfterProcessing.Target", text)
                                }
                            }
                            Field {
                                label: "Note"
                                PlainField {
                                    objectName: "afterNoteField"
                                    text: root.profileText(root.viewModel.EditedProfile, "AfterProcessing.Note")
                                    onTextEdited: root.viewModel.SetProfileValue("AfterProcessing.Note", text)
                                }
                            }
                        }
                        Hint {
                            text: "Runs only after a successful run outside test mode. A blank target leaves the job where it is."
                            Layout.fillWidth: true
                        }
                    }
                }

                RowLayout {
                    objectName: "editorButtons"
                    spacing: 10
                    AccentButton {
                        objectName: "saveButton"
                        text: "Save profile"
                        iconName: "save"
                        onClicked: root.viewModel.SaveCommand.Execute()
                    }
                    IconButton {
                        objectName: "deleteButton"
                        text: "Delete"
                        iconName: "delete"
                        onClicked: root.viewModel.DeleteCommand.Execute()
                    }
                }

                StatusBoxes {
                    objectName: "statusBoxes"
                    viewModel: root.viewModel
                }

                // Test run.
                EditorCard {
                    objectName: "testCard"
                    Layout.topMargin: 8
                    Layout.bottomMargin: 24
                    ColumnLayout {
                        spacing: 10
                        anchors.left: parent ? parent.left : undefined
                        anchors.right: parent ? parent.right : undefined
                        SectionTitle {
                            text: "Test run"
                            Layout.fillWidth: true
                        }
                        Hint {
                            text: "Runs the profile as edited here, unsaved changes included, on a sample print job. Nothing is mailed or stored."
                            Layout.fillWidth: true
                        }
                        ScrollView {
                            objectName: "sampleScroller"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 160
                            background: InputFrame {
                                focused: sampleBox.activeFocus
                            }
                            TextArea {
                                id: sampleBox
                                objectName: "sampleBox"
                                font.family: AppStyle.MonospaceFamily
                                font.pixelSize: 12
                                wrapMode: TextEdit.NoWrap
                                placeholderText: "Paste or type a print job here, or load one from a file."
                                text: root.viewModel.SampleText
                                onTextChanged: if (text !== root.viewModel.SampleText)
                                                   root.viewModel.SampleText = text
                            }
                        }
                        RowLayout {
                            spacing: 10
                            IconButton {
                                objectName: "browseButton"
                                text: "Load file..."
                                iconName: "browse"
                                onClicked: root.viewModel.BrowseSampleCommand.Execute()
                            }
                            AccentButton {
                                objectName: "testButton"
                                text: "Run test"
                                iconName: "test-run"
                                onClicked: root.viewModel.TestProfileCommand.Execute()
                            }
                        }
                        Text {
                            objectName: "testSummary"
                            text: root.viewModel.TestResultText
                            font.pixelSize: 13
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
                    }
                }
            }
        }
    }

    // Keeps the headings of the field list clear of the rows' remove buttons.
    IconButton {
        id: removeSizer
        visible: false
        text: "Remove"
        iconName: "field-remove"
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
                spacing: 2
                Text {
                    objectName: "profileName"
                    text: row.model.Name ?? ""
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Theme.TextPrimaryBrush
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                }
                Text {
                    objectName: "profileDetail"
                    text: row.model.Priority + row.separator
                          + (root.viewModel.ListedProfileValue(row.model.Record, "Criteria.MachinePattern") ?? "")
                          + row.separator
                          + (root.viewModel.ListedProfileValue(row.model.Record, "Criteria.QueuePattern") ?? "")
                    font.pixelSize: 12
                    color: Theme.TextMutedBrush
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Layout.bottomMargin: 4
                }
            }
        }
    }

    // One editable output field: name, line, column, kind and its remove
    // button. Kind choices and the remove command come from the page's view
    // model, not from the row.
    Component {
        id: fieldRow
        RowLayout {
            id: fieldItem
            objectName: "fieldRow"
            required property int index
            // The row's roles (named as the record's fields).
            required property var model

            spacing: 0
            Layout.fillWidth: true
            Layout.bottomMargin: 6

            PlainField {
                objectName: "fieldName"
                text: fieldItem.model.Name ?? ""
                onTextEdited: root.viewModel.SetFieldMember(fieldItem.index, "Name", text)
                Layout.rightMargin: 6
            }
            NumberField {
                objectName: "fieldLine"
                text: String(fieldItem.model.Line)
                onTextEdited: if (acceptableInput)
                                  root.viewModel.SetFieldMember(fieldItem.index, "Line", parseInt(text, 10))
                Layout.fillWidth: false
                Layout.preferredWidth: root.fieldColumnWidths[1] - 6
                Layout.rightMargin: 6
            }
            NumberField {
                objectName: "fieldColumn"
                text: String(fieldItem.model.Column)
                onTextEdited: if (acceptableInput)
                                  root.viewModel.SetFieldMember(fieldItem.index, "Column", parseInt(text, 10))
                Layout.fillWidth: false
                Layout.preferredWidth: root.fieldColumnWidths[2] - 6
                Layout.rightMargin: 6
            }
            ChoiceBox {
                objectName: "fieldKind"
                model: root.viewModel.FieldKindOptions
                currentIndex: fieldItem.model.Kind
                onActivated: (index) => root.viewModel.SetFieldMember(fieldItem.index, "Kind", index)
                Layout.fillWidth: false
                Layout.preferredWidth: root.fieldColumnWidths[3] - 6
                // The column's width, as its heading has it.
                Layout.minimumWidth: root.fieldColumnWidths[3] - 6
                Layout.rightMargin: 6
            }
            IconButton {
                objectName: "removeFieldButton"
                text: "Remove"
                iconName: "field-remove"
                onClicked: root.viewModel.RemoveFieldCommand.Execute(fieldItem.model.Record)
            }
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
                    text: resultItem.model.Pages + " page(s)"
                    font.pixelSize: 13
                    color: Theme.TextPrimaryBrush
                    elide: Text.ElideRight
                }
                Text {
                    text: resultItem.model.Recipients ?? ""
                    font.pixelSize: 13
                    color: Theme.TextPrimaryBrush
                    elide: Text.ElideRight
                }
            }
        }
    }
}
