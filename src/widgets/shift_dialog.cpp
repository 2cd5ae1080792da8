/*
 * Builds a column of heading, rows and a right-aligned button, where rows and notes share one
 * inner layout and so appear in the order they were added. The layouts make the dialog the parent
 * of every widget put into them, so it also deletes them.
 */
#include "widgets/shift_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/theme.h"

ShiftDialog::ShiftDialog(const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_rows(new QVBoxLayout),
      m_done(new QPushButton(tr("Done"))) {
    setModal(true);
    setWindowTitle(title);
    setMinimumWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600; color: %1;")
                               .arg(AppColors::textStrong.name()));
    column->addWidget(heading);
    column->addSpacing(12);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    column->addSpacing(16);
    m_done->setObjectName(QStringLiteral("dialogDoneButton"));
    m_done->setProperty("flat", true);
    column->addWidget(m_done, 0, Qt::AlignRight);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
}

void ShiftDialog::addRow(QWidget* row) {
    m_rows->addWidget(row);
}

// The note goes after whatever is already in the layout, so add it once the rows are in.
void ShiftDialog::addNote(const QString& text) {
    auto* note = new QLabel(text);
    note->setObjectName(QStringLiteral("dialogNote"));
    note->setWordWrap(true);
    note->setStyleSheet(
        QStringLiteral("font-size: 12px; color: %1;").arg(AppColors::textMedium.name()));
    m_rows->addSpacing(12);
    m_rows->addWidget(note);
}

// QDialog sends both Escape and a close request through reject(), so doing nothing here keeps the
// dialog open. The button calls accept() instead.
void ShiftDialog::reject() {}
