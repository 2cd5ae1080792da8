#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "models/business_info.h"
#include "models/cash_shift.h"
#include "models/staff_info.h"
#include "models/till.h"
#include "services/auth_service.h"
#include "utils/timestamp.h"

class BusyButton;
class Navigator;
class NoticeBar;
class PreferencesStore;
class QLineEdit;
class QVBoxLayout;
class TillService;

// The page of route "/till": the cashier picks a till, then opens a cash shift with an
// opening float or continues the shift already open on it, and goes on to "/pos". With the
// till list from the local cache it works offline and opens shifts the back office has not
// seen yet ("offline_" ids).
class TillSelectionScreen : public QWidget {
    Q_OBJECT

public:
    TillSelectionScreen(AuthService& auth, TillService& tills, PreferencesStore& preferences,
                        Navigator& navigator, NoticeBar& notices, QWidget* parent = nullptr);
    ~TillSelectionScreen() override;

    static QString _formatShiftTime(const QString& text);
    static QString _formatDateTime(const Timestamp& time);

private:
    QCoro::Task<> _loadData();
    QCoro::Task<> _selectTill(Till till);
    QCoro::Task<> _openShift();
    // Throws Failure when the preferences cannot be written.
    void _saveShiftAndTill(const CashShift& shift, const Till& till);
    void _continueWithActiveShift();
    void _backToTills();
    void _logout();

    void _render();
    void _buildTillList(QVBoxLayout* column);
    void _buildShiftScreen(QVBoxLayout* column);
    QWidget* _infoRow(const QString& label, const QString& value) const;
    QString _currencySymbol() const;

    AuthService& m_auth;
    TillService& m_tillService;
    PreferencesStore& m_preferences;
    Navigator& m_navigator;
    NoticeBar& m_notices;

    std::optional<BusinessInfo> m_business;
    std::optional<StaffInfo> m_staff;
    std::vector<Till> m_tills;
    std::optional<Till> m_selectedTill;
    std::optional<CashShift> m_activeShift;
    bool m_hasActiveShift = false;
    bool m_loading = true;
    bool m_opening = false;
    bool m_fromCache = false;

    QVBoxLayout* m_column;
    QLineEdit* m_floatField;
};
