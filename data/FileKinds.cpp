#include "data/FileKinds.h"

#include <sys/stat.h>

namespace quillet {

QString notARegularFileMessage(const QString& shownName, mode_t mode) {
  if (S_ISREG(mode)) return {};
  const QString kind = S_ISFIFO(mode)                   ? QStringLiteral("名前付きパイプ")
                       : S_ISSOCK(mode)                 ? QStringLiteral("ソケット")
                       : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("デバイス")
                       : S_ISDIR(mode)                  ? QStringLiteral("フォルダ")
                                                        : QStringLiteral("普通のファイルではないもの");
  return QStringLiteral("「%1」は%2です。漢字データのファイルを指定して下さい。").arg(shownName, kind);
}

}  // namespace quillet
