/*
 * Prints through a private CUPS scheduler and checks what reaches its queues, what is reported
 * when printing fails, and what the print dialog returns. SystemPrintService asks a chooser where
 * a job should go; a fixed answer stands in for the dialog except in the test of the dialog
 * itself. The scheduler and its queue are shared by the whole suite, so tests compare job counts
 * before and after instead of expecting absolute numbers. The environment variable CUPS_SERVER
 * decides which scheduler is used, so a test that changes it has to put it back.
 */
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <memory>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include "app/system_print_service.h"
#include "pdf_readback.h"
#include "printing/cash_drawer.h"
#include "printing/cups_printer.h"
#include "printing/escpos_printer.h"
#include "printing/receipt_service.h"
#include "private_cups_scheduler.h"
#include "receipt_sale.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"
#include "utils/failure.h"

namespace {

using Choice = SystemPrintService::Choice;

// Far more than a scheduler that answers needs, even on a loaded machine.
constexpr std::chrono::milliseconds kLimit{20'000};
// Short enough for a test to wait out.
constexpr std::chrono::milliseconds kShortLimit{1'500};

// Answers at once with the same choice, whatever the job's name. The target is a queue's name or a
// file's path, depending on the kind, and stays empty for a cancelled dialog.
SystemPrintService::Chooser fixed(Choice::Kind kind, QString target = {}) {
    return [kind, target](QString) -> QCoro::Task<Choice> { co_return Choice{kind, target}; };
}

// Passes jobs on and keeps the bytes the layout gave, to compare with what was printed.
class RecordingPrintService : public PrintService {
public:
    // Keeps only a reference, so the inner service has to outlive this one.
    explicit RecordingPrintService(PrintService& inner) : m_inner(inner) {}

    QCoro::Task<> submit(QString jobName, Layout layout) override {
        // The wrapper holds "this", so the recorder must live until the job is done. The original
        // layout is copied in and runs only when the inner service asks for the document.
        Layout recording = [this, layout]() {
            m_bytes = layout();
            ++m_layouts;
            return m_bytes;
        };
        QCoro::Task<> job = m_inner.submit(std::move(jobName), std::move(recording));
        // Waiting here lets a Failure of the inner service reach the caller as if there were no
        // recorder between them.
        co_await std::move(job);
    }

    const QByteArray& bytes() const { return m_bytes; }
    int layouts() const { return m_layouts; }

private:
    PrintService& m_inner;
    QByteArray m_bytes;
    int m_layouts = 0;
};

const QString kQueue = QStringLiteral("receipts");
// A queue of its own for refusals, so that the shared one goes on accepting jobs for the other
// tests.
const QString kClosedQueue = QStringLiteral("closed");

class CupsPrintTest : public ::testing::Test {
protected:
    // Runs once for all tests of the suite; TearDownTestSuite destroys the scheduler after the
    // last of them.
    static void SetUpTestSuite() {
        s_scheduler = std::make_unique<PrivateCupsScheduler>();
        s_scheduler->addCaptureQueue(kQueue);
    }
    static void TearDownTestSuite() { s_scheduler.reset(); }

    void SetUp() override {
        MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0)));
        // libcups keeps the scheduler it first used; make it read CUPS_SERVER again.
        cupsSetServer(nullptr);
    }
    void TearDown() override { MockClock::uninstall(); }

    static QCoro::Task<> submitReceipt(PrintService& service) {
        // The PDF is made up front and copied into the layout, because the layout may be called
        // after this function has returned.
        const QByteArray pdf = printedReceipt(ReceiptSale());
        return service.submit(QStringLiteral("Receipt_R-1001"), [pdf]() { return pdf; });
    }

    static std::unique_ptr<PrivateCupsScheduler> s_scheduler;
};

std::unique_ptr<PrivateCupsScheduler> CupsPrintTest::s_scheduler;

TEST_F(CupsPrintTest, ReceiptReachesTheChosenQueueAsTheSamePdfUnderItsJobName) {
    const std::size_t jobsBefore = s_scheduler->jobs(kQueue).size();
    const int capturedBefore = s_scheduler->capturedJobCount(kQueue);
    SystemPrintService system(fixed(Choice::Kind::Queue, kQueue), kLimit);
    RecordingPrintService recording(system);
    ReceiptService receipts(recording);
    const ReceiptSale sale;
    syncWait(printSale(receipts, sale));

    // The scheduler knows every job once the print returned: exactly one was made.
    EXPECT_EQ(s_scheduler->jobs(kQueue).size(), jobsBefore + 1);
    // The scheduler lists a job as soon as it is made, but the queue's backend gets the document
    // later, so this has to wait for it.
    const auto job = s_scheduler->waitForJob(kQueue);
    ASSERT_TRUE(job.has_value()) << "the queue's backend received no job";
    EXPECT_EQ(s_scheduler->capturedJobCount(kQueue), capturedBefore + 1);
    EXPECT_EQ(job->title, QStringLiteral("Receipt_R-1001"));
    ASSERT_FALSE(recording.bytes().isEmpty());
    // The queue must hand on the PDF byte for byte. The check that the recorded bytes are not
    // empty keeps two empty documents from passing as equal.
    EXPECT_EQ(job->document, recording.bytes());
    EXPECT_TRUE(PdfReadback::lines(job->document).contains(QStringLiteral("TOTAL ₦3124.97")));
}

