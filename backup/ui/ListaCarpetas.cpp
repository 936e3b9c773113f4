#include "backup/ui/ListaCarpetas.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QHeaderView>

#include "platform/WorkFolder.h"
#include "platform/ui/Unidades.h"

namespace backup::ui {

ListaCarpetas::ListaCarpetas(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(false);
    setIndentation(12);
    // A folder opened by the user that cannot be read is told, for the window to say why.
    const auto abrir = [this](QTreeWidgetItem* item) {
        if (!item) return;
        const QString ruta = item->data(0, Qt::UserRole).toString();
        if (carpeta(ruta))
            emit carpetaCambiada();
        else
            emit carpetaNoAbierta(ruta);
    };
    connect(this, &QTreeWidget::itemClicked, this, abrir);
    connect(this, &QTreeWidget::itemActivated, this, abrir);
    // The folder the keys move the highlight to is the chosen one, as a clicked one is: what the
    // window shows beside the tree and where the file goes follow the highlight.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_llenando || !item) return;
        const QDir dir(item->data(0, Qt::UserRole).toString());
        const QString ruta = QDir::cleanPath(dir.absolutePath());
        if (ruta == m_carpeta || !dir.exists() || !dir.isReadable()) return;
        m_carpeta = ruta;
        emit carpetaCambiada();
    });
}

bool ListaCarpetas::carpeta(const QString& p_carpeta) {
    // The folder opened as this user (the effective one) reads it: why not, as the system says it.
    const QByteArray nativa = p_carpeta.trimmed().toLocal8Bit();
    const int fd = nativa.isEmpty() ? -1 : ::open(nativa.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_error = nativa.isEmpty() ? ENOENT : errno;
        return false;
    }
    ::close(fd);
    QDir dir(p_carpeta);
    const QString ruta = QDir::cleanPath(dir.absolutePath());
    m_llenando = true;
    clear();
    // The chain from the drive's root down to the folder, each one level deeper.
    const QString raiz = QDir::cleanPath(platform::ui::unidadDe(ruta));
    QStringList cadena{ruta};
    for (QDir d(ruta); QDir::cleanPath(d.absolutePath()) != raiz && d.cdUp();)
        cadena.prepend(QDir::cleanPath(d.absolutePath()));
    QTreeWidgetItem* padre = nullptr;
    for (const QString& c : cadena) {
        const QString nombre = padre ? QDir(c).dirName() : c;
        auto* item = padre ? new QTreeWidgetItem(padre, {nombre}) : new QTreeWidgetItem(this, {nombre});
        item->setData(0, Qt::UserRole, c);
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
        padre = item;
    }
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        // The run's own work folders hold none of the user's files.
        if (platform::isOwnWorkFolder(QDir(ruta).filePath(sub).toStdString())) continue;
        auto* item = new QTreeWidgetItem(padre, {sub});
        item->setData(0, Qt::UserRole, QDir(ruta).filePath(sub));
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    }
    expandAll();
    setCurrentItem(padre);
    m_llenando = false;
    m_carpeta = ruta;
    return true;
}

}  // namespace backup::ui
