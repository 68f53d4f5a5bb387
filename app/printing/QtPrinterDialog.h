#pragma once
// The printer dialog of the print job, over Qt's print dialog. The printer
// chosen in it (or "print to file") is set on the QPrinter that the printer
// output prints on, so the two must share that QPrinter.

#include "print/PrintOutput.h"

#include <QPointer>

class QPrinter;
class QWidget;

namespace quillet {

class QtPrinterDialog : public PrinterDialog {
 public:
  explicit QtPrinterDialog(QPrinter& printer, QWidget* parent = nullptr);

  // The window the dialog is modal over.
  void setParentWidget(QWidget* parent) { parent_ = parent; }

  // Shows the dialog. On confirm, *copies is the number of copies asked for
  // and *orientation 1 (portrait) or 2 (landscape); the printer keeps the
  // rest of the choice. False when the user cancels.
  bool exec(int* copies, int* orientation) override;

 private:
  QPrinter& printer_;
  QPointer<QWidget> parent_;
};

}  // namespace quillet
