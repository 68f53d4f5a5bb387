// Quillet: prints kanji worksheets. The start splash opens the main window;
// the printer, its dialog and the single-copy lock live as long as the
// program.

#include "app/InfoOptions.h"
#include "app/mainwindow/MainWindow.h"
#include "app/printing/QtPrinterDialog.h"
#include "app/SingleInstance.h"
#include "app/ui/UserMessages.h"
#include "app/ui/WindowPlacement.h"
#include "app/help/HelpLookup.h"
#include "app/printing/DefaultPrinter.h"
#include "app/printing/PrinterOutput.h"
#include "app/splash/AboutBox.h"
#include "app/splash/OpeningSplash.h"
#include "app/splash/SplashFlow.h"
#include "app/editor/EditorFlow.h"
#include "app/editor/EditorSession.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPrinter>
#include <QTranslator>

using namespace quillet;

namespace {

// Qt's own dialogs (printer, font) in Japanese, when the translations are
// installed.
void installQtTranslations(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
}

// The editor's preview command previews the unsaved text with the main
// window's settings.
EditorPreview editorPreviewOf(MainWindow& window) {
  return [&window](QWidget* editor, const QString& text, const QString& path) {
    window.previewEditorText(editor, text, path);
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = answerInfoOptions(argc, argv)) return *status;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quillet"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  installQtTranslations(app);

  QtUserMessages messages;
  SingleInstance instance(SingleInstance::defaultLockPath());
  QPrinter printer(QPrinter::HighResolution);
  QtPrinterDialog printerDialog(printer);
  PrinterOutput printOutput(printer);

  MainWindowServices services;
  services.messages = &messages;
  services.instance = &instance;
  services.printerDialog = &printerDialog;
  services.printOutput = &printOutput;
  services.defaultPrinterName = [] { return defaultPrinterName(); };
  services.closeSplash = [] { closeOpeningSplash(); };
  services.showHelp = [&messages](QWidget* owner, const QString& helpFile) {
    showHelpFile(owner, helpFile, messages);
  };

  MainWindow window(services);
  printerDialog.setParentWidget(&window);
  QObject::connect(&window, &MainWindow::aboutRequested, &window, [&window] { showAboutBox(&window); });

  // Every opening of the main window runs its load first; a second copy of
  // the program ends there, after its message.
  const auto openMainWindow = [&window] {
    if (!window.load()) {
      QCoreApplication::exit(0);
      return;
    }
    window.adjustSize();
    centreOnScreen(&window);
    window.show();
  };
  // The editor's return button closes the main window and opens it afresh
  // through the wait splash.
  QObject::connect(&window, &MainWindow::editorRequested, &window,
                   [&] { openDataEditor(&window, messages, openMainWindow, editorPreviewOf(window)); });
  showStartSplash(openMainWindow);
  return app.exec();
}
