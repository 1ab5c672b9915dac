#pragma once

#include <utility>

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtQml/qqmlregistration.h>

#include "app/style/ThemeGradient.h"

class QQmlEngine;
class QJSEngine;

namespace Quorvex {

// The application-wide theme resources: every colour, brush, gradient and
// shadow of the current colour theme, by key. Views bind either the typed
// property of a key (Theme.AccentBrush) or the map (Theme.Resources["AccentBrush"]);
// both announce Changed, so one theme switch re-colours every bound view.
// Solid brushes are colours, gradients are themeGradient values, shadows are
// lists of boxShadow values. Until a theme is applied the resources are absent.
//
// Beside the resources it derives the colours of the input controls (fields,
// combo boxes, check boxes, pop-ups, tool tips, the keyboard focus ring) from
// them, so every control has one look in every theme; the application palette,
// which Qt's own dialogs read, follows the same colours.
class Theme final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(Variant RequestedThemeVariant READ RequestedThemeVariant NOTIFY Changed FINAL)
    Q_PROPERTY(bool IsDark READ IsDark NOTIFY Changed FINAL)
    Q_PROPERTY(QVariantMap Resources READ Resources NOTIFY Changed FINAL)

    Q_PROPERTY(QColor SystemAccentColor READ SystemAccentColor NOTIFY Changed FINAL)
    Q_PROPERTY(QColor SystemAccentColorDark1 READ SystemAccentColorDark1 NOTIFY Changed FINAL)
    Q_PROPERTY(QColor SystemAccentColorDark2 READ SystemAccentColorDark2 NOTIFY Changed FINAL)
    Q_PROPERTY(QColor SystemAccentColorDark3 READ SystemAccentColorDark3 NOTIFY Changed FINAL)
    Q_PROPERTY(QColor SystemAccentColorLight1 READ SystemAccentColorLight1 NOTIFY Changed FINAL)
    Q_PROPERTY(QColor SystemAccentColorLight2 READ SystemAccentColorLight2 NOTIFY Changed FINAL)
    Q_PROPERTY(QColor SystemAccentColorLight3 READ SystemAccentColorLight3 NOTIFY Changed FINAL)
    Q_PROPERTY(QColor AccentBrush READ AccentBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor AccentDarkBrush READ AccentDarkBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor PaneBackgroundBrush READ PaneBackgroundBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor HoverBackgroundBrush READ HoverBackgroundBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor SelectedBackgroundBrush READ SelectedBackgroundBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor PaneCardBrush READ PaneCardBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor PaneMutedTextBrush READ PaneMutedTextBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor WindowBackgroundBrush READ WindowBackgroundBrush NOTIFY Changed FINAL)
    Q_PROPERTY(Quorvex::ThemeGradient BackgroundGradientBrush READ BackgroundGradientBrush NOTIFY Changed FINAL)
    Q_PROPERTY(Quorvex::ThemeGradient Glow1Brush READ Glow1Brush NOTIFY Changed FINAL)
    Q_PROPERTY(Quorvex::ThemeGradient Glow2Brush READ Glow2Brush NOTIFY Changed FINAL)
    Q_PROPERTY(Quorvex::ThemeGradient Glow3Brush READ Glow3Brush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor TextPrimaryBrush READ TextPrimaryBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor TextMutedBrush READ TextMutedBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor TextSecondaryBrush READ TextSecondaryBrush NOTIFY Changed FINAL)
    Q_PROPERTY(Quorvex::ThemeGradient CardBackgroundBrush READ CardBackgroundBrush NOTIFY Changed FINAL)
    Q_PROPERTY(Quorvex::ThemeGradient CardBorderBrush READ CardBorderBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QVariantList CardShadow READ CardShadow NOTIFY Changed FINAL)
    Q_PROPERTY(QVariantList CardHoverShadow READ CardHoverShadow NOTIFY Changed FINAL)
    Q_PROPERTY(QColor SuccessBackgroundBrush READ SuccessBackgroundBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor SuccessForegroundBrush READ SuccessForegroundBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor ErrorBackgroundBrush READ ErrorBackgroundBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor ErrorForegroundBrush READ ErrorForegroundBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor NoticeBackgroundBrush READ NoticeBackgroundBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor NoticeBorderBrush READ NoticeBorderBrush NOTIFY Changed FINAL)
    Q_PROPERTY(QColor AttentionBorderBrush READ AttentionBorderBrush NOTIFY Changed FINAL)

