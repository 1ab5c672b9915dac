// LoadNotice: what a part of a page says about its load from the server,
// beside that part: while the part is empty and its load runs, that it
// loads; once a load failed, that the part could not be loaded (with the
// reason when `showReason`), or, while it still shows an earlier load, that
// what it shows is from that earlier load; and, when `reloadCommand` is
// given, a button to load again. Hidden when there is nothing to say.
//   loadState       the part's LoadState
//   empty           the part shows nothing of the server's (an empty list)
//   loadingText     e.g. "Loading the jobs..."
//   failedText      e.g. "The jobs could not be loaded." ("": the page says
//                   it elsewhere, the notice then says nothing of it)
//   staleText       e.g. "These are the jobs of the last good load, at %1." (%1: its time)
//   emptyText       shown when loaded and empty ("" shows nothing)
//   showReason      the failure's own text follows failedText and staleText (false)
//   reloadCommand   an AsyncCommand that loads again (none: no button)
//   reloadText      the button's caption
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

Control {
    id: root

    required property LoadState loadState
    property bool empty: false
    property string loadingText: qsTr("Loading...")
    property string failedText: qsTr("This could not be loaded from the server.")
    property string staleText: qsTr("Shown as of the last good load, at %1; the latest load failed.")
    property string emptyText
    property bool showReason: false
    property AsyncCommand reloadCommand: null
    property string reloadText: qsTr("Load again")
    readonly property string timeFormat: "HH:mm:ss"

    // What the notice says now: loading, failed, stale, empty or nothing.
    readonly property string kind: {
        if (!loadState)
            return "";
        if (loadState.HasFailed && !loadState.HasData)
            return failedText.length > 0 ? "failed" : "";
        if (loadState.IsStale)
            return "stale";
        if (loadState.IsLoading && empty)
            return "loading";
        if (!loadState.IsLoading && loadState.IsLoaded && empty && emptyText.length > 0)
            return "empty";
        return "";
    }
    readonly property string shownText: {
        switch (kind) {
        case "failed":
            return showReason && loadState.ErrorText.length > 0 ? failedText + " " + loadState.ErrorText : failedText;
        case "stale": {
            const stale = staleText.arg(Qt.formatTime(loadState.LoadedAt, timeFormat));
            return showReason && loadState.ErrorText.length > 0 ? stale + " " + loadState.ErrorText : stale;
        }
        case "loading":
            return loadingText;
        case "empty":
            return emptyText;
        }
        return "";
    }
    readonly property bool warns: kind === "failed" || kind === "stale"

    visible: kind.length > 0
    padding: warns ? Units.spacingL : 0
    Layout.fillWidth: true
    Layout.fillHeight: false

    Accessible.role: Accessible.StaticText
    Accessible.name: root.shownText

    background: Rectangle {
        objectName: "noticeBackground"
        visible: root.warns
        radius: Units.radiusL
        color: root.kind === "failed" ? Theme.ErrorBackgroundBrush : Theme.NoticeBackgroundBrush
        border.width: root.kind === "stale" ? 1 : 0
        border.color: Theme.NoticeBorderBrush
    }

    // What it says (LoadNoticeRow), made when the notice first has
    // something to say and then kept: most parts load without a word, and
    // the first screen carries a notice. By its file: a Loader cannot make
    // a component bound to this one.
    contentItem: Loader {
        id: content
    }
    property bool contentMade: false
    function makeContent() {
        if (root.contentMade || root.kind.length === 0 || !content)
            return;
        root.contentMade = true;
        content.setSource(Qt.resolvedUrl("LoadNoticeRow.qml"), { notice: root });
    }
    onKindChanged: makeContent()
    Component.onCompleted: makeContent()
}
