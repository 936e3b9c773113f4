/*
 * Moves fields between two lists that mirror the manager's collections: colCampos on the left,
 * less the fields in use or not orderable, and colOrden on the right. Each entry carries its
 * 1-based position in its own collection, and cmd_Click works on these positions rather than on
 * rows. Since a move shifts positions, both lists are rebuilt after it. objGesPresentacion must be
 * set before Mostrar.
 */
#include "filing/ui/F_ORDEN.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "filing/clsGesPresentacion.h"
#include "filing/ui/ComunVentanas.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Twips.h"

namespace filing::ui {

using platform::trapIgnore;
using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::ponerTag;

F_ORDEN::F_ORDEN(QWidget* parent) : Formulario(parent) {
    ventanaFija(this, 5490, 4485, true);
    setWindowTitle("Definición de la ordenación de la lista _");
    Fra = nombrar(new QFrame(this), "Fra");
    Fra->setFrameShape(QFrame::NoFrame);
    fondoGris(Fra);
    colocarTwips(Fra, 0, 0, 5505, 3885);
    const char* titulos[2] = {"Campos Diponibles _", "Campos por los que se ordenará la lista _"};
    const char* codigos[2] = {"M_LISTA_DISP", "M_LISTA_ORDEN"};
    for (int i = 0; i < 2; ++i) {
        lbl[i] = nombrar(new QLabel(titulos[i], Fra), "lbl", i);
        QFont negrita = lbl[i]->font();
        negrita.setBold(true);
        lbl[i]->setFont(negrita);
        lbl[i]->setWordWrap(true);
        lbl[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ponerTag(lbl[i], codigos[i]);
        colocarTwips(lbl[i], i == 0 ? 150 : 3090, 210, 2145, 435);
        lst[i] = nombrar(new QListWidget(Fra), "lst", i);
        colocarTwips(lst[i], i == 0 ? 180 : 3120, 720, 2085, 2985);
    }
    const char* flechas[4] = {">", ">>", "<", "<<"};
    // The index is what cmd_Click goes by: 0 and 1 take from the left list, 2 and 3 from the
    // right. The buttons stand 450 twips apart, at 1200, 1650, 2100 and 2550.
    for (int i = 0; i < 4; ++i) {
        cmd[i] = nombrar(new QPushButton(flechas[i], Fra), "cmd", i);
        colocarTwips(cmd[i], 2490, 1200 + 450 * i, 435, 405);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    cmdSalir = nombrar(new QPushButton("&Salir _", this), "cmdSalir");
    ponerTag(cmdSalir, "M_SALIR");
    colocarTwips(cmdSalir, 4170, 3990, 1245, 435);
    // Just closes: the moves are already in the manager, so there is nothing to apply here.
    connect(cmdSalir, &QPushButton::clicked, this, [this] { close(); });
    setTabOrder(lst[0], lst[1]);
    setTabOrder(lst[1], cmd[0]);
    for (int i = 0; i < 3; ++i) setTabOrder(cmd[i], cmd[i + 1]);
    setTabOrder(cmd[3], cmdSalir);
}

void F_ORDEN::Form_Load() {
    platform::TrapSteps paso("Form Load");
    paso([&] {
        // Without a manager the step reports the error, and the two list loaders then leave their
        // lists empty.
        if (!objGesPresentacion) vb::raise(vb::errObjectNotSet);
        objGesPresentacion->objGestorMensajes->CargarMensajes(form(), "M_FORM_ORDEN");
    });
    CargarListaDisponibles();
    CargarListaOrdenacion();
    // Reset at each load, so the flag speaks for the moves of this showing alone.
    booDatosModificados = false;
}

// Fields are compared by name. If the comparison fails the answer is false, so the field is still
// offered on the left.
bool F_ORDEN::booCampoOrdenado(const std::string& p_strNombre) const {
    return platform::trapQuietOr(false, [&] {
        for (const auto& e : objGesPresentacion->colOrden)
            if (vb::existing(campoDe(e.value)).strNombre == p_strNombre) return true;
        return false;
    });
}

void F_ORDEN::CargarListaDisponibles() {
    lst[0]->clear();
    if (!objGesPresentacion) return;
    int32_t cuenta = 0;
    for (const auto& e : objGesPresentacion->colCampos) {
        // Counted before the filter, because the number must be the place in colCampos and not the
        // row in the list: if the second of three fields cannot order, the entries carry 1 and 3.
        ++cuenta;
        // The trap sits inside the loop, so a field that fails is left out and the rest still
        // load.
        trapIgnore([&] {
            const clsCampoConsulta& c = vb::existing(campoDe(e.value));
            if (!c.booOrdenable || booCampoOrdenado(c.strNombre)) return;
            auto* entrada = new QListWidgetItem(q(c.strDescripcion), lst[0]);
            entrada->setData(Qt::UserRole, cuenta);
        });
    }
}

void F_ORDEN::CargarListaOrdenacion() {
    lst[1]->clear();
    if (!objGesPresentacion) return;
    int32_t cuenta = 0;
    for (const auto& e : objGesPresentacion->colOrden) {
        // Counts along even when an entry fails to load, so the numbers stay true to colOrden,
        // which Remove relies on.
        ++cuenta;
        trapIgnore([&] {
            auto* entrada = new QListWidgetItem(q(vb::existing(campoDe(e.value)).strDescripcion), lst[1]);
            entrada->setData(Qt::UserRole, cuenta);
        });
    }
}

void F_ORDEN::cmd_Click(int p_intIndice) {
    if (!objGesPresentacion || p_intIndice < 0 || p_intIndice > 3) return;
    QListWidget* origen = lst[p_intIndice < 2 ? 0 : 1];
    std::vector<int32_t> numeros;
    if (p_intIndice == 0 || p_intIndice == 2) {
        // Qt's current item may be a row that has the focus but is not selected, so both are asked
        // for; otherwise an arrow could move a field nobody chose.
        if (QListWidgetItem* elegida = origen->currentItem(); elegida && elegida->isSelected())
            numeros.push_back(elegida->data(Qt::UserRole).toInt());
    } else {
        // The numbers are gathered before anything moves, since the collections change below.
        for (int i = 0; i < origen->count(); ++i) numeros.push_back(origen->item(i)->data(Qt::UserRole).toInt());
    }
    if (numeros.empty()) return;
    vb::Collection& orden = objGesPresentacion->colOrden;
    if (p_intIndice < 2) {
        for (int32_t n : numeros)
            trapIgnore([&] {
                // Added at the end of the sequence, so the field moved last orders last; its name
                // becomes the key.
                CampoRef campo = campoDe(objGesPresentacion->colCampos.Item(n));
                orden.Add(vb::Variant(campo), vb::existing(campo).strNombre);
            });
    } else {
        // From the highest position down, so the lower ones stay valid.
        for (auto n = numeros.rbegin(); n != numeros.rend(); ++n) trapIgnore([&] { orden.Remove(*n); });
    }
    // Set once there was something to move, even if a trapped step did not go through; the caller
    // then reloads at worst without need.
    booDatosModificados = true;
    CargarListaDisponibles();
    CargarListaOrdenacion();
}

void F_ORDEN::Mostrar() {
    Form_Load();
    platform::ui::mostrarModal(*this);
}

}  // namespace filing::ui
