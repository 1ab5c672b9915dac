pragma ComponentBehavior: Bound
// ProfileOutputCard: how the documents are written: the output format, the
// directory of format 1, the file name, the mail subject and body templates,
// and the field list of format 2 with its editable rows.
//   viewModel   the ProfileEditorViewModel
import QtQuick
import QtQuick.Layouts
import Quorvex

EditorCard {
    id: root

    // Name, line, column, kind; the remove buttons follow.
    readonly property var fieldColumnWidths: [0, 80, 80, 130]

    SectionTitle {
        text: qsTr("Output")
        Layout.fillWidth: true
    }
    UniformFieldGrid {
        columns: 3
        Layout.bottomMargin: Units.spacingM
        Field {
            label: qsTr("Output format")
            rightGap: Units.spacingL
            Layout.bottomMargin: Units.spacingM
            EditorChoiceBox {
                objectName: "outputFormatBox"
                model: root.viewModel.OutputFormatOptions
                currentIndex: root.viewModel.OutputFormat
                onActivated: (index) => root.viewModel.OutputFormat = index
            }
        }
        Field {
            objectName: "directory"
            label: qsTr("Directory")
            rightGap: Units.spacingL
            visible: root.viewModel.IsOutputFormat1
            Layout.bottomMargin: Units.spacingM
            EditorTextField {
                objectName: "directoryField"
                placeholderText: qsTr("e.g. /srv/print/out")
                wholeText: root.profileText(root.viewModel.EditedProfile, "Output.Directory")
                onTextEdited: root.viewModel.SetProfileValue("Output.Directory", text)
            }
        }
        Field {
            label: qsTr("File name template")
            Layout.bottomMargin: Units.spacingM
            EditorMonoField {
                objectName: "fileNameTemplateField"
                wholeText: root.profileText(root.viewModel.EditedProfile, "Output.FileNameTemplate")
                onTextEdited: root.viewModel.SetProfileValue("Output.FileNameTemplate", text)
            }
        }
    }
    Hint {
        objectName: "directoryHint"
        visible: root.viewModel.IsOutputFormat1
        text: qsTr("The server writes each document as a file into this directory.")
        Layout.fillWidth: true
    }
    Field {
        label: qsTr("Mail subject template")
        EditorTextField {
            objectName: "subjectTemplateField"
            wholeText: root.profileText(root.viewModel.EditedProfile, "Output.SubjectTemplate")
            onTextEdited: root.viewModel.SetProfileValue("Output.SubjectTemplate", text)
        }
    }
    Field {
        label: qsTr("Mail body template")
        EditorTextArea {
            objectName: "bodyTemplateField"
            wholeText: root.profileText(root.viewModel.EditedProfile, "Output.BodyTemplate")
            onTextEdited: root.viewModel.SetProfileValue("Output.BodyTemplate", text)
        }
    }
    Hint {
        text: qsTr("Templates take placeholders: {QUEUE}, {D_KEY}, {HOST}, {JOBUSER}, {YR4}, {YEAR}, {MON}, {DAY}, {JDATE}.")
        Layout.fillWidth: true
    }
    ColumnLayout {
        objectName: "fieldListBlock"
        visible: root.viewModel.IsOutputFormat2
        spacing: Units.spacingM
        Layout.fillWidth: true
        FieldLabel {
            text: qsTr("Field list")
            bottomPadding: 0
            Layout.fillWidth: true
        }
        EditorMonoField {
            objectName: "fieldListTextField"
            Accessible.name: qsTr("Field list header line")
            placeholderText: qsTr("Header line of the field list, e.g. KEY;NAME;AMOUNT")
            wholeText: root.profileText(root.viewModel.EditedProfile, "Output.ExtraText2")
            onTextEdited: root.viewModel.SetProfileValue("Output.ExtraText2", text)
        }
        ColumnHeadings {
            objectName: "fieldHeadings"
            Layout.topMargin: Units.spacingS
            Layout.rightMargin: removeSizer.implicitWidth
            columns: [
                { text: qsTr("Name"), width: root.fieldColumnWidths[0] },
                { text: qsTr("Line"), width: root.fieldColumnWidths[1] },
                { text: qsTr("Column"), width: root.fieldColumnWidths[2] },
                { text: qsTr("Kind"), width: root.fieldColumnWidths[3] }
            ]
        }
        // Rows that cannot be selected: a plain repeater, not a list.
        ColumnLayout {
            objectName: "fieldList"
            spacing: 0
            Layout.fillWidth: true
            Repeater {
                objectName: "fieldRows"
                model: root.viewModel.Fields
                delegate: fieldRow
            }
        }
        IconButton {
            objectName: "addFieldButton"
            text: qsTr("Add field")
            iconName: "field-add"
            onClicked: root.viewModel.AddFieldCommand.Execute()
        }
    }

    // Keeps the headings of the field list clear of the rows' remove buttons.
    IconButton {
        id: removeSizer
        visible: false
        text: qsTr("Remove")
        iconName: "field-remove"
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
            Layout.bottomMargin: Units.spacingS

            // Each box names its column and the row's field.
            EditorTextField {
                objectName: "fieldName"
                Accessible.name: qsTr("Name of field %1").arg(fieldItem.index + 1)
                wholeText: fieldItem.model.Name ?? ""
                onTextEdited: root.viewModel.SetFieldMember(fieldItem.index, "Name", text)
                Layout.rightMargin: Units.spacingS
            }
            EditorNumberField {
                objectName: "fieldLine"
                Accessible.name: qsTr("Line of field %1").arg(fieldItem.index + 1)
                wholeText: String(fieldItem.model.Line)
                onTextEdited: if (acceptableInput)
                                  root.viewModel.SetFieldMember(fieldItem.index, "Line", parseInt(text, 10))
                Layout.fillWidth: false
                Layout.preferredWidth: root.fieldColumnWidths[1] - 6
                Layout.rightMargin: Units.spacingS
            }
            EditorNumberField {
                objectName: "fieldColumn"
                Accessible.name: qsTr("Column of field %1").arg(fieldItem.index + 1)
                wholeText: String(fieldItem.model.Column)
                onTextEdited: if (acceptableInput)
                                  root.viewModel.SetFieldMember(fieldItem.index, "Column", parseInt(text, 10))
                Layout.fillWidth: false
                Layout.preferredWidth: root.fieldColumnWidths[2] - 6
                Layout.rightMargin: Units.spacingS
            }
            EditorChoiceBox {
                objectName: "fieldKind"
                Accessible.name: qsTr("Kind of field %1").arg(fieldItem.index + 1)
                model: root.viewModel.FieldKindOptions
                currentIndex: fieldItem.model.Kind
                onActivated: (index) => root.viewModel.SetFieldMember(fieldItem.index, "Kind", index)
                Layout.fillWidth: false
                Layout.preferredWidth: root.fieldColumnWidths[3] - 6
                // The column's width, as its heading has it.
                Layout.minimumWidth: root.fieldColumnWidths[3] - 6
                Layout.rightMargin: Units.spacingS
            }
            IconButton {
                objectName: "removeFieldButton"
                text: qsTr("Remove")
                Accessible.name: qsTr("Remove field %1").arg(fieldItem.index + 1)
                iconName: "field-remove"
                onClicked: root.viewModel.RemoveFieldCommand.Execute(fieldItem.model.Record)
            }
        }
    }
}
