/*
 * Loads libcups at run time and collects the functions it needs in a table of pointers. The first
 * get() runs open(), which loads the library and looks up each function by name. A failed load or
 * a missing function throws, so no caller receives a table with a null entry.
 */
#include "printing/cups_library.h"

#include <QLibrary>

#include "utils/failure.h"
#include "utils/failure_pattern.h"

namespace {

const char* const kLibrary = "cups";
// Makes QLibrary look for the versioned file, libcups.so.2 on Linux, which is present even where
// the development package's unversioned link is not.
constexpr int kMajorVersion = 2;

const FailurePattern kNoFunction(
    QT_TRANSLATE_NOOP("Failure", "The print system library (libcups) has no %1: %2"));
const FailurePattern kNotLoaded(
    QT_TRANSLATE_NOOP("Failure", "The print system library (libcups) cannot be loaded: %1"));

// The pointer type comes from the field passed in, but nothing ties the name to that field: a
// mismatched pair compiles and would be called with the wrong signature.
template <typename Function>
void resolve(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    if (function == nullptr) {
        throw Failure(kNoFunction.arg(QString::fromLatin1(name), library.errorString()));
    }
}

CupsLibrary open() {
    // Never unloaded: libcups keeps per-thread state and Qt's print dialog shares it.
    QLibrary library(QString::fromLatin1(kLibrary), kMajorVersion);
    if (!library.load()) {
        throw Failure(kNotLoaded.arg(library.errorString()));
    }
    // Starts with every pointer null. A field added to the struct needs its own resolve line
    // below, or it stays null without an error.
    CupsLibrary cups{};
    resolve(library, "cupsCancelDestJob", cups.cancelDestJob);
    resolve(library, "cupsCopyDestInfo", cups.copyDestInfo);
    resolve(library, "cupsCreateDestJob", cups.createDestJob);
    resolve(library, "cupsEncryption", cups.encryption);
    resolve(library, "cupsFinishDestDocument", cups.finishDestDocument);
    resolve(library, "cupsFreeDestInfo", cups.freeDestInfo);
    resolve(library, "cupsFreeDests", cups.freeDests);
    resolve(library, "cupsGetNamedDest", cups.getNamedDest);
    resolve(library, "cupsLastError", cups.lastError);
    resolve(library, "cupsLastErrorString", cups.lastErrorString);
    resolve(library, "cupsServer", cups.server);
    resolve(library, "cupsSetServer", cups.setServer);
    resolve(library, "cupsStartDestDocument", cups.startDestDocument);
    resolve(library, "cupsWriteRequestData", cups.writeRequestData);
    resolve(library, "httpClose", cups.httpClose);
    resolve(library, "httpConnect2", cups.httpConnect2);
    resolve(library, "httpSetTimeout", cups.httpSetTimeout);
    resolve(library, "ippPort", cups.ippPort);
    // The pointers stay valid after the local QLibrary is gone, because its destructor does not
    // unload the library.
    return cups;
}

}  // namespace

const CupsLibrary& CupsLibrary::get() {
    // The language lets one thread initialise this while others wait. If open() throws, it stays
    // uninitialised, and the next call runs open() again.
    static const CupsLibrary library = open();
    return library;
}
