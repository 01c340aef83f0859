#pragma once
// What the file dialogs show of each file, in Russian whatever the system's language: its type
// ("Папка", which Qt's own Russian texts miss), its size and when it was changed.

#include <QFileIconProvider>
#include <QIdentityProxyModel>

class QFileDialog;

namespace torvik::ui {

class RussianFileTypes : public QFileIconProvider {
  public:
    // "Папка", "Диск", "Ярлык", or "Файл" with the name's extension ("Файл JSON").
    QString type(const QFileInfo& info) const override;
};

// The dialog's list of files with the size ("12 байт") and the date ("01.01.2027 03:14") written
// in Russian; everything else as the file system model gives it.
class RussianFileDetails : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

// Shows `dialog`'s files through `types` (which must outlive the dialog) and RussianFileDetails.
void showFilesInRussian(QFileDialog& dialog, RussianFileTypes& types);

} // namespace torvik::ui
