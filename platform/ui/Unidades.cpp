/*
 * Picks from the mounted volumes the roots to offer as drives, and finds the root a path lies on.
 */
#include "platform/ui/Unidades.h"

#include <QDir>
#include <QStorageInfo>

namespace platform::ui {

QStringList unidadesDisco() {
    QStringList raices{QStorageInfo::root().rootPath()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString r = v.rootPath();
        // The system's root is already in the list, so this skips it as well as a root mounted
        // twice.
        if (!v.isValid() || !v.isReady() || raices.contains(r)) continue;
        if (r.startsWith("/media/") || r.startsWith("/mnt/") || r.startsWith("/run/media/") ||
            r == QStorageInfo(QDir::homePath()).rootPath())
            raices << r;
    }
    return raices;
}

QString unidadDe(const QString& p_ruta) {
    QStorageInfo info(p_ruta);
    return info.isValid() ? info.rootPath() : QStorageInfo::root().rootPath();
}

}  // namespace platform::ui
