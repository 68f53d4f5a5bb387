#pragma once
// The print system's client library, loaded when the first job goes to a
// printer rather than when the program starts. Linked directly, libcups and
// the libraries it needs (TLS, Kerberos, service discovery, D-Bus: about
// twenty) cost every start of the command line some 9 ms, most of what
// `quillet-print --help` takes, though only printing uses them.

#include <QString>

#include <cups/cups.h>

namespace quillet {

// The functions the printer output calls, resolved from libcups.so.2.
struct CupsLibrary {
  decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
  decltype(&::cupsFreeDests) freeDests = nullptr;
  decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
  decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
  decltype(&::cupsLastErrorString) lastErrorString = nullptr;
  decltype(&::cupsAddOption) addOption = nullptr;
  decltype(&::cupsFreeOptions) freeOptions = nullptr;
  decltype(&::cupsCreateDestJob) createDestJob = nullptr;
  decltype(&::cupsStartDestDocument) startDestDocument = nullptr;
  decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
  decltype(&::cupsFinishDestDocument) finishDestDocument = nullptr;
  decltype(&::cupsCancelDestJob) cancelDestJob = nullptr;
};

// The library, loaded on the first call and kept for the process. Null,
// with a message saying what is missing, when it cannot be loaded.
const CupsLibrary* cupsLibrary(QString* error);

}  // namespace quillet
