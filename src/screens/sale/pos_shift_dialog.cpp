/*
 * Builds two message boxes from one private constructor, with a single flag that decides how each
 * may be closed. The factory functions pick the icon, colour and text and return a dialog that is
 * not yet shown; showing it is up to the caller, and the parent, when given, owns it. The flag
 * then steers the window type, the placing in showEvent() and whether reject() does anything.
 */
#include "screens/sale/pos_shift_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/sale/pos_widgets.h"
#include "widgets/glyph.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;

PosShiftDialog* PosShiftDialog::warning(qint64 minutesLeft, QWidget* parent) {
    // tr() picks the plural form by an int count, hence the cast from qint64.
    auto* dialog =
        new PosShiftDialog(true, MaterialIcon::warning, AppColors::amber, tr("Shift Ending Soon"),
                           tr("Your shift ends in %n minutes. Please wrap up your sales.", nullptr,
                              static_cast<int>(minutesLeft)),
                           parent);
    dialog->setObjectName(QStringLiteral("shiftWarningDialog"));
    return dialog;
}

PosShiftDialog* PosShiftDialog::over(QWidget* parent) {
    auto* dialog = new PosShiftDialog(
        false, MaterialIcon::clock, AppColors::error, tr("Shift Over"),
        tr("Your scheduled shift has ended. You will be logged out automatically."), parent);
    dialog->setObjectName(QStringLiteral("shiftOverDialog"));
    return dialog;
}

PosShiftDialog::PosShiftDialog(bool dismissable, char16_t icon, const QColor& colour,
                               const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), m_dismissable(dismissable) {
    // The warning closes on a tap outside it, as a pop-up does; the end of the shift only on
    // "OK", over a screen that cannot be used meanwhile.
    if (dismissable) {
        setWindowFlags(Qt::Popup);
        setAttribute(Qt::WA_StyledBackground);
        setObjectName(QStringLiteral("shiftDialog"));
        // Both names are listed because warning() renames the dialog after construction; with the
        // first alone the style would stop matching.
        setStyleSheet(QStringLiteral("#shiftDialog, #shiftWarningDialog { background: %1; border: "
                                     "1px solid %2; border-radius: 12px; }")
                          .arg(styleColour(AppColors::surface), styleColour(AppColors::outline)));
    } else {
        setModal(true);
    }
    setMinimumWidth(400);
    setWindowTitle(title);
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Glyph::label(icon, 28, colour));
    QLabel* titleLabel = plainLabel(title, 20, 700, AppColors::textStrong);
    titleLabel->setObjectName(QStringLiteral("shiftDialogTitle"));
    heading->addWidget(titleLabel, 1);
    column->addLayout(heading);
    QLabel* body = plainLabel(text, 15, 400, AppColors::textStrong);
    body->setObjectName(QStringLiteral("shiftDialogText"));
    body->setWordWrap(true);
    column->addWidget(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"));
    ok->setObjectName(QStringLiteral("shiftDialogOk"));
    ok->setAccessibleName(tr("OK"));
    buttons->addWidget(ok);
    column->addLayout(buttons);
    // accept() does not pass through reject(), so this button closes both kinds.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void PosShiftDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres the pop-up over the parent's window, after the base handler so that this position is
    // the one that stays. The frame moves in global coordinates, as a pop-up is a window of its
    // own.
    if (m_dismissable && parentWidget()) {
        const QWidget* window = parentWidget()->window();
        QRect frame = geometry();
        frame.moveCenter(window->mapToGlobal(window->rect().center()));
        move(frame.topLeft());
    }
}

// Escape and a window close request both come through here in QDialog, so doing nothing keeps the
// undismissable dialog open.
void PosShiftDialog::reject() {
    if (m_dismissable) {
        QDialog::reject();
    }
}
