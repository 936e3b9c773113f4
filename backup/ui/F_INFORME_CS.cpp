/*
 * Shows what a backup holds and asks whether to go on with its restore. The first show event runs
 * Form_Load, which takes the texts and the column definitions through booInicializar, then reads
 * the presenter and the declarants from strBDE, and at the end registers the controls that follow
 * the window's size. colCampos (the columns) and colFilas (the rows) are shared by loading,
 * sorting and drawing: LLenarLista draws the list again from both after each change. closeEvent
 * clears BooActivo, the flag on which the caller waits.
 */
#include "backup/ui/F_INFORME_CS.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include "backup/TextosInforme.h"
#include "backup/clsOrdenacion.h"
#include "common/UTL_BAS.h"
#include "platform/ErrorTrap.h"
#include "platform/MessageBox.h"
#include "platform/ui/AjusteRotulos.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Twips.h"
#include "runtime/Format.h"
#include "runtime/Regional.h"
#include "runtime/Strings.h"

namespace backup::ui {

using platform::ui::colocarTwips;
using platform::ui::nombrar;
using platform::ui::pixelsToTwips;
using platform::ui::twipsToPixels;

namespace {

// A step of a procedure that reports where it failed: the description, "en F_INFORME_CS." and
// the procedure, under the title "Error".
template <class F>
bool trapEn(const std::string& p_strProcedimiento, F&& paso) {
    std::string descripcion;
    // A failure ends here with its box and a false result, so the code after the call still runs;
    // CargarMensajes relies on this to set the remaining texts when one fails.
    if (platform::trapQuiet(std::forward<F>(paso), descripcion)) return true;
    platform::MsgBox(descripcion + vb::vbCrLf + "en F_INFORME_CS." + p_strProcedimiento + "." + vb::vbCrLf,
                     platform::Buttons::OK, platform::Icon::Information, "Error");
    return false;
}

QLabel* etiqueta(QWidget* padre, const char* texto, int i, const char* nombre) {
    return nombrar(new QLabel(QString::fromUtf8(texto), padre), nombre, i);
}

// A path longer than its label is shortened in its middle, so that its start and its file name
// are both seen; the whole path is the label's tip.
void mostrarRuta(QLabel& p_Lbl, const std::string& p_strRuta) {
    const QString ruta = QString::fromStdString(p_strRuta);
    p_Lbl.setText(QFontMetrics(p_Lbl.font()).elidedText(ruta, Qt::ElideMiddle, p_Lbl.contentsRect().width()));
    // resizeEvent takes a tip that is not empty as the sign that a path is shown, and shortens it
    // again for the new width.
    p_Lbl.setToolTip(ruta);
}

}  // namespace

F_INFORME_CS::F_INFORME_CS(QWidget* parent) : Formulario(parent) {
    setWindowTitle(QString::fromUtf8(" Informe Copia de Seguridad_"));
    // Measures are in twips, 1440 to the inch: at 96 dots per inch, 15 to a pixel, this is 486 by
    // 416 pixels.
    resize(twipsToPixels(7290), twipsToPixels(6240));

    Fra[0] = nombrar(new QFrame(this), "Fra", 0);
    colocarTwips(Fra[0], 0, 0, 7275, 5535);
    // Without this the frame would let its parent's background through and the grey would not be
    // seen.
    Fra[0]->setAutoFillBackground(true);
    QPalette gris = Fra[0]->palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    Fra[0]->setPalette(gris);

    // These texts stay only until CargarMensajes replaces them; they remain when strBDL cannot be
    // opened, because booInicializar then returns before that call.
    const char* disenos[6] = {
        "Copia Segurida_",        "Fecha de Copia Segurda_", "Resumen de los Declarantes_",
        "Datos del Presentador_", "Num Declarantes_",        "Datos contenidos en la Copia Seguridad"};
    // Row i places Lbl(i), but only Lbl(5) keeps its row: the calls after the loop place the other
    // five again.
    const int posiciones[6][4] = {{165, 150, 1365, 210},  {150, 450, 1860, 195},  {165, 1635, 2130, 360},
                                  {165, 1305, 1665, 195}, {165, 5220, 1320, 195}, {120, 840, 4425, 315}};
    for (int i = 0; i < 6; ++i) {
        Lbl[i] = etiqueta(Fra[0], disenos[i], i, "Lbl");
        colocarTwips(Lbl[i], posiciones[i][0], posiciones[i][1], posiciones[i][2], posiciones[i][3]);
    }
    // The labels get the room up to their data (the design's widths fit a smaller font), and
    // Lbl(4) room for the count after its text.
    colocarTwips(Lbl[0], 165, 150, 2250, 210);
    colocarTwips(Lbl[1], 150, 450, 2265, 210);
    colocarTwips(Lbl[2], 165, 1635, 4500, 240);
    colocarTwips(Lbl[3], 165, 1305, 2280, 210);
    colocarTwips(Lbl[4], 165, 5220, 4200, 210);
    QFont negrita = Lbl[5]->font();
    negrita.setBold(true);
    Lbl[5]->setFont(negrita);

    const int datos[3][4] = {{2475, 150, 4650, 210}, {2475, 450, 4650, 210}, {2505, 1290, 4620, 210}};
    for (int i = 0; i < 3; ++i) {
        LblDato[i] = etiqueta(Fra[0], "", i, "LblDato");
        colocarTwips(LblDato[i], datos[i][0], datos[i][1], datos[i][2], datos[i][3]);
        LblDato[i]->setAutoFillBackground(true);
        QPalette p = LblDato[i]->palette();
        // The data labels take the background and text colours of an entry field, which sets them
        // apart from the grey frame.
        p.setColor(QPalette::Window, p.color(QPalette::Base));
        p.setColor(QPalette::WindowText, p.color(QPalette::Text));
        LblDato[i]->setPalette(p);
    }
    Line1 = nombrar(new QFrame(Fra[0]), "Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    colocarTwips(Line1, 90, 1125, 7020, 30);

    LtCS = nombrar(new QTreeWidget(Fra[0]), "LtCS");
    colocarTwips(LtCS, 165, 1920, 7020, 3225);
    // The header counts its sections from 0 and LtCS_ColumnClick from 1, as the rows' collections
    // do: a click on the first column arrives as 0 and is passed as 1.
    connect(LtCS->header(), &QHeaderView::sectionClicked, this, [this](int c) { LtCS_ColumnClick(c + 1); });

    const char* botones[2] = {"&Aceptar_", "&Cancelar_"};
    for (int i = 0; i < 2; ++i) {
        Cmd[i] = nombrar(new QPushButton(QString::fromUtf8(botones[i]), this), "Cmd", i);
        colocarTwips(Cmd[i], i == 0 ? 4485 : 5775, 5685, 1260, 405);
        Cmd[i]->setAutoDefault(false);
        connect(Cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    platform::ui::apartarBotones(*this);
    m_objListView.strNombre("LtCS");
}

void F_INFORME_CS::strIdioma(const std::string& p_strIdioma) {
    m_strIdioma = p_strIdioma;
    // The comparison is exact: "e" or "E " gives the base 100. The language has to be set before
    // the window is shown, since the texts and the fields are loaded with it then.
    intBaseTextos = p_strIdioma == "E" ? 200 : 100;
}

// Text 3, the window's title, is number 203 in Basque and 103 otherwise.
std::string F_INFORME_CS::strTexto(int32_t p_lngNumero) const { return strTextoInforme(intBaseTextos + p_lngNumero); }

void F_INFORME_CS::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    // A window can be shown more than once, but it loads only the first time: a second load would
    // find its field names already in colCampos and stop with error 457. The flag is set before
    // Form_Load so that a show event arriving during its message boxes does not load again.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
}

void F_INFORME_CS::Form_Load() {
    // Set before anything that can fail, because the caller tests it as soon as show() returns.
    BooActivo = true;
    // Taken before booCargarPresentador can move the controls. With the constructor's positions it
    // is 1920 - 1635 = 285 twips.
    lngDistanciaLista = pixelsToTwips(LtCS->y()) - pixelsToTwips(Lbl[2]->y());
    // Has to come before the rows: LLenarLista needs the columns, and the count is appended to the
    // text that Lbl(4) gets here. Its result is not used, so the rows are read even when the
    // columns failed.
    booInicializar();
    platform::DatabaseRef db;
    if (platform::trapShow("Load", [&] { db = platform::Database::open(strBDE, false, true); })) {
        booCargarPresentador(db);
        booCargarDeclaraciones(db);
    }
    // db is null when the open failed, and then there is nothing to close.
    if (db) platform::trapIgnore([&] { db->close(); });
    platform::trapShow("Load", [&] {
        objManejador.InicializarFormularioNormal(this);
        objManejador.AsignarControlAdaptable(Fra[0], true, true, false, false, 1, 1);
        objManejador.AsignarControlAdaptable(LtCS, true, true, false, false, 1, 1);
        for (QPushButton* b : Cmd) objManejador.AsignarControlAdaptable(b, false, false, true, true, 1, 1);
        objManejador.AsignarControlAdaptable(Lbl[4], false, false, false, true, 1, 1);
        // The archive's path takes the room a wider window gives.
        objManejador.AsignarControlAdaptable(LblDato[0], true, false, false, false, 1, 1);
        // Resize events that come earlier must not reach objManejador before its controls are
        // registered. If a registration fails, the flag stays false and resizeEvent moves no
        // control.
        m_booAdaptable = true;
    });
    // Comes last because widening the window goes through resizeEvent, which stretches the list
    // only once m_booAdaptable is set.
    platform::trapIgnore([&] { AnchoParaColumnas(); });
}

void F_INFORME_CS::AnchoParaColumnas() {
    int falta = m_objListView.AnchoQueFalta();
    // A list longer than its view shows a vertical scroll bar, which takes its width from the
    // columns: the last one would be cut.
    const QScrollBar* barra = LtCS->verticalScrollBar();
    // The bar may not be visible yet during the first show, so its need is worked out: 20 rows of
    // 17 pixels make 340, more than a view of 190, and the bar's width is added. An empty list
    // gives 0 and adds nothing.
    if (!barra->isVisible() && LtCS->topLevelItemCount() * LtCS->sizeHintForRow(0) > LtCS->viewport()->height())
        falta += LtCS->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, LtCS);
    if (falta == 0) return;
    // The frame's sides are not part of the window's width.
    const int marco = frameGeometry().width() - width();
    // Limited to the screen less the frame: a window of 486 that lacks 1600 would need 2086, but
    // on a screen of 1920 with a frame of 2 it gets 1918.
    const int ancho = std::min(width() + falta, platform::ui::areaPantalla(this).width() - marco);
    // The window is only ever widened here, never narrowed.
    if (ancho <= width()) return;
    // Widened while it is first shown: the placement that follows centres it and keeps it on the
    // screen (a move here would count as a place of its own, at the screen's corner).
    resize(ancho, height());
}

bool F_INFORME_CS::booInicializar() {
    platform::DatabaseRef db;
    if (!platform::trapShow("Inicializar", [&] { db = platform::Database::open(strBDL, false, true); })) return false;
    bool ok = true;
    // Goes before the caller's titles, which replace the standard texts of Lbl(2) and Lbl(4); a
    // blank title leaves the standard one.
    CargarMensajes();
    // The step clears ok through its reference when a field fails, and "&& ok" is evaluated after
    // the step has run, so that false is not lost even though the trap itself succeeded.
    ok = platform::trapShow("Inicializar",
                            [&] {
                                if (!vb::Trim(m_strTituloListaElementos).empty())
                                    Lbl[2]->setText(QString::fromStdString(m_strTituloListaElementos));
                                if (!vb::Trim(m_strTituloNumElementos).empty())
                                    Lbl[4]->setText(QString::fromStdString(m_strTituloNumElementos));
                                if (!booCargarCampos(db)) ok = false;
                                m_objListView.strFicheroConfiguracion(strConfiguracion);
                                m_objListView.Conectar(LtCS, true, false);
                                // Column n of the list is colCampos[n - 1]; LtCS_ColumnClick and
                                // FormatearImportes count on this order.
                                for (const clsCampoConsulta& c : colCampos)
                                    m_objListView.booAgregarColumna(c.strTitulo, c.lngLongitud, c.lngColAlignment(),
                                                                    true, 0);
                            }) &&
         ok;
    platform::trapIgnore([&] { db->close(); });
    // Run once the columns have been added, since the saved widths belong to them.
    m_objListView.CargarConfiguracion({});
    return ok;
}

void F_INFORME_CS::CargarMensajes() {
    trapEn("CargarMensajes", [&] { setWindowTitle(QString::fromStdString(strTexto(3))); });
    trapEn("CargarMensajes", [&] { Cmd[0]->setText(QString::fromStdString(strTexto(1))); });
    trapEn("CargarMensajes", [&] { Cmd[1]->setText(QString::fromStdString(strTexto(2))); });
    // The texts do not follow the order of the labels: Lbl(1) takes text 7, which is number 107,
    // or 207 in Basque.
    const int etiquetas[6] = {4, 7, 9, 6, 8, 5};
    for (int i = 0; i < 6; ++i)
        trapEn("CargarMensajes", [&] { Lbl[i]->setText(QString::fromStdString(strTexto(etiquetas[i]))); });
}

// Reads the column definitions in the order of ORDEN, which becomes the order of the columns. A
// definition that cannot be loaded is skipped and makes the result false, while the others are
// kept.
bool F_INFORME_CS::booCargarCampos(const platform::DatabaseRef& p_Dtb) {
    bool ok = true;
    return platform::trapShow("Cargar Campos",
                              [&] {
                                  vb::Collection filas = vb::Collection::New();
                                  if (!::UTL_BAS::booConsultaBaseDatos(
                                          p_Dtb, filas, "SELECT * FROM " + strNombre + " ORDER BY ORDEN")) {
                                      ok = false;
                                      return;
                                  }
                                  for (const auto& e : filas) {
                                      clsCampoConsulta campo;
                                      campo.strIdioma = m_strIdioma;
                                      if (!campo.booCargar(vb::Collection::from(e.value))) {
                                          ok = false;
                                          continue;
                                      }
                                      // Field names must be unique because FormatearImportes uses
                                      // them as keys. A repeated one raises error 457, which ends
                                      // the reading; the fields already taken stay.
                                      for (const clsCampoConsulta& c : colCampos)
                                          if (c.strNombre == campo.strNombre) vb::raise(457);
                                      colCampos.push_back(campo);
                                  }
                              }) &&
           ok;
}

// Gives the name back if the caller registered it, and an empty text if not or on an error. The
// presenter's line is simply left out in that case, while the declarants' query is reported as
// lacking.
std::string F_INFORME_CS::strConsulta(const std::string& p_strNombre) const {
    return platform::trapQuietOr(std::string(), [&] {
        return colConsultas.Exists(p_strNombre) ? vb::CStr(colConsultas.Item(p_strNombre)) : std::string();
    });
}

bool F_INFORME_CS::booCargarPresentador(const platform::DatabaseRef& p_Dtb) {
    const std::string consulta = strConsulta("RESUMEN_PRESENTADOR");
    bool mostrado = false;
    if (!vb::Trim(consulta).empty()) {
        mostrado = platform::trapShow("Cargar Presentador", [&] {
            vb::Collection filas = vb::Collection::New();
            // A failed query is turned into an error so that the trap shows it and mostrado stays
            // false, which takes the line off the window.
            if (!::UTL_BAS::booConsultaBaseDatos(p_Dtb, filas, "SELECT * FROM " + consulta)) vb::raise(3078);
            // Each row overwrites the label, so the last one stays. A query without rows still
            // counts as shown, with the label empty.
            for (const auto& e : filas) {
                vb::Collection fila = vb::Collection::from(e.value);
                LblDato[2]->setText(QString::fromStdString(vb::CStr(fila.Item(1)) + "  " + vb::CStr(fila.Item(2))));
            }
        });
    }
    if (mostrado) return true;
    // Without the line the heading and the list move up into its place.
    platform::trapShow("Cargar Presentador", [&] {
        LblDato[2]->setVisible(false);
        Lbl[3]->setVisible(false);
        Lbl[2]->move(Lbl[2]->x(), Lbl[3]->y());
        // With the constructor's positions the top is 1305 + 285 = 1590 and the height 3225 + 285
        // = 3510, so the list ends at 5100, above the count label at 5220.
        const int32_t arriba = pixelsToTwips(Lbl[3]->y()) + lngDistanciaLista;
        const int32_t alto = pixelsToTwips(LtCS->height()) + lngDistanciaLista;
        colocarTwips(LtCS, pixelsToTwips(LtCS->x()), arriba, pixelsToTwips(LtCS->width()), alto);
    });
    return false;
}

bool F_INFORME_CS::booCargarDeclaraciones(const platform::DatabaseRef& p_Dtb) {
    const std::string consulta = strConsulta("RESUMEN_DECLARANTES");
    if (vb::Trim(consulta).empty()) {
        platform::MsgBox("Falta la Consulta RESUMEN_DECLARANTES en la base de Datos");
        return false;
    }
    return platform::trapShow("Cargar Declaraciones", [&] {
        vb::Collection filas = vb::Collection::New();
        if (!::UTL_BAS::booConsultaBaseDatos(p_Dtb, filas, "SELECT * FROM " + consulta)) vb::raise(3078);
        // The path, the date and the count are filled in only after the query has succeeded.
        mostrarRuta(*LblDato[0], strRutaCs);
        const QDateTime fecha = QFileInfo(QString::fromStdString(strRutaCs)).lastModified();
        // A file that does not exist has no valid time; the date label then stays empty.
        if (fecha.isValid()) {
            const vb::Date d = vb::Date::fromParts(fecha.date().year(), fecha.date().month(), fecha.date().day(),
                                                   fecha.time().hour(), fecha.time().minute(), fecha.time().second());
            // In this format "nn" stands for the minutes, as "mm" is the month.
            LblDato[1]->setText(QString::fromStdString(vb::Format(d, vb::regional().shortDate + " hh:nn:ss")));
        }
        // Appends to the label's present text, so this must run once per window: a second run
        // would add a second number.
        Lbl[4]->setText(Lbl[4]->text() + " " + QString::number(filas.Count()));
        // The rows are kept as read, since each sort works on them and then draws the list again.
        colFilas = filas;
        LLenarLista();
    });
}

void F_INFORME_CS::LLenarLista() {
    trapEn("LLenarLista", [&] {
        m_objListView.Clear();
        bool importes = false;
        // One amount column is enough to send every row through FormatearImportes; without any,
        // the rows go to the list as they are.
        for (const clsCampoConsulta& c : colCampos) importes = importes || c.booImporte();
        // The amounts are formatted here, column by column: the list's own number detection
        // would show every number (a year, a count) as an amount.
        for (const auto& e : colFilas) {
            vb::Collection fila = vb::Collection::from(e.value);
            m_objListView.booAgregarFila(importes ? FormatearImportes(fila) : fila, {}, -1, false, {}, false);
        }
        m_objListView.AnchosAlContenido();
    });
}

vb::Collection F_INFORME_CS::FormatearImportes(const vb::Collection& p_colFila) {
    // Builds a new row and leaves the one in colFilas alone, so that sorting still compares the
    // values read and not their formatted texts.
    vb::Collection mostrada = vb::Collection::New();
    for (size_t i = 0; i < colCampos.size(); ++i) {
        trapEn("FormatearImportes", [&] {
            // The row's items count from 1, so field 0 is item 1.
            const vb::Variant valor = p_colFila.Item(static_cast<long>(i) + 1);
            std::string texto = vb::CStr(valor);
            // An amount that is not a number, such as an empty text, is shown as it came. 1234.5
            // gets grouped thousands and two decimals: 1,234.50 where the comma is the group
            // separator.
            if (colCampos[i].booImporte() && vb::IsNumeric(vb::Variant(texto)))
                texto = vb::Format(vb::CDbl(vb::Variant(texto)), "##,##0.00");
            mostrada.Add(texto, colCampos[i].strNombre);
        });
    }
    return mostrada;
}

void F_INFORME_CS::LtCS_ColumnClick(int p_intColumna) {
    trapEn("LtCS_ColumnClick", [&] {
        bool descendente = false;
        // The first click on a column sorts it upwards and remembers it; a second click sorts it
        // downwards and forgets it, so a third sorts upwards again. A click on another column
        // starts upwards.
        if (p_intColumna == intColumnaOrden) {
            intColumnaOrden = -1;
            descendente = true;
        } else {
            intColumnaOrden = p_intColumna;
        }
        // A column with no field behind it raises error 9 before colCampos is indexed.
        if (p_intColumna < 1 || p_intColumna > static_cast<int>(colCampos.size())) vb::raise(9);
        clsOrdenacion().Ordenar(colFilas, colCampos[static_cast<size_t>(p_intColumna - 1)].strTipo,
                                static_cast<int16_t>(p_intColumna), descendente);
        LLenarLista();
    });
}

// Accept asks for confirmation and keeps the answer in booAceptar; the other button leaves
// booAceptar untouched. The window closes in either case, also after a No.
void F_INFORME_CS::Cmd_Click(int p_intIndex) {
    platform::trapIgnore([&] {
        if (p_intIndex == 0)
            // The restore replaces the user's data: No is the default.
            booAceptar = platform::MsgBox(strTexto(10), platform::Buttons::YesNo, platform::Icon::Exclamation,
                                          windowTitle().toStdString(), 2) == platform::Answer::Yes;
    });
    close();
}

void F_INFORME_CS::closeEvent(QCloseEvent* event) {
    // Trapped so that a failure to save the widths cannot keep BooActivo from being cleared, which
    // would leave the caller waiting for ever.
    platform::trapIgnore([&] { m_objListView.GuardarConfiguracion(strConfiguracion); });
    BooActivo = false;
    Formulario::closeEvent(event);
}

void F_INFORME_CS::resizeEvent(QResizeEvent* event) {
    Formulario::resizeEvent(event);
    if (m_booAdaptable) platform::trapIgnore([&] { objManejador.Resize(this); });
    // Done after objManejador has given the label its new width, because the path is shortened to
    // that width.
    if (!LblDato[0]->toolTip().isEmpty()) mostrarRuta(*LblDato[0], strRutaCs);
}

}  // namespace backup::ui
