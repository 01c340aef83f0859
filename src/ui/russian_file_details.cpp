/*
 * Puts three columns of a Qt file dialog into Russian by two routes. The type comes from the icon
 * provider, which the dialog's file model asks for it; size and date are reworded in a proxy laid
 * over that model. showFilesInRussian hooks both into a dialog, then sets the column widths.
 */
#include "ui/russian_file_details.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QLocale>

namespace torvik::ui {
namespace {

// The file system model's columns.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

} // namespace

QString RussianFileTypes::type(const QFileInfo& info) const {
    // A drive's root and a link to a folder also count as directories, so both are tested before
    // isDir.
    if (info.isRoot()) {
        return QStringLiteral("Диск");
    }
    if (info.isSymLink()) {
        return QStringLiteral("Ярлык");
    }
    if (info.isDir()) {
        return QStringLiteral("Папка");
    }
    const QString extension = info.suffix();
    return extension.isEmpty() ? QStringLiteral("Файл") : QStringLiteral("Файл ") + extension.toUpper();
}

QVariant RussianFileDetails::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr || role != Qt::DisplayRole || (index.column() != kSizeColumn && index.column() != kDateColumn)) {
        return QIdentityProxyModel::data(index, role);
    }
    // The file model understands only its own indexes, not the proxy's.
    const QModelIndex file = mapToSource(index);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (index.column() == kSizeColumn) {
        return files->isDir(file) ? QVariant(QString()) : QVariant(russian.formattedDataSize(files->size(file)));
    }
    return russian.toString(files->lastModified(file), QStringLiteral("dd.MM.yyyy HH:mm"));
}

void showFilesInRussian(QFileDialog& dialog, RussianFileTypes& types) {
    dialog.setIconProvider(&types);
    // The dialog is the proxy's parent and deletes it.
    dialog.setProxyModel(new RussianFileDetails(&dialog));
    // The type, the size and the date whole, the name in the room left.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(820, 460)));
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Has to follow the call for all columns, which would otherwise undo the name's
        // stretching.
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        list->header()->setStretchLastSection(false);
    }
}

} // namespace torvik::ui
