/*
 * Shows the entries of a page index as rows and hands back either one row position or the checked
 * ones. The opener fills the public members and calls Mostrar; the first show event then builds
 * the columns and loads the rows, so members set later have no effect on the rows. Accept, or a
 * double click on a selected row, goes through cmd_Click, which stores the result before closing
 * so that the opener finds it once the modal call returns.
 */
#include "printx/ui/F_LISTA_PAGINAS.h"

#include <QPushButton>
#include <QTreeWidget>

#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "runtime/Variant.h"

namespace printx::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::ponerTag;

F_LISTA_PAGINAS::F_LISTA_PAGINAS(QWidget* parent) : Formulario(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8("Lista de páginas"));
    resize(platform::ui::twipsToPixels(6480), platform::ui::twipsToPixels(5160));
    lvPaginas = nombrar(new QTreeWidget(this), "lvPaginas");
    colocarTwips(lvPaginas, 120, 120, 6240, 4200);
    const char* codigos[2] = {"MSG:ACEPTAR_BOTON", "MSG:CANCELAR_BOTON"};
    const char* textos[2] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = nombrar(new QPushButton(QString::fromUtf8(textos[i]), this), "cmd", i);
        ponerTag(cmd[i], codigos[i]);
        colocarTwips(cmd[i], 3480 + i * 1455, 4500, 1425, 465);
        cmd[i]->setAutoDefault(false);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    connect(lvPaginas, &QTreeWidget::itemDoubleClicked, this, [this] { lvPaginas_DblClick(); });
}

F_LISTA_PAGINAS::~F_LISTA_PAGINAS() = default;

void F_LISTA_PAGINAS::Mostrar() { platform::ui::mostrarModal(*this); }

// A window can receive several show events, so m_booCargado keeps a second one from adding the
// columns again and reloading the rows.
void F_LISTA_PAGINAS::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    if (m_booCargado) return;
    m_booCargado = true;
    Form_Load();
    // The first activation fills the list.
    CargarPaginas();
}

void F_LISTA_PAGINAS::Form_Load() {
    platform::TrapSteps pasos("Form_Load");
    pasos([&] {
        m_objManejador =
            std::make_unique<common::clsManejadorControles>(common::clsManejadorControles::Opciones::Impresion());
        m_objManejador->InicializarFormularioNormal(this);
        m_objManejador->AsignarControlAdaptable(lvPaginas, true, true, false, false, 1, 1);
        for (QPushButton* b : cmd) m_objManejador->AsignarControlAdaptable(b, false, false, true, true, 1, 1);
    });
    pasos([&] { m_objListView.Conectar(lvPaginas, true, false, true); });
    pasos([&] {
        // Without a message manager the code itself, such as "POS", becomes the column title.
        auto titulo = [&](const char* codigo) { return objGesMensajes ? objGesMensajes->strMensaje(codigo) : codigo; };
        const int32_t anchoLista = platform::ui::pixelsToTwips(lvPaginas->width());
        m_objListView.booAgregarColumna(titulo("POS"), 800, 1, true, 0, "");
        m_objListView.booAgregarColumna(titulo("PAG"), 800, 2, true, 0, "");
        // The description takes what the two 800 twip columns leave, less 400 twips of slack: a
        // list 6240 twips wide gives 4240.
        m_objListView.booAgregarColumna(titulo("DESCRIPCION"), anchoLista - 2000, -1, true, 0, "");
    });
    pasos([&] { m_objListView.Checkboxes(booModoSeleccion); });
    pasos([&] {
        if (objGesMensajes) objGesMensajes->CargarMensajes(form(), "TITULO_LISTA_PAGINAS", true);
    });
    // Comes after the messages are loaded, so that the opener's title is the last one set.
    pasos([&] {
        if (!strTituloAlternativo.empty()) setWindowTitle(QString::fromStdString(strTituloAlternativo));
    });
}

void F_LISTA_PAGINAS::CargarPaginas() {
    platform::ui::ScopedHourglass reloj;
    platform::TrapSteps pasos("CargarPaginas");
    pasos([&] { m_objListView.Clear(); });
    if (colPaginas.isNothing()) return;
    int32_t n = 0;
    for (const auto& e : colPaginas) {
        ++n;
        pasos([&] {
            vb::Collection pagina = vb::Collection::from(e.value);
            vb::Collection fila = vb::Collection::New();
            fila.Add(vb::Variant(std::to_string(n)));
            fila.Add(pagina.Sub("NUM_HOJA").Item("VALOR"));
            fila.Add(pagina.Sub("DESCRIPCION").Item("VALOR"));
            m_objListView.booAgregarFila(fila);
        });
    }
    // With check boxes the user starts from no choice; the preselection below serves the pick-one
    // mode.
    if (booModoSeleccion) return;
    pasos([&] {
        int32_t fila = lngPaginaSeleccionada;
        const int32_t filas = m_objListView.lngElementos();
        // Zero means that the opener proposed no page, so the first row is taken. A proposal
        // beyond the list, such as 12 with 10 rows, selects nothing.
        if (fila == 0 && filas > 0) fila = 1;
        if (fila >= 1 && fila <= filas) m_objListView.SeleccionarFila(fila);
    });
}

// Button 0 accepts and any other index cancels. The flag is cleared first, so a cancel or a
// refused accept reads as not accepted.
void F_LISTA_PAGINAS::cmd_Click(int p_intIndex) {
    booAceptar = false;
    if (p_intIndex != 0) {
        close();
        return;
    }
    auto mensaje = [&](const char* codigo) {
        platform::MsgBox(objGesMensajes ? objGesMensajes->strMensaje(codigo) : codigo, platform::Buttons::OK,
                         platform::Icon::Information);
    };
    bool aceptar = false;
    platform::trapShow("", [&] {
        if (booModoSeleccion) {
            colPaginasSeleccionadas = vb::Collection::New();
            vb::Collection marcadas = vb::Collection::New();
            m_objListView.booElementosCheckeados(marcadas);
            for (const auto& e : marcadas) colPaginasSeleccionadas.Add(vb::Variant(vb::CInt(e.value)));
            if (colPaginasSeleccionadas.Count() == 0) {
                mensaje("DEBE_SELECCIONAR_PAGINAS");
                return;
            }
        } else {
            lngPaginaSeleccionada = m_objListView.lngElementoSeleccionado();
            if (lngPaginaSeleccionada == 0) {
                mensaje("DEBE_SELECCIONAR_PAGINA");
                return;
            }
        }
        // Reached only when a choice was stored: both refusals return earlier and an error leaves
        // the block, so in those cases the window stays open.
        aceptar = true;
    });
    if (!aceptar) return;
    booAceptar = true;
    close();
}

void F_LISTA_PAGINAS::lvPaginas_DblClick() {
    platform::trapIgnore([&] {
        // A double click with no selected row is ignored instead of raising the box that asks for
        // a choice.
        if (!lvPaginas->selectedItems().isEmpty()) cmd_Click(0);
    });
}

void F_LISTA_PAGINAS::resizeEvent(QResizeEvent* event) {
    Formulario::resizeEvent(event);
    platform::trapIgnore([&] {
        // The manager exists from Form_Load on, and a resize may come before it.
        if (m_objManejador) m_objManejador->Resize(this);
    });
}

}  // namespace printx::ui
