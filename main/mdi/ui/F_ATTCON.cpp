/*
 * Builds a window of contact details and turns its web and e-mail captions into links. The
 * constructor makes the labels and lays them out without texts. The first show event runs
 * Form_Load, which reads the variable data from the database, joins it to the fixed texts in two
 * languages and has a message table put them on the controls. From then on a left click on a link
 * label goes through eventFilter to LblDat_Click, which builds the address from the caption the
 * label shows. The message table lives until the window closes.
 */
#include "main/mdi/ui/F_ATTCON.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "common/clsGesMsgSencillo.h"
#include "main/startup/ZEPRA_MAIN.h"
#include "platform/ErrorTrap.h"
#include "platform/Process.h"
#include "runtime/Strings.h"

namespace mdi::ui {

namespace {

namespace Z = startup::ZEPRA_MAIN;
using platform::ui::nombrar;

// Used both as the object name and as the key under which the texts are registered and loaded, so
// the two stay equal.
constexpr const char* kPantalla = "F_ATTCON";
// The LblDat indexes that react to a click. The constructor lists the same labels by hand to style
// them and install the filter, so a new link has to be added in both places.
constexpr int kEnlaces[] = {3, 7, 10, 12};

bool booEnlace(int p_intIndex) {
    for (int i : kEnlaces)
        if (i == p_intIndex) return true;
    return false;
}

// The contact data in both languages, keyed by name; a value not found is empty.
struct DatoContacto {
    std::string cas, eus;
};

// Runs one query for each key. The result is declared outside the trapped block, so the function
// returns whatever was read before an error, down to two empty strings.
DatoContacto datoContacto(const std::string& p_strClave) {
    DatoContacto d;
    platform::trapShow("CargarMensajesPantalla", [&] {
        auto filas = Z::gobjBDLectura->Dtb()->query(
            "SELECT VALOR_CAS, VALOR_EUS FROM ATENCION_CONSULTAS WHERE CLAVE = ?", {p_strClave});
        // Without a row both languages stay empty, and a caption built from them keeps just its
        // fixed part: a missing TELEFONO_FISCAL gives " (*)".
        if (filas->eof()) return;
        d.cas = vb::CStr(filas->value(0));
        d.eus = vb::CStr(filas->value(1));
    });
    return d;
}

}  // namespace

F_ATTCON::F_ATTCON(QWidget* parent) : Formulario(parent) {
    setObjectName(kPantalla);
    // Its close box and Esc are the way out: the window has no button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    EscapeCierra(true);
    setMinimumWidth(700);

    // The numbering has gaps: Lbl[8], LblDat[1] and LblDat[5] are never created and stay null, so
    // a loop over these arrays must skip them.
    for (int i = 0; i < 15; ++i)
        if (i != 8) {
            Lbl[i] = nombrar(new QLabel(this), "Lbl", i);
            Lbl[i]->setWordWrap(true);
        }
    for (int i = 0; i < 13; ++i)
        if (i != 1 && i != 5) {
            LblDat[i] = nombrar(new QLabel(this), "LblDat", i);
            LblDat[i]->setWordWrap(true);
        }
    for (int i = 0; i < 4; ++i) {
        Line1[i] = nombrar(new QFrame(this), "Line1", i);
        Line1[i]->setFrameShape(QFrame::HLine);
        Line1[i]->setFrameShadow(QFrame::Sunken);
    }
    for (int i : {4, 7}) {
        QFont negrita = Lbl[i]->font();
        negrita.setBold(true);
        Lbl[i]->setFont(negrita);
    }
    // The web and e-mail entries look like links and take the clicks; the label of the web
    // form opens the form as its small data label does.
    for (QLabel* enlace : {LblDat[3], LblDat[7], LblDat[10], LblDat[12], Lbl[3]}) {
        enlace->setCursor(Qt::PointingHandCursor);
        enlace->setStyleSheet("color: #1a4fa0; text-decoration: underline;");
        // A QLabel has no clicked signal, so this window watches the label's events in
        // eventFilter.
        enlace->installEventFilter(this);
    }
    // The form address stays on one line; its label takes the width it needs and Lbl[3], which has
    // the stretch, gets the rest.
    LblDat[3]->setWordWrap(false);

    auto* g = new QGridLayout(this);
    g->setColumnStretch(1, 1);
    g->setHorizontalSpacing(16);
    int fila = 0;
    // Places a widget across both columns and moves on to the next row.
    auto ancho = [&](QWidget* w) { g->addWidget(w, fila++, 0, 1, 2); };
    // Places a caption and its value in one row. The row number advances just once, with the
    // right-hand widget, so that one must not be null; a null left one leaves its cell empty, as
    // for LblDat[12], which sits under LblDat[10].
    auto par = [&](QWidget* izquierda, QWidget* derecha) {
        if (izquierda) g->addWidget(izquierda, fila, 0, Qt::AlignTop);
        g->addWidget(derecha, fila++, 1, Qt::AlignTop);
    };
    ancho(Lbl[0]);
    ancho(Line1[0]);
    ancho(Lbl[4]);
    par(Lbl[5], LblDat[0]);
    par(Lbl[12], LblDat[8]);
    par(Lbl[2], LblDat[2]);
    auto* formulario = new QHBoxLayout;
    formulario->addWidget(Lbl[3], 1);
    formulario->addWidget(LblDat[3]);
    // This row holds a layout on the right, so it is placed without par; fila must advance in the
    // second call, or the two halves would land on different rows.
    g->addWidget(Lbl[6], fila, 0, Qt::AlignTop);
    g->addLayout(formulario, fila++, 1);
    ancho(Line1[1]);
    ancho(Lbl[7]);
    par(Lbl[9], LblDat[4]);
    par(Lbl[13], LblDat[9]);
    par(Lbl[11], LblDat[6]);
    par(Lbl[10], LblDat[7]);
    ancho(Line1[2]);
    par(Lbl[14], LblDat[10]);
    par(nullptr, LblDat[12]);
    ancho(Line1[3]);
    ancho(Lbl[1]);
    ancho(LblDat[11]);
}

// Defined here, where clsGesMsgSencillo is a complete type; the header just declares it, and the
// unique_ptr could not delete it there.
F_ATTCON::~F_ATTCON() = default;

// Loading waits for the first show so that the creator can set strIdioma after construction. The
// texts load once per object, so a later change of strIdioma has no effect on them.
void F_ATTCON::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    if (m_booCargada) return;
    // Set before loading, so a show event that arrives while Form_Load is running does not start
    // it again.
    m_booCargada = true;
    Form_Load();
    // The height depends on the wrapped texts, so the window is resized after they are in place.
    adjustSize();
}

