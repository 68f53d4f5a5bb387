#pragma once
// The page's own files (HTML, scripts, styles, fonts), built into the
// program from serve/page/, so that nothing comes from outside the server.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace quillet {

struct PageFile {
  QByteArray bytes;
  std::string contentType;
};

// The file at a request path: "/" is the page, "/assets/..." its assets.
// Nothing for any other path, or one that tries to leave the page's folder.
std::optional<PageFile> pageFile(const QString& requestPath);

}  // namespace quillet
