// The shift's audit trail under Settings, as the sale screen's menu builds the page.
#include "screens/settings/audit_screen.h"

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QTime>
#include <optional>

#include <gtest/gtest.h>

#include "app/terminal_pages.h"
#include "support/auth_fakes.h"
#include "support/database_wait.h"
#include "support/qt_printers.h"
#include "support/shift_screen_fixture.h"
#include "support/till_session.h"

namespace {

const QString kEmail = QStringLiteral("demo@freshmart.example");

// Settings as the sale screen's menu builds it, for the staff member logged in.
class AuditEntryTest : public ShiftScreenFixture {
protected:
    void SetUp() override {
        ShiftScreenFixture::SetUp();
        signInAtTill(m_preferences);
    }

    // Builds a fresh page at each call and pushes it, so the page reflects the staff member logged
    // in at that moment and a click on one of its rows can push a further page on top.
    QWidget* openSettings() {
        const TerminalPages pages({m_terminal, m_preferences, m_config, m_opener});
        QWidget* page = pages.settingsPage(m_navigator, *m_notices);
        m_pushed.emplace(m_navigator.push(page));
        return page;
    }

    RecordingUrlOpener m_opener;
    std::optional<QCoro::Task<QVariant>> m_pushed;
};

TEST_F(AuditEntryTest, OnlyAManagerSeesTheAuditOfTheShift) {
    // A hidden widget would still be found, so null means the section is not built at all for the
    // staff member signed in by the set-up.
    EXPECT_EQ(openSettings()->findChild<QWidget*>("auditSection"), nullptr);

    ASSERT_TRUE(syncWait(
        m_auth.staffLogin(kEmail, QStringLiteral("manager123"), QStringLiteral("Amaka Obi"))));
    AuditEntry discount;
    discount.action = ApprovalAction::lineDiscount;
    discount.at = Timestamp::fromQDateTime(QDateTime(QDate(2024, 5, 1), QTime(9, 42)));
    discount.cashierName = QStringLiteral("Chidi Eze");
    discount.approver = Approver{"staff_amaka", "Amaka Obi", "manager"};
    discount.shiftId = QStringLiteral("shift_open_1");
    discount.productName = QStringLiteral("Full Cream Milk Powder 400g");
    discount.before = 3850.0;
    discount.after = 3500.0;
    discount.reason = QStringLiteral("Dented tin");
    // The copy keeps the time and product but drops approver and reason, so its row must say "none
    // needed" and have no reason line.
    AuditEntry removed = discount;
    removed.action = ApprovalAction::removeLine;
    removed.approver.reset();
    removed.before = 2.0;
    removed.after = 0.0;
    removed.reason.reset();
    // Differs from the first entry in the shift alone; it is the one of three that must not be
    // listed.
    AuditEntry otherShift = discount;
    otherShift.shiftId = QStringLiteral("shift_closed_0");
    for (const AuditEntry& row : {discount, removed, otherShift}) {
        syncWait(m_terminal.audit().record(row));
    }

    QWidget* settings = openSettings();
    // The same object name marks the button in Settings and the rows of the audit page, so the
    // search has to start from the right page.
    auto* entry = settings->findChild<QAbstractButton*>("auditRow");
    ASSERT_NE(entry, nullptr);
    entry->click();
    QWidget* audit = m_navigator.currentPage();
    ASSERT_EQ(audit->objectName(), "auditScreen");
    ASSERT_TRUE(waitUntil([&] { return audit->findChildren<QWidget*>("auditRow").size() == 2; }));
    QStringList texts;
    for (const QLabel* label : audit->findChildren<QLabel*>()) {
        // Labels directly inside a row are taken; a title elsewhere on the page would otherwise
        // mix into the list.
        if (label->parentWidget()->objectName() == "auditRow") {
            texts << label->text();
        }
    }
    // Five labels for the discount, then four for the removal, in the order recorded. A discount
    // shows money, 3850.0 as ₦3850.00, while a removed line shows bare quantities, 2 to 0.
    EXPECT_EQ(texts,
              (QStringList{"09:42  Line discount", "Full Cream Milk Powder 400g",
                           QStringLiteral("₦3850.00 \u2192 ₦3500.00"),
                           QStringLiteral("Cashier: Chidi Eze \u00B7 Approver: Amaka Obi"),
                           "Reason: Dented tin", "09:42  Line removed",
                           "Full Cream Milk Powder 400g", QStringLiteral("2 \u2192 0"),
                           QStringLiteral("Cashier: Chidi Eze \u00B7 Approver: none needed")}));
}

}  // namespace