// Works in three steps: reads the six database entries, registers a pair of texts for each
// control, then applies the whole table to the form. The language goes into the table before any
// of this.
void F_ATTCON::Form_Load() {
    auto tabla = std::make_unique<common::clsGesMsgSencillo>();
    tabla->strIdioma = strIdioma;
    const DatoContacto telFiscal = datoContacto("TELEFONO_FISCAL"), telTecnico = datoContacto("TELEFONO_TECNICO"),
                       correo = datoContacto("EMAIL"), formulario = datoContacto("WEB_FORMULARIO"),
                       webFiscal = datoContacto("WEB_FISCAL"), webInformacion = datoContacto("WEB_INFORMACION");
    struct Texto {
        const char* control;
        int indice;
        std::string cas, eus;
    };
    const Texto textos[] = {
        {"", 0, "Atención a consultas", "Kontsulten argibideak"},
        {"LBL", 0,
         "Si desea realizar alguna consulta sobre temas fiscales relacionados con el impuesto, o específicos sobre el "
         "funcionamiento del programa, le rogamos utilice cualquiera de las opciones abajo indicadas.",
         "Zergarekin zerikusia duten gaiei edo programaren funtzionamendu zehatzari buruzko kontsultaren bat egin nahi "
         "baduzu, jarraian adierazten diren bideetarik edozein erabiltzea erregutzen dizugu"},
        {"LBL", 1, "(*) Costo de la llamada compartido.", "(*) Deiaren kostua banatua."},
        {"LBL", 2, "Teléfono", "Telefonoa"},
        {"LBL", 3, "Consultas, quejas y sugerencias", "Kontsultak, kexak eta iradokizunak"},
        {"LBL", 4, "Fiscales (Relacionadas con el impuesto)", "Fiskalak (Zergari buruzkoak)"},
        {"LBL", 5, "Horario de invierno", "Neguko ordutegia"},
        {"LBL", 6, "Formulario Web", "Web inprimakia"},
        {"LBL", 7, "Técnicas (Funcionamiento del programa)", "Teknikoak (Programaren funtzionamendua)"},
        {"LBL", 9, "Horario de invierno", "Neguko ordutegia"},
        {"LBL", 10, "e-mail", "e_mail"},
        {"LBL", 11, "Teléfono", "Telefonoa"},
        {"LBL", 12, "Horario de verano (15/06 - 15/09)", "Udako ordutegia (06/15 - 09/15)"},
        {"LBL", 13, "Horario de verano (15/06 - 15/09)", "Udako ordutegia (06/15 - 09/15)"},
        {"LBL", 14, "Web:", "Web:"},
        {"LBLDAT", 0, "De lunes a viernes  8:30h. a 19:00h.", "Astelehenetik ostiralera 8:30etatik 19:00etara"},
        {"LBLDAT", 2, telFiscal.cas + " (*)", telFiscal.eus + " (*)"},
        {"LBLDAT", 3, formulario.cas, formulario.eus},
        {"LBLDAT", 4, "De lunes a jueves 7:30h. a 19:00h. Los viernes de 7:30h a 15:00h",
         "Astelehenetik ostegunera 7:30etatik 19:00etara. Ostiraletan 7:30etatik a 15:00etara"},
        {"LBLDAT", 6, telTecnico.cas + " (*) (**)", telTecnico.eus + " (*) (**)"},
        {"LBLDAT", 7, correo.cas + " (recomendado)", correo.eus + " (gomendatua)"},
        {"LBLDAT", 8, "De lunes a viernes 8:30h. a 14:30h.", "Astelehenetik ostiralera 8:30etatik 14:30etara"},
        {"LBLDAT", 9, "De lunes a viernes 7:30h. a 14:30h.", "Astelehenetik ostiralera 7:30etatik 14:30etara"},
        {"LBLDAT", 10, webFiscal.cas, webFiscal.eus},
        {"LBLDAT", 11,
         "(**) Desde las 15:00h del viernes a las 15:00h del sábado sus llamadas quedarán registradas para ser "
         "atendidas el lunes",
         "(**) Ostiraleko 15:00etatik larunbateko 15:00etara erregistratuta geratuko dira zure deiak astelehenean "
         "erantzunak jasotzeko"},
        {"LBLDAT", 12, webInformacion.cas, webInformacion.eus},
    };
    // Each text is registered in a trap of its own, so an error is confined to that entry.
    for (const Texto& t : textos)
        platform::trapShow("CargarMensajesPantalla",
                           [&] { tabla->booAgregarMensajePantalla(kPantalla, t.control, t.indice, t.cas, t.eus); });
    platform::trapShow("CargarMensajesPantalla", [&] { tabla->Pantalla_CargarMensajes(form(), kPantalla); });
    m_objMensajes = std::move(tabla);
}

