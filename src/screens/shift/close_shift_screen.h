#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/close_shift_params.h"
#include "models/reconciliation.h"

class BusyButton;
class Navigator;
class NoticeBar;
class PosService;
class PreferencesStore;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ShiftDialog;
class TillService;

// Ends the current cash shift: the cashier counts the drawer, the back office reconciles.
// A shift opened offline is first registered at the back office and its queued sales sent;
// when that cannot be done the shift is closed on this terminal alone. Pushed on the
// navigator; completes with true once a shift was closed, with nothing on "Cancel".
class CloseShiftScreen : public QWidget {
    Q_OBJECT

public:
    CloseShiftScreen(CloseShiftParams params, TillService& tills, PosService& pos,
                     PreferencesStore& preferences, Navigator& navigator, NoticeBar& notices,
                     QWidget* parent = nullptr);
    ~CloseShiftScreen() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> _closeShift();
    QCoro::Task<> _closeOfflineShift(double countedCash, std::optional<QString> notes);
    void _showReconciliationDialog(const Reconciliation& reconciliation);
    void _showOfflineReconciliationDialog(double countedCash);
    QWidget* _reconRow(const QString& label, const QString& value) const;
    ShiftDialog* _openDialog(const QString& title, const QString& objectName);

    double _countedCash() const;
    std::optional<QString> _notes() const;
    void _updateBalanceLine();
    void _setClosing(bool closing);

    CloseShiftParams m_params;
    TillService& m_tillService;
    PosService& m_posService;
    PreferencesStore& m_preferences;
    Navigator& m_navigator;
    NoticeBar& m_notices;

    QLineEdit* m_countedCash;
    QPlainTextEdit* m_notesField;
    QLabel* m_balanceLine;
    BusyButton* m_closeButton;
    bool m_closing = false;
    bool m_focusedOnArrival = false;
};