    // Derived control colours (not resources; computed from the ones above).
    // Surface of fields, combo boxes, pop-ups and unchecked indicators (opaque).
    Q_PROPERTY(QColor ControlBackground READ ControlBackground NOTIFY Changed FINAL)
    Q_PROPERTY(QColor ControlBorder READ ControlBorder NOTIFY Changed FINAL)
    Q_PROPERTY(QColor ControlHoverBorder READ ControlHoverBorder NOTIFY Changed FINAL)
    // Frame of a focused field and ring around a control reached with Tab.
    Q_PROPERTY(QColor FocusRing READ FocusRing NOTIFY Changed FINAL)
    // Background of the row under the pointer or the keys in a pop-up list
    // (opaque); its text is TextPrimaryBrush.
    Q_PROPERTY(QColor HighlightBackground READ HighlightBackground NOTIFY Changed FINAL)
    Q_PROPERTY(QColor ToolTipBackground READ ToolTipBackground NOTIFY Changed FINAL)
    Q_PROPERTY(QColor ToolTipText READ ToolTipText NOTIFY Changed FINAL)

    // Fixed colours, the same in every theme. Text and marks on the accent
    // colour and on the navigation pane:
    Q_PROPERTY(QColor OnAccentBrush READ OnAccentBrush CONSTANT FINAL)
    // Captions of the navigation entries, and the tile behind each entry's icon.
    Q_PROPERTY(QColor PaneTextBrush READ PaneTextBrush CONSTANT FINAL)
    Q_PROPERTY(QColor PaneIconTileBrush READ PaneIconTileBrush CONSTANT FINAL)
    // The connection dot of the pane: reached, not reached.
    Q_PROPERTY(QColor ConnectedBrush READ ConnectedBrush CONSTANT FINAL)
    Q_PROPERTY(QColor DisconnectedBrush READ DisconnectedBrush CONSTANT FINAL)

public:
    enum class Variant { Light, Dark };
    Q_ENUM(Variant)

    using Entry = std::pair<QString, QVariant>;

    // The one instance; it lives until the process ends.
    [[nodiscard]] static Theme* Instance();
    // QML singleton factory: every engine gets the one instance, which stays C++-owned.
    [[nodiscard]] static Theme* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    [[nodiscard]] Variant RequestedThemeVariant() const { return variant; }
    [[nodiscard]] bool IsDark() const { return variant == Variant::Dark; }
    [[nodiscard]] QVariantMap Resources() const;
    // Keys in the order they were first written.
    [[nodiscard]] QStringList Keys() const { return keys; }

    // The value under key, or an invalid QVariant when the key was never written.
    // For one-off reads; a QML binding on it would not follow a theme switch
    // (bind Resources[key] or the typed property instead).
    Q_INVOKABLE QVariant Value(const QString& key) const;
    Q_INVOKABLE bool Contains(const QString& key) const;

    void SetRequestedThemeVariant(Variant value);
    // Replaces the value under key.
    void SetValue(const QString& key, const QVariant& value);
    // Sets the variant and writes the entries in order, announcing one change at the end.
    void Apply(Variant value, const QList<Entry>& entries);

