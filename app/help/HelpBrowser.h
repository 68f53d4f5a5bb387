#pragma once
// A text browser that shows the pages of a compiled help file and follows
// its links: every "chm:" address is read from the archive.

#include <QTextBrowser>

namespace quillet {

class ChmArchive;

class HelpBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  // The archive must outlive the browser.
  explicit HelpBrowser(const ChmArchive& archive, QWidget* parent = nullptr);

  // The address of a page of the archive ("/index.html" → "chm:///index.html").
  static QUrl pageUrl(const QString& path);

  QVariant loadResource(int type, const QUrl& name) override;

 private:
  const ChmArchive& archive_;
};

// The text of a help page: its bytes decoded by the character set its
// <meta> names (UTF-8 when it names none; Shift_JIS pages too).
QString decodeHelpPage(const QByteArray& bytes);

}  // namespace quillet
