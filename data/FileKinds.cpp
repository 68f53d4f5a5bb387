#include "data/FileKinds.h"

#include <sys/stat.h>

namespace quillet {

QString fileKindName(mode_t mode) {
  if (S_ISREG(mode)) return {};
  return S_ISFIFO(mode)                   ? QStringLiteral("名前付きパイプ")
                       : S_ISSOCK(mode)                 ? QStringLiteral("ソケット")
                       : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("デバイス")
                       : S_ISDIR(mode)                  ? QStringLiteral("フォルダ")
                                                        : QStringLiteral("普通のファイルではないもの");
}

QString notARegularFileMessage(const QString& shownName, mode_t mode) {
  if (S_ISREG(mode)) return {};
  return QStringLiteral("「%1」は%2です。漢字データのファイルを指定して下さい。").arg(shownName, fileKindName(mode));
}

}  // namespace quillet
