#pragma once
// Keeping the ｵﾌﾟｼｮﾝ menu's items between runs, and saying so when that is
// impossible. They go to "quillet/quillet.ini" under the user scope of
// QSettings, which is found through HOME (or XDG_CONFIG_HOME). Without
// either, QSettings would take the root folder for the home folder and write
// "/.config/quillet/quillet.ini", so the items are then kept for this run
// only. A settings file that cannot be written loses the change the same way.
// Either way the window says so once, at the first change that is not kept.

#include <QString>

namespace quillet {

class OptionsStore {
 public:
  // Whether there is a configuration folder to keep the items in.
  static bool hasConfigFolder();

  // The stored value of key; false when nothing is stored or nowhere to.
  bool value(const QString& key) const;

  // Stores the value. Returns the message for the user when the change
  // could not be kept beyond this run, the first time only; otherwise empty.
  QString store(const QString& key, bool on);

 private:
  bool toldOnce_ = false;
};

}  // namespace quillet
