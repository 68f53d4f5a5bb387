#include "print/CupsLibrary.h"

#include <dlfcn.h>

namespace quillet {
namespace {

constexpr const char* kSoname = "libcups.so.2";

struct Loaded {
  CupsLibrary library;
  QString error;  // empty when every function was found
};

template <typename Function>
bool resolve(void* handle, const char* name, Function& function, QString& error) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function && error.isEmpty())
    error = QStringLiteral("印刷システムのライブラリ（%1）に %2 がありません。")
                .arg(QString::fromLatin1(kSoname), QString::fromLatin1(name));
  return function != nullptr;
}

Loaded load() {
  Loaded loaded;
  // Kept open for the rest of the process: the library keeps connections
  // and per-thread state of its own.
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loaded.error = QStringLiteral("印刷システムのライブラリ（%1）を読み込めません: %2")
                       .arg(QString::fromLatin1(kSoname), QString::fromLocal8Bit(dlerror()));
    return loaded;
  }
  CupsLibrary& l = loaded.library;
  QString& e = loaded.error;
  resolve(handle, "cupsGetNamedDest", l.getNamedDest, e);
  resolve(handle, "cupsFreeDests", l.freeDests, e);
  resolve(handle, "cupsCopyDestInfo", l.copyDestInfo, e);
  resolve(handle, "cupsFreeDestInfo", l.freeDestInfo, e);
  resolve(handle, "cupsLastErrorString", l.lastErrorString, e);
  resolve(handle, "cupsAddOption", l.addOption, e);
  resolve(handle, "cupsFreeOptions", l.freeOptions, e);
  resolve(handle, "cupsCreateDestJob", l.createDestJob, e);
  resolve(handle, "cupsStartDestDocument", l.startDestDocument, e);
  resolve(handle, "cupsWriteRequestData", l.writeRequestData, e);
  resolve(handle, "cupsFinishDestDocument", l.finishDestDocument, e);
  resolve(handle, "cupsCancelDestJob", l.cancelDestJob, e);
  return loaded;
}

}  // namespace

const CupsLibrary* cupsLibrary(QString* error) {
  static const Loaded loaded = load();
  if (!loaded.error.isEmpty()) {
    if (error) *error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace quillet
