/*
 * Edits the details of a taxpayer and a representative in one window and saves them together with
 * the document. The constructor builds both blocks from the same tables, and Inicializar has to
 * run before Form_Load because it supplies the document object, the connection names and the field
 * prefixes. MEM_PAN then fills the boxes, either from the collections passed in or from the
 * document object. Accepting gathers the boxes into one collection with PAN_MEM, validates it and
 * hands it to GuardarPersona; the window closes only when everything was saved.
 */
#include "attached/ui/F_PERSONAS.h"

#include <QLineEdit>
#include <algorithm>

#include "attached/ConsultaDA.h"
#include "attached/PRINCIPAL.h"
#include "attached/VARGLOBAL.h"
#include "checks/FuncionesBasicas.h"
#include "checks/clsValNIF.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ErrorTrap.h"
#include "platform/ui/Twips.h"
#include "runtime/Strings.h"

namespace attached::ui {

namespace {

// Field name endings shared by both people. With m_strCabPer or m_strCabRep in front they name the
// screen field, and alone they are the keys of the collections given to Inicializar.
const char* const kClaves[] = {"NIF", "NOM", "VIA", "NUM", "PISO", "CPO", "MUN", "PRO", "TEL", "EMAIL", "ESC", "PTA"};

// The boxes of one person's block: left, top (in the block), width, box index of the taxpayer.
struct Caja {
    int32_t l, t, w;
    // The representative's index is derived from this one: 4 gives 14 and 13 gives 23, but 24
    // gives 26 and 25 gives 27, because 20 to 23 are already taken in that block.
    int indice;
};
// The address row gives the street's box less room than designed (3375 against 4095) and its
// small boxes more, so that their captions ("Eskailera", "Posta-kodea") fit in the row's face.
const Caja kCajas[] = {{240, 660, 1575, 4},   {1920, 660, 6495, 5},   {240, 1260, 3375, 6},   {3720, 1260, 870, 7},
                       {4695, 1260, 855, 24}, {5655, 1260, 855, 8},   {6615, 1260, 615, 25},  {7335, 1260, 1080, 9},
                       {240, 1860, 1575, 10}, {1920, 1860, 1575, 11}, {3600, 1860, 1575, 12}, {5280, 1860, 3135, 13}};
// The representative's box of each taxpayer's box.
int cajaRepresentante(int i) { return i == 24 ? 26 : i == 25 ? 27 : i + 10; }

// One caption placed in both blocks. The two label indices are listed side by side because no
// fixed offset links them: 0 pairs with 19, 9 with 10 and 21 with 23.
struct Etiqueta {
    int32_t l, t;
    const char* texto;
    int indice, indiceRep;
};
const Etiqueta kEtiquetas[] = {{240, 420, "NIF_", 0, 19},
                               {1920, 420, "Apellidos y nombre_", 1, 18},
                               {240, 1020, "Domicilio Fiscal:", 2, 17},
                               {3720, 1020, "Nº portal_", 3, 16},
                               {4695, 1020, "Escalera_", 21, 23},
                               {5655, 1020, "Piso_", 4, 15},
                               {6615, 1020, "Puerta_", 22, 24},
                               {7335, 1020, "Cod.Postal_", 5, 14},
                               {240, 1620, "Municipio_", 6, 13},
                               {1920, 1620, "Provincia_", 7, 12},
                               {3600, 1620, "Teléfono_", 8, 11},
                               {5280, 1620, "e-mail_", 9, 10}};

// A caption takes the room up to the next one of its row, or to the right edge of the boxes,
// so that neighbouring captions never overlap and none runs out of its block.
int32_t anchoEtiqueta(const Etiqueta& p_e) {
    // The right edge of the boxes is 8415 twips, where the last box of each row ends, for example
    // 7335 + 1080.
    int32_t derecha = 240 + 8175;
    // The nearest caption to the right in the same row sets the limit, less a gap of 60. The
    // street caption at 240 has its neighbour at 3720, so it gets 3660 - 240 = 3420; the e-mail
    // caption has none and gets 8415 - 5280 = 3135.
    for (const Etiqueta& otra : kEtiquetas)
        if (otra.t == p_e.t && otra.l > p_e.l) derecha = std::min(derecha, otra.l - 60);
    return derecha - p_e.l;
}

}  // namespace

F_PERSONAS::F_PERSONAS(QWidget* parent) : VentanaDA("F_PERSONAS", 8655, 5655, parent) {
    m_fra[1] = marco("fra", 1, 0, 0, 8655, 2775);
    QLabel* titular = etiqueta(m_fra[1], "lbl", 26, "Recurrente_", 240, 90, 1455);
    QFont negrita = titular->font();
    negrita.setBold(true);
    titular->setFont(negrita);
    m_fra[2] = marco("fra", 2, 0, 2790, 8655, 2235);
    QLabel* rep = etiqueta(m_fra[2], "lbl", 25, "Representante_", 240, 120, 1455);
    rep->setFont(negrita);
    for (const Etiqueta& e : kEtiquetas) {
        const int32_t ancho = anchoEtiqueta(e);
        etiqueta(m_fra[1], "lbl", e.indice, e.texto, e.l, e.t, ancho, 240);
        // The representative's block repeats the layout 60 twips lower, for captions and boxes
        // alike, so a change in the tables moves both blocks.
        etiqueta(m_fra[2], "lbl", e.indiceRep, e.texto, e.l, e.t + 60, ancho, 240);
    }
    for (const Caja& c : kCajas) {
        txt[c.indice] = caja(m_fra[1], c.indice, c.l, c.t, c.w);
        txt[cajaRepresentante(c.indice)] = caja(m_fra[2], cajaRepresentante(c.indice), c.l, c.t + 60, c.w);
    }
    m_lblBanco = etiqueta(m_fra[1], "lbl", 20, "Datos bancarios_", 240, 2220, 1455);
    const int32_t banco[4][2] = {{240, 735}, {1080, 735}, {1920, 375}, {2400, 1815}};
    // Boxes 0 to 3 exist only in the taxpayer's frame and form its bottom row, which lets
    // Form_Load hide them and shorten the frame.
    for (int i = 0; i < 4; ++i) txt[i] = caja(m_fra[1], i, banco[i][0], 2460, banco[i][1]);
    // The tab order of the design: the person's boxes, the bank row, the representative's.
    const int orden[] = {4, 5, 6,  7,  24, 8,  25, 9,  10, 11, 12, 13, 0,  1,
                         2, 3, 14, 15, 16, 17, 26, 18, 27, 19, 20, 21, 22, 23};
    // Qt sets the tab order pair by pair, so each box is chained to the one before it; a box left
    // out of the list would fall outside the chain.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(txt[orden[i - 1]]->txt(), txt[orden[i]]->txt());
    for (int i = 0; i < 2; ++i) {
        cmd[i] = boton(this, "cmd", i, i == 0 ? "&Aceptar_" : "&Cancelar_", i == 0 ? 6315 : 7470, 5160, 1115, 435);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // Boxes 4 and 14 hold the NIFs, 9 and 19 the postcodes; txt_LostFocus tidies each kind in its
    // own way.
    for (int i : {4, 14, 9, 19}) alPerderFoco(txt[i], [this, i] { txt_LostFocus(i); });
}

void F_PERSONAS::Inicializar(clsDocumentoAdjunto& p_objClase, const std::string& p_strObjeto,
                             const std::string& p_strIdioma, bool p_booAlta, const std::string& p_strConPer,
                             const std::string& p_strConRep, const std::string& p_strConMod,
                             const std::string& p_strNombre, const std::string& p_strCabPer,
                             const std::string& p_strCabRep, bool p_booDatosBancarios,
                             const vb::Collection& p_colRecurrente, const vb::Collection& p_colRepresentante) {
    // Only the address is kept, so the document object has to outlive the use of this window.
    m_objClase = &p_objClase;
    m_strObjeto = p_strObjeto;
    m_strIdioma = p_strIdioma;
    m_booAlta = p_booAlta;
    m_strConPer = p_strConPer;
    m_strConRep = p_strConRep;
    m_strConMod = p_strConMod;
    m_strPantalla = p_strNombre;
    setObjectName(QString::fromStdString(p_strNombre));
    m_strCabPer = p_strCabPer;
    m_strCabRep = p_strCabRep;
    m_booDatosBancarios = p_booDatosBancarios;
    // A collection that is Nothing becomes an empty one, so the later calls to Count need no check
    // of their own.
    m_colRecurrente = p_colRecurrente.isNothing() ? vb::Collection::New() : p_colRecurrente;
    m_colRepresentante = p_colRepresentante.isNothing() ? vb::Collection::New() : p_colRepresentante;
}

// Postcode as the box shows it: "8001" becomes "08001", while text whose numeric value is 0, such
// as "" or "0", gives an empty box. Five characters or more are only trimmed.
std::string F_PERSONAS::strCodigoPostalPantalla(const std::string& p_strTexto) {
    const std::string texto = vb::Trim(p_strTexto);
    if (vb::Val(texto) == 0) return {};
    return vb::Len(texto) < 5 ? checks::FuncionesBasicas::strAlinCadenaDer(texto, 5, "0") : texto;
}

// Postcode as it is stored. Short values are completed on the left or on the right depending on
// their length, and blank text comes back exactly as it was given.
std::string F_PERSONAS::strCodigoPostalGuardado(const std::string& p_strTexto) {
    std::string valor = vb::Trim(p_strTexto);
    if (valor.empty()) return p_strTexto;
    // Three or four digits are a postcode that lost its leading zero, as the box completes it.
    if (vb::isDigits(valor) && valor.size() >= 3 && valor.size() < 5) return std::string(5 - valor.size(), '0') + valor;
    const double numero = vb::Val(valor);
    // A value that is no number is left as it is; the box empties such values.
    if (numero <= 0) return p_strTexto;
    // One or two digits are taken as the beginning of a postcode and filled with zeros on the
    // right: "8" becomes "08" and then "08000", and "28" becomes "28000".
    if (numero < 10) valor = "0" + vb::doubleToText(numero);
    if (vb::Len(valor) < 5) valor += std::string(5 - vb::Len(valor), '0');
    return valor;
}

void F_PERSONAS::Form_Load() {
    platform::TrapSteps pasos("Form Load");
    pasos([&] { InicializarPantalla(false); });
    pasos([&] { InicializarInterfaz(); });
    pasos([&] {
        m_lblBanco->setVisible(m_booDatosBancarios);
        for (int i = 0; i < 4; ++i) txt[i]->setVisible(m_booDatosBancarios);
        if (m_booDatosBancarios) return;
        using platform::ui::twipsToPixels;
        // Without bank details their row is taken out of the layout: the first frame shrinks from
        // 2775 to 2325 twips, and the second frame, the buttons and the window's lower edge all
        // move up by the same 450.
        const int d = twipsToPixels(450);
        m_fra[1]->setFixedHeight(m_fra[1]->height() - d);
        m_fra[2]->move(m_fra[2]->x(), m_fra[2]->y() - d);
        for (auto* b : cmd) b->move(b->x(), b->y() - d);
        setFixedHeight(height() - d);
    });
    MEM_PAN();
}

void F_PERSONAS::MEM_PAN() {
    platform::trapShow("MEM->PAN", [&] {
        // When the caller supplies the taxpayer, the NIF box is locked so that the person cannot
        // be swapped for another here.
        if (m_colRecurrente.Count() > 0) txt[4]->Enabled(false);
        // The first time, the boxes come from the caller's collections, and an empty one leaves
        // its block alone. Later the document object loads its own data and those collections are
        // not used to fill the boxes.
        if (m_objClase->booPrimeraVez()) {
            if (m_colRecurrente.Count() > 0) CargarDatosPersona(false);
            if (m_colRepresentante.Count() > 0) CargarDatosPersona(true);
            return;
        }
        vb::Collection datos = vb::Collection::New();
        m_objClase->booBAS_MEM(datos);
        booMEM_PAN(datos);
    });
}

void F_PERSONAS::CargarDatosPersona(bool p_booRepre) {
    platform::trapShow("Cargar datos persona", [&] {
        const vb::Collection& persona = p_booRepre ? m_colRepresentante : m_colRecurrente;
        const std::string& prefijo = p_booRepre ? m_strCabRep : m_strCabPer;
        for (const char* clave : kClaves) {
            // A key missing from the collection is passed on as empty text, so every field of the
            // block is still handled.
            const std::string valor = persona.Exists(clave) ? vb::CStr(persona.Item(clave)) : std::string();
            PRINCIPAL::MostrarValor(formRef(), prefijo + clave, valor, m_strPantalla, m_strObjeto, true, true);
        }
    });
}

void F_PERSONAS::txt_LostFocus(int p_intIndex) {
    platform::trapShow("txt lost focus", [&] {
        common::ctlTextBox* caja = txt[p_intIndex];
        if (p_intIndex == 4 || p_intIndex == 14) {
            checks::clsValNIF nif;
            // With automatic formatting on, the NIF is written to the checker and read back, and
            // the box takes whatever form the checker returns.
            nif.booAutoFormato(true);
            nif.strValor(caja->Text());
            caja->Text(nif.strValor());
        } else {
            caja->Text(strCodigoPostalPantalla(caja->Text()));
        }
    });
}

// Copies the boxes into p_colDatos. The new instance is added under m_strObjeto before booPAN_MEM
// runs, and cmd_Click and GuardarPersona later fetch it by that same name.
void F_PERSONAS::PAN_MEM(vb::Collection& p_colDatos) {
    platform::trapShow("PAN->MEM", [&] {
        vb::Collection instancia = vb::Collection::New();
        m_objClase->booNuevo(instancia);
        p_colDatos.Add(instancia, m_strObjeto);
        booPAN_MEM(p_colDatos);
        auto& objetos = VARGLOBAL::GestorObjetos();
        // Postcodes are completed only after the boxes have been read, and before validation. Each
        // person has a separate trap, so an error with one postcode does not keep the other from
        // being handled.
        for (const std::string& prefijo : {m_strCabPer, m_strCabRep})
            platform::trapShow("Formatear código postal", [&] {
                vb::Variant valor = std::string();
                objetos.RecuperarValor(m_strObjeto, prefijo + "CPO", valor, instancia);
                objetos.AsignarValor(m_strObjeto, prefijo + "CPO", strCodigoPostalGuardado(vb::CStr(valor)), instancia);
            });
    });
}

// Two answers are kept apart: the return value says whether the query worked, and p_booExiste
// whether the NIF was found. A caller must not read p_booExiste after a false return.
bool F_PERSONAS::booExistePersona(const std::string& p_strNif, bool& p_booExiste) {
    return platform::trapShowOr("Existe persona", false, [&] {
        vb::Collection filas =
            colFilasSQL(VARGLOBAL::BDEscritura(), "SELECT NOMBRE FROM DA_PERSONAS WHERE NIF = ?", {p_strNif});
        if (filas.isNothing()) return false;
        p_booExiste = filas.Count() > 0;
        return true;
    });
}

// Saves the taxpayer, then the representative if there is one, and last the document. The first
// step that fails ends the method with false, and booAceptar is set only after all of them
// succeed.
bool F_PERSONAS::GuardarPersona(vb::Collection& p_colDatos) {
    return platform::trapShowOr("Guardar persona", false, [&] {
        vb::Collection instancia = p_colDatos.Sub(m_strObjeto);
        vb::Variant nif = std::string(), nifRep = std::string();
        platform::trapShow("Recuperar NIFs", [&] {
            VARGLOBAL::GestorObjetos().RecuperarValor(m_strObjeto, m_strCabPer + "NIF", nif, instancia);
            VARGLOBAL::GestorObjetos().RecuperarValor(m_strObjeto, m_strCabRep + "NIF", nifRep, instancia);
        });
        auto guardar = [&](const std::string& identificador, const std::string& conexion) {
            bool existe = false;
            if (!booExistePersona(identificador, existe)) return false;
            // A person not yet in DA_PERSONAS is saved as new, hence the negated flag; it takes
            // the place that m_booAlta has when the document is saved. A failed lookup stops
            // before this, so it is not mistaken for a new person.
            return m_objClase->booMEM_BAS(p_colDatos, m_strIdioma, conexion, !existe, true);
        };
        if (!guardar(vb::CStr(nif), m_strConPer)) return false;
        // A blank representative NIF means there is none, and that save is skipped without
        // counting as a failure.
        if (!vb::Trim(vb::CStr(nifRep)).empty() && !guardar(vb::CStr(nifRep), m_strConRep)) return false;
        if (!m_objClase->booMEM_BAS(p_colDatos, m_strIdioma, m_strConMod, m_booAlta, false)) return false;
        booAceptar = true;
        return true;
    });
}

void F_PERSONAS::cmd_Click(int p_intIndex) {
    platform::trapShow("cmd_Click", [&] {
        if (p_intIndex == 1) {
            Cerrar();
            return;
        }
        vb::Collection datos = vb::Collection::New();
        PAN_MEM(datos);
        std::string campo;
        // Validation works on the gathered data, not on the boxes. When it fails the window stays
        // open, and the focus moves to the field named in campo, if one is named.
        if (!m_objClase->booValidar(datos.Sub(m_strObjeto), m_strIdioma, campo, m_strPantalla)) {
            if (!vb::Trim(campo).empty()) Enfocar(m_strObjeto, campo);
            return;
        }
        // A failed save also leaves the window open with the typed data in place, so the user can
        // try again.
        if (GuardarPersona(datos)) Cerrar();
    });
}

}  // namespace attached::ui
