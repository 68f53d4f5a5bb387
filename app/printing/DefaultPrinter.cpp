#include "app/printing/DefaultPrinter.h"

#include <QPrinterInfo>

namespace quillet {

QString defaultPrinterName() {
  // Asks the print system each time: a printer added or made the default
  // while the program runs shows on the next load of the main window.
  return QPrinterInfo::defaultPrinterName();
}

}  // namespace quillet
