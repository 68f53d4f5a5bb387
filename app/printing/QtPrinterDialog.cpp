#include "app/printing/QtPrinterDialog.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace quillet {

QtPrinterDialog::QtPrinterDialog(QPrinter& printer, QWidget* parent)
    : printer_(printer), parent_(parent) {}

bool QtPrinterDialog::exec(int* copies, int* orientation) {
  QPrintDialog dialog(&printer_, parent_);
  // The job always prints every page of the worksheet: there is no
  // selection and no page range to print. Printing to a PDF file stays
  // available, which on a desk without a printer is the usual choice.
  QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
  options.setFlag(QAbstractPrintDialog::PrintSelection, false);
  options.setFlag(QAbstractPrintDialog::PrintPageRange, false);
  options.setFlag(QAbstractPrintDialog::PrintCurrentPage, false);
  options.setFlag(QAbstractPrintDialog::PrintToFile, true);
  options.setFlag(QAbstractPrintDialog::PrintShowPageSize, true);
  options.setFlag(QAbstractPrintDialog::PrintCollateCopies, true);
  dialog.setOptions(options);
  if (dialog.exec() != QDialog::Accepted) return false;
  *copies = printer_.copyCount();
  *orientation = printer_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  return true;
}

}  // namespace quillet
