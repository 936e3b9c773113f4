/*
 * Lets the user pick a year and a period from two boxes and, for a return already stored, updates
 * its row at once. The first showing fills the boxes, sets aside the return's present key (period,
 * year and counter) and empties the public result. Accepting turns the chosen entries back into a
 * year and a period code, asks if that period is taken, moves the row when booAlta is false, and
 * only then fills lngEjercicio and strPeriodo. The caller must set booAlta, strNif and, for a
 * stored return, its key before showing the window.
 */
#include "main/returns/ui/F_PERIODO.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "main/returns/Grabacion.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/Clock.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

namespace returns::ui {

namespace Z = startup::ZEPRA_MAIN;
using platform::ui::colocarTwips;
using platform::ui::nombrar;

F_PERIODO::F_PERIODO(QWidget* parent) : Formulario(parent) {
    setObjectName("F_PERIODO");
    setWindowTitle(QString::fromUtf8("PERIODO DE LA DECLARACIÓN"));
    setFixedSize(platform::ui::twipsToPixels(4800), platform::ui::twipsToPixels(2460));
    auto* marco = nombrar(new QFrame(this), "Frame1");
    marco->setFrameShape(QFrame::StyledPanel);
    colocarTwips(marco, 120, 120, 4560, 1620);
    auto* l0 = nombrar(new QLabel("Ejercicio", marco), "Lbl", 0);
    colocarTwips(l0, 240, 240, 1200, 285);
    auto* l1 = nombrar(new QLabel("Periodo", marco), "Lbl", 1);
    colocarTwips(l1, 240, 900, 1200, 285);
    CboEjercicio = nombrar(new QComboBox(marco), "CboEjercicio");
    colocarTwips(CboEjercicio, 1560, 195, 1200, 345);
    CboPeriodo = nombrar(new QComboBox(marco), "CboPeriodo");
    colocarTwips(CboPeriodo, 1560, 855, 2760, 345);
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = nombrar(new QPushButton(i == 0 ? "&Aceptar" : "&Cancelar", this), "Cmd", i);
        colocarTwips(Cmd[i], i == 0 ? 2160 : 3480, 1890, 1200, 390);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    BotonPredeterminado(Cmd[0]);
    // Escape answers Cancelar, for a new return as for a stored one.
    BotonCancelar(Cmd[1]);
    // The list is read at construction, so gcolListas has to hold PERIODOS before the window is
    // created.
    platform::trapShow("", [&] { m_colPeriodos = Z::gcolListas.Sub("PERIODOS"); });
}

F_PERIODO::~F_PERIODO() = default;

void F_PERIODO::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    // Loading again would add every year and period a second time and lose the key kept for the
    // update.
    if (m_booCargada) return;
    m_booCargada = true;
    Form_Load();
}

void F_PERIODO::Form_Load() {
    platform::TrapSteps paso("Form Load");
    paso([&] {
        auto def = Z::gobjGestorPantallas->Definiciones().Item(strNombre).as<screens::clsDefinicionPantalla>();
        if (def) def->booInicializarPantalla(formRef(), strIdioma, false);
    });
    paso([&] {
        // Both bounds are 2012 at present, so the loop adds a single entry; the clamp below
        // follows the same constants.
        for (int32_t a = kPrimerEjercicio; a <= kUltimoEjercicio; ++a) CboEjercicio->addItem(QString::number(a));
    });
    paso([&] {
        // The collection counts from 1 and the box from 0. Entries must stay in the order of the
        // collection, because cmd_Click finds the code again by position.
        for (long i = 1; i <= m_colPeriodos.Count(); ++i)
            CboPeriodo->addItem(
                QString::fromStdString(vb::CStr(m_colPeriodos.Sub(i).Item(strIdioma == "C" ? "DES_CAS" : "DES_EUS"))));
    });
    // The old key is saved before the result fields are emptied: the WHERE of the update needs it,
    // and a window closed without a choice must answer year 0.
    m_strPeriodoAnterior = strPeriodo;
    m_lngEjercicioAnterior = lngEjercicio;
    m_lngContadorAnterior = lngContador;
    strPeriodo.clear();
    lngEjercicio = 0;
    if (booAlta) {
        paso([&] {
            const vb::Date hoy = platform::Today();
            // Today's year is brought into the range offered, so a day in 2015 proposes 2012.
            const int32_t anio = std::clamp<int32_t>(hoy.year(), kPrimerEjercicio, kUltimoEjercicio);
            CboEjercicio->setCurrentText(QString::number(anio));
            // Proposes the quarter of today's month, the first four entries being taken as the
            // quarters in order: May gives (5 - 1) / 3 = 1, the second entry, and November gives
            // 3, the fourth.
            CboPeriodo->setCurrentIndex((hoy.month() - 1) / 3);
        });
    } else {
        paso([&] {
            CboEjercicio->setCurrentText(QString::number(m_lngEjercicioAnterior));
            // The stored code is read as a number counted from 1, so "2" selects index 1. An empty
            // code gives -1, which leaves the box without a selection.
            CboPeriodo->setCurrentIndex(static_cast<int>(vb::Val(m_strPeriodoAnterior)) - 1);
        });
    }
}

