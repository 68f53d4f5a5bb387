#pragma once
// The print system's default printer, for the main window's status bar.

#include <QString>

namespace quillet {

// The default printer's name; empty when the system has none or no print
// service answers.
QString defaultPrinterName();

}  // namespace quillet
