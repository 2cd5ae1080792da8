/*
 * Runs a cupsd of its own under a temporary folder and hands tests the jobs it printed. The
 * constructor lays out the folders, a shell script as the backend and two configuration files,
 * starts the daemon, then points CUPS_SERVER at its socket, which is how lpstat, lpadmin,
 * cupsreject and the CUPS library calls here find it. A queue has to be added before it can print;
 * its backend then drops files into the queue's capture folder, which waitForJob() and
 * capturedJobCount() watch. CUPS_SERVER belongs to the whole process, so the destructor puts the
 * earlier value back.
 */
#include "private_cups_scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <stdexcept>

#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>

namespace {

// Called without arguments it names its device; with the job's arguments it copies the
// document (argument 6, else standard input) and the title (argument 3) into the folder of
// its device URI, renaming last so that a reader never sees half a job.
constexpr char kBackend[] = R"(#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Capture"'
  exit 0
fi
out="${DEVICE_URI#capture:}"
if [ -n "$6" ]; then cat "$6" > "$out/.job-$1.data"; else cat > "$out/.job-$1.data"; fi
printf '%s' "$3" > "$out/.job-$1.title"
mv "$out/.job-$1.title" "$out/job-$1.title"
mv "$out/.job-$1.data" "$out/job-$1.data"
exit 0
)";

// Throws when the file cannot be opened or takes fewer bytes than given. Permissions are set
// explicitly once it is closed, so the umask has no say in them; the default is 0644.
void writeFile(const QString& path, const QByteArray& content,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        throw std::runtime_error(("cannot write " + path).toStdString());
    }
    file.close();
    file.setPermissions(permissions);
}

// Blocks for up to 30 seconds and turns a timeout, a crash or a non-zero exit code into an
// exception. The message joins the command, its error output and QProcess's own reason, which is
// what tells of a program that could not be started.
void run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error((program + ' ' + arguments.join(' ') + ": " +
                                  QString::fromUtf8(process.readAllStandardError()) +
                                  process.errorString())
                                     .toStdString());
    }
}

// Mode 0755: the owner may write, everyone may read and enter or execute.
constexpr auto kOpen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

}  // namespace