    [[nodiscard]] QColor SystemAccentColor() const { return ColorValue(u"SystemAccentColor"); }
    [[nodiscard]] QColor SystemAccentColorDark1() const { return ColorValue(u"SystemAccentColorDark1"); }
    [[nodiscard]] QColor SystemAccentColorDark2() const { return ColorValue(u"SystemAccentColorDark2"); }
    [[nodiscard]] QColor SystemAccentColorDark3() const { return ColorValue(u"SystemAccentColorDark3"); }
    [[nodiscard]] QColor SystemAccentColorLight1() const { return ColorValue(u"SystemAccentColorLight1"); }
    [[nodiscard]] QColor SystemAccentColorLight2() const { return ColorValue(u"SystemAccentColorLight2"); }
    [[nodiscard]] QColor SystemAccentColorLight3() const { return ColorValue(u"SystemAccentColorLight3"); }
    [[nodiscard]] QColor AccentBrush() const { return ColorValue(u"AccentBrush"); }
    [[nodiscard]] QColor AccentDarkBrush() const { return ColorValue(u"AccentDarkBrush"); }
    [[nodiscard]] QColor PaneBackgroundBrush() const { return ColorValue(u"PaneBackgroundBrush"); }
    [[nodiscard]] QColor HoverBackgroundBrush() const { return ColorValue(u"HoverBackgroundBrush"); }
    [[nodiscard]] QColor SelectedBackgroundBrush() const { return ColorValue(u"SelectedBackgroundBrush"); }
    [[nodiscard]] QColor PaneCardBrush() const { return ColorValue(u"PaneCardBrush"); }
    [[nodiscard]] QColor PaneMutedTextBrush() const { return ColorValue(u"PaneMutedTextBrush"); }
    [[nodiscard]] QColor WindowBackgroundBrush() const { return ColorValue(u"WindowBackgroundBrush"); }
    [[nodiscard]] ThemeGradient BackgroundGradientBrush() const { return GradientValue(u"BackgroundGradientBrush"); }
    [[nodiscard]] ThemeGradient Glow1Brush() const { return GradientValue(u"Glow1Brush"); }
    [[nodiscard]] ThemeGradient Glow2Brush() const { return GradientValue(u"Glow2Brush"); }
    [[nodiscard]] ThemeGradient Glow3Brush() const { return GradientValue(u"Glow3Brush"); }
    [[nodiscard]] QColor TextPrimaryBrush() const { return ColorValue(u"TextPrimaryBrush"); }
    [[nodiscard]] QColor TextMutedBrush() const { return ColorValue(u"TextMutedBrush"); }
    [[nodiscard]] QColor TextSecondaryBrush() const { return ColorValue(u"TextSecondaryBrush"); }
    [[nodiscard]] ThemeGradient CardBackgroundBrush() const { return GradientValue(u"CardBackgroundBrush"); }
    [[nodiscard]] ThemeGradient CardBorderBrush() const { return GradientValue(u"CardBorderBrush"); }
    [[nodiscard]] QVariantList CardShadow() const { return ListValue(u"CardShadow"); }
    [[nodiscard]] QVariantList CardHoverShadow() const { return ListValue(u"CardHoverShadow"); }
    [[nodiscard]] QColor SuccessBackgroundBrush() const { return ColorValue(u"SuccessBackgroundBrush"); }
    [[nodiscard]] QColor SuccessForegroundBrush() const { return ColorValue(u"SuccessForegroundBrush"); }
    [[nodiscard]] QColor ErrorBackgroundBrush() const { return ColorValue(u"ErrorBackgroundBrush"); }
    [[nodiscard]] QColor ErrorForegroundBrush() const { return ColorValue(u"ErrorForegroundBrush"); }
    [[nodiscard]] QColor NoticeBackgroundBrush() const { return ColorValue(u"NoticeBackgroundBrush"); }
    [[nodiscard]] QColor NoticeBorderBrush() const { return ColorValue(u"NoticeBorderBrush"); }
    [[nodiscard]] QColor AttentionBorderBrush() const { return ColorValue(u"AttentionBorderBrush"); }

    [[nodiscard]] static QColor OnAccentBrush() { return QColor(0xFFFFFF); }
    [[nodiscard]] static QColor PaneTextBrush() { return QColor(0xE6EDF5); }
    [[nodiscard]] static QColor PaneIconTileBrush() { return QColor(0xF5F7FA); }
    [[nodiscard]] static QColor ConnectedBrush() { return QColor(0x3FB950); }
    [[nodiscard]] static QColor DisconnectedBrush() { return QColor(0xF85149); }

    [[nodiscard]] QColor ControlBackground() const;
    [[nodiscard]] QColor ControlBorder() const;
    [[nodiscard]] QColor ControlHoverBorder() const;
    [[nodiscard]] QColor FocusRing() const;
    [[nodiscard]] QColor HighlightBackground() const;
    [[nodiscard]] QColor ToolTipBackground() const;
    [[nodiscard]] QColor ToolTipText() const;
    // The palette of the current theme, for controls that read a palette.
    [[nodiscard]] QPalette ControlPalette() const;

Q_SIGNALS:
    void Changed();

private:
    explicit Theme(QObject* parent = nullptr);

    void Store(const QString& key, const QVariant& value);
    // Hands the new colours to the application palette, then announces Changed.
    void Announce();
    [[nodiscard]] QColor ColorValue(QStringView key) const;
    [[nodiscard]] ThemeGradient GradientValue(QStringView key) const;
    [[nodiscard]] QVariantList ListValue(QStringView key) const;

    Variant variant {Variant::Light};
    QHash<QString, QVariant> values {};
    QStringList keys {};
};

} // namespace Quorvex
