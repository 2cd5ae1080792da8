/*
 * Encodes a receipt, a roll document or the drawer pulse and submits it to the queue as a raw job
 * under the shared limit. Each method awaits its submission, so a failure there reaches the
 * caller.
 */
#include "printing/escpos_printer.h"

#include <utility>

#include "printing/cups_printer.h"
#include "printing/escpos_document.h"
#include "printing/escpos_receipt.h"

EscPosPrinter::EscPosPrinter(QString queue, std::chrono::milliseconds limit)
    : m_queue(std::move(queue)), m_limit(limit) {}

QCoro::Task<> EscPosPrinter::print(PrintedReceipt receipt) {
    // printedAt becomes local time here, because the encoder prints the clock time it is given
    // without converting it.
    const QByteArray bytes = EscPosReceipt::encode(
        receipt.business, receipt.sale, receipt.printedAt.toLocal().toQDateTime(), receipt.isCopy);
    // Named, not built inside the co_await: GCC 12 destroys such temporaries twice.
    QCoro::Task<> job = CupsPrinter::submit(m_queue, jobName(receipt.sale), bytes,
                                            CupsPrinter::Format::Raw, m_limit);
    co_await std::move(job);
}

QCoro::Task<> EscPosPrinter::printDocument(RollDocument document) {
    // Named for the same reason as in print.
    QCoro::Task<> job =
        CupsPrinter::submit(m_queue, document.jobName, EscPosDocument::encode(document),
                            CupsPrinter::Format::Raw, m_limit);
    co_await std::move(job);
}

QCoro::Task<> EscPosPrinter::open() {
    QCoro::Task<> job =
        CupsPrinter::submit(m_queue, QStringLiteral("Cash drawer"), EscPosReceipt::drawerKick(),
                            CupsPrinter::Format::Raw, m_limit);
    co_await std::move(job);
}
