#include "app/InfoOptions.h"

#include "QuilletVersion.h"

#include <cstdio>
#include <cstring>

namespace quillet {
namespace {

constexpr char kWindowUsage[] =
    "使い方: quillet [オプション]\n"
    "縦書きの漢字練習プリントを作って印刷するウィンドウを開きます。\n"
    "漢字の練習データ（*.dat, *.txt）を選び、テンプレート、用紙、解答などの追加の\n"
    "用紙を決めて印刷します。データはデータ編集のウィンドウで書けます。\n"
    "\n"
    "オプション:\n"
    "  -h, --help       この説明を表示して終わる\n"
    "  --version        版を表示して終わる\n"
    "\n"
    "Qt の表示オプション（-platform など）も使えます。\n"
    "ウィンドウを開かずに PDF を作るには quillet-print を使います。\n"
    "ｵﾌﾟｼｮﾝ → 学年 で選んだ学年までに習わない漢字に色を付け、データ編集で\n"
    "ふりがなの候補を出します（quillet-set check / ruby も同じことをします）。\n"
    "漢字の読みは KANJIDIC2、語の読みは MeCab の IPA 辞書によります。KANJIDIC2\n"
    "と EDICT は Electronic Dictionary Research and Development Group の\n"
    "著作物で、CC BY-SA 3.0 のもとで使っています（Debian のパッケージ\n"
    "kanjidic-xml と edict から実行時に読みます）。\n"
    "\n"
    "例:\n"
    "  quillet\n"
    "\n"
    "  quillet-print --template 0 --answers print -o 1学期.pdf a.dat b.dat\n"
    "\n"
    "例の問題集（学年ごとに一つ）は /usr/share/quillet/examples にあります。\n"
    "ウィンドウは選んだデータの横に作業用ファイル quil.da1 を作るので、\n"
    "自分のフォルダにコピーしてから開いて下さい。\n";


}  // namespace

std::optional<int> answerInfoOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kWindowUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("quillet %s\n", kQuilletVersion);
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace quillet
