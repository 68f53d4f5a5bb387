#include "cli/CliOptions.h"

#include "cli/CliMessages.h"
#include "data/TermTestItems.h"
#include "data/TermTestPlan.h"
#include "job/ComposeTermTest.h"
#include "job/TemplateCatalogue.h"
#include "print/PngOutput.h"

#include "QuilletVersion.h"

namespace quillet {

QString cliUsage() {
  return QStringLiteral(
      "使い方: quillet-print [オプション] -o 出力.pdf データファイル...\n"
      "        quillet-print [オプション] --each -o フォルダ データファイル...\n"
      "漢字の練習データ（*.dat, *.txt）を、メインウィンドウの\n"
      "印刷と同じ縦書きの問題用紙にして PDF に書き出します。\n"
      "\n"
      "データファイルが一つなら、問題用紙を 出力.pdf に、\n"
      "解答用紙（テンプレート 0 で解答を印刷するとき）を\n"
      "出力-2.pdf に書きます。いくつも渡すと、全部のページを\n"
      "渡した順に一つの 出力.pdf にまとめます（各ファイルの\n"
      "解答用紙はその問題用紙のすぐ後）。\n"
      "--each では、ファイルごとに一つの PDF をフォルダに\n"
      "書きます（a.dat は a.pdf、同じ名前の二つ目は a-2.pdf）。\n"
      "\n"
      "オプションはすべてのファイルにかかります。\n"
      "読めないファイルが一つでもあれば、そのファイル名を示し、\n"
      "何も書かずに終わります。\n"
      "出力先にすでに PDF でないファイル（漢字データなど）や\n"
      "シンボリックリンクがあるときも、そのファイル名を示して\n"
      "何も書きません（--force で置き換え。リンクはリンク先ではなく\n"
      "リンクそのものを置き換えます）。\n"
      "\n"
      "オプション:\n"
      "  --template N          テンプレート 0〜%1（既定 0）\n"
      "  --paper A4|A5|B5|B6|B4|A3\n"
      "                        用紙の大きさ（既定 A4）\n"
      "  --answers none|print|reading-test|read-write\n"
      "                        追加の用紙: なし、解答、読みテスト、読み書き（既定 none）\n"
      "  --practice-squares    練習ますの用紙を加える\n"
      "  --guide-lines         練習ますに点線の補助線（十字）を入れる\n"
      "  --models              練習ますに答えの漢字のお手本（筆順となぞり）を入れる\n"
      "  --filled-answers      テンプレート 2〜8 の解答を、問題用紙の解答欄に\n"
      "                        赤で書き込んだ用紙にする（--answers print のとき）\n"
      "  --box-numbers         テンプレート 2〜8 の解答欄の隅に問題の番号を入れる\n"
      "  --font NAME           このフォントで印刷する（フォントの選択と同じ）\n"
      "  --shuffle             問題を並べ替えてから印刷する\n"
      "  --seed N              並べ替えの順を N で決める\n"
      "                        （同じ N なら、どのマシンでも同じ順）\n"
      "  --copies N            部数（プリンターのみ）\n"
      "  --orientation portrait|landscape\n"
      "                        用紙の向き\n"
      "  -o, --output PATH     書き出す PDF（--each ではフォルダ、\"-\" は標準出力）\n"
      "  --printer [QUEUE]     PDF の代わりにプリンターで印刷する（QUEUE を\n"
      "                        省くと既定のプリンター）。部数と向きはプリンターのみ\n"
      "  --each                データファイルごとに一つの PDF を書く\n"
      "  --force               PDF でない既存のファイルやリンクも出力で置き換える\n"
      "                        （データファイルと作業用ファイル quil.da1 は\n"
      "                        どのときも置き換えない）\n"
      "  --format pdf|png      書き出す形式（既定 pdf）。png ではページごとに一つの\n"
      "                        画像 出力-p1.png, 出力-p2.png… を書く（データファイル一つのみ）\n"
      "  --dpi N               PNG の解像度 %2〜%3（既定 %4）\n"
      "  --as-printed          PNG を用紙の向きのまま書く（既定では縦書きを\n"
      "                        読む向きに右へ 90 度回す）\n"
      "  --strict              用紙に問題（枠に入りきらない文字など）があれば\n"
      "                        何も書かずに終了状態 1 で終わる\n"
      "\n"
      "まとめテスト:\n"
      "  --term-test           2〜5 個のデータから 20〜50 問のまとめテストを作る。\n"
      "                        データは丸ごとか、a.dat:1-5 や a.dat:3,7 のように\n"
      "                        問題を選んで渡す。テストを 出力.pdf に、\n"
      "                        答え（赤で書き込んだ用紙と答えの一覧）を 出力-2.pdf に書く\n"
      "  --title TEXT          まとめテストの題（既定「まとめテスト」）\n"
      "  --variants K          問題の順を変えた K 種類（Ａ、Ｂ、…、1〜5）\n"
      "  --pass P              合格点 P を点数の欄に書く\n"
      "  --seed N              問題の順を N で並べ替える（--variants では種類ごとに N, N+1, …）\n"
      "  --save-plan T.qtest   まとめテストの計画を保存する。quillet-print T.qtest で\n"
      "                        同じテストをもう一度印刷できる（コマンドラインの\n"
      "                        オプションが計画のものより優先）\n"
      "\n"
      "  -h, --help            この説明を表示して終わる\n"
      "  --version             版を表示して終わる\n"
      "\n"
      "例:\n"
      "  quillet-print --template 3 --answers print -o 1学期.pdf a.dat b.dat c.dat\n"
      "\n"
      "  quillet-print --shuffle --seed 7 --each -o out *.dat\n"
      "\n"
      "  quillet-print --term-test --pass 80 --paper B4 -o まとめ.pdf a.dat b.dat c.dat:1-5\n"
      "\n"
      "例の問題集（学年ごとに一つ）は /usr/share/quillet/examples にあります\n"
      "（cmake --install では PREFIX/share/quillet/examples）。自分のフォルダに\n"
      "コピーして、書き換えて使えます。\n")
      .arg(templateCount() - 1)
      .arg(kMinPngDpi)
      .arg(kMaxPngDpi)
      .arg(kDefaultPngDpi);
}

QString cliVersion() {
  return QStringLiteral("quillet-print ") + QString::fromLatin1(kQuilletVersion);
}

namespace {

// "--printer" takes the queue inline (--printer=QUEUE) or as the next
// argument unless that is an option. Moves *at past what it took.
void takePrinterOption(const QStringList& arguments, int* at, const std::optional<QString>& inlineValue,
                       CliOptions* options) {
  options->printer = true;
  options->printerQueueIsNextArgument = false;
  if (inlineValue) {
    options->printerQueue = *inlineValue;
  } else if (*at + 1 < arguments.size() && !arguments[*at + 1].startsWith(QLatin1Char('-'))) {
    options->printerQueue = arguments[++*at];
    options->printerQueueIsNextArgument = true;
  }
}

// "--printer FILE" with no other exercise file meant the default printer:
// the value taken as a queue was the exercise file.
void settlePrinterQueue(CliOptions* options, QStringList* positional) {
  if (options->printer && options->printerQueueIsNextArgument && positional->isEmpty()) {
    *positional << options->printerQueue;
    options->printerQueue.clear();
  }
  options->printerQueueIsNextArgument = false;
}

// Printer and PDF options that do not go together; false with the reason.
bool checkPrinterOptions(const CliOptions& options, QString* error) {
  if (options.printer && !options.outputPath.isEmpty()) {
    *error = QStringLiteral("-o と --printer は一緒に使えません。PDF に書き出すかプリンターで印刷するか、どちらかを選んでください。");
    return false;
  }
  if (!options.printer && (options.copiesGiven || options.orientationGiven)) {
    *error = QStringLiteral(
        "--copies と --orientation はプリンターで印刷するとき (--printer) だけ使えます。PDF には各ページが一度だけ入ります。");
    return false;
  }
  return true;
}

// The term test's own options need --term-test, and it prints into one PDF.
bool checkTermTestOptions(const CliOptions& options, QString* error) {
  const TermTestCliOptions& test = options.termTest;
  if (!test.on) {
    if (!test.title.isEmpty() || test.variants != 1 || test.passMark || !test.savePlan.isEmpty()) {
      *error = QStringLiteral("--title、--variants、--pass、--save-plan は --term-test と一緒に使います。");
      return false;
    }
    return true;
  }
  if (options.each || options.shuffle) {
    *error = QStringLiteral("--term-test には --each と --shuffle は使えません（問題の順は --seed で変えられます）。");
    return false;
  }
  return true;
}

// PNG pages and the options that only they take; false with the reason.
bool checkImageOptions(const CliOptions& options, int dataFileCount, QString* error) {
  if (!options.png) {
    if (options.dpiGiven || options.asPrintedGiven) {
      *error = QStringLiteral("--dpi と --as-printed は画像に書き出すとき (--format png) だけ使えます。");
      return false;
    }
    return true;
  }
  if (options.termTest.on || !options.termTest.planPath.isEmpty()) {
    *error = QStringLiteral("まとめテストは PDF に書き出します（--format png には使えません）。");
    return false;
  }
  if (options.printer || options.each || dataFileCount > 1 || options.outputPath == QLatin1String("-")) {
    *error = QStringLiteral("--format png で書き出せるのはデータファイル一つだけで、-o にはファイル名を"
                            "指定します（--printer, --each, 標準出力には使えません）。");
    return false;
  }
  return true;
}

}  // namespace

std::optional<CliOptions> parseCliOptions(const QStringList& arguments, QString* error) {
  CliOptions options;
  QStringList positional;
  auto fail = [&](const QString& message) {
    *error = message;
    return std::nullopt;
  };
  for (int i = 0; i < arguments.size(); ++i) {
    QString arg = arguments[i];
    QString value;
    bool hasInlineValue = false;
    if (arg.startsWith(QStringLiteral("--")) && arg.contains(QLatin1Char('='))) {
      value = arg.section(QLatin1Char('='), 1);
      arg = arg.section(QLatin1Char('='), 0, 0);
      hasInlineValue = true;
    }
    auto takeValue = [&]() -> std::optional<QString> {
      if (hasInlineValue) return value;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    if (arg == QStringLiteral("-h") || arg == QStringLiteral("--help")) {
      options.help = true;
    } else if (arg == QStringLiteral("--version")) {
      options.version = true;
    } else if (arg.startsWith(QLatin1String("--")) && sheetFlagNames().contains(arg.mid(2))) {
      if (!applySheetOption(arg.mid(2), {}, &options, error)) return std::nullopt;
    } else if (arg.startsWith(QLatin1String("--")) && sheetValueOptionNames().contains(arg.mid(2))) {
      const std::optional<QString> v = takeValue();
      if (!v) return fail(optionNeedsValueMessage(arg));
      if (!applySheetOption(arg.mid(2), *v, &options, error)) return std::nullopt;
      if (arg == QStringLiteral("--paper")) options.termTest.paperGiven = true;
    } else if (arg == QStringLiteral("--printer")) {
      takePrinterOption(arguments, &i, hasInlineValue ? std::optional<QString>(value) : std::nullopt, &options);
    } else if (arg == QStringLiteral("--each")) {
      options.each = true;
    } else if (arg == QStringLiteral("--force")) {
      options.force = true;
    } else if (arg == QStringLiteral("--strict")) {
      options.strict = true;
    } else if (arg == QStringLiteral("--term-test")) {
      options.termTest.on = true;
    } else if (arg == QStringLiteral("--as-printed")) {
      options.asPrinted = options.asPrintedGiven = true;
    } else if (arg == QStringLiteral("--copies") || arg == QStringLiteral("--orientation") ||
               arg == QStringLiteral("--format") ||
               arg == QStringLiteral("--dpi") || arg == QStringLiteral("--title") ||
               arg == QStringLiteral("--variants") || arg == QStringLiteral("--pass") ||
               arg == QStringLiteral("--save-plan") ||
               arg == QStringLiteral("-o") || arg == QStringLiteral("--output")) {
      const std::optional<QString> v = takeValue();
      if (!v) return fail(optionNeedsValueMessage(arg));
      if (arg == QStringLiteral("--format")) {
        if (*v == QStringLiteral("pdf")) options.png = false;
        else if (*v == QStringLiteral("png")) options.png = true;
        else return fail(optionValueMessage(arg, *v, QStringLiteral("pdf, png")));
      } else if (arg == QStringLiteral("--dpi")) {
        if (!parseIntInRange(*v, kMinPngDpi, kMaxPngDpi, &options.dpi))
          return fail(optionValueMessage(arg, *v, QStringLiteral("%1 から %2 の数").arg(kMinPngDpi).arg(kMaxPngDpi)));
        options.dpiGiven = true;
      } else if (arg == QStringLiteral("--title")) {
        options.termTest.title = *v;
      } else if (arg == QStringLiteral("--variants")) {
        if (!parseIntInRange(*v, 1, kTermTestMostVariants, &options.termTest.variants))
          return fail(optionValueMessage(arg, *v, QStringLiteral("1 から %1 の数").arg(kTermTestMostVariants)));
      } else if (arg == QStringLiteral("--pass")) {
        int pass = 0;
        if (!parseIntInRange(*v, 1, kTermTestTotalPoints, &pass))
          return fail(optionValueMessage(arg, *v, QStringLiteral("1 から %1 の数").arg(kTermTestTotalPoints)));
        options.termTest.passMark = pass;
      } else if (arg == QStringLiteral("--save-plan")) {
        options.termTest.savePlan = *v;
      } else if (arg == QStringLiteral("--copies")) {
        if (!parseIntInRange(*v, 1, 32767, &options.request.copies))
          return fail(optionValueMessage(arg, *v, QStringLiteral("1 から 32767 の数")));
        options.copiesGiven = true;
      } else if (arg == QStringLiteral("--orientation")) {
        if (*v == QStringLiteral("portrait")) options.request.orientation = 1;
        else if (*v == QStringLiteral("landscape")) options.request.orientation = 2;
        else return fail(optionValueMessage(arg, *v, QStringLiteral("portrait, landscape")));
        options.orientationGiven = true;
      } else {
        options.outputPath = *v;
      }
    } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
      return fail(unknownOptionMessage(arg));
    } else {
      if (isTermTestPlanFile(arguments[i]) && options.termTest.planPath.isEmpty()) {
        options.termTest.planPath = arguments[i];
        options.termTest.planArgument = i;
      }
      positional << arguments[i];
    }
  }
  if (options.help || options.version) return options;
  settlePrinterQueue(&options, &positional);
  if (positional.isEmpty()) return fail(dataFileCountMessage(0));
  if (!checkPrinterOptions(options, error)) return std::nullopt;
  if (!checkImageOptions(options, int(positional.size()), error)) return std::nullopt;
  if (!options.termTest.planPath.isEmpty()) {
    // The plan's sets and options are read next (cli/TermTestJob.h); nothing more to check yet.
    if (positional.size() > 1)
      return fail(QStringLiteral("まとめテストの計画「%1」には、ほかのデータファイルを一緒に渡せません。")
                      .arg(options.termTest.planPath));
    options.dataFiles = positional;
    options.dataFile = positional.first();
    return options;
  }
  if (!checkTermTestOptions(options, error)) return std::nullopt;
  if (options.termTest.on && !options.termTest.savePlan.isEmpty() && options.outputPath.isEmpty() && !options.printer) {
    // Only the plan: the test is made to be sure it can be, and nothing else written.
    options.dataFiles = positional;
    options.dataFile = positional.first();
    return options;
  }
  if (options.printer && !options.termTest.on && (positional.size() > 1 || options.each))
    return fail(QStringLiteral("--printer で印刷できるのはデータファイル一つだけです。"));
  if (options.outputPath.isEmpty() && !options.printer) return fail(outputMissingMessage());
  options.dataFiles = positional;
  options.dataFile = positional.first();
  return options;
}

}  // namespace quillet
