#pragma once
// The main window: the data display, the browsing lists, every print
// setting, the menus, the toolbar and the status bar, and the commands
// started from them. Its controls carry the names the rest of the program
// and the tests look them up by ("insatsu1", "youshi", "Option5", ...).

#include "app/mainwindow/MainWindowServices.h"
#include "app/sets/SetMakingCommands.h"
#include "app/preview/PreviewJob.h"
#include "data/Exercise.h"
#include "job/PrintRequest.h"
#include "print/PrintSurface.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QToolBar;

namespace quillet {

class BrowsingLists;
class ClickableLabel;
class DriveList;
class FileList;
class FolderTree;
class PanelStatusBar;
class PictureButton;
class PreviewWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The window load, run when the window opens and again whenever it is
  // reopened: closes the start splash, checks for another running copy,
  // shows the default printer, fills the template list and sets every
  // control to its starting value. Returns false when another copy runs;
  // the message has then been shown and the program is to end.
  bool load();

  // The request a print job started now runs with (before the printer
  // dialog adds its copies and orientation).
  PrintRequest printRequest() const;
  // The set in hand: the file last loaded or shuffled, as the window shows it.
  const Exercise& exercise() const { return exercise_; }

  // The printer: its font, copies and orientation last for the program's
  // run, across reloads of the window.
  PrintSurface& printSurface() { return surface_; }
  // The name the font command last chose ("@" + family); empty until then.
  QString chosenFontName() const { return chosenFontName_; }
  QString helpFileName() const { return helpFileName_; }

  // The commands, as the buttons, menus and toolbar start them.
  void loadSelectedFile(const QString& fileName);
  void shuffleCommand();
  void fontCommand();
  void printCommand();
  void exitCommand();
  void helpCommand();

  // The print preview and Save as PDF (MainWindowPreview.cpp).
  void previewCommand();
  void savePdfCommand();
  // The print command's job on the given set and request: the printer
  // dialog first, then the sheets composed and handed to the printer.
  void printWith(const PrintJobInput& job);
  // Asks for a PDF file (offering suggestedPath) and writes the job to it.
  void savePdf(const PrintJobInput& job, const QString& suggestedPath);
  // Previews a data editor's unsaved text with this window's settings,
  // writing no file; the preview belongs to the editor.
  void previewEditorText(QWidget* editor, const QString& text, const QString& dataFilePath);
  PreviewWindow* previewWindow() const;
  PreviewWindow* editorPreviewWindow() const;

  // The term test (MainWindowTermTest.cpp): what the set-making commands need
  // of the window, and the print of a term test's composed sheets: the
  // printer dialog first, then the printer.
  SetMakingHooks setMakingHooks();
  void printTermTest(QWidget* parent, const ComposedSheets& sheets);
  // A sheet with findings prints only when the user says so, once, before the printer dialog.
  bool confirmFindings(QWidget* parent, const Findings& findings);

 Q_SIGNALS:
  // The data editor and the about box are opened by whoever owns them.
  void editorRequested();
  void aboutRequested();
  // A setting a print job reads has changed (or the data it prints).
  void printSettingsChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildDataFrame(QWidget* area);
  void buildBrowsingFrame(QWidget* area);
  void buildTemplateFrame(QWidget* area);
  void buildPaperFrame(QWidget* area);
  // B4 and A3 as entries of the ｵﾌﾟｼｮﾝ menu (MainWindowLargePapers.cpp), and
  // the one of them chosen, if any.
  void buildLargePaperMenu(QMenu* options);
  void connectLargePapers();  // once the paper buttons are built
  std::optional<Paper> largePaper() const;
  void buildAnswerFrame(QWidget* area);
  void buildCommandButtons(QWidget* area);
  void buildMenus();
  void buildToolbar(QWidget* area);
  void buildStatusBar(QWidget* area);
  void connectCommands();
  void connectPreviewCommands();
  QString suggestedPdfPathForData() const;
  // Says so and returns false when nothing is loaded to print.
  bool checkSomethingToPrint(const Exercise& exercise);
  void showExercise(const Exercise& exercise);
  void resetControls();
  void showDataText(const QString& displayText);
  void showFileName(const QString& name);
  QString defaultPrinterText() const;

  MainWindowServices services_;
  PrintSurface surface_;  // the printer's font, as the font command left it
  Exercise exercise_;
  QString chosenFontName_;
  QString helpFileName_;

  QPlainTextEdit* dataText_ = nullptr;  // Text2
  QLineEdit* nameBox_ = nullptr;        // Text1
  ClickableLabel* questionLabel_ = nullptr;  // Label8
  PictureButton* shuffleButton_ = nullptr;   // Command2
  PictureButton* fontButton_ = nullptr;      // Command4
  PictureButton* printButton_ = nullptr;     // insatsu1
  PictureButton* editorButton_ = nullptr;    // Command3
  DriveList* drives_ = nullptr;     // Drive1
  FolderTree* folders_ = nullptr;   // Dir1
  FileList* files_ = nullptr;       // File1
  BrowsingLists* browsing_ = nullptr;
  QComboBox* templates_ = nullptr;  // youshi
  QCheckBox* practiceSquares_ = nullptr;  // Check1
  QRadioButton* paperOptions_[4] = {};    // Option5..Option8
  QList<QAction*> largePaperActions_;     // OptionB4, OptionA3 in the ｵﾌﾟｼｮﾝ menu
  QRadioButton* answerOptions_[4] = {};   // Option1..Option4
  QToolBar* toolbar_ = nullptr;           // Toolbar1
  PanelStatusBar* statusBar_ = nullptr;   // StatusBar1
  QAction* shuffleAction_ = nullptr;      // narabeme
  QAction* fontAction_ = nullptr;         // fontme
  QAction* exitAction_ = nullptr;         // endme
  QAction* editorAction_ = nullptr;       // hensyuume
  QAction* helpAction_ = nullptr;         // docme
  QAction* aboutAction_ = nullptr;        // verme
  QAction* guideLinesAction_ = nullptr;   // hojosenme
  QAction* modelsAction_ = nullptr;       // otehonme
  QAction* filledAnswersAction_ = nullptr;  // kaitoume
  QAction* boxNumbersAction_ = nullptr;     // bangoume
  QList<QAction*> toolbarButtons_;        // the eight buttons, separators included
  QAction* previewAction_ = nullptr;      // previewme
  QAction* savePdfAction_ = nullptr;      // pdfsaveme
  QPointer<PreviewWindow> preview_;
  QPointer<PreviewWindow> editorPreview_;
};

}  // namespace quillet
