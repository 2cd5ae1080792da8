#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QVBoxLayout;

// A modal summary that only its "Done" button closes: Escape, the window's close button and
// clicks outside it leave it open, so the cashier cannot skip the figures.
class ShiftDialog : public QDialog {
    Q_OBJECT

public:
    ShiftDialog(const QString& title, QWidget* parent);

    void addRow(QWidget* row);
    // Small grey text below the rows.
    void addNote(const QString& text);

    QPushButton* doneButton() const { return m_done; }

public slots:
    void reject() override;

private:
    QVBoxLayout* m_rows;
    QPushButton* m_done;
};
