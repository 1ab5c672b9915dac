// QuestionDialog: a page's yes-or-no question (the Question of its view
// model) as a modal dialog in the middle of the window: the question's
// title, its text and the two answers, No first. It opens while the
// question is open. No has the keyboard focus when it opens, so Enter or
// Space on it loses nothing; Tab or the arrow keys reach Yes. Escape, like
// closing the dialog any other way, answers No. Then the keyboard goes back
// to the control it came from.
//   question   the view model's Question
// Its content is named "questionDialog" (the dialog itself is no item).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

Dialog {
    id: root

    required property Question question

    objectName: "questionPopup"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(480, parent ? parent.width - 2 * Units.spacingXxxl : 480)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: Units.spacingXxl
    title: root.question ? root.question.Title : ""

    readonly property bool asked: root.question !== null && root.question.IsOpen
    function follow() {
        if (root.asked)
            root.open();
        else
            root.close();
    }
    onAskedChanged: root.follow()
    Component.onCompleted: root.follow()

    // The control that had the keyboard before the question: the keyboard
    // goes back to it afterwards, with its ring unless the question was
    // answered with a click. The control that asked may be off by then (its
    // command runs while it waits for the answer), so the last control the
    // keyboard was on is kept.
    property Item lastControl: null
    property Item returnFocus: null
    property bool answeredByKeyboard: true
    readonly property QtObject window: root.parent ? root.parent.Window.window : null
    Connections {
        target: root.window
        function onActiveFocusItemChanged() {
            // Also called while the dialog goes with its page.
            if (root === null || root.window === null)
                return;
            const focused = root.window.activeFocusItem;
            if (!root.visible && root.reachedByTab(focused))
                root.lastControl = focused;
        }
    }
    onAboutToShow: root.returnFocus = root.lastControl
    // A control Tab stops at, or a part of one (the row of a list).
    function reachedByTab(item) {
        for (let at = item; at; at = at.parent) {
            if (at.activeFocusOnTab)
                return true;
        }
        return false;
    }
    onOpened: {
        root.answeredByKeyboard = true;
        no.forceActiveFocus(Qt.TabFocusReason);
    }
    // Escape, or the page going away: the question is declined.
    onClosed: {
        if (root.question && root.question.IsOpen)
            root.question.Decline();
        root.giveFocusBack(root.returnFocus, root.answeredByKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason);
        root.returnFocus = null;
    }
    // The control may be off while its command waits for the answer: then
    // it takes the keyboard back once it is on again, unless the keyboard
    // went somewhere else meanwhile.
    function giveFocusBack(item, reason) {
        if (!item)
            return;
        if (item.enabled && item.visible) {
            root.focusWith(item, reason);
            return;
        }
        const window = root.window;
        const retry = () => {
            item.enabledChanged.disconnect(retry);
            const focused = window ? window.activeFocusItem : null;
            // Still with the window's own items or a closed pop-up's (or
            // back on the control, which its focus scope does by itself),
            // not with a control the person went on to.
            if (item.enabled && item.visible && (!focused || focused === item || !root.reachedByTab(focused)))
                root.focusWith(item, reason);
        };
        item.enabledChanged.connect(retry);
    }
    // The reason decides whether the control shows its ring; a control that
    // already has the focus is told the reason anew.
    function focusWith(item, reason) {
        item.forceActiveFocus(reason);
        if (item.focusReason !== undefined)
            item.focusReason = reason;
    }

    // Opaque: the card brush of dark themes lets the page show through.
    background: Rectangle {
        radius: Units.radiusCard
        color: Theme.WindowBackgroundBrush
        BrushRectangle {
            anchors.fill: parent
            radius: Units.radiusCard
            fill: Theme.CardBackgroundBrush
            border: Theme.CardBorderBrush
            borderWidth: 1.2
        }
    }
    header: null
    footer: null

    contentItem: ColumnLayout {
        objectName: "questionDialog"
        spacing: Units.spacingL

        SectionTitle {
            objectName: "questionTitle"
            text: root.title
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Text {
            objectName: "questionText"
            text: root.question ? root.question.Text : ""
            font.pixelSize: Units.fontSizeBody
            color: Theme.TextPrimaryBrush
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        RowLayout {
            spacing: Units.spacingM
            Layout.fillWidth: true
            Layout.topMargin: Units.spacingS

            Item {
                Layout.fillWidth: true
            }
            IconButton {
                id: no
                objectName: "noButton"
                text: root.question ? root.question.DeclineText : ""
                showIconSlot: false
                KeyNavigation.right: yes
                KeyNavigation.tab: yes
                onClicked: {
                    root.answeredByKeyboard = no.visualFocus;
                    root.question.Decline();
                }
            }
            AccentButton {
                id: yes
                objectName: "yesButton"
                text: root.question ? root.question.AcceptText : ""
                KeyNavigation.left: no
                KeyNavigation.tab: no
                onClicked: {
                    root.answeredByKeyboard = yes.visualFocus;
                    root.question.Accept();
                }
            }
        }
    }
}
