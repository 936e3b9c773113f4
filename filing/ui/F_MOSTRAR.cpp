/*
 * Shows lines of text in a modal window and prints them. Lines from the caller and from a file
 * gather in one collection, colMensajes; Form_Load copies it into the text box or the list, and
 * the print button reads the collection again, not the widgets. The style, the title and the file
 * name must therefore be set before Mostrar, which loads the window and then blocks until it is
 * closed.
 */
#include "filing/ui/F_MOSTRAR.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "common/UTL_COL.h"
#include "platform/ErrorTrap.h"
#include "platform/FailureCause.h"
#include "platform/LinePrinter.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/TeclaDeDibujo.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace filing::ui {

using platform::trapIgnore;
using platform::ui::nombrar;
using platform::ui::twipsToPixels;

F_MOSTRAR::F_MOSTRAR(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* raiz = new QGridLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    fra = nombrar(new QFrame(this), "fra");
    fra->setAutoFillBackground(true);
    QPalette gris = fra->palette();
    gris.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    fra->setPalette(gris);
    raiz->addWidget(fra);

    auto* rejilla = new QGridLayout(fra);
    rejilla->setContentsMargins(twipsToPixels(90), twipsToPixels(180), twipsToPixels(90), twipsToPixels(90));
    cboImpresoras = nombrar(new QComboBox(fra), "cboImpresoras");
    cmd = nombrar(new QPushButton(fra), "cmd");
    cmd->setIcon(QIcon::fromTheme("document-print", style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    cmd->setFixedSize(twipsToPixels(405), twipsToPixels(375));
    QFont fija("Courier New");
    fija.setStyleHint(QFont::Monospace);
    fija.setPointSizeF(8.25);
    txtMensajes = nombrar(new QPlainTextEdit(fra), "txtMensajes");
    txtMensajes->setReadOnly(true);
    txtMensajes->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtMensajes->setFont(fija);
    // Stays hidden until Form_Load finds style 1; lstMensajes waits in the same way for style 2.
    txtMensajes->hide();
    lstMensajes = nombrar(new QListWidget(fra), "lstMensajes");
    lstMensajes->setFont(fija);
    // Lets the list measure one row and reuse its height, which keeps a long text quick to lay
    // out; it holds because the rows share one font.
    lstMensajes->setUniformItemSizes(true);
    lstMensajes->hide();
    rejilla->addWidget(cboImpresoras, 0, 0);
    rejilla->addWidget(cmd, 0, 1);
    rejilla->addWidget(txtMensajes, 1, 0, 1, 2);
    rejilla->addWidget(lstMensajes, 1, 0, 1, 2);  // one of the two is shown, in the same place
    rejilla->setRowStretch(1, 1);
    resize(twipsToPixels(6045), twipsToPixels(4710));
    connect(cmd, &QPushButton::clicked, this, [this] { cmd_Click(); });
}

void F_MOSTRAR::AddMensaje(const std::string& p_strMensaje) { colMensajes.Add(vb::Variant(p_strMensaje)); }

// Empties the collection alone; the widgets keep showing the old lines until the next Form_Load.
void F_MOSTRAR::Clear() {
    trapIgnore([&] { UTL_COL::VaciarColeccion(colMensajes); });
}

// Adds behind the lines already held, so a caller that loads the same window again and wants the
// file's lines once calls Clear in between.
void F_MOSTRAR::CargarFichero() {
    trapIgnore([&] {
        if (strFichero.empty()) return;
        std::string texto;
        if (!platform::readTextFile(strFichero, texto)) return;
        for (const std::string& linea : platform::splitLines(texto)) AddMensaje(linea);
    });
}

void F_MOSTRAR::Form_Load() {
    auto paso = [](auto&& f) { platform::trapShow("Form Load", f); };
    paso([&] {
        txtMensajes->setVisible(m_intEstilo == 1);
        lstMensajes->setVisible(m_intEstilo == 2);
        txtMensajes->clear();
        lstMensajes->clear();
    });
    paso([&] { setWindowTitle(QString::fromStdString(strTitulo)); });
    paso([&] {
        platform::ui::teclaDeDibujo(*cmd, QString::fromStdString(platform::text(platform::Txt::ImprimirBoton)),
                                    platform::causeLanguage() == "E" ? 'n' : 'i');
    });
    paso([&] {
        cboImpresoras->clear();
        auto impresora = platform::linePrinter();
        const std::string actual = impresora->deviceName();
        for (const std::string& nombre : impresora->printers()) {
            cboImpresoras->addItem(QString::fromStdString(nombre));
            // The entry just added is the last, hence count() - 1: with printers A, B and C and B
            // current, B is selected when the count is 2, at index 1. Without a match the combo
            // box stays on its first entry.
            if (nombre == actual) cboImpresoras->setCurrentIndex(cboImpresoras->count() - 1);
        }
    });
    paso([&] {
        // With no printer to choose, neither the list nor the print button can be used.
        const bool hay = cboImpresoras->count() > 0;
        cboImpresoras->setEnabled(hay);
        cmd->setEnabled(hay);
    });
    // Has to run before the fill below, which copies colMensajes as it stands at that moment. It
    // traps its own failures, so it needs no step around it.
    CargarFichero();
    paso([&] {
        if (m_intEstilo == 1) {
            QString texto;
            for (const auto& e : colMensajes) texto += QString::fromStdString(vb::CStr(e.value)) + "\n";
            txtMensajes->setPlainText(texto);
        } else if (m_intEstilo == 2) {
            QStringList lineas;
            for (const auto& e : colMensajes) lineas << QString::fromStdString(vb::CStr(e.value));
            lstMensajes->addItems(lineas);
        }
    });
}

void F_MOSTRAR::cmd_Click() {
    platform::ui::ScopedHourglass reloj;
    trapIgnore([&] {
        // Leaves before the printer is touched, so an empty window starts no print job.
        if (colMensajes.Count() == 0) return;
        auto impresora = platform::linePrinter();
        // An index of -1 means nothing is chosen; the printer object then keeps the printer it
        // already has.
        if (cboImpresoras->currentIndex() >= 0) impresora->selectPrinter(cboImpresoras->currentText().toStdString());
        impresora->setFont(platform::PrintFont{"Courier New", 8, false});
        for (const auto& e : colMensajes) impresora->printLine(vb::CStr(e.value));
        impresora->endDoc();
    });
}

void F_MOSTRAR::Mostrar() {
    Form_Load();
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

}  // namespace filing::ui
