#include "cli/CliOptions.h"

namespace quillet {

QString cliUsage() {
  return QStringLiteral(
      "Usage: quillet-print [options] -o OUT.pdf DATAFILE\n"
      "Prints a kanji exercise file as a worksheet PDF.\n"
      "\n"
      "  --template N          worksheet 0..8 (default 0)\n"
      "  --paper A4|A5|B5|B6   paper size (default A4)\n"
      "  --answers none|print|reading-test|read-write\n"
      "                        extra answer pages (default none)\n"
      "  --practice-squares    add the practice-square page\n"
      "  --guide-lines         a dotted guide cross in every practice square\n"
      "  --models              the kanji of the answers as models in the practice squares\n"
      "  --font NAME           print with this font (as chosen with the font command)\n"
      "  --shuffle             put the questions in a random order first\n"
      "  --copies N            copies of each document (kept in the job; a PDF holds each page once)\n"
      "  --orientation portrait|landscape\n"
      "  -o, --output OUT.pdf  where to write; a second document goes to OUT-2.pdf\n"
      "  -h, --help            show this help\n");
}

namespace {

bool parseInt(const QString& text, int low, int high, int* value) {
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok || v < low || v > high) return false;
  *value = v;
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
    } else if (arg == QStringLiteral("--practice-squares")) {
      options.settings.practiceSquares = true;
    } else if (arg == QStringLiteral("--guide-lines")) {
      options.settings.guideLines = true;
    } else if (arg == QStringLiteral("--models")) {
      options.settings.models = true;
    } else if (arg == QStringLiteral("--shuffle")) {
      options.shuffle = true;
    } else if (arg == QStringLiteral("--template") || arg == QStringLiteral("--paper") ||
               arg == QStringLiteral("--answers") || arg == QStringLiteral("--font") ||
               arg == QStringLiteral("--copies") || arg == QStringLiteral("--orientation") ||
               arg == QStringLiteral("-o") || arg == QStringLiteral("--output")) {
      const std::optional<QString> v = takeValue();
      if (!v) return fail(QStringLiteral("%1 needs a value").arg(arg));
      if (arg == QStringLiteral("--template")) {
        if (!parseInt(*v, 0, kTemplateCount - 1, &options.settings.templateIndex))
          return fail(QStringLiteral("--template takes a number from 0 to 8, not '%1'").arg(*v));
      } else if (arg == QStringLiteral("--paper")) {
        const std::optional<Paper> paper = paperFromName(*v);
        if (!paper) return fail(QStringLiteral("--paper takes A4, A5, B5 or B6, not '%1'").arg(*v));
        options.settings.paper = *paper;
      } else if (arg == QStringLiteral("--answers")) {
        if (*v == QStringLiteral("none")) options.settings.answers = AnswerOption::None;
        else if (*v == QStringLiteral("print")) options.settings.answers = AnswerOption::Print;
        else if (*v == QStringLiteral("reading-test")) options.settings.answers = AnswerOption::ReadingTest;
        else if (*v == QStringLiteral("read-write")) options.settings.answers = AnswerOption::ReadWrite;
        else return fail(QStringLiteral("--answers takes none, print, reading-test or read-write, not '%1'").arg(*v));
      } else if (arg == QStringLiteral("--font")) {
        options.fontName = *v;
      } else if (arg == QStringLiteral("--copies")) {
        if (!parseInt(*v, 1, 32767, &options.copies))
          return fail(QStringLiteral("--copies takes a number from 1 to 32767, not '%1'").arg(*v));
      } else if (arg == QStringLiteral("--orientation")) {
        if (*v == QStringLiteral("portrait")) options.orientation = 1;
        else if (*v == QStringLiteral("landscape")) options.orientation = 2;
        else return fail(QStringLiteral("--orientation takes portrait or landscape, not '%1'").arg(*v));
      } else {
        options.outputPath = *v;
      }
    } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
      return fail(QStringLiteral("unknown option %1").arg(arg));
    } else {
      positional << arguments[i];
    }
  }
  if (options.help) return options;
  if (positional.size() != 1) return fail(QStringLiteral("give exactly one exercise file"));
  if (options.outputPath.isEmpty()) return fail(QStringLiteral("give the output file with -o OUT.pdf"));
  options.dataFile = positional.first();
  return options;
}

}  // namespace quillet