void F_PERIODO::cmd_Click(int p_intIndex) {
    // Wiped before anything else, so that Cancel answers no choice even after an earlier attempt.
    booAceptar = false;
    lngEjercicio = 0;
    strPeriodo.clear();
    if (p_intIndex == 1) {
        close();
        return;
    }
    if (p_intIndex != 0) return;
    bool cerrar = true;
    platform::TrapSteps paso("Cmd Click");
    booAceptar = true;
    int32_t anio = 0;
    std::string codigo;
    paso([&] { anio = static_cast<int32_t>(vb::Val(CboEjercicio->currentText().toStdString())); });
    // The way back from Form_Load: box index 1 is item 2 of the list, whose CODIGO is what gets
    // stored, whatever the language shown.
    paso([&] { codigo = vb::CStr(m_colPeriodos.Sub(CboPeriodo->currentIndex() + 1).Item("CODIGO")); });
    bool seguir = true;
    paso([&] {
        std::string nif = strNif, periodo = vb::Trim(codigo);
        // The question comes only when a return is found. The lookup knows just taxpayer, year and
        // period, so a stored return confirmed in its own period can raise it too. It gets the
        // trimmed code, while the row and strPeriodo take the code as the list has it.
        if (Z::booExisteDeclaracion(nif, anio, periodo) &&
            platform::MsgBox(Z::varObtenerMensaje("CLS", 9, strIdioma), platform::Buttons::YesNo, platform::Icon::None,
                             windowTitle().toStdString()) != platform::Answer::Yes)
            seguir = false;
    });
    if (!seguir) return;
    if (!booAlta) {
        // When the row was not moved the window stays open, with lngEjercicio still 0 and
        // strPeriodo empty.
        if (!booActualizarPeriodo(codigo, m_strPeriodoAnterior, anio, m_lngEjercicioAnterior, strNif,
                                  m_lngContadorAnterior))
            return;
    }
    strPeriodo = codigo;
    lngEjercicio = anio;
    // A failed step keeps the window open so that the user can choose again or cancel.
    cerrar = paso.ok();
    if (cerrar) close();
}

bool F_PERIODO::booActualizarPeriodo(const std::string& p_strPeriodoNuevo, const std::string& p_strPeriodoAnterior,
                                     int32_t p_lngEjercicioNuevo, int32_t p_lngEjercicioAnterior,
                                     const std::string& p_strNif, int32_t p_lngContador) {
    // False covers both a failed statement and a row that was not found.
    return platform::trapShowOr("Update Periodo Ejercicio", false, [&] {
        // The values follow the question marks: new period and year first, then the taxpayer and
        // the old key. CONTADOR limits the change to this one return when the taxpayer has several
        // in the same period, and it keeps its value.
        const long filas = Z::gobjBDEscritura->Dtb()->execute(
            "UPDATE [DECLARACION 130] SET PERIODO = ?, EJERCICIO = ? "
            "WHERE NIF = ? AND PERIODO = ? AND EJERCICIO = ? AND CONTADOR = ?",
            {p_strPeriodoNuevo, p_lngEjercicioNuevo, p_strNif, p_strPeriodoAnterior, p_lngEjercicioAnterior,
             p_lngContador});
        if (filas == 0) {
            // The return is gone (deleted meanwhile): say so and keep the window open.
            platform::MsgBox(platform::text(platform::Txt::RegistroNoExiste), platform::Buttons::OK,
                             platform::Icon::Information, "Update Periodo Ejercicio");
            return false;
        }
        return true;
    });
}

}  // namespace returns::ui
