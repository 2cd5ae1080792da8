#pragma once

#include <QCoroTask>
#include <functional>

// Opens the cash drawer; completes once the printer it hangs on took the pulse. The
// application's is EscPosPrinter::openDrawer; empty where no drawer is attached.
using DrawerKick = std::function<QCoro::Task<>()>;
