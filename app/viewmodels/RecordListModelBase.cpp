/*
 * Forwards row insertion, row removal and model reset to CountChanged, so derived lists need not
 * raise it; a reset raises it even when the count stays equal.
 */
#include "app/viewmodels/RecordListModelBase.h"

namespace Quorvex {

RecordListModelBase::RecordListModelBase(QObject* parent)
    : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &RecordListModelBase::CountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &RecordListModelBase::CountChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &RecordListModelBase::CountChanged);
}

RecordListModelBase::~RecordListModelBase() = default;

} // namespace Quorvex
