#pragma once
// The "drives" of a drive list: the roots of the mounted file systems a user keeps folders on
// (the system's root, the home folder's, removable and network mounts), and the root a folder
// lies on.
#include <QString>
#include <QStringList>

namespace platform::ui {

QStringList unidadesDisco();
// The root of the file system that holds the path ("/" for a path that does not exist).
QString unidadDe(const QString& p_ruta);

}  // namespace platform::ui
