#include "serve/Catalogue.h"

#include "job/SheetOptions.h"
#include "job/TemplateCatalogue.h"
#include "print/Paper.h"

#include <QJsonArray>

namespace quillet {

QJsonObject catalogueJson() {
  QJsonArray templates;
  for (const TemplateEntry& entry : templateCatalogue())
    templates.append(QJsonObject{{QStringLiteral("number"), entry.number}, {QStringLiteral("name"), entry.displayName()}});
  QJsonArray papers;
  for (Paper paper : kEveryPaper) papers.append(paperName(paper));
  // The window's captions, without their keyboard accelerators.
  const QJsonObject answerLabels{{QStringLiteral("none"), QStringLiteral("印刷しない")},
                                 {QStringLiteral("print"), QStringLiteral("印刷する")},
                                 {QStringLiteral("reading-test"), QStringLiteral("「漢字の読みテスト」として印刷")},
                                 {QStringLiteral("read-write"), QStringLiteral("「読み書き練習用紙」として印刷")}};
  const std::pair<const char*, QString> flagLabels[] = {
      {"practice-squares", QStringLiteral("練習マスも印刷する")},
      {"guide-lines", QStringLiteral("練習マスに補助線")},
      {"models", QStringLiteral("練習マスにお手本")},
      {"filled-answers", QStringLiteral("解答を問題用紙に書き込む")},
      {"box-numbers", QStringLiteral("解答欄に番号")},
      {"shuffle", QStringLiteral("並べ替え")}};
  QJsonArray options;
  for (const auto& [key, label] : flagLabels) {
    Q_ASSERT(sheetFlagNames().contains(QLatin1String(key)));
    options.append(QJsonObject{{QStringLiteral("key"), QLatin1String(key)},
                               {QStringLiteral("label"), label},
                               {QStringLiteral("type"), QStringLiteral("bool")}});
  }
  options.append(QJsonObject{{QStringLiteral("key"), QStringLiteral("seed")},
                             {QStringLiteral("label"), QStringLiteral("並べ替えの番号")},
                             {QStringLiteral("type"), QStringLiteral("int")}});
  options.append(QJsonObject{{QStringLiteral("key"), QStringLiteral("font")},
                             {QStringLiteral("label"), QStringLiteral("フォント")},
                             {QStringLiteral("type"), QStringLiteral("string")}});
  return {{QStringLiteral("templates"), templates},
          {QStringLiteral("papers"), papers},
          {QStringLiteral("answers"), QJsonArray{QStringLiteral("none"), QStringLiteral("print"),
                                                 QStringLiteral("reading-test"), QStringLiteral("read-write")}},
          {QStringLiteral("answerLabels"), answerLabels},
          {QStringLiteral("options"), options},
          {QStringLiteral("grades"), QJsonArray{1, 2, 3, 4, 5, 6}}};
}

}  // namespace quillet
