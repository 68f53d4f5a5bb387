#include "MainWindowTestSupport.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <stdexcept>

namespace quillet::test {

void ensureWidgetApplication() {
  // Settings the windows remember go to a folder of the test program's own,
  // never to the user's configuration.
  static QTemporaryDir configFolder;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configFolder.path());
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "quillet_tests_app";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the test program ends
}

WindowFixture::WindowFixture() : previousFolder(QDir::currentPath()) {
  ensureWidgetApplication();
  if (!dir.isValid()) throw std::runtime_error("no temporary folder");
  // The window's lists start at the current folder.
  QDir::setCurrent(dir.path());
  MainWindowServices services;
  services.messages = &messages;
  services.printerDialog = &printerDialog;
  services.printOutput = &output;
  services.defaultPrinterName = [] { return QStringLiteral("TestPrinter"); };
  services.chooseFont = [this](QWidget*, const QFont&) {
    ++fontDialogs;
    return fontToChoose;
  };
  services.choosePdfPath = [this](QWidget*, const QString& suggested) {
    pdfPathsOffered.append(suggested);
    return pdfPathToChoose;
  };
  services.showHelp = [this](QWidget*, const QString& file) { helpFiles.append(file); };
  services.endProgram = [this] { ++programEnds; };
  window = std::make_unique<MainWindow>(services);
}

WindowFixture::~WindowFixture() {
  window.reset();
  QDir::setCurrent(previousFolder);
}

QString WindowFixture::writeDataFile(const QString& name, const QByteArray& bytes) const {
  const QString path = dir.filePath(name);
  writeAll(path, bytes);
  return path;
}

QString describeDocuments(const std::vector<Document>& documents) {
  QString out;
  QTextStream s(&out);
  for (const Document& document : documents) {
    s << "document copies=" << document.copies << " orientation=" << document.orientation
      << " paper=" << int(document.paper) << "\n";
    for (const Page& page : document.pages) {
      s << " page\n";
      for (const DrawOp& op : page.ops) {
        if (const auto* text = std::get_if<TextOp>(&op))
          s << "  text " << text->x << "," << text->y << " " << text->text << " " << text->font.name
            << " " << text->font.sizePt << " " << Qt::hex << text->color << Qt::dec << "\n";
        else if (const auto* line = std::get_if<LineOp>(&op))
          s << "  line " << line->x1 << "," << line->y1 << "-" << line->x2 << "," << line->y2
            << " w" << line->width << " s" << line->style << (line->box ? " box" : "") << "\n";
      }
    }
  }
  return out;
}

}  // namespace quillet::test
