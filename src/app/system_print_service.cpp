#include "app/system_print_service.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QWidget>
#include <memory>
#include <utility>

#include <qcorosignal.h>

#include "printing/cups_printer.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"

namespace {

const FailurePattern kNotSaved(QT_TRANSLATE_NOOP("Failure",
                                                 "The document could not be saved as \"%1\": %2"));

void writeFile(const QString& path, const QByteArray& pdf) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        throw Failure(kNotSaved.arg(path, file.errorString()));
    }
}

}  // namespace

SystemPrintService::SystemPrintService(std::chrono::milliseconds limit)
    : SystemPrintService(&SystemPrintService::chooseInDialog, limit) {}

SystemPrintService::SystemPrintService(Chooser chooser, std::chrono::milliseconds limit)
    : m_chooser(std::move(chooser)), m_limit(limit) {}

QCoro::Task<> SystemPrintService::submit(QString jobName, Layout layout) {
    QCoro::Task<Choice> asking = m_chooser(jobName);
    const Choice choice = co_await std::move(asking);
    switch (choice.kind) {
        case Choice::Kind::Cancelled:
            co_return;
        case Choice::Kind::File:
            writeFile(choice.target, layout());
            co_return;
        case Choice::Kind::Queue: {
            QCoro::Task<> handOver = CupsPrinter::submit(choice.target, jobName, layout(),
                                                         CupsPrinter::Format::Pdf, m_limit);
            co_await std::move(handOver);
            co_return;
        }
    }
}

QCoro::Task<SystemPrintService::Choice> SystemPrintService::chooseInDialog(QString jobName) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    // No parent: a window closing underneath would delete the dialog unanswered and leave the
    // sale waiting for ever. Application-modal, so it still blocks the cashier windows.
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get());
    dialog->setWindowModality(Qt::ApplicationModal);
    // The printer outlives the dialog, which is deleted after this returns.
    QObject::connect(dialog.data(), &QObject::destroyed, [printer]() {});
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setWindowTitle(
        QCoreApplication::translate("SystemPrintService", "Print %1").arg(jobName));
    // Shown, not opened: open() would make it modal to its (missing) parent only.
    dialog->show();
    // Not deleted on close: a deleted dialog would drop the resumption of this coroutine.
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) {
        dialog->deleteLater();
    }
    if (result != QDialog::Accepted) {
        co_return Choice{};
    }
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        co_return Choice{Choice::Kind::File, printer->outputFileName()};
    }
    co_return Choice{Choice::Kind::Queue, printer->printerName()};
}
