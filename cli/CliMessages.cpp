#include "cli/CliMessages.h"

#include "data/FileNameBytes.h"
#include "data/KanjiDataFile.h"
#include "print/FontResolver.h"

namespace quillet {

QString optionNeedsValueMessage(const QString& option) {
  return QStringLiteral("オプション %1 には値が必要です。").arg(option);
}

QString unknownOptionMessage(const QString& option) {
  return QStringLiteral("「%1」というオプションはありません。").arg(option);
}

QString dataFileCountMessage(int given) {
  return given == 0 ? QStringLiteral("漢字データのファイルを 1 つ指定して下さい。")
                    : QStringLiteral("漢字データのファイルは 1 つだけ指定して下さい（%1 個指定されています）。")
                          .arg(given);
}

QString outputMissingMessage() {
  return QStringLiteral("出力する PDF ファイルを -o OUT.pdf で指定して下さい（標準出力には -o -）。");
}

QString fontStandInWarning(const QString& fontName, const QStringList& installedFallbacks) {
  const QString family = familyOfFontName(fontName);
  if (!installedFallbacks.isEmpty() &&
      installedFallbacks.first().compare(family, Qt::CaseInsensitive) == 0)
    return {};
  if (installedFallbacks.isEmpty())
    return QStringLiteral("警告: フォント「%1」はインストールされておらず、代わりに使える日本語フォントもありません。")
        .arg(family);
  return QStringLiteral("警告: フォント「%1」はインストールされていません。代わりに「%2」で印刷します。")
      .arg(family, installedFallbacks.first());
}

QString strokeOrderFontWarning(const QString& fontName, const QString& printedIn) {
  return QStringLiteral("警告: フォント「%1」は筆順を示すお手本用のフォントです。問題は「%2」で印刷します。")
      .arg(familyOfFontName(fontName), printedIn);
}

}  // namespace quillet
