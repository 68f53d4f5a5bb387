#include "app/sets/TermTestDialog.h"

#include "app/preview/PageView.h"
#include "app/preview/PdfSave.h"
#include "app/ui/UserMessages.h"
#include "data/FileNameBytes.h"
#include "data/KanjiDataFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quillet {
namespace {

constexpr int kDefaultPassMark = 80;

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
  auto* made = new QPushButton(caption, parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setAutoDefault(false);
  return made;
}

// A set named as the plan names it, relative to folder where it lies in it.
QString shownPath(const QString& folder, const TermTestSource& source) {
  const QString relative = QDir(folder).relativeFilePath(source.path);
  return termTestSourceText({relative.startsWith(QStringLiteral("../")) ? source.path : relative, source.items});
}

}  // namespace

TermTestDialog::TermTestDialog(const QString& folder, const QStringList& setPaths, UserMessages& messages,
                               TermTestHooks hooks, QWidget* parent)
    : QDialog(parent), folder_(folder), messages_(messages), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("termTestDialog"));
  setWindowTitle(QStringLiteral("まとめテストを作る"));

  title_ = new QLineEdit(defaultTermTestTitle(), this);
  title_->setObjectName(QStringLiteral("termTitle"));
  sets_ = new QPlainTextEdit(this);
  sets_->setObjectName(QStringLiteral("termSets"));
  sets_->setLineWrapMode(QPlainTextEdit::NoWrap);
  sets_->setToolTip(QStringLiteral("一行に一つのデータ。問題を選ぶときは a.dat:1-5 や a.dat:3,7 のように書きます。"));
  order_ = new QComboBox(this);
  order_->setObjectName(QStringLiteral("termOrder"));
  order_->addItems({QStringLiteral("データの順"), QStringLiteral("並べ替える")});
  seed_ = new QSpinBox(this);
  seed_->setObjectName(QStringLiteral("termSeed"));
  seed_->setRange(0, 999999);
  seed_->setValue(1);
  seed_->setPrefix(QStringLiteral("番号 "));
  variants_ = new QSpinBox(this);
  variants_->setObjectName(QStringLiteral("termVariants"));
  variants_->setRange(1, kTermTestMostVariants);
  passOn_ = new QCheckBox(QStringLiteral("合格点(&G)"), this);
  passOn_->setObjectName(QStringLiteral("termPassOn"));
  pass_ = new QSpinBox(this);
  pass_->setObjectName(QStringLiteral("termPass"));
  pass_->setRange(1, kTermTestTotalPoints);
  pass_->setValue(kDefaultPassMark);
  pass_->setSuffix(QStringLiteral(" 点"));
  paper_ = new QComboBox(this);
  paper_->setObjectName(QStringLiteral("termPaper"));
  for (const Paper paper : kEveryPaper) paper_->addItem(paperName(paper), int(paper));
  preview_ = new PageView(this);
  preview_->setObjectName(QStringLiteral("termPreview"));
  preview_->setMinimumSize(360, 420);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("題(&T):"), title_);
  form->addRow(QStringLiteral("データ(&D):"), sets_);
  auto* order = new QHBoxLayout;
  order->addWidget(order_);
  order->addWidget(seed_);
  form->addRow(QStringLiteral("問題の順(&O):"), order);
  form->addRow(QStringLiteral("種類の数(&K):"), variants_);
  auto* pass = new QHBoxLayout;
  pass->addWidget(passOn_);
  pass->addWidget(pass_);
  form->addRow(QString(), pass);
  form->addRow(QStringLiteral("用紙(&Y):"), paper_);

  QPushButton* previewButton = button(this, "termPreviewButton", QStringLiteral("プレビュー(&V)"));
  QPushButton* savePdfButton = button(this, "termSavePdf", QStringLiteral("PDFに保存(&S)…"));
  QPushButton* printButton = button(this, "termPrint", QStringLiteral("印刷(&P)…"));
  QPushButton* savePlanButton = button(this, "termSavePlan", QStringLiteral("計画を保存(&L)…"));
  QPushButton* closeButton = button(this, "termClose", QStringLiteral("閉じる"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {previewButton, savePdfButton, printButton, savePlanButton}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);

  auto* left = new QVBoxLayout;
  left->addLayout(form, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addWidget(preview_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  QStringList lines;
  for (const QString& path : setPaths) lines << shownPath(folder_, {path, {}});
  sets_->setPlainText(lines.join(QLatin1Char('\n')));

  connect(previewButton, &QPushButton::clicked, this, &TermTestDialog::refreshPreview);
  connect(savePdfButton, &QPushButton::clicked, this, [this] {
    const QString path = hooks_.choosePdfPath ? hooks_.choosePdfPath(this, suggestedPath(".pdf")) : QString();
    if (!path.isEmpty()) savePdf(path);
  });
  connect(printButton, &QPushButton::clicked, this, [this] {
    const ComposedSheets sheets = compose();
    if (!sheets.ok) {
      messages_.tell(this, sheets.message, MessageIcon::None);
      return;
    }
    if (hooks_.print) hooks_.print(this, sheets);
  });
  connect(savePlanButton, &QPushButton::clicked, this, [this] {
    const QString path = hooks_.choosePlanPath ? hooks_.choosePlanPath(this, suggestedPath(kTermTestPlanSuffix)) : QString();
    if (!path.isEmpty()) savePlan(path);
  });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
  const auto changed = [this] { seed_->setEnabled(order_->currentIndex() == 1 || variants_->value() > 1); };
  connect(order_, &QComboBox::currentIndexChanged, this, changed);
  connect(variants_, &QSpinBox::valueChanged, this, changed);
  connect(passOn_, &QCheckBox::toggled, pass_, &QWidget::setEnabled);
  changed();
  pass_->setEnabled(false);
  refreshPreview();
}

QString TermTestDialog::suggestedPath(const char* suffix) const {
  const QString base = planPath_.isEmpty() ? QDir(folder_).filePath(title_->text().trimmed().isEmpty() ? defaultTermTestTitle() : title_->text().trimmed())
                                           : planPath_.left(planPath_.size() - qsizetype(qstrlen(kTermTestPlanSuffix)));
  return base + QString::fromLatin1(suffix);
}

TermTestRequest TermTestDialog::request() const {
  TermTestRequest request;
  if (hooks_.printRequest) request.print = hooks_.printRequest();
  request.print.paper = Paper(paper_->currentData().toInt());
  request.title = title_->text().trimmed();
  request.variants = variants_->value();
  if (passOn_->isChecked()) request.passMark = pass_->value();
  if (order_->currentIndex() == 1) request.seed = std::uint64_t(seed_->value());
  return request;
}

TermTestPlan TermTestDialog::plan() const {
  const TermTestRequest asked = request();
  TermTestPlan plan;
  plan.title = asked.title.isEmpty() ? defaultTermTestTitle() : asked.title;
  for (const QString& line : sets_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    QString ignored;
    std::optional<TermTestSource> source = parseTermTestSource(line.trimmed(), &ignored);
    if (!source) continue;
    source->path = QFileInfo(source->path).isAbsolute() ? source->path : QDir(folder_).filePath(source->path);
    plan.sources.push_back(*source);
  }
  plan.options << QStringLiteral("--paper ") + paperName(asked.print.paper);
  if (asked.variants > 1) plan.options << QStringLiteral("--variants %1").arg(asked.variants);
  if (asked.passMark) plan.options << QStringLiteral("--pass %1").arg(*asked.passMark);
  if (asked.seed) plan.options << QStringLiteral("--seed %1").arg(*asked.seed);
  return plan;
}

ComposedSheets TermTestDialog::compose() const {
  ComposedSheets failed;
  std::vector<ChosenSet> sets;
  for (const QString& line : sets_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    std::optional<TermTestSource> source = parseTermTestSource(line.trimmed(), &failed.message);
    if (!source) return failed;
    const QString path = QFileInfo(source->path).isAbsolute() ? source->path : QDir(folder_).filePath(source->path);
    KanjiDataFile file;
    if (!readKanjiDataFile(path, &file, &failed.message)) return failed;
    sets.push_back({Exercise::fromDataFile(file, path), source->items});
  }
  return composeTermTest(sets, request());
}

void TermTestDialog::refreshPreview() {
  ComposedSheets sheets = compose();
  if (sheets.ok)
    preview_->setDocuments(std::move(sheets.documents), sheets.findings);
  else
    preview_->showFailure(sheets.message, QString());
}

bool TermTestDialog::savePdf(const QString& path) {
  const ComposedSheets sheets = compose();
  if (!sheets.ok) {
    messages_.tell(this, sheets.message, MessageIcon::None);
    return false;
  }
  SinglePdfFileOutput output(path);
  QString error;
  if (output.deliver(sheets.documents, &error)) return true;
  messages_.tell(this, QStringLiteral("PDF「%1」を保存できませんでした。").arg(displayFileName(QFileInfo(path).fileName())),
                 MessageIcon::Warning, QString(), error);
  return false;
}

bool TermTestDialog::savePlan(const QString& path) {
  QString error;
  if (saveTermTestPlan(path, plan(), &error)) {
    planPath_ = path;
    return true;
  }
  messages_.tell(this, QStringLiteral("まとめテストの計画を保存できませんでした。"), MessageIcon::Warning, QString(), error);
  return false;
}

bool TermTestDialog::openPlan(const QString& path) {
  TermTestPlan read;
  QString error;
  if (!readTermTestPlan(path, &read, &error)) {
    messages_.tell(this, QStringLiteral("まとめテストの計画を開けませんでした。"), MessageIcon::Warning, QString(), error);
    return false;
  }
  planPath_ = path;
  folder_ = QFileInfo(path).absolutePath();
  setPlan(read);
  refreshPreview();
  return true;
}

void TermTestDialog::setPlan(const TermTestPlan& plan) {
  title_->setText(plan.title);
  QStringList lines;
  for (const TermTestSource& source : plan.sources) lines << shownPath(folder_, source);
  sets_->setPlainText(lines.join(QLatin1Char('\n')));
  variants_->setValue(1);
  passOn_->setChecked(false);
  order_->setCurrentIndex(0);
  for (const QString& option : plan.options) {
    const QString name = option.section(QLatin1Char(' '), 0, 0);
    const QString value = option.section(QLatin1Char(' '), 1).trimmed();
    if (name == QStringLiteral("--paper")) {
      if (const std::optional<Paper> paper = paperFromName(value)) paper_->setCurrentIndex(paper_->findData(int(*paper)));
    } else if (name == QStringLiteral("--variants")) {
      variants_->setValue(value.toInt());
    } else if (name == QStringLiteral("--pass")) {
      passOn_->setChecked(true);
      pass_->setValue(value.toInt());
    } else if (name == QStringLiteral("--seed")) {
      order_->setCurrentIndex(1);
      seed_->setValue(value.toInt());
    }
  }
}

}  // namespace quillet
