#pragma once

#include <QString>
#include <utility>

#include "utils/failure.h"

// A sale could not be queued because a queued sale already has its id. Nothing was written
// and the queued sale is untouched; the caller may queue the sale again under another id.
class OfflineSaleIdClash : public Failure {
public:
    explicit OfflineSaleIdClash(QString saleId)
        : Failure(QStringLiteral("An offline sale with id %1 is already queued").arg(saleId)),
          m_saleId(std::move(saleId)) {}

    const QString& saleId() const { return m_saleId; }

private:
    QString m_saleId;
};
