#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

// The keys of the sale screen and of its receipt dialog. One table: the shortcuts are
// installed from it and the hints on the controls are drawn from it, so the two always agree.
namespace PosKeyMap {

enum class Command {
    focusBarcode,
    focusVoucher,
    payCash,
    payCard,
    payTransfer,
    exactCash,
    focusSearch,
    checkout,
    holdSale,
    weigh,
    completeSale,
    closeWhatIsOpen,
    menu,
    increaseLastLine,
    decreaseLastLine,
    removeLastLine,
    correctLastLine,
    newSale,
    printReceipt,
};

// The window a key works in.
enum class Place { saleScreen, receiptDialog };

struct Binding {
    Command command;
    Place place;
    // The first one is shown on the control; all of them work.
    QList<QKeySequence> keys;
    // The objectName of the control the key stands for, which wears its hint; empty: none.
    QString control;
};

const std::vector<Binding>& bindings();

// The keys as a cashier reads them, "F12, Ctrl+Return".
QString keysText(const Binding& binding);

// Installs the keys of the place on the window of scope, working only while scope is shown
// and its window active, and draws each key's hint on its control under scope. A key runs
// the handler with its command and its control (null when it has none).
void install(QWidget* scope, Place place, const std::function<void(Command, QWidget*)>& handler);

// What a key does to its control when nothing more is asked: a button is pressed and a field
// takes the focus, and only while the cashier could do the same (shown and enabled).
void useControl(QWidget* control);

}  // namespace PosKeyMap
