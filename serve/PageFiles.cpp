#include "serve/PageFiles.h"

#include <QFile>

namespace quillet {
namespace {

std::string contentTypeOf(const QString& path) {
  static const std::pair<const char*, const char*> types[] = {
      {".html", "text/html; charset=utf-8"},   {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".json", "application/json; charset=utf-8"}, {".svg", "image/svg+xml"},
      {".png", "image/png"},                   {".woff2", "font/woff2"},
      {".woff", "font/woff"},                  {".otf", "font/otf"},
      {".ttf", "font/ttf"},                    {".ico", "image/x-icon"},
      {".webmanifest", "application/manifest+json"}};
  for (const auto& [suffix, type] : types)
    if (path.endsWith(QLatin1String(suffix))) return type;
  return "application/octet-stream";
}

}  // namespace

std::optional<PageFile> pageFile(const QString& requestPath) {
  QString inside;
  if (requestPath == QLatin1String("/") || requestPath == QLatin1String("/index.html")) {
    inside = QStringLiteral("index.html");
  } else if (requestPath.startsWith(QLatin1String("/assets/"))) {
    inside = requestPath.mid(1);
    if (inside.contains(QLatin1String("..")) || inside.contains(QLatin1String("//"))) return std::nullopt;
  } else {
    return std::nullopt;
  }
  QFile file(QStringLiteral(":/page/") + inside);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return PageFile{file.readAll(), contentTypeOf(inside)};
}

}  // namespace quillet
