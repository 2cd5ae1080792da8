#pragma once

#include <cups/cups.h>

// The libcups calls the terminal makes, from the library opened at the first print: a till
// carries the print system (and the TLS, Kerberos and Avahi libraries it brings) only once it
// prints. The header gives the types alone; the program does not link libcups.
struct CupsLibrary {
    decltype(&::cupsCancelDestJob) cancelDestJob;
    decltype(&::cupsCopyDestInfo) copyDestInfo;
    decltype(&::cupsCreateDestJob) createDestJob;
    decltype(&::cupsEncryption) encryption;
    decltype(&::cupsFinishDestDocument) finishDestDocument;
    decltype(&::cupsFreeDestInfo) freeDestInfo;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsLastError) lastError;
    decltype(&::cupsLastErrorString) lastErrorString;
    decltype(&::cupsServer) server;
    decltype(&::cupsSetServer) setServer;
    decltype(&::cupsStartDestDocument) startDestDocument;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::httpClose) httpClose;
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::httpSetTimeout) httpSetTimeout;
    decltype(&::ippPort) ippPort;

    // Opened once per process, from any thread. Fails with a Failure naming the library when it
    // is not installed or lacks a call; a later call tries again.
    static const CupsLibrary& get();
};
