// The print windows: the print options dialog (its page lists, copies and printers), the page
// list, and the preview window on a 12-page DOC file (browsing, keys, the direction pad, modes,
// draft printing on the recording printer and to PDF, closing, the engine's return preview).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/B_Impresion.h"
#include "printx/tests/SalidaGrabada.h"
#include "printx/tests/VentanasPrueba.h"
#include "printx/ui/B_PRINTER.h"
#include "printx/ui/F_LISTA_PAGINAS.h"
#include "printx/ui/F_OPCIMP.h"
#include "printx/ui/F_PREVIEW.h"
#include "runtime/Strings.h"

namespace {

namespace F = printx::B_FUN_IMAGEN;
using platform::ScopedMessageRecorder;
using printx::ui::F_LISTA_PAGINAS;
using printx::ui::F_OPCIMP;
using printx::ui::F_PREVIEW;
using namespace printx::testing;

std::string txt(const QString& s) { return s.toStdString(); }

std::vector<int32_t> numeros(const vb::Collection& c) {
    std::vector<int32_t> r;
    // A window that never filled its collection compares as an empty list instead of being
    // iterated.
    if (c.isNothing()) return r;
    for (const auto& e : c) r.push_back(vb::CLng(e.value));
    return r;
}

// Puts the recorded boxes into one text, used as the failure message where a test expects no box,
// so that an unexpected one can be read in the log.
std::string cajas(const ScopedMessageRecorder& r) {
    std::string s;
    for (const auto& b : r.boxes()) s += "[" + b.title + "] " + b.text + "\n";
    return s;
}

// A page index of n entries whose sheets are numbered as given.
vb::Collection indice(const std::vector<std::string>& hojas) {
    vb::Collection c = vb::Collection::New();
    // The description follows the position and the sheet number follows the argument, so a test
    // can make the two differ, as with sheets 1, 1, 2.
    for (size_t i = 0; i < hojas.size(); ++i) {
        vb::Collection pag = F::colPropiedadesPAG();
        F::strPropiedadObjeto(pag, "NUM_HOJA", hojas[i]);
        F::strPropiedadObjeto(pag, "DESCRIPCION", "Hoja " + std::to_string(i + 1));
        c.Add(pag);
    }
    return c;
}

// Base for the window tests: a print engine, a replaceable list of installed printers and a
// recorder for message boxes. The message catalogue comes from the engine and is shared with the
// windows, so expected texts are looked up by key and follow the language in use. Changing its
// language therefore affects every later lookup through it.
class VentanasImpresion : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(motor.ok); }
    std::shared_ptr<common::clsGesMSG> mensajes() { return motor.pi.objGesMensajes(); }
    MotorPrueba motor;
    platform::ScopedLinePrinter lineas;
    ScopedMessageRecorder rec;
};

// ---- Print options ----

