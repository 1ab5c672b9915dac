/*
 * Keeps the theme's values by key in one shared object and announces changes with a single signal,
 * Changed, that does not say which key changed. SetValue and Apply both write through Store, which
 * also records the order of the keys; the typed getters convert on each read.
 */
#include "app/shell/Theme.h"

#include <QtQml/QJSEngine>

namespace Quorvex {

Theme::Theme(QObject* parent) : QObject(parent) {}

Theme* Theme::Instance() {
  // Never deleted: QML engines may still hold it while static objects are torn down.
  static Theme* const instance = new Theme();
  return instance;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
  Theme* const theme = Instance();
  // Without this the QML engine could take the shared object for its own and delete it.
  QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
  return theme;
}

QVariantMap Theme::Resources() const {
  QVariantMap map;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    map.insert(it.key(), it.value());
  }
  return map;
}

QVariant Theme::Value(const QString& key) const { return values.value(key); }

bool Theme::Contains(const QString& key) const { return values.contains(key); }

void Theme::SetRequestedThemeVariant(Variant value) {
  if (variant == value) {
    return;
  }
  variant = value;
  Q_EMIT Changed();
}

// Announces even when the value is the same as before, unlike SetRequestedThemeVariant.
void Theme::SetValue(const QString& key, const QVariant& value) {
  Store(key, value);
  Q_EMIT Changed();
}

// Entries are merged in: keys that the list does not name keep their earlier values.
void Theme::Apply(Variant value, const QList<Entry>& entries) {
  variant = value;
  for (const Entry& entry : entries) {
    Store(entry.first, entry.second);
  }
  // One announcement, so bound views re-read the whole theme once, not once per key.
  Q_EMIT Changed();
}

void Theme::Store(const QString& key, const QVariant& value) {
  // A key is listed once, at its first appearance; overwriting its value does not move it.
  if (!values.contains(key)) {
    keys.append(key);
  }
  values.insert(key, value);
}

// An unknown key, or a value that does not convert, gives an invalid QColor instead of an error.
QColor Theme::ColorValue(QStringView key) const {
  return values.value(key.toString()).value<QColor>();
}

ThemeGradient Theme::GradientValue(QStringView key) const {
  return values.value(key.toString()).value<ThemeGradient>();
}

QVariantList Theme::ListValue(QStringView key) const {
  return values.value(key.toString()).toList();
}

}  // namespace Quorvex
