#include "data/SystemErrors.h"

#include <cerrno>

namespace quillet {

QString systemErrorText(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC: return QStringLiteral("ディスクの空きがありません");
    case EDQUOT: return QStringLiteral("ディスクの割り当て量を超えました");
    case EACCES:
    case EPERM: return QStringLiteral("アクセスが許可されていません");
    case EROFS: return QStringLiteral("読み取り専用の場所です");
    case ENOENT: return QStringLiteral("ファイルまたはフォルダがありません");
    case ENOTDIR: return QStringLiteral("途中の名前がフォルダではありません");
    case EISDIR: return QStringLiteral("フォルダです");
    case ELOOP: return QStringLiteral("シンボリックリンクが循環しています");
    case ENAMETOOLONG: return QStringLiteral("名前が長すぎます");
    case EIO: return QStringLiteral("入出力エラーです");
    case EFBIG: return QStringLiteral("ファイルが大きすぎます");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("使用中です");
    case EXDEV: return QStringLiteral("別のディスクにまたがって移動できません");
    case EPIPE: return QStringLiteral("出力先が閉じられました");
    case ENXIO: return QStringLiteral("読み手のいない名前付きパイプ、またはデバイスがありません");
    default: return QStringLiteral("システムエラー %1").arg(errorNumber);
  }
}

}  // namespace quillet
