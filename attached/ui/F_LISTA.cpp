/*
 * Shows stored documents in a grid and lets the user reorder them, print them or pick one.
 * Inicializar has to run before Form_Load, which chooses the query and the object name from its
 * flags, sets up the grid controller and calls CargarLista. The buttons and the double click all
 * go through cmd_Click, which reads the sequence number of the selected row. That number either
 * goes back into CargarLista, so that the row stays selected under the new order, or out to the
 * caller in lngSecuencia.
 */
#include "attached/ui/F_LISTA.h"

#include <algorithm>

#include "attached/UTL_FOR.h"
#include "attached/VARGLOBAL.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/App.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"
#include "screens/clsGestorPantallas.h"
#include "sqlgen/clsGestorConexSQL.h"

namespace attached::ui {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string mensaje(int32_t codigo, const std::string& idioma) {
    return VARGLOBAL::GestorMensajes().strMensaje("PAN", codigo, idioma);
}
}  // namespace

F_LISTA::F_LISTA(QWidget* parent)
    : VentanaDA("F_LISTA", 9135, 5190, parent), m_objGrid(std::make_unique<screens::clsControladorGrid>()) {
    grdLista = platform::ui::nombrar(new screens::FlexGrid(this), "grdLista");
    platform::ui::colocarTwips(grdLista, 120, 120, 8985, 4395);
    grdLista->Cols(8);
    grdLista->Rows(2);
    grdLista->FixedRows(1);
    // Left edge and width of each button, in twips. The index is also the action in cmd_Click: 0
    // prints, 1 changes the order, 2 picks the row and 3 closes.
    const int32_t pos[4][2] = {{240, 1560}, {1820, 1560}, {6735, 1115}, {7890, 1115}};
    const char* textos[] = {"&Imprimir listado_", "&Ordenar por NIF _", "&Modificar_", "&Salir_"};
    for (int i = 0; i < 4; ++i) {
        cmd[i] = boton(this, "cmd", i, textos[i], pos[i][0], 4620, pos[i][1], 435);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    setTabOrder(grdLista, cmd[2]);
    setTabOrder(cmd[2], cmd[3]);
    setTabOrder(cmd[3], cmd[0]);
    setTabOrder(cmd[0], cmd[1]);
    // A double click does the same as the button with index 2.
    connect(grdLista, &screens::FlexGrid::DblClick, this, [this] { platform::trapIgnore([&] { cmd_Click(2); }); });
    connect(grdLista, &screens::FlexGrid::SelChange, this, [this] {
        platform::trapIgnore([&] { screens::clsControladorGrid::SeleccionarFilaGrid(*grdLista, grdLista->Row()); });
    });
}

F_LISTA::~F_LISTA() = default;

void F_LISTA::Inicializar(bool p_booRectificacion, bool p_booRequerimiento, bool p_booRecurso,
                          const std::string& p_strNif, const std::string& p_strTitulo, const std::string& p_strIdioma) {
    m_booRectificacion = p_booRectificacion;
    m_booRequerimiento = p_booRequerimiento;
    m_booRecurso = p_booRecurso;
    m_strNif = p_strNif;
    m_strTitulo = p_strTitulo;
    m_strIdioma = p_strIdioma;
}

void F_LISTA::Form_Load() {
    platform::TrapSteps pasos("Carga Formulario");
    pasos([&] { InicializarPantalla(true); });
    std::string conexion;
    // The first flag set wins, in this order. With none set, conexion reaches the controller
    // empty.
    if (m_booRequerimiento) {
        conexion = "LISTA_REQUERIMIENTO";
        m_strObjeto = "LST_REQ";
    } else if (m_booRectificacion) {
        conexion = "LISTA_RECTIFICACION";
        m_strObjeto = "LST_RECT";
    } else if (m_booRecurso) {
        conexion = "LISTA_RECURSO";
        m_strObjeto = "LST_RECU";
    }
    pasos([&] {
        auto& g = *m_objGrid;
        // The selection field is column 7; CargarLista supplies a sequence number as the value to
        // select.
        g.AddCampoSeleccion(7);
        // The three buttons that act on a row are tied to the grid. The exit button, index 3, is
        // left out because it works without one.
        g.AddControlDependiente("cmd", 2);
        g.AddControlDependiente("cmd", 0);
        g.AddControlDependiente("cmd", 1);
        const bool cas = m_strIdioma == "C";
        g.AddColumna(1, 1000, 1);
        g.AddColumna(2, 3000, 1);
        g.AddColumna(3, 2000, 1);
        g.AddColumna(4, 1000, 1);
        // Columns 5 and 6 take turns by language: with "C" column 5 gets width 1700 and column 6
        // gets 0, and with another language it is the reverse. The total width stays the same.
        g.AddColumna(5, cas ? 1700 : 0, cas ? 1 : 7);
        g.AddColumna(6, cas ? 0 : 1700, cas ? 7 : 1);
        g.AddColumna(7, m_booRequerimiento ? 1500 : 0, 7);
        g.AddColumna(8, 0, 7);
        g.Inicializar(VARGLOBAL::GestorPantallas(), VARGLOBAL::GestorConexSQL(), VARGLOBAL::BDEscritura(),
                      VARGLOBAL::GestorObjetos(), formRef(), conexion, m_strObjeto, m_strIdioma, *grdLista);
    });
    pasos([&] { cmd[1]->setText(qs(mensaje(3, m_strIdioma))); });
    // Runs once the caption is set, because it restores that caption after measuring, and before
    // the next step moves the button that limits the width.
    pasos([&] { AnchoBotonOrden(); });
    pasos([&] {
        if (!m_booRequerimiento) return;
        using platform::ui::twipsToPixels;
        // Column 7 has a width of 1500 only in this kind of list, so the window and the grid grow
        // by as much. Buttons 2 and 3 move along to stay at the right edge, while 0 and 1 keep
        // their place.
        const int d = twipsToPixels(1500);
        setFixedWidth(width() + d);
        grdLista->resize(grdLista->width() + d, grdLista->height());
        for (int i : {3, 2}) cmd[i]->move(cmd[i]->x() + d, cmd[i]->y());
    });
    CargarLista(0);
}

// Reloads the grid in the current order. A p_lngSecuencia above 0 is the document to select again
// and scroll to; 0 loads without asking for a selection.
void F_LISTA::CargarLista(int32_t p_lngSecuencia) {
    platform::trapShow("Cargar Grid", [&] {
        vb::Collection orden = vb::Collection::New();
        orden.Add(m_strOrden);
        auto& g = *m_objGrid;
        g.ValoresSeleccion_RESET();
        g.strIdioma(m_strIdioma);
        if (p_lngSecuencia > 0) g.ValoresSeleccion_ADD(p_lngSecuencia);
        if (!vb::Trim(m_strNif).empty()) {
            // The old condition goes first, so that reloading after a change of order does not add
            // a second one for the NIF.
            g.RemoveCondicionConsulta("NIF");
            g.AddCondicionConsulta("NIF", "=", m_strNif, "NIF");
        }
        g.CargarGrid(orden, false);
        // Has to follow each load, since it rewrites the cells that CargarGrid has just filled.
        TraducirConceptos();
        if (p_lngSecuencia > 0 && g.lngFilas() > 0) {
            const int32_t fila = g.lngFilaSeleccionada();
            if (fila >= 1 && fila <= g.lngFilas()) grdLista->TopRow(fila);
        }
    });
}

void F_LISTA::cmd_Click(int p_intIndex) {
    platform::trapShow("CMD_CLICK", [&] {
        if (p_intIndex == 3) {
            Cerrar();
            return;
        }
        auto& g = *m_objGrid;
        const int32_t fila = g.lngFilaSeleccionada();
        // Past this point a valid selected row is required, even for printing and ordering; on an
        // empty list these buttons do nothing.
        if (g.lngFilas() == 0 || fila < 1 || fila > g.lngFilas()) return;
        vb::Variant secuencia = int32_t{0};
        // Grid row and data item share the same number, counted from 1, because the grid's only
        // fixed row is row 0.
        VARGLOBAL::GestorObjetos().RecuperarValor(m_strObjeto, "SECUENCIA", secuencia, g.Datos().Sub(fila));
        const int32_t numero = static_cast<int32_t>(UTL_FOR::lngPAN_VAL(vb::CStr(secuencia)));
        if (p_intIndex == 0) {
            ImprimirLista();
        } else if (p_intIndex == 1) {
            // The caption follows the order in force: 3 goes with NOMBRE and 4 with NIF. From
            // NOMBRE, one click sets NIF, shows caption 4 and reloads with the same document
            // selected.
            const bool porNombre = m_strOrden == "NOMBRE";
            m_strOrden = porNombre ? "NIF" : "NOMBRE";
            cmd[1]->setText(qs(mensaje(porNombre ? 4 : 3, m_strIdioma)));
            CargarLista(numero);
        } else if (p_intIndex == 2) {
            // This is the only place that sets lngSecuencia, so leaving by the exit button keeps
            // the value it had.
            lngSecuencia = numero;
            Cerrar();
        }
    });
}

// The order button shows either order's caption whole: it takes the width the longer one needs,
// as far as the free room before the next button.
void F_LISTA::AnchoBotonOrden() {
    const QString actual = cmd[1]->text();
    int ancho = cmd[1]->width();
    for (int32_t codigo : {3, 4}) {
        // The size hint depends on the caption in place, so each caption is put on the button in
        // turn and the real one is restored after the loop.
        cmd[1]->setText(qs(mensaje(codigo, m_strIdioma)));
        ancho = std::max(ancho, cmd[1]->sizeHint().width());
    }
    cmd[1]->setText(actual);
    // By the design positions the limit is 6735 - 120 - 1820 = 4795 twips, before rounding to
    // pixels.
    const int hasta = cmd[2]->x() - platform::ui::twipsToPixels(120);
    cmd[1]->resize(std::min(ancho, hasta - cmd[1]->x()), cmd[1]->height());
}

// The concept is stored in the language it was chosen in: each row shows it in the list's.
void F_LISTA::TraducirConceptos() {
    if (!objPeriodo) return;
    constexpr int32_t kColumnaConcepto = 2;
    for (int32_t fila = grdLista->FixedRows(); fila < grdLista->Rows(); ++fila) {
        const std::string traducido =
            objPeriodo->strDescripcionConcepto(grdLista->TextMatrix(fila, kColumnaConcepto), m_strIdioma);
        // An empty translation leaves the stored text in the cell. Only the grid's text changes,
        // not the controller's data.
        if (!traducido.empty()) grdLista->TextMatrix(fila, kColumnaConcepto, traducido);
    }
}

void F_LISTA::ImprimirLista() {
    platform::trapShow("Imprimir Lista", [&] {
        // Message codes for the heading (t1) and for the words after the row count (t2). The pair
        // 9 and 10 serves appeals and also a list with no flag set.
        int32_t t1 = 9, t2 = 10;
        if (m_booRectificacion) {
            t1 = 7;
            t2 = 8;
        } else if (m_booRequerimiento) {
            t1 = 5;
            t2 = 6;
        }
        const int32_t filas = grdLista->Rows() - grdLista->FixedRows();
        vb::Collection datos = vb::Collection::New();
        // Stops at the shorter of the grid and the data, so that Item is not asked for a row
        // beyond the data.
        for (int32_t i = 1; i <= filas && i <= m_objGrid->Datos().Count(); ++i) datos.Add(m_objGrid->Datos().Item(i));
        auto& app = platform::App::instance();
        const std::string titulo = app.title();
        app.title(m_strTitulo + " " + mensaje(25, m_strIdioma));
        int32_t tamaño = 7;
        // The application title is changed only while printing. This inner trap keeps a printing
        // error from skipping the line that puts the old title back.
        platform::trapShow("Imprimir Lista", [&] {
            m_objGrid->ImprimirFlexGrid(
                mensaje(t1, m_strIdioma), std::to_string(filas) + " " + mensaje(t2, m_strIdioma), *grdLista, datos,
                VARGLOBAL::GestorObjetos(), m_strObjeto, m_strIdioma, vb::Collection::New(), true, tamaño);
        });
        app.title(titulo);
    });
}

}  // namespace attached::ui
