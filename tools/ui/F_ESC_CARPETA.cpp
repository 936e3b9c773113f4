/*
 * Builds a modal folder chooser in which a drive list sets the root of a directory tree and the
 * tree's selection is the answer. The first show event runs Form_Load, which reads strCarpeta and
 * strIdioma, so both must be set before showing. Until that load ends m_cargado is false and
 * changes in the drive list do not move the tree. Accepting copies the selected folder to
 * strCarpeta.
 */
#include "tools/ui/F_ESC_CARPETA.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include "platform/ErrorTrap.h"
#include "platform/Files.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Unidades.h"

namespace tools::ui {

using platform::ui::nombrar;
using platform::ui::twipsToPixels;

namespace {

QRect twips(int x, int y, int w, int h) {
    return {twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h)};
}

}  // namespace

F_ESC_CARPETA::F_ESC_CARPETA(QWidget* parent) : Formulario(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8("Seleccionar Carpeta"));
    setFixedSize(twipsToPixels(6330), twipsToPixels(5940));

    fra = nombrar(new QFrame(this), "fra");
    fra->setGeometry(twips(0, -15, 4695, 5970));
    fra->setAutoFillBackground(true);
    QPalette pal = fra->palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    fra->setPalette(pal);

    Drive = nombrar(new QComboBox(fra), "Drive");
    Drive->setGeometry(twips(60, 120, 4560, 315));
    Drive->addItems(platform::ui::unidadesDisco());

    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_modelo->setRootPath(QString());
    Folder = nombrar(new QTreeView(fra), "Folder");
    Folder->setGeometry(twips(60, 510, 4560, 5265));
    Folder->setModel(m_modelo);
    // Column 0 holds the folder name; the size, type and date columns of the file model are
    // hidden.
    for (int c = 1; c < m_modelo->columnCount(); ++c) Folder->hideColumn(c);
    Folder->header()->hide();

    const char* textos[2] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(QString::fromUtf8(textos[i]), this), "cmd", i);
        cmd[i]->setGeometry(twips(4815, i == 0 ? 90 : 660, 1410, 525));
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    connect(Drive, &QComboBox::currentIndexChanged, this, [this] {
        if (m_cargado) Drive_Change();
    });
}

void F_ESC_CARPETA::Mostrar() { platform::ui::mostrarModal(*this); }

void F_ESC_CARPETA::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    if (!m_cargado) Form_Load();
}

// The tree is rooted at the volume that holds the folder, then the folder is selected and scrolled
// into view. When the model has no index for the folder, the tree stays at the volume's root with
// its selection untouched.
void F_ESC_CARPETA::abrirCarpeta(const QString& p_carpeta) {
    const QString raiz = QStorageInfo(p_carpeta).rootPath();
    Folder->setRootIndex(m_modelo->index(raiz));
    const QModelIndex i = m_modelo->index(p_carpeta);
    if (!i.isValid()) return;
    Folder->setCurrentIndex(i);
    Folder->scrollTo(i);
}

void F_ESC_CARPETA::Form_Load() {
    QString carpeta = QString::fromStdString(platform::nativePath(strCarpeta));
    if (carpeta.trimmed().isEmpty() || !QDir(carpeta).exists()) carpeta = QDir::currentPath();
    carpeta = QDir(carpeta).absolutePath();
    platform::trapIgnore([&] {
        const QString raiz = QStorageInfo(carpeta).rootPath();
        // A volume absent from the list is added first, so that findText below returns a real
        // position and not -1.
        if (Drive->findText(raiz) < 0) Drive->addItem(raiz);
        Drive->setCurrentIndex(Drive->findText(raiz));
    });
    platform::trapIgnore([&] { abrirCarpeta(carpeta); });
    if (strIdioma == "E") {
        setWindowTitle("Karpeta aukeratu");
        cmd[0]->setText("&Onartu");
        cmd[1]->setText("&Ezeztatu");
    }
    m_cargado = true;
}

void F_ESC_CARPETA::Drive_Change() {
    // A drive that cannot be read leaves the tree where it was.
    const QString raiz = Drive->currentText();
    if (!QDir(raiz).isReadable()) return;
    Folder->setRootIndex(m_modelo->index(raiz));
    Folder->setCurrentIndex(m_modelo->index(raiz));
}

// Falls back in order: the selected folder, then the tree's root, then the text of the drive list
// when the tree has no valid index at all.
std::string F_ESC_CARPETA::strCarpetaLista() const {
    QModelIndex i = Folder->currentIndex();
    if (!i.isValid()) i = Folder->rootIndex();
    QString ruta = i.isValid() ? m_modelo->filePath(i) : Drive->currentText();
    return QDir::cleanPath(ruta).toStdString();
}

void F_ESC_CARPETA::cmd_Click(int p_intIndex) {
    // Cleared first, so that cancelling after an earlier acceptance reports false; strCarpeta
    // changes only on button 0.
    booAceptar = false;
    if (p_intIndex == 0) {
        booAceptar = true;
        strCarpeta = strCarpetaLista();
    }
    close();
}

}  // namespace tools::ui
