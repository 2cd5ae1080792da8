/*
 * Turns one table of bindings into working shortcuts and into the key tags on the controls.
 * install() walks the table for one place, finds each control by objectName under scope, attaches
 * its hint and adds an action that passes the command and the control to the handler. The handler
 * decides what the key does; useControl() is there for the plain case of pressing or focusing the
 * control. Controls are looked up once, so they must exist under the table's names before
 * install() runs.
 */
#include "screens/sale/pos_key_map.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "screens/sale/pos_key_hint.h"

namespace PosKeyMap {

namespace {

using Keys = QList<QKeySequence>;

}  // namespace

// Plain keys (digits, "*", "+", "-", Delete) belong to the fields, where a scanner and a
// person type them: every key here is a function key or needs Ctrl, which no field takes.
const std::vector<Binding>& bindings() {
    // A key may serve both places, as F9 and F12 do, but must not appear twice in one place: Qt
    // treats two actions with the same key in one window as ambiguous and triggers neither.
    static const std::vector<Binding> table{
        {Command::focusBarcode, Place::saleScreen, Keys({Qt::Key_F1}), "barcodeField"},
        {Command::focusVoucher, Place::saleScreen, Keys({Qt::Key_F2}), "voucherField"},
        {Command::payCash, Place::saleScreen, Keys({Qt::Key_F3}), "methodChip_cash"},
        {Command::payCard, Place::saleScreen, Keys({Qt::Key_F4}), "methodChip_card"},
        {Command::payTransfer, Place::saleScreen, Keys({Qt::Key_F5}), "methodChip_transfer"},
        {Command::exactCash, Place::saleScreen, Keys({Qt::Key_F6}), "quickCash_exact"},
        {Command::focusSearch, Place::saleScreen, Keys({Qt::Key_F7}), "searchField"},
        {Command::checkout, Place::saleScreen, Keys({Qt::Key_F8}), "checkoutButton"},
        {Command::holdSale, Place::saleScreen, Keys({Qt::Key_F11}), "holdButton"},
        // Only a till with a checkout scale has the button.
        {Command::weigh, Place::saleScreen, Keys({Qt::Key_F9}), "weighButton"},
        {Command::menu, Place::saleScreen, Keys({Qt::Key_F10}), "menuButton"},
        {Command::completeSale, Place::saleScreen,
         Keys({Qt::Key_F12, Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}),
         "completeSaleButton"},
        {Command::closeWhatIsOpen, Place::saleScreen, Keys({Qt::Key_Escape}), "backToCartButton"},
        {Command::increaseLastLine, Place::saleScreen,
         Keys({Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}), QString()},
        {Command::decreaseLastLine, Place::saleScreen, Keys({Qt::CTRL | Qt::Key_Minus}), QString()},
        // Three keys: a line removed by a slip would have to be scanned again.
        {Command::removeLastLine, Place::saleScreen, Keys({Qt::CTRL | Qt::SHIFT | Qt::Key_Delete}),
         QString()},
        {Command::correctLastLine, Place::saleScreen, Keys({Qt::CTRL | Qt::Key_D}), QString()},
        {Command::newSale, Place::receiptDialog, Keys({Qt::Key_F9}), "newSaleButton"},
        {Command::printReceipt, Place::receiptDialog, Keys({Qt::Key_F12, Qt::CTRL | Qt::Key_P}),
         "printReceiptButton"},
    };
    return table;
}

QString keysText(const Binding& binding) {
    QStringList texts;
    for (const QKeySequence& key : binding.keys) {
        texts.append(key.toString(QKeySequence::NativeText));
    }
    return texts.join(QStringLiteral(", "));
}

void install(QWidget* scope, Place place, const std::function<void(Command, QWidget*)>& handler) {
    for (const Binding& binding : bindings()) {
        if (binding.place != place) {
            continue;
        }
        // A control that is not found is no error: the key is still installed, without a hint, and
        // the handler gets null.
        QWidget* control =
            binding.control.isEmpty() ? nullptr : scope->findChild<QWidget*>(binding.control);
        if (control) {
            // first() needs a non-empty list, so each binding with a control must have at least
            // one key.
            PosKeyHint::attach(control, binding.keys.first().toString(QKeySequence::NativeText),
                               keysText(binding));
        }
        auto* action = new QAction(scope);
        action->setShortcuts(binding.keys);
        // The key works wherever the focus is in the window, including inside a text field.
        action->setShortcutContext(Qt::WindowShortcut);
        // A held key acts once: a second sale or print needs a second press.
        action->setAutoRepeat(false);
        const Command command = binding.command;
        // Becomes null if the control is destroyed later, so the handler never gets a dangling
        // pointer.
        const QPointer<QWidget> target(control);
        // The handler is copied into the lambda because the reference passed to install() may not
        // outlive the call.
        QObject::connect(action, &QAction::triggered, scope,
                         [handler, command, target] { handler(command, target.data()); });
        scope->addAction(action);
    }
}

void useControl(QWidget* control) {
    // A shortcut does not pass through the control, and click() would press even a hidden button,
    // so both conditions are checked here.
    if (!control || !control->isVisible() || !control->isEnabled()) {
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->click();
    } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
        field->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, the next typing or scan replaces it.
        field->selectAll();
    }
}

}  // namespace PosKeyMap
