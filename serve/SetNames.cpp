#include "serve/SetNames.h"

#include <algorithm>

namespace quillet {

QString setNameProblem(const QString& name) {
  const QString quoted = QStringLiteral("「%1」").arg(name.left(kMaxSetNameBytes));
  if (!name.endsWith(QLatin1String(".dat")) || name.size() <= 4)
    return quoted + QStringLiteral("は使えない名前です。名前は「.dat」で終わるようにして下さい。");
  if (name.toUtf8().size() > kMaxSetNameBytes)
    return quoted + QStringLiteral("は長すぎる名前です（%1 バイトまで）。").arg(kMaxSetNameBytes);
  if (name.startsWith(QLatin1Char('.')))
    return quoted + QStringLiteral("は使えない名前です。「.」で始まる名前は使えません。");
  const bool controlOrSlash = std::any_of(name.begin(), name.end(), [](QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f;
  });
  if (controlOrSlash || !name.isValidUtf16())
    return quoted + QStringLiteral("は使えない名前です。「/」や制御文字は名前に使えません。");
  return {};
}

}  // namespace quillet
