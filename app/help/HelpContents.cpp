#include "app/help/HelpContents.h"

#include <QRegularExpression>

namespace quillet {
namespace {

QString unescapeHtml(QString text) {
  text.replace(QLatin1String("&lt;"), QLatin1String("<"));
  text.replace(QLatin1String("&gt;"), QLatin1String(">"));
  text.replace(QLatin1String("&quot;"), QLatin1String("\""));
  text.replace(QLatin1String("&#39;"), QLatin1String("'"));
  text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return text;
}

QString asStoredPath(const QString& page) {
  if (page.isEmpty() || page.startsWith(QLatin1Char('/'))) return page;
  return QStringLiteral("/") + page;
}

}  // namespace

QList<HelpTopic> parseHelpContents(const QString& html) {
  // Tokens: list starts and ends, and sitemap objects with their params.
  static const QRegularExpression token(
      QStringLiteral("<\\s*(/?)\\s*(ul|object)\\b[^>]*>|<\\s*param\\b([^>]*)>"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression attribute(
      QStringLiteral("\\b(name|value)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
      QRegularExpression::CaseInsensitiveOption);

  QList<HelpTopic> top;
  // The lists being filled, innermost last; the outermost is `top`.
  QList<QList<HelpTopic>*> lists{&top};
  QList<HelpTopic*> lastAdded{nullptr};
  int depth = 0;
  HelpTopic current;
  bool inObject = false;

  for (auto it = token.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const bool closing = !m.captured(1).isEmpty();
    const QString tag = m.captured(2).toLower();
    if (tag == QLatin1String("ul")) {
      if (!closing) {
        ++depth;
        // The outermost list is the top level; a nested one belongs to the
        // entry just before it.
        if (depth > 1 && lastAdded.back()) {
          lists.append(&lastAdded.back()->children);
          lastAdded.append(nullptr);
        } else if (depth > 1) {
          lists.append(lists.back());
          lastAdded.append(nullptr);
        }
      } else if (depth > 0) {
        if (depth > 1 && lists.size() > 1) {
          lists.removeLast();
          lastAdded.removeLast();
        }
        --depth;
      }
    } else if (tag == QLatin1String("object")) {
      if (!closing) {
        inObject = true;
        current = HelpTopic();
      } else if (inObject) {
        inObject = false;
        if (!current.name.isEmpty()) {
          lists.back()->append(current);
          lastAdded.back() = &lists.back()->back();
        }
      }
    } else if (inObject) {
      QString name, value;
      for (auto a = attribute.globalMatch(m.captured(3)); a.hasNext();) {
        const QRegularExpressionMatch am = a.next();
        const QString v = am.captured(2) + am.captured(3) + am.captured(4);
        if (am.captured(1).compare(QLatin1String("name"), Qt::CaseInsensitive) == 0) name = v;
        else value = unescapeHtml(v);
      }
      if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) current.name = value;
      else if (name.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0) current.page = asStoredPath(value);
    }
  }
  return top;
}

}  // namespace quillet