PrivateCupsScheduler::PrivateCupsScheduler() : m_previousServer(qgetenv("CUPS_SERVER")) {
    if (!m_root.isValid()) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    // The backends run as "lp" and must reach their own folder.
    QFile::setPermissions(m_root.path(), kOpen);
    // mkpath() would make missing parents by itself, but with the umask's permissions. Naming each
    // level, "spool" before "spool/tmp", gives every one of them the open mode.
    for (const char* folder :
         {"run", "spool", "spool/tmp", "cache", "state", "log", "sb", "sb/backend", "capture"}) {
        QDir().mkpath(path(QString::fromLatin1(folder)));
        QFile::setPermissions(path(QString::fromLatin1(folder)), kOpen);
    }
    // ServerBin is set to "sb", so the installed filters and helpers are linked into it. "backend"
    // is left out of the links: it is a real folder holding only the capture script.
    for (const char* link : {"filter", "daemon", "cgi-bin", "driver", "monitor", "notifier"}) {
        QFile::link(QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(link),
                    path(QStringLiteral("sb/") + QString::fromLatin1(link)));
    }
    // CUPS picks a backend by the scheme of the device URI, so the file must be called "capture"
    // to serve "capture:" URIs, and it must be executable.
    writeFile(path(QStringLiteral("sb/backend/capture")), kBackend, kOpen);

    // The socket path goes into %1 and the size limit, 1 << 20 = 1048576 bytes, into %2.
    writeFile(path(QStringLiteral("cupsd.conf")), QStringLiteral("Listen %1\n"
                                                                 "Browsing Off\n"
                                                                 "DefaultAuthType None\n"
                                                                 "LogLevel warn\n"
                                                                 "LimitRequestBody %2\n"
                                                                 "<Location />\n"
                                                                 "  Order allow,deny\n"
                                                                 "  Allow all\n"
                                                                 "</Location>\n")
                                                      .arg(socketPath())
                                                      .arg(kLargestDocument)
                                                      .toUtf8());
    // The nine strings go in with a single arg() call, so a percent sign within a path is not
    // taken for a later placeholder. Their order must match %1 to %9.
    writeFile(
        path(QStringLiteral("cups-files.conf")),
        QStringLiteral("ServerRoot %1\n"
                       "StateDir %2\n"
                       "CacheDir %3\n"
                       "RequestRoot %4\n"
                       "TempDir %5\n"
                       "AccessLog %6\n"
                       "ErrorLog %7\n"
                       "PageLog %8\n"
                       "DataDir /usr/share/cups\n"
                       "ServerBin %9\n"
                       "User lp\n"
                       "Group lp\n"
                       "SystemGroup root\n")
            .arg(m_root.path(), path(QStringLiteral("state")), path(QStringLiteral("cache")),
                 path(QStringLiteral("spool")), path(QStringLiteral("spool/tmp")),
                 path(QStringLiteral("log/access_log")), path(QStringLiteral("log/error_log")),
                 path(QStringLiteral("log/page_log")), path(QStringLiteral("sb")))
            .toUtf8());

    // The daemon's output goes straight to that of the test run, with no pipe that has to be read.
    m_cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
    // Ends with the test process even when that one is killed or crashes, frozen or not: a
    // stopped process takes no SIGTERM.
    m_cupsd.setChildProcessModifier([]() { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // With -f cupsd stays in the foreground, so processId() is the daemon itself. Were it to fork
    // away, freeze(), thaw() and the destructor would signal the wrong process.
    m_cupsd.start(QStringLiteral("cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                   QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted(10'000)) {
        throw std::runtime_error(("cannot start cupsd: " + m_cupsd.errorString()).toStdString());
    }
    // Must come before the wait, as lpstat finds the scheduler through this variable, and after
    // the initializer list has saved the old value.
    qputenv("CUPS_SERVER", socketPath().toUtf8());
    waitUntilRunning();
}

void PrivateCupsScheduler::waitUntilRunning() {
    QElapsedTimer waited;
    waited.start();
    while (true) {
        QProcess status;
        status.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        status.waitForFinished(10'000);
        // Decided by the text and not the exit code; "scheduler is not running" does not match
        // this beginning.
        if (status.readAllStandardOutput().startsWith("scheduler is running")) {
            break;
        }
        // Gives up at once when cupsd has exited, otherwise after 20 seconds. The time is looked
        // at only between probes, and a probe may itself take 10 seconds, so the wait can last
        // about 30. The daemon's error log goes into the exception, because the temporary folder
        // will not outlive the object.
        if (m_cupsd.state() != QProcess::Running || waited.elapsed() > 20'000) {
            QFile log(path(QStringLiteral("log/error_log")));
            log.open(QIODevice::ReadOnly);
            throw std::runtime_error(
                ("the private cupsd did not come up: " + QString::fromUtf8(log.readAll()))
                    .toStdString());
        }
        QThread::msleep(50);
    }
}

PrivateCupsScheduler::~PrivateCupsScheduler() {
    // A test may end with the scheduler frozen, and a stopped process acts on SIGTERM only once it
    // is continued. To a running one SIGCONT does nothing.
    kill(static_cast<pid_t>(m_cupsd.processId()), SIGCONT);
    m_cupsd.terminate();
    // Ten seconds to shut down in good order, then SIGKILL. The daemon is waited for here because
    // m_root deletes its folder after this body.
    if (!m_cupsd.waitForFinished(10'000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5'000);
    }
    // Null means the variable was not set at all, so it is removed again and not left behind
    // empty.
    if (m_previousServer.isNull()) {
        qunsetenv("CUPS_SERVER");
    } else {
        qputenv("CUPS_SERVER", m_previousServer);
    }
}

QString PrivateCupsScheduler::path(const QString& relative) const {
    return m_root.filePath(relative);
}

QString PrivateCupsScheduler::socketPath() const {
    return path(QStringLiteral("run/cups.sock"));
}

QString PrivateCupsScheduler::captureFolder(const QString& queue) const {
    return path(QStringLiteral("capture/") + queue);
}

void PrivateCupsScheduler::addCaptureQueue(const QString& name) {
    const QString folder = captureFolder(name);
    QDir().mkpath(folder);
    // QFile has no flag for the sticky bit, which is why chmod follows.
    QFile::setPermissions(folder, kOpen | QFile::WriteGroup | QFile::WriteOther);
    // Sticky and writable by all, as "lp" writes there.
    run(QStringLiteral("chmod"), {QStringLiteral("1777"), folder});
    // The folder becomes part of the device URI, from which the backend strips "capture:" to know
    // where to write. The -E after -p enables the queue and makes it accept jobs; no driver is
    // named, so documents pass through raw.
    run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"),
                                    QStringLiteral("-v"), QStringLiteral("capture:") + folder});
}

void PrivateCupsScheduler::rejectJobs(const QString& queue) {
    run(QStringLiteral("cupsreject"), {queue});
}

void PrivateCupsScheduler::freeze() {
    kill(static_cast<pid_t>(m_cupsd.processId()), SIGSTOP);
}

void PrivateCupsScheduler::thaw() {
    // The signal returns at once, so the wait is what assures the caller of a scheduler that
    // answers.
    kill(static_cast<pid_t>(m_cupsd.processId()), SIGCONT);
    waitUntilRunning();
}

// Counts finished captures only: the backend writes under names starting with ".job-", which the
// pattern misses. Jobs already handed out by waitForJob() still count.
int PrivateCupsScheduler::capturedJobCount(const QString& queue) const {
    return static_cast<int>(
        QDir(captureFolder(queue)).entryList({QStringLiteral("job-*.data")}, QDir::Files).size());
}

std::vector<PrivateCupsScheduler::Job> PrivateCupsScheduler::jobs(const QString& queue) const {
    cups_job_t* list = nullptr;
    // The 0 asks for the jobs of all users. On failure the count is -1, so the loop is skipped and
    // the result is empty. The titles are copied into QStrings before the list that owns them is
    // freed.
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<Job> result;
    for (int index = 0; index < count; ++index) {
        result.push_back({list[index].id, QString::fromUtf8(list[index].title), list[index].state});
    }
    cupsFreeJobs(count, list);
    return result;
}

std::optional<PrivateCupsScheduler::CapturedJob> PrivateCupsScheduler::waitForJob(
    const QString& queue, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    // The limit is tested before the folder is looked at, so a limit of 0 returns nothing even
    // when a job is there.
    while (waited.elapsed() < timeoutMs) {
        for (const QString& name :
             QDir(captureFolder(queue)).entryList({QStringLiteral("job-*.data")}, QDir::Files)) {
            const QString document = captureFolder(queue) + '/' + name;
            if (m_taken.contains(document)) {
                continue;
            }
            // Remembers the file by its path, so each captured job is handed out once and the next
            // call moves on to another.
            m_taken.insert(document);
            QFile data(document);
            // The title is certain to be there, as the backend renames it before the document.
            QFile title(
                QString(document).replace(QStringLiteral(".data"), QStringLiteral(".title")));
            data.open(QIODevice::ReadOnly);
            title.open(QIODevice::ReadOnly);
            return CapturedJob{QString::fromUtf8(title.readAll()), data.readAll()};
        }
        // Lets work that depends on this thread's event loop go on during the wait, such as a
        // print still under way.
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    return std::nullopt;
}
