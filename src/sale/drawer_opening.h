#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "services/journal_service.h"

class ReceiptPrinter;

// Opens the cash drawer hung on the printer, if there is one, and journals the opening with
// what it was for; the console names the staff member and the occasion either way. Never
// fails: gives the cashier's notice when the drawer did not open or the journal did not take
// the opening. The printer and the journal outlive every screen that calls it.
QCoro::Task<std::optional<QString>> openCashDrawer(ReceiptPrinter& printer, JournalService& journal,
                                                   JournalService::Origin origin,
                                                   JournalService::DrawerOccasion occasion,
                                                   QString detail);
