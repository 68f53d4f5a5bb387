#pragma once
// The pictures of the editor's save and delete buttons.

#include <QIcon>

namespace quillet {

QIcon saveDataPicture();
QIcon deleteDataPicture();
// The shuffle picture is the main window's own, for the same command.
QIcon shuffleDataPicture();

}  // namespace quillet
