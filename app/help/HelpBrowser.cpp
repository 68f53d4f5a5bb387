#include "app/help/HelpBrowser.h"

#include "app/help/ChmArchive.h"
#include "data/Cp932.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

namespace quillet {
namespace {

constexpr char kScheme[] = "chm";

}  // namespace

QString decodeHelpPage(const QByteArray& bytes) {
  static const QRegularExpression charset(QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9_-]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QString head = QString::fromLatin1(bytes.left(2048));
  const QString name = charset.match(head).captured(1).toLower();
  if (name == QLatin1String("shift_jis") || name == QLatin1String("sjis") ||
      name == QLatin1String("x-sjis") || name == QLatin1String("windows-31j") || name == QLatin1String("cp932"))
    return cp932::decode(bytes);
  if (!name.isEmpty() && name != QLatin1String("utf-8") && name != QLatin1String("utf8")) {
    QStringDecoder decoder(name.toLatin1().constData());
    if (decoder.isValid()) return decoder.decode(bytes);
  }
  return decodeHelpText(bytes);
}

HelpBrowser::HelpBrowser(const ChmArchive& archive, QWidget* parent) : QTextBrowser(parent), archive_(archive) {
  setObjectName(QStringLiteral("helpBrowser"));
  // Links within the help open here; links out of it (web pages, mail)
  // go to the system's programs instead of an empty page.
  setOpenLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() == QLatin1String(kScheme)) setSource(url);
    else if (!url.isRelative()) QDesktopServices::openUrl(url);
  });
}

QUrl HelpBrowser::pageUrl(const QString& path) {
  QUrl url;
  url.setScheme(QString::fromLatin1(kScheme));
  const qsizetype hash = path.indexOf(QLatin1Char('#'));
  url.setPath(hash < 0 ? path : path.left(hash));
  if (hash >= 0) url.setFragment(path.mid(hash + 1));
  return url;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (name.scheme() != QLatin1String(kScheme)) {
    // Nothing from outside the help file is loaded into a page.
    return QVariant();
  }
  const std::optional<QByteArray> bytes = archive_.read(name.path());
  if (!bytes) {
    if (type == QTextDocument::HtmlResource)
      return QStringLiteral("<html><body><p>ページ「%1」はヘルプファイルにありません。</p></body></html>")
          .arg(name.path().toHtmlEscaped());
    return QVariant();
  }
  if (type == QTextDocument::HtmlResource) return decodeHelpPage(*bytes);
  if (type == QTextDocument::StyleSheetResource) return decodeHelpText(*bytes);
  return *bytes;  // pictures: the document reads the image from the bytes
}

}  // namespace quillet
