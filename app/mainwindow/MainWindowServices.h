#pragma once
// What the main window needs from outside: message boxes, the single-copy
// check, the printer and its dialog, the font dialog and the help viewer.
// The program passes the real ones; tests pass their own.

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quillet {

class PrinterDialog;
class PrintOutput;
class SingleInstance;
class UserMessages;

struct MainWindowServices {
  UserMessages* messages = nullptr;  // required
  // Null when the program does not guard against a second copy.
  SingleInstance* instance = nullptr;
  // The printer dialog and the printer of the print command (required to print).
  PrinterDialog* printerDialog = nullptr;
  PrintOutput* printOutput = nullptr;
  // The default printer's name; empty when the system has none.
  std::function<QString()> defaultPrinterName;
  // The font dialog: the chosen font, or nothing when cancelled.
  std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)> chooseFont;
  // The file dialog of Save as PDF: the chosen path, or empty when cancelled.
  std::function<QString(QWidget* parent, const QString& suggestedPath)> choosePdfPath;
  // The file dialog that saves a term test's plan (*.qtest): the same.
  std::function<QString(QWidget* parent, const QString& suggestedPath)> choosePlanPath;
  // Shows the default topic of the named help file, owned by the window.
  std::function<void(QWidget* owner, const QString& helpFile)> showHelp;
  // Closes the start splash when it is still open.
  std::function<void()> closeSplash;
  // Ends the program at once (the exit command's Yes, the close box).
  std::function<void()> endProgram;
};

// The services of the real program for the parts not passed in: the default
// printer from the print system, Qt's font dialog, a help viewer that says
// the help file cannot be shown, and the end of the event loop.
void fillDefaultServices(MainWindowServices& services);

}  // namespace quillet