TEST_F(CupsPrintTest, PrintToFileWritesTheSameBytes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("receipt.pdf"));
    SystemPrintService system(fixed(Choice::Kind::File, path), kLimit);
    RecordingPrintService recording(system);
    syncWait(submitReceipt(recording));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), recording.bytes());

    // The folders in this path do not exist, so the file cannot be created and the caller must be
    // told.
    SystemPrintService unwritable(
        fixed(Choice::Kind::File, folder.filePath(QStringLiteral("no/such/folder/receipt.pdf"))),
        kLimit);
    EXPECT_TRUE(
        failureOf(submitReceipt(unwritable)).contains(QStringLiteral("could not be saved")));
}

TEST_F(CupsPrintTest, CancelledDialogCompletesWithoutAJob) {
    const int before = s_scheduler->capturedJobCount(kQueue);
    SystemPrintService system(fixed(Choice::Kind::Cancelled), kLimit);
    RecordingPrintService recording(system);
    // A cancelled dialog is not an error: a Failure would come out of syncWait and end the test.
    // With 0 layouts the document was never even asked for.
    syncWait(submitReceipt(recording));
    EXPECT_EQ(recording.layouts(), 0);
    EXPECT_EQ(s_scheduler->capturedJobCount(kQueue), before);
}

TEST_F(CupsPrintTest, RefusalsSayWhichPrinterOrSchedulerFailed) {
    SystemPrintService missing(fixed(Choice::Kind::Queue, QStringLiteral("no-such-queue")), kLimit);
    const QString noQueue = failureOf(submitReceipt(missing));
    EXPECT_TRUE(noQueue.startsWith(QStringLiteral("There is no printer \"no-such-queue\"")))
        << noQueue.toStdString();

    QTemporaryDir folder;
    const QByteArray running = qgetenv("CUPS_SERVER");
    // The socket's path lies in a new, empty folder, so nothing can be listening there.
    qputenv("CUPS_SERVER", folder.filePath(QStringLiteral("nobody-listens.sock")).toUtf8());
    SystemPrintService down(fixed(Choice::Kind::Queue, kQueue), kLimit);
    const QString unreachable = failureOf(submitReceipt(down));
    // Put back before the next part, which needs the private scheduler again.
    qputenv("CUPS_SERVER", running);
    EXPECT_TRUE(unreachable.startsWith(QStringLiteral("The print system (CUPS at ")) &&
                unreachable.contains(QStringLiteral("cannot be reached")))
        << unreachable.toStdString();

    // This queue exists and only refuses jobs, so its message must differ from the one for an
    // unknown printer. The words after the colon are the reason given for the refusal.
    s_scheduler->addCaptureQueue(kClosedQueue);
    s_scheduler->rejectJobs(kClosedQueue);
    SystemPrintService closed(fixed(Choice::Kind::Queue, kClosedQueue), kLimit);
    const QString refused = failureOf(submitReceipt(closed));
    EXPECT_EQ(refused, QStringLiteral("The printer \"closed\" is not accepting jobs: "
                                      "Destination \"closed\" is not accepting jobs."));
    EXPECT_TRUE(s_scheduler->jobs(kClosedQueue).empty());
}

TEST_F(CupsPrintTest, JobWhoseDocumentIsRefusedIsCancelledAndTheRefusalReported) {
    // Twice the largest size the scheduler takes, so the job is accepted first and its document
    // refused afterwards.
    const QByteArray tooLarge(PrivateCupsScheduler::kLargestDocument * 2, 'x');
    QString refusal;
    try {
        CupsPrinter::print(kQueue, QStringLiteral("Receipt_too_large"), tooLarge,
                           CupsPrinter::Format::Raw, std::chrono::seconds(20));
    } catch (const Failure& failure) {
        refusal = failure.message();
    }
    EXPECT_TRUE(refusal.startsWith(
        QStringLiteral("The printer \"receipts\" refused the job while receiving the document: ")))
        << refusal.toStdString();
    // The scheduler's reason, not the outcome of the cancel that followed it.
    EXPECT_TRUE(refusal.contains(QStringLiteral("Request Entity Too Large")))
        << refusal.toStdString();

    // The queue also holds jobs of other tests, so this one is picked out by its title.
    std::vector<PrivateCupsScheduler::Job> made;
    for (const PrivateCupsScheduler::Job& job : s_scheduler->jobs(kQueue)) {
        if (job.title == QStringLiteral("Receipt_too_large")) {
            made.push_back(job);
        }
    }
    ASSERT_EQ(made.size(), 1u);
    // The job exists before its document is sent, so it must end up cancelled and not stay in the
    // queue half made.
    EXPECT_EQ(made.front().state, IPP_JSTATE_CANCELED);
}