TEST_F(VentanasImpresion, PageListsAndRanges) {
    struct Caso {
        const char* texto;
        bool aceptado;
        std::vector<int32_t> paginas;
    };
    // Pages keep the order in which they are typed and repeats stay: "1, 5, 4-8" gives 5 twice. A
    // trailing comma is accepted, but an empty item between two commas is not. A range must rise
    // and have both ends, and the bounds 1 and 10 themselves are valid while 0 and 11 are not.
    const Caso casos[] = {
        {"1, 5, 4-8", true, {1, 5, 4, 5, 6, 7, 8}},
        {"1,", true, {1}},
        {"1, 3 ,5", true, {1, 3, 5}},
        {" 2 - 3 ", true, {2, 3}},
        {"10", true, {10}},
        {"8-4", false, {}},
        {"4-", false, {}},
        {"-4", false, {}},
        {"1-2-3", false, {}},
        {"0", false, {}},
        {"11", false, {}},
        {"", false, {}},
        {"1,,2", false, {}},
        {"a", false, {}},
    };
    // One dialog serves all cases, so an accepted list must replace the one before it: " 2 - 3 "
    // followed by "10" has to give 10 alone.
    F_OPCIMP d;
    d.lngPaginaMin = 1;
    d.lngPaginaMax = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(d.booAgregarIntervalo(c.texto), c.aceptado);
        if (c.aceptado) { EXPECT_EQ(numeros(d.colPaginas), c.paginas); }
    }
    // A refused list is reported by the return value alone; the message to the user belongs to the
    // accept button.
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// Accepting: the chosen option, copies and printer come back; refused entries keep it open.
TEST_F(VentanasImpresion, AcceptReturnsPagesCopiesAndPrinterOrStaysOpen) {
    lineas->installed = {"Laser", "Oficina", "PDF"};
    lineas->defaultName = "Oficina";
    struct Caso {
        int opcion;
        const char* rango;
        const char* copias;
        int32_t actual;
        bool aceptado;
        std::vector<int32_t> paginas;
        int32_t nCopias;
        const char* mensaje;
    };
    // Option 0 prints the page on display, 1 the whole document and 2 the typed list. Copies are
    // read from the leading number, so "2 copias" gives 2, while text without a number and zero
    // are refused. A page on display outside 1 to 4 is refused like a bad range. The last number
    // doesn't fit in 32 bits and ends in the error handler, so its null message means that the
    // title of the box is checked instead.
    const Caso casos[] = {
        {0, "", "1", 3, true, {3}, 1, ""},
        {1, "", "2 copias", 3, true, {1, 2, 3, 4}, 2, ""},
        {2, "4, 2", "3", 3, true, {4, 2}, 3, ""},
        {2, "4-9", "1", 3, false, {}, 0, "ERROR_RANGO_IMPRESION"},
        {0, "", "abc", 3, false, {}, 0, "ERROR_NUM_COPIAS"},
        {0, "", "0", 3, false, {}, 0, "ERROR_NUM_COPIAS"},
        {0, "", "1", 7, false, {}, 0, "ERROR_RANGO_IMPRESION"},
        {0, "", "99999999999", 3, false, {}, 0, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.rango) + " / " + c.copias);
        // Cleared for each case so that the count of one box below belongs to this case alone.
        rec->boxes.clear();
        F_OPCIMP d;
        d.objGestorMensajes = mensajes();
        d.lngPaginaMin = 1;
        d.lngPaginaMax = 4;
        d.lngPaginaActual = c.actual;
        d.show();
        EXPECT_EQ(txt(d.cboImpresoras->currentText()), "Oficina");
        EXPECT_TRUE(d.cmd[0]->isEnabled());
        d.optOpciones[c.opcion]->setChecked(true);
        EXPECT_EQ(d.txtRango->isEnabled(), c.opcion == 2);
        EXPECT_EQ(d.cmdRango->isEnabled(), c.opcion == 2);
        d.txtRango->setText(c.rango);
        d.txtCopias->setText(c.copias);
        // Moves away from the proposed "Oficina" to the first printer, so that "Laser" in the
        // result proves the user's choice is returned and not the default.
        d.cboImpresoras->setCurrentIndex(0);
        d.cmd[0]->click();
        EXPECT_EQ(d.booAceptar, c.aceptado);
        // Accepting hides the dialog; a refusal leaves it open for the user to correct the entry.
        EXPECT_EQ(d.isVisible(), !c.aceptado);
        if (c.aceptado) {
            EXPECT_EQ(numeros(d.colPaginas), c.paginas);
            EXPECT_EQ(d.lngCopias, c.nCopias);
            EXPECT_EQ(d.strImpresora, "Laser");
            EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
        } else {
            ASSERT_EQ(rec.boxes().size(), 1u);
            if (c.mensaje)
                EXPECT_EQ(rec.boxes()[0].text, mensajes()->strMensaje(c.mensaje));
            else
                EXPECT_EQ(rec.boxes()[0].title, "cmd_Click");
        }
        d.close();
    }
}

