#pragma once

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace Quorvex {

// The part of the observable record list that moc has to see: the list's
// size for views and the lookup of a row's whole record.
class RecordListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists are owned by their view model")
    Q_PROPERTY(int Count READ Count NOTIFY CountChanged FINAL)

public:
    explicit RecordListModelBase(QObject* parent = nullptr);
    ~RecordListModelBase() override;

    [[nodiscard]] int Count() const { return rowCount(); }

    // The whole record of a row (the value of the record role), or an
    // invalid value outside the list.
    Q_INVOKABLE [[nodiscard]] virtual QVariant Get(int row) const = 0;

Q_SIGNALS:
    void CountChanged();
};

} // namespace Quorvex
