/*
 * Shows the number of held carts on a button that hides at zero, redraws whenever the state
 * reports a change in them, and opens a new list dialog over the same state on each click.
 */
#include "screens/sale/pos_held_sales_button.h"

#include "sale/pos_sale_state.h"
#include "screens/sale/pos_held_sales_dialog.h"
#include "widgets/theme.h"

PosHeldSalesButton::PosHeldSalesButton(PosSaleState& state, QWidget* parent)
    : QPushButton(parent), m_state(state) {
    setObjectName(QStringLiteral("heldSalesButton"));
    setProperty("flat", true);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %2;"
                                 " padding: 4px 12px; }")
                      .arg(styleColour(AppColors::surface), styleColour(AppColors::primary)));
    connect(this, &QPushButton::clicked, this, &PosHeldSalesButton::openList);
    connect(&m_state, &PosSaleState::heldSalesChanged, this, &PosHeldSalesButton::redraw);
    redraw();
}

void PosHeldSalesButton::redraw() {
    const std::size_t count = m_state.heldSales().list().size();
    const QString label = tr("Held Sales (%1)").arg(count);
    setText(label);
    setAccessibleName(label);
    setVisible(count > 0);
}

void PosHeldSalesButton::openList() {
    auto* dialog = new PosHeldSalesDialog(m_state, this);
    // open() returns at once, so the dialog frees itself on closing; otherwise each click would
    // leave another one behind as a child.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