// A scheduler that takes the connection and never answers: the receipt and the drawer pulse
// fail with that reason within the limit (not after libcups' minutes, as "no such printer"),
// and neither comes out once the scheduler answers again.
TEST_F(CupsPrintTest, SchedulerThatNeverAnswersIsReportedWithinTheLimitAndPrintsNothingLate) {
    const std::size_t jobsBefore = s_scheduler->jobs(kQueue).size();
    const int capturedBefore = s_scheduler->capturedJobCount(kQueue);
    const QString reason = QStringLiteral("The print system is not answering (CUPS at %1)")
                               .arg(s_scheduler->socketPath());
    SystemPrintService system(fixed(Choice::Kind::Queue, kQueue), kShortLimit);
    EscPosPrinter counter(kQueue, kShortLimit);

    // The results are kept in variables and checked only after the thaw, so no failed check can
    // leave the shared scheduler frozen for later tests.
    s_scheduler->freeze();
    QElapsedTimer waited;
    waited.start();
    const QString receipt = failureOf(submitReceipt(system));
    // restart() returns the time so far and begins again from zero, so the receipt and the drawer
    // are timed separately.
    const qint64 receiptMs = waited.restart();
    const QString drawer = failureOf(counter.cashDrawer()->open());
    const qint64 drawerMs = waited.elapsed();
    s_scheduler->thaw();

    EXPECT_EQ(receipt, reason);
    EXPECT_EQ(drawer, reason);
    for (const qint64 ms : {receiptMs, drawerMs}) {
        // With a limit of 1500 ms each wait must take from 1400 ms to just under 6500 ms. The
        // lower bound shows that the time limit ended it, not some quicker error.
        EXPECT_GE(ms, kShortLimit.count() - 100);
        // The limit and a loaded machine's slack; libcups alone would wait minutes.
        EXPECT_LT(ms, kShortLimit.count() + 5'000);
    }

    // The scheduler answers again: a receipt goes through, and it is the only new job.
    SystemPrintService answering(fixed(Choice::Kind::Queue, kQueue), kLimit);
    // Printing once more gives anything left over from the freeze the chance to come out. A late
    // receipt or drawer pulse would raise the counts below by more than 1.
    syncWait(submitReceipt(answering));
    ASSERT_TRUE(s_scheduler->waitForJob(kQueue).has_value());
    EXPECT_EQ(s_scheduler->jobs(kQueue).size(), jobsBefore + 1);
    EXPECT_EQ(s_scheduler->capturedJobCount(kQueue), capturedBefore + 1);
}

// Picks the queue in the print dialog (or closes it) once the dialog is on screen.
void answerDialog(std::optional<QString> queue) {
    // Returns at once and leaves the work to a timer, since the dialog opens only later. The timer
    // belongs to the application and so outlives this call.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, queue]() {
        QPrintDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* candidate = qobject_cast<QPrintDialog*>(widget);
            // Hidden dialogs are passed over, and a visible one already found is kept when the
            // next widget is something else.
            dialog = candidate && candidate->isVisible() ? candidate : dialog;
        }
        if (dialog == nullptr) {
            return;
        }
        // Stopped before the dialog is answered, so no second tick can answer again. It is deleted
        // later because its own handler is still running.
        poll->stop();
        poll->deleteLater();
        if (!queue) {
            dialog->reject();
            return;
        }
        // The dialog can have several combo boxes. The one that lists the queue's name is taken as
        // the list of printers; findText gives -1 for the others.
        for (QComboBox* printers : dialog->findChildren<QComboBox*>()) {
            const int index = printers->findText(*queue);
            if (index >= 0) {
                printers->setCurrentIndex(index);
                dialog->accept();
                return;
            }
        }
        // Closes the dialog even though the queue is missing; otherwise the test would wait for it
        // forever.
        dialog->reject();
        ADD_FAILURE() << "the print dialog does not offer " << queue->toStdString();
    });
    poll->start(50);
}

TEST_F(CupsPrintTest, DialogOffersTheSchedulersQueuesAndReportsTheChoice) {
    // Has to come first, because the syncWait below returns only once the dialog is closed.
    answerDialog(kQueue);
    const Choice chosen =
        syncWait(SystemPrintService::chooseInDialog(QStringLiteral("Receipt_R-1001")));
    EXPECT_EQ(chosen.kind, Choice::Kind::Queue);
    EXPECT_EQ(chosen.target, kQueue);

    // No queue means that the dialog is rejected, which must come back as Cancelled and not as a
    // Failure.
    answerDialog(std::nullopt);
    const Choice cancelled =
        syncWait(SystemPrintService::chooseInDialog(QStringLiteral("Receipt_R-1001")));
    EXPECT_EQ(cancelled.kind, Choice::Kind::Cancelled);
}

}  // namespace