// A proposed name is matched trimmed and without regard to case. One that isn't installed falls
// back to the first printer of the list, not to the default, and an empty proposal takes the
// default. The default is the last in the list here so that the two fall-backs give different
// names.
TEST_F(VentanasImpresion, ProposedPrinterAndItsFallBack) {
    lineas->installed = {"Laser", "Oficina", "PDF"};
    lineas->defaultName = "PDF";
    struct Caso {
        const char* propuesta;
        const char* elegida;
    };
    for (const Caso& c : {Caso{" oficina ", "Oficina"}, Caso{"Ninguna", "Laser"}, Caso{"", "PDF"}}) {
        F_OPCIMP d;
        d.lngPaginaMin = d.lngPaginaMax = 1;
        d.strImpresora = c.propuesta;
        d.show();
        EXPECT_EQ(txt(d.cboImpresoras->currentText()), c.elegida) << c.propuesta;
        EXPECT_TRUE(d.cmd[0]->isEnabled());
    }
    // No printer, or bounds that hold no page: only cancelling is possible.
    lineas->installed.clear();
    F_OPCIMP sin;
    sin.lngPaginaMin = sin.lngPaginaMax = 1;
    sin.show();
    EXPECT_FALSE(sin.cmd[0]->isEnabled());
    // A printer is available again, so what disables the button in the next dialog is the empty
    // page range from 1 to 0.
    lineas->installed = {"PDF"};
    F_OPCIMP vacio;
    vacio.lngPaginaMin = 1;
    vacio.lngPaginaMax = 0;
    vacio.show();
    EXPECT_FALSE(vacio.cmd[0]->isEnabled());
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(VentanasImpresion, CaptionsInBothLanguagesAndTheRangeFromThePageList) {
    for (const char* idioma : {"C", "E"}) {
        mensajes()->strIdioma = idioma;
        F_OPCIMP d;
        d.objGestorMensajes = mensajes();
        d.lngPaginaMin = 1;
        d.lngPaginaMax = 12;
        // All twelve entries carry sheet number 1, so the "2, 4" expected below can only come from
        // row positions.
        d.colPaginasDocumento = indice(std::vector<std::string>(12, "1"));
        d.show();
        EXPECT_EQ(txt(d.windowTitle()), mensajes()->strMensaje("TITULO_OPCIONES_IMPRESION"));
        EXPECT_EQ(txt(d.lbl[0]->text()), mensajes()->strMensaje("NUM_COPIAS"));
        EXPECT_EQ(txt(d.optOpciones[2]->text()), mensajes()->strMensaje("BORRADOR_SELECCION"));
        EXPECT_EQ(txt(d.cmdRango->toolTip()), mensajes()->strMensaje("SELECCION_LISTA"));
        d.optOpciones[2]->setChecked(true);
        captura(d, std::string("F_OPCIMP_") + idioma);
        // Rows 4 and 2 checked in the page list give "2, 4".
        alAbrirse<F_LISTA_PAGINAS>([](F_LISTA_PAGINAS& l) {
            l.objListView().Fila(4)->setCheckState(0, Qt::Checked);
            l.objListView().Fila(2)->setCheckState(0, Qt::Checked);
            l.cmd[0]->click();
        });
        // The list is modal and this click doesn't return until it closes, which is why the steps
        // that answer it are set up beforehand. The rows are checked as 4 then 2 but come back in
        // row order.
        d.cmdRango->click();
        EXPECT_EQ(txt(d.txtRango->text()), "2, 4");
    }
    // Back to the first language, since the catalogue is shared and outlives the dialogs.
    mensajes()->strIdioma = "C";
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// ---- Page list ----

TEST_F(VentanasImpresion, PageListPicksOneOrChecksSeveral) {
    struct Caso {
        int32_t preseleccion;
        int32_t seleccionada;  // row selected on opening, 0 none
    };
    // A valid preselection is kept, 0 falls to the first row, and 20, beyond the twelve rows,
    // selects nothing. In that last case accepting shows a message and leaves the window open.
    for (const Caso& c : {Caso{5, 5}, Caso{0, 1}, Caso{20, 0}}) {
        SCOPED_TRACE(c.preseleccion);
        rec->boxes.clear();
        F_LISTA_PAGINAS l;
        l.objGesMensajes = mensajes();
        l.colPaginas = indice(std::vector<std::string>(12, "1"));
        l.lngPaginaSeleccionada = c.preseleccion;
        l.show();
        EXPECT_EQ(l.lvPaginas->topLevelItemCount(), 12);
        EXPECT_EQ(l.objListView().lngElementoSeleccionado(), c.seleccionada);
        l.cmd[0]->click();
        EXPECT_EQ(l.booAceptar, c.seleccionada != 0);
        if (c.seleccionada) {
            EXPECT_EQ(l.lngPaginaSeleccionada, c.seleccionada);
        } else {
            ASSERT_EQ(rec.boxes().size(), 1u);
            EXPECT_EQ(rec.boxes()[0].text, mensajes()->strMensaje("DEBE_SELECCIONAR_PAGINA"));
            EXPECT_TRUE(l.isVisible());
        }
    }
    // Sheets 1, 1, 2: the third row gives its position, 3; the alternative title wins.
    F_LISTA_PAGINAS l;
    l.objGesMensajes = mensajes();
    l.colPaginas = indice({"1", "1", "2"});
    l.strTituloAlternativo = "Otro título";
    l.show();
    EXPECT_EQ(txt(l.windowTitle()), "Otro título");
    EXPECT_EQ(txt(l.lvPaginas->topLevelItem(2)->text(1)), "2");
    EXPECT_EQ(txt(l.lvPaginas->headerItem()->text(2)), mensajes()->strMensaje("DESCRIPCION"));
    // The window selects a row of its own on opening; that selection is removed first so that row
    // 3 is the one selected when the double click is handled.
    l.lvPaginas->clearSelection();
    l.objListView().SeleccionarFila(3);
    l.lvPaginas_DblClick();
    EXPECT_TRUE(l.booAceptar);
    EXPECT_EQ(l.lngPaginaSeleccionada, 3);

    // Check-several mode: nothing checked at first; rows 4 and 2 give 2, 4.
    rec->boxes.clear();
    F_LISTA_PAGINAS v;
    v.objGesMensajes = mensajes();
    v.colPaginas = indice(std::vector<std::string>(12, "1"));
    // In this mode the answer is the set of checked rows, so a selected row isn't enough and
    // accepting without a check is refused.
    v.booModoSeleccion = true;
    v.show();
    EXPECT_EQ(txt(v.windowTitle()), mensajes()->strMensaje("TITULO_LISTA_PAGINAS"));
    v.cmd[0]->click();
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, mensajes()->strMensaje("DEBE_SELECCIONAR_PAGINAS"));
    EXPECT_FALSE(v.booAceptar);
    v.objListView().Fila(4)->setCheckState(0, Qt::Checked);
    v.objListView().Fila(2)->setCheckState(0, Qt::Checked);
    captura(v, "F_LISTA_PAGINAS");
    v.cmd[0]->click();
    EXPECT_TRUE(v.booAceptar);
    EXPECT_EQ(numeros(v.colPaginasSeleccionadas), (std::vector<int32_t>{2, 4}));
    // Cancel leaves the results as they were.
    F_LISTA_PAGINAS c;
    c.colPaginas = indice({"1"});
    // A value that matches no row of this one-page index, so finding 7 afterwards shows that
    // cancelling wrote nothing. The window also opens here without a message catalogue.
    c.lngPaginaSeleccionada = 7;
    c.show();
    c.cmd[1]->click();
    EXPECT_FALSE(c.booAceptar);
    EXPECT_EQ(c.lngPaginaSeleccionada, 7);
}

// ---- Preview ----

class Previsualizacion : public VentanasImpresion {
protected:
    void SetUp() override {
        VentanasImpresion::SetUp();
        // Composes the document that the preview tests share in form: the check below requires
        // twelve pages, and the page numbers expected in the tests rely on it.
        doc = motor.componer(4);
        ASSERT_TRUE(doc);
        vb::Collection cabecera;
        ASSERT_EQ(F::colCargarIndicePaginas(doc->strFicheroDOC(), cabecera).Count(), 12);
        // Boxes from the preparation are dropped, so the tests judge those of the window alone.
        rec->boxes.clear();
    }
    // The window as the engine sets it up, shown.
    std::unique_ptr<F_PREVIEW> abrir(int32_t tipo, const std::string& referencia = "") {
        // The settings are made before Mostrar, which loads the file and shows the window. Types
        // other than 0 also switch on the notice that the copy isn't valid. The window gets a
        // plain pointer to the processor, which the fixture owns and which must outlive it; the
        // returned owner is local to each test, so the window goes first.
        auto w = std::make_unique<F_PREVIEW>();
        w->strImpresora("PDF");
        w->strReferencia(referencia);
        w->booMostrarEjemplarNoValido(tipo != 0);
        w->objPI(doc.get());
        w->strFichero(doc->strFicheroDOC());
        w->lngTipoPreview(tipo);
        w->Mostrar();
        return w;
    }
    // Which of the page buttons 0 to 3 are enabled, as "0123" with "-" for a disabled one.
    static std::string botones(const F_PREVIEW& w) {
        // On the first of twelve pages the result is "--23", on the last "01--", and in between
        // "0123".
        std::string s;
        for (int i = 0; i < 4; ++i) s += w.visor->cmdPaginacion[i]->isEnabled() ? char('0' + i) : '-';
        return s;
    }
    std::shared_ptr<printx::ClsProcesadorImpresion> doc;
};

// Follows one window through its ways of changing page, so the steps depend on each other: each
// starts from the page the previous one left on display.
TEST_F(Previsualizacion, BrowsingThePagesWithButtonsBoxAndKeys) {
    auto w = abrir(0);
    auto& v = *w->visor;
    EXPECT_EQ(txt(w->windowTitle()), mensajes()->strMensaje("PREVISUALIZACION"));
    EXPECT_EQ(txt(v.cmdPaginacion[2]->toolTip()), mensajes()->strMensaje("PAGINA_SIGUIENTE"));
    EXPECT_EQ(txt(v.txtPagina->text()), "1 / 12");
    EXPECT_EQ(botones(*w), "--23");
    EXPECT_TRUE(v.cmdPaginacion[4]->isEnabled());
    EXPECT_TRUE(v.cmdPaginacion[6]->isEnabled());
    EXPECT_FALSE(w->colPaginaActual().isNothing()) << cajas(rec);
    EXPECT_EQ(v.lngTop(), 300);
    // Half of the free width in pixels, at 15 position units to the pixel: 100 free pixels would
    // give 750. The dragging test uses the same scale, where 30 pixels move the page by 450.
    const int32_t centrada = (v.picFondo->width() - v.picPagina->width()) * 15 / 2;
    EXPECT_EQ(v.lngLeft(), centrada);
    captura(*w, "F_PREVIEW_libre");
    v.cmdPaginacion[3]->click();
    EXPECT_EQ(v.lngPaginaActual(), 12);
    EXPECT_EQ(botones(*w), "01--");
    v.cmdPaginacion[1]->click();
    EXPECT_EQ(botones(*w), "0123");

    // The page-number box: the leading number, halves to the even neighbour.
    struct Caso {
        const char* texto;
        int32_t pagina;  // shown afterwards
    };
    // The order matters: the first case goes to page 7 and the three refused ones must leave it
    // there. Reading stops at the slash in "7 / 12", and blanks inside a number are skipped, so "1
    // 2" means 12.
    for (const Caso& c : {Caso{"7 / 12", 7}, Caso{"0", 7}, Caso{"13", 7}, Caso{"abc", 7}, Caso{"2.5", 2},
                          Caso{"3.5", 4}, Caso{"1 2", 12}}) {
        SCOPED_TRACE(c.texto);
        v.txtPagina->setFocus();
        v.txtPagina->setText(c.texto);
        QTest::keyClick(v.txtPagina, Qt::Key_Return);
        EXPECT_EQ(v.lngPaginaActual(), c.pagina);
        // A page shown rewrites the box; a refused text stays as typed.
        const std::string caja = std::to_string(c.pagina) + " / 12";
        // A result of 7 from any text but "7 / 12" marks a refused case, where the typed text must
        // still be in the box.
        EXPECT_EQ(txt(v.txtPagina->text()), c.pagina == 7 && c.texto != std::string("7 / 12") ? c.texto : caja);
    }
    // Losing the focus rewrites the box.
    v.txtPagina->setText("99");
    v.txtPagina_LostFocus();
    EXPECT_EQ(txt(v.txtPagina->text()), "12 / 12");

    // Page Up and Page Down wherever the focus is; swallowed at the ends; with Ctrl they pass.
    v.cmdPaginacion[0]->click();
    // Key code 33 is Page Up and 34 below is Page Down. The handler takes the code by reference
    // and sets it to 0 when it uses up the key, which it does on page 1 even though there is no
    // page before it.
    int tecla = 33;
    v.Form_KeyDown(tecla, 0);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(v.lngPaginaActual(), 1);
    // Sent to a button here and to the text box below, so the window has to catch the keys before
    // the control with the focus does.
    QTest::keyClick(v.cmdPaginacion[6], Qt::Key_PageDown);
    EXPECT_EQ(v.lngPaginaActual(), 2);
    tecla = 34;
    // The second argument is the modifier state, and 2 is Ctrl. The code comes back unchanged,
    // which leaves the key to whoever handles it next.
    v.Form_KeyDown(tecla, 2);
    EXPECT_EQ(tecla, 34);
    EXPECT_EQ(v.lngPaginaActual(), 2);
    QTest::keyClick(v.txtPagina, Qt::Key_PageUp);
    EXPECT_EQ(v.lngPaginaActual(), 1);

    // A larger window: the page area follows, the commands keep to the right edge, the page
    // buttons to the bottom, centred.
    const int margen = w->width() - v.cmd[1]->geometry().right();
    const int pie = w->height() - v.fraBotones->geometry().bottom();
    const QPoint pad = QPoint(w->width(), w->height()) - v.picMover->geometry().bottomRight();
    w->resize(w->width() + 200, w->height() + 100);
    EXPECT_EQ(v.picFondo->width(), w->width());
    EXPECT_EQ(w->width() - v.cmd[1]->geometry().right(), margen);
    // A tolerance of one pixel, because halving an odd width drops a fraction.
    EXPECT_NEAR(v.fraBotones->x(), (w->width() - v.fraBotones->width()) / 2, 1);
    EXPECT_EQ(w->height() - v.fraBotones->geometry().bottom(), pie);
    EXPECT_EQ(QPoint(w->width(), w->height()) - v.picMover->geometry().bottomRight(), pad);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(Previsualizacion, TheDirectionPadAndDragging) {
    auto w = abrir(0);
    auto& v = *w->visor;
    // Starting point for the pad steps, which move the page by 1500 units a click: five clicks to
    // one side make 7500.
    const int32_t left = v.lngLeft(), top = v.lngTop();
    for (int i = 0; i < 5; ++i) v.imgMover_Click(0);  // "IZ": more of the left side
    EXPECT_EQ(v.lngLeft(), left + 7500);
    v.imgMover_Click(3);  // "AB"
    EXPECT_EQ(v.lngTop(), top - 1500);
    v.imgMover_Click(4);  // "CE"
    // Centring also sets the top to 10, not to the 300 the window opens with.
    EXPECT_EQ(v.lngTop(), 10);
    const int32_t centrada = (v.picFondo->width() - v.picPagina->width()) * 15 / 2;
    EXPECT_EQ(v.lngLeft(), centrada);
    // The highlighted twin follows the mouse.
    v.imgMover_MouseMove(2);
    EXPECT_TRUE(v.imgAzul[2]->isVisibleTo(&v));
    EXPECT_FALSE(v.imgAzul[1]->isVisibleTo(&v));
    // Pressing the button hides its highlighted twin until the mouse moves over it again.
    v.imgMover_MouseDown(2);
    EXPECT_FALSE(v.imgAzul[2]->isVisibleTo(&v));
    // Dragging with the left button: the picture follows the mouse.
    QTest::mousePress(v.picPagina, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The move is built by hand so that it reports the left button as held, as a real drag does.
    // From 100, 100 to 130, 80 the page goes 30 pixels right and 20 up, which is 450 and -300 in
    // position units.
    QMouseEvent mover(QEvent::MouseMove, QPointF(130, 80), v.picPagina->mapToGlobal(QPointF(130, 80)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.picPagina, &mover);
    QTest::mouseRelease(v.picPagina, Qt::LeftButton, Qt::NoModifier, QPoint(130, 80));
    EXPECT_EQ(v.lngLeft(), centrada + 450);
    EXPECT_EQ(v.lngTop(), 10 - 300);
    // A page loaded without centring keeps its place.
    v.cmdPaginacion[2]->click();
    EXPECT_EQ(v.lngLeft(), centrada + 450);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(Previsualizacion, ModesAndClosing) {
    struct Caso {
        int32_t tipo;
        bool cmd0, borrador;
        const char *texto0, *texto1;
    };
    // Type 0 offers both printing and the draft. Type 1 hides the first command, so its caption
    // isn't checked, and type 2 hides the draft button and turns the commands into obtaining the
    // return or cancelling.
    for (const Caso& c : {Caso{0, true, true, "IMPRIMIR", "CERRAR"}, Caso{1, false, true, "", "CERRAR"},
                          Caso{2, true, false, "OBTENER_DECLARACION", "CANCELAR"}}) {
        SCOPED_TRACE(c.tipo);
        auto w = abrir(c.tipo, "X");
        EXPECT_TRUE(w->booActivo());
        EXPECT_EQ(w->visor->cmd[0]->isVisibleTo(w.get()), c.cmd0);
        EXPECT_EQ(w->visor->cmdPaginacion[4]->isVisibleTo(w.get()), c.borrador);
        if (c.cmd0) { EXPECT_EQ(txt(w->visor->cmd[0]->text()), mensajes()->strMensaje(c.texto0)); }
        EXPECT_EQ(txt(w->visor->cmd[1]->text()), mensajes()->strMensaje(c.texto1));
        if (c.tipo == 2) captura(*w, "F_PREVIEW_declaracion");
        // Closing by the window's own box must end the preview in every type and count as not
        // printing.
        w->close();  // the close box
        EXPECT_FALSE(w->booActivo());
        EXPECT_FALSE(w->booImprimir());
    }
    // The first command in type 2 is the user's consent: it closes the window and sets
    // booImprimir, which the caller reads afterwards.
    auto w = abrir(2);
    w->visor->cmd[0]->click();
    EXPECT_FALSE(w->booActivo());
    EXPECT_TRUE(w->booImprimir());
    auto x = abrir(0);
    x->visor->cmd[1]->click();
    EXPECT_FALSE(x->booImprimir());
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(Previsualizacion, AFileWithoutPagesOrAnIndexThatCannotBeRead) {
    // An index that cannot be read, missing or malformed: no page, no box of the window's own;
    // the commands still close.
    const std::string roto = motor.dir.put("roto.txt", "DOC: CODIGO_APLICACION='ABC'\r\nPAG sin dos puntos\r\n");
    for (const std::string& fichero : {std::string(motor.dir / "no-existe.txt"), roto}) {
        SCOPED_TRACE(fichero);
        auto w = std::make_unique<F_PREVIEW>();
        w->objPI(doc.get());
        w->strFichero(fichero);
        w->Mostrar();
        // Reading the index may already have given a notice, so the count is taken here and the
        // clicks below must not add to it.
        const size_t avisos = rec.boxes().size();
        EXPECT_EQ(w->visor->lngPaginaActual(), 0);
        // The page list, a modal window where the index was read, is closed as soon as it opens.
        QTimer::singleShot(0, [] {
            if (QWidget* lista = QApplication::activeModalWidget()) lista->close();
        });
        w->visor->cmdPaginacion[6]->click();
        w->visor->cmdPaginacion[2]->click();
        EXPECT_EQ(rec.boxes().size(), avisos);
        w->visor->cmd[1]->click();
        EXPECT_FALSE(w->booActivo());
    }
    // A DOC file without printable pages: page 1 cannot be loaded.
    rec->boxes.clear();
    // This index can be read but is empty, unlike the two above, so the window goes on to load
    // page 1 and reports that it can't.
    std::string vacio = motor.dir.put("vacio.txt", "DOC: CODIGO_APLICACION='ABC'\r\n");
    auto v = std::make_unique<F_PREVIEW>();
    v->objPI(doc.get());
    v->strFichero(vacio);
    v->Mostrar();
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, "No se puede cargar la página 1.");
    EXPECT_TRUE(v->visor->txtPagina->isEnabled());
    // None of the four browsing buttons is usable, although the page-number box stays enabled.
    EXPECT_EQ(botones(*v), "----");
}

// The jobs a recording printer received: the image of each job's page, in order.
std::vector<std::string> trabajos(const SalidaImpresoraGrabada& p) {
    std::vector<std::string> r;
    std::string imagen;
    for (const auto& paso : p.pasos) {
        // The prefix with its blank is 11 characters long, so the rest is the image file. It is
        // kept until the job's end step, which adds it to the result; this tells pages apart as
        // long as a job prints one page.
        if (paso.rfind("PREIMPRESO ", 0) == 0) imagen = paso.substr(11);
        if (paso == "FIN") r.push_back(imagen);
    }
    return r;
}

TEST_F(Previsualizacion, DraftCopiesAreCollatedJobsWithTheDraftMarks) {
    vb::Collection cabecera;
    vb::Collection idx = F::colCargarIndicePaginas(doc->strFicheroDOC(), cabecera);
    auto imagen = [&](int n) {
        return F::strFicheroImagen(F::strPropiedadObjeto(vb::Collection::from(idx.Item(n)), "PREIMPRESO_WMF"));
    };
    // Pages 1 and 3 need different images, or the order of the jobs couldn't be read from the
    // record.
    ASSERT_NE(imagen(1), imagen(3));
    // The reference: a value that page 3 prints; pages 3 and 1 hold it so many times.
    auto campos = [&](int n) {
        return F::colCargarPagina_PorIndice(doc->strFicheroDOC(), vb::Collection::from(idx.Item(n))).Sub("CAMPOS");
    };
    std::string referencia;
    for (const auto& c : campos(3)) {
        std::string valor = vb::trimKey(F::strPropiedadObjeto(vb::Collection::from(c.value), "VALOR"));
        // Takes the first value of page 3 that starts with T and has more than one character, so
        // the reference is text that is really printed and not a lone mark.
        if (referencia.empty() && valor.size() > 1 && valor[0] == 'T') referencia = valor;
    }
    ASSERT_FALSE(referencia.empty());
    // Counts how often the chosen value occurs on pages 3 and 1, which is the number of
    // replacements to expect for one copy of the two.
    int iguales = 0;
    for (int n : {3, 1})
        for (const auto& c : campos(n))
            if (vb::trimKey(F::strPropiedadObjeto(vb::Collection::from(c.value), "VALOR")) == referencia) ++iguales;
    const std::string borrador = mensajes()->strMensaje("BORRADOR");

    auto impresora = std::make_shared<SalidaImpresoraGrabada>();
    // The factory returns the same recorder at every request, so the jobs of a run collect in one
    // place. That is also why its lists are emptied at the start of each type.
    ImpresoraInstalada instalada([&] { return impresora; });
    for (int32_t tipo : {1, 0}) {
        SCOPED_TRACE(tipo);
        impresora->pasos.clear();
        impresora->valores.clear();
        auto w = abrir(tipo, tipo == 1 ? referencia : "");
        alAbrirse<F_OPCIMP>([](F_OPCIMP& d) {
            d.optOpciones[2]->setChecked(true);
            d.txtRango->setText("3, 1");
            d.txtCopias->setText("2");
            d.cmd[0]->click();
            if (d.isVisible()) d.close();  // refused: the test fails, not hangs
        });
        w->visor->cmdPaginacion[4]->click();
        // Copies are collated: the whole selection is printed and then repeated, in the typed
        // order 3, 1 and not in page order.
        EXPECT_EQ(trabajos(*impresora), (std::vector<std::string>{imagen(3), imagen(1), imagen(3), imagen(1)}));
        int marcados = 0, lineas = 0;
        for (const auto& v : impresora->valores) {
            if (v.valor == borrador) ++marcados;
            if (v.valor == "Ejemplar no válido para su presentación") ++lineas;
        }
        const auto sellos = std::count(impresora->pasos.begin(), impresora->pasos.end(), "TRANSPARENCIA");
        // In type 1 the fields that hold the reference print the draft word instead, so two copies
        // give twice the count. Two pages in two copies are four jobs, each with one notice line
        // and three transparent stamps, which makes 4 and 12. Type 0 prints none of these.
        EXPECT_EQ(marcados, tipo == 1 ? 2 * iguales : 0);
        EXPECT_EQ(lineas, tipo == 1 ? 4 : 0);
        EXPECT_EQ(sellos, tipo == 1 ? 12 : 0);
        // The controls come back as they were.
        EXPECT_TRUE(w->visor->cmdPaginacion[4]->isEnabled());
        EXPECT_TRUE(w->visor->cmd[1]->isEnabled());
        w->close();
    }
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(Previsualizacion, DraftPrintedToPdfShowsTheDraftText) {
    vb::Collection cabecera;
    vb::Collection idx = F::colCargarIndicePaginas(doc->strFicheroDOC(), cabecera);
    vb::Collection pagina1 = F::colCargarPagina_PorIndice(doc->strFicheroDOC(), vb::Collection::from(idx.Item(1)));
    // The reference is taken from page 1, the page on display, because the dialog is accepted with
    // its defaults and that is the page printed.
    std::string referencia;
    for (const auto& c : pagina1.Sub("CAMPOS")) {
        std::string valor = vb::trimKey(F::strPropiedadObjeto(vb::Collection::from(c.value), "VALOR"));
        if (valor.size() > 1 && valor[0] == 'T') {
            referencia = valor;
            break;
        }
    }
    ASSERT_FALSE(referencia.empty());
    const std::string pdf = motor.dir / "borrador.pdf";
    // A real printer object writes to the file here, in place of the recorder, so the text in the
    // finished document can be read.
    ImpresoraInstalada instalada([&] { return std::make_shared<printx::ui::B_PRINTER>(pdf); });
    auto w = abrir(1, referencia);
    alAbrirse<F_OPCIMP>([](F_OPCIMP& d) { d.cmd[0]->click(); });  // the page on display, once
    w->visor->cmdPaginacion[4]->click();
    // pdftotext writes to standard output because of the dash; the test needs that tool on the
    // machine.
    const std::string texto = platform::testing::capture("pdftotext '" + pdf + "' -");
    EXPECT_NE(texto.find(mensajes()->strMensaje("BORRADOR")), std::string::npos) << texto;
    EXPECT_NE(texto.find("Ejemplar no válido"), std::string::npos);
    // The draft word has taken the place of the reference. The line break is part of the search so
    // that a longer text which merely begins with the reference doesn't count.
    EXPECT_EQ(texto.find(referencia + "\n"), std::string::npos);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(Previsualizacion, PageListFromThePreview) {
    auto w = abrir(0);
    alAbrirse<F_LISTA_PAGINAS>([](F_LISTA_PAGINAS& l) {
        // The list opens on the page the preview is showing, here the first.
        EXPECT_EQ(l.objListView().lngElementoSeleccionado(), 1);
        l.lvPaginas->clearSelection();
        l.objListView().SeleccionarFila(9);
        l.cmd[0]->click();
    });
    w->visor->cmdPaginacion[6]->click();
    // Accepting the list moves the preview to the chosen row and rewrites the page box to match.
    EXPECT_EQ(w->visor->lngPaginaActual(), 9);
    EXPECT_EQ(txt(w->visor->txtPagina->text()), "9 / 12");
}

// The engine's return preview opens the installed window and hands back the user's answer.
TEST_F(Previsualizacion, TheEnginesReturnPreviewWaitsForTheWindow) {
    // Setting an empty factory returns the one in use, which is kept and put back at the end. The
    // setting is global to the program, so leaving the window factory in place would change what
    // later tests open.
    auto anterior = printx::EstablecerFabricaVistaPrevia({});
    printx::ui::InstalarVistaPreviaQt();
    for (bool aceptar : {true, false}) {
        alAbrirse<F_PREVIEW>([aceptar](F_PREVIEW& w) {
            EXPECT_EQ(w.lngTipoPreview(), 2);
            // The reference was passed as " ref-1 ", so it reaches the window trimmed and in upper
            // case.
            EXPECT_EQ(w.strReferencia(), "REF-1");
            EXPECT_FALSE(w.visor->cmdPaginacion[4]->isVisibleTo(&w));
            if (aceptar) {
                captura(w, "F_PREVIEW_modo_declaracion");
                w.visor->cmd[0]->click();
            } else {
                w.close();
            }
        });
        // Starts as the opposite of the expected answer, so the check below passes only if the
        // call writes the user's decision, for refusal as well as consent.
        bool pedida = !aceptar;
        // Doesn't return until the window is closed, so the answer to it has to be set up before
        // this call.
        doc->Preview_ModoDeclaracion(" ref-1 ", "C", "PDF", pedida);
        EXPECT_EQ(pedida, aceptar);
    }
    printx::EstablecerFabricaVistaPrevia(anterior);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

}  // namespace