void F_ATTCON::closeEvent(QCloseEvent* event) {
    m_objMensajes.reset();
    Formulario::closeEvent(event);
}

// Receives the events of the link labels before they do. Returning true ends the handling of a
// click; other buttons and event types go on to the base class.
bool F_ATTCON::eventFilter(QObject* objeto, QEvent* evento) {
    // The type is tested first because the cast to QMouseEvent is valid only for mouse events.
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        // Lbl[3] is not a data label, so the loop below would not find it; it is sent to index 3
        // by hand.
        if (objeto == Lbl[3]) {
            LblDat_Click(3);
            return true;
        }
        for (int i : kEnlaces)
            if (objeto == LblDat[i]) {
                LblDat_Click(i);
                return true;
            }
    }
    return Formulario::eventFilter(objeto, evento);
}

void F_ATTCON::LblDat_Click(int p_intIndex) {
    // The method is public, so this check also keeps an index outside the array from being used as
    // a subscript.
    if (!booEnlace(p_intIndex)) return;
    platform::trapShow("Etiqueta_Click", [&] {
        std::string texto = LblDat[p_intIndex]->text().toStdString();
        if (p_intIndex == 7) {
            // The address alone: the note after it (" (recomendado)") is cut off.
            const size_t arroba = texto.find('@');
            // The search for the blank starts at the '@'. For "a@b (recomendado)" the '@' is at 1
            // and the blank at 3, so resizing to 3 leaves "a@b". Without an '@' nothing is cut.
            const size_t blanco = arroba == std::string::npos ? arroba : texto.find(' ', arroba);
            if (blanco != std::string::npos) texto.resize(blanco);
            texto = vb::Trim(texto);
            if (texto.empty()) return;
            platform::openWithAssociatedProgram("mailto:" + texto);
        } else {
            platform::openWithAssociatedProgram("http://" + texto);
        }
    });
}

}  // namespace mdi::ui
