pragma ComponentBehavior: Bound
// EditorCard: one card of the profile editor: a Panel filling the editor's
// width, holding a column of the card's rows, and the access to the edit
// copy that every card's inputs share.
//   viewModel        the ProfileEditorViewModel
//   spacing          space between the rows of the card (12)
//   default content  the rows, top to bottom
//
// The profile classes carry no change notification: the inputs read the edit
// copy's members (through the view model's path access) each time the copy is
// replaced, and write what the user types straight back into them.
import QtQuick
import QtQuick.Layouts
import Quorvex

Panel {
    id: card

    required property ProfileEditorViewModel viewModel
    default property alias content: rows.data

    spacing: Units.spacingL
    Layout.fillWidth: true

    // The edit copy's member at path as text ("" for none). Takes the copy as
    // an argument so that a binding re-reads it whenever the copy is replaced.
    function profileText(copy, path) {
        if (!copy)
            return "";
        const value = card.viewModel.ProfileValue(path);
        return value === undefined || value === null ? "" : String(value);
    }
    function profileNumber(copy, path) {
        if (!copy)
            return -1;
        const value = card.viewModel.ProfileValue(path);
        return typeof value === "number" ? value : -1;
    }
    function profileFlag(copy, path) {
        return copy ? card.viewModel.ProfileValue(path) === true : false;
    }

    ColumnLayout {
        id: rows
        spacing: card.spacing
        anchors.left: parent ? parent.left : undefined
        anchors.right: parent ? parent.right : undefined
    }
}
