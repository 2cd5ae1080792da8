#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/audit_entry.h"

class AuditTrail;
class Navigator;
class QLabel;
class QVBoxLayout;

// "Audit", pushed from Settings for a manager: every correction and cash action of the shift,
// oldest first, with who did it, who approved it (or that none was needed) and why.
class AuditScreen : public QWidget {
    Q_OBJECT

public:
    // No shift: nothing to list.
    AuditScreen(AuditTrail& audit, std::optional<QString> shiftId, QString currencySymbol,
                Navigator& navigator, QWidget* parent = nullptr);

private:
    QCoro::Task<> load();
    void render(const std::vector<AuditEntry>& rows);
    QWidget* rowOf(const AuditEntry& entry) const;

    AuditTrail& m_audit;
    std::optional<QString> m_shiftId;
    QString m_symbol;
    QVBoxLayout* m_rows;
    QLabel* m_message;
};
