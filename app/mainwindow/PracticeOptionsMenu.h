#pragma once
// The ｵﾌﾟｼｮﾝ menu: the two helps for the practice squares (guide lines and
// models), and two for the answers of templates 2 to 8 (an answer key filled
// into the worksheet, numbered answer boxes). Unlike the window's other
// settings they are remembered between runs, in the user's configuration
// folder.

#include <QSettings>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace quillet {

// Where the options are kept: "quillet/quillet.ini" under the user scope of
// QSettings (tests point that scope at a temporary folder).
QSettings practiceOptionsStore();

struct PracticeOptionsMenu {
  QMenu* menu = nullptr;          // optionme
  QAction* guideLines = nullptr;  // hojosenme
  QAction* models = nullptr;      // otehonme
  QAction* filledAnswers = nullptr;  // kaitoume
  QAction* boxNumbers = nullptr;     // bangoume
};

// Adds the menu "ｵﾌﾟｼｮﾝ(&O)" (optionme) at the end of the bar, with its
// checkable items set as last stored; each change is stored at once. The
// first change that cannot be kept beyond this run goes to tell (see
// OptionsStore.h).
PracticeOptionsMenu addPracticeOptionsMenu(QMenuBar* bar, std::function<void(const QString&)> tell);

}  // namespace quillet
