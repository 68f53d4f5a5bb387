#include "app/mainwindow/MainWindowServices.h"

#include "app/ui/UserMessages.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrinterInfo>

namespace quillet {

void fillDefaultServices(MainWindowServices& services) {
  if (!services.defaultPrinterName)
    services.defaultPrinterName = [] { return QPrinterInfo::defaultPrinterName(); };

  if (!services.chooseFont)
    services.chooseFont = [](QWidget* parent, const QFont& initial) -> std::optional<QFont> {
      bool ok = false;
      // Only scalable fonts: the printer sets every size the sheets need.
      const QFont font = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("フォント"),
                                              QFontDialog::ScalableFonts);
      if (!ok) return std::nullopt;
      return font;
    };

  if (!services.choosePdfPath)
    services.choosePdfPath = [](QWidget* parent, const QString& suggestedPath) -> QString {
      // PNG saves each page as an image beside the name given (NAME-p1.png, ...).
      QFileDialog dialog(parent, QStringLiteral("PDFに保存"), suggestedPath,
                         QStringLiteral("PDF (*.pdf);;PNG 画像（ページごと） (*.png)"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setDefaultSuffix(QStringLiteral("pdf"));
      QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QLatin1String("*.png")) ? QStringLiteral("png") : QStringLiteral("pdf"));
      });
      dialog.selectFile(suggestedPath);
      return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
  if (!services.choosePlanPath)
    services.choosePlanPath = [](QWidget* parent, const QString& suggestedPath) -> QString {
      QFileDialog dialog(parent, QStringLiteral("まとめテストの計画を保存"), suggestedPath,
                         QStringLiteral("まとめテストの計画 (*.qtest)"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setDefaultSuffix(QStringLiteral("qtest"));
      dialog.selectFile(suggestedPath);
      return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };

  if (!services.showHelp) {
    UserMessages* messages = services.messages;
    services.showHelp = [messages](QWidget* owner, const QString& helpFile) {
      // The name is looked up in the current folder, as it is given.
      if (!messages) return;
      const QString text = QFileInfo::exists(helpFile)
                               ? QStringLiteral("ヘルプ「%1」を表示できません。").arg(helpFile)
                               : QStringLiteral("ヘルプファイル「%1」が見つかりません。").arg(helpFile);
      messages->tell(owner, text, MessageIcon::Information);
    };
  }

  if (!services.endProgram) services.endProgram = [] { QCoreApplication::exit(0); };
}

}  // namespace quillet
