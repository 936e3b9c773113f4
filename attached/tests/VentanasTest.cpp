// The documents' windows offscreen on copies of the built databases: the main windows' steps,
// the header cascade and its store, the persons window's store and postcodes, the list with
// its filter, order and printing, the texts and the suspension marks.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attached/PRINCIPAL.h"
#include "attached/VentanasDA.h"
#include "attached/clsRecurso.h"
#include "attached/clsRequerimiento.h"
#include "attached/tests/EntornoDA.h"
#include "attached/ui/F_ALEG_DOCU.h"
#include "attached/ui/F_LISTA.h"
#include "attached/ui/F_PERSONAS.h"
#include "attached/ui/F_SOL_SUSPENSION.h"
#include "attached/ui/VentanaCabecera.h"
#include "attached/ui/VentanaPrincipalDA.h"
#include "attached/ui/VentanasQtDA.h"
#include "platform/App.h"
#include "platform/LinePrinter.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"

namespace {

using attached::testing::EntornoDA;
namespace ui = attached::ui;

// Runs the step on the first visible top-level window of type W as soon as one shows (a modal
// window's own loop keeps running the timer).
template <class W>
void enVentana(std::function<void(W&)> paso) {
    // Must be set up before the click that opens the window, because that click returns only once
    // the modal window has closed. The timer has no parent and is released below, after it has
    // found its window.
    auto* t = new QTimer;
    t->setInterval(10);
    // The step is captured by value: this function has returned long before the timer first fires.
    QObject::connect(t, &QTimer::timeout, [t, paso] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<W*>(w); v && v->isVisible()) {
                // Stopped before the step is scheduled, so that it runs once. Deletion is deferred
                // because the timer is still emitting its signal here.
                t->stop();
                t->deleteLater();
                // The window's load may still be yielding to the event loop: the step waits for it.
                QPointer<W> ventana(v);
                // The guarded pointer turns null if the window is destroyed during the wait, and
                // the step is then skipped.
                QTimer::singleShot(100, [ventana, paso] {
                    if (!ventana) return;
                    paso(*ventana);
                    // A window that the step did not close is closed, so that a failing test ends.
                    QTimer::singleShot(200, [ventana] {
                        if (ventana && ventana->isVisible()) {
                            ADD_FAILURE() << "window left open";
                            ventana->close();
                        }
                    });
                });
                return;
            }
    });
    t->start();
}

// Documents and windows are locals of each test, so they are gone before the environment in the
// fixture is destroyed.
class VentanasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before a widget can be built, so this precedes
        // everything else.
        platform::ui::ensureApplication();
        ui::instalarVentanasDAQt();
    }
    void iniciar(attached::clsDocumentoAdjunto& doc) {
        doc.strBDProgramaAyuda(e.programa);
        doc.strBDEscrituraPA(e.trabajo);
        // The document's own convention supplies the code, so the same helper starts replies and
        // appeals.
        ASSERT_TRUE(attached::PRINCIPAL::Inicializar(false, doc.convenio().strCodigo, "C", doc));
    }
    // Enabled state of the first n buttons, in order; n must not exceed the number of buttons the
    // window has.
    static std::vector<bool> activos(const ui::VentanaPrincipalDA& v, int n) {
        std::vector<bool> r;
        for (int i = 0; i < n; ++i) r.push_back(v.cmd[i]->isEnabled());
        return r;
    }
    // Fills the taxpayer's mandatory boxes of a persons window.
    static void persona(ui::F_PERSONAS& p, const std::string& nif, const std::string& nombre) {
        // Boxes 4, 5 and 6 hold identifier, name and street; 9, 10 and 11 hold postcode,
        // municipality and province.
        p.txt[4]->Text(nif);
        p.txt[5]->Text(nombre);
        p.txt[6]->Text("Kale Nagusia");
        p.txt[9]->Text("48001");
        p.txt[10]->Text("Bilbao");
        p.txt[11]->Text("Bizkaia");
    }

    EntornoDA e;
};

// Drives the reply through its main window: the header must be stored before the persons step
// opens, and the persons before the rest. The database is read after each step.
TEST_F(VentanasTest, ReplyStepsOpenOneAfterTheOtherAndStoreTheDocument) {
    attached::clsRequerimiento doc;
    iniciar(doc);
    ui::F_REQUER v;
    v.Inicializar(doc, vb::Collection::New(), vb::Collection::New(), "C", "130");
    v.show();
    EXPECT_EQ(v.windowTitle().toStdString(), "Contestación a requerimiento");
    // At the start just the header (0) and the last two buttons are open; 1 to 4 wait for a stored
    // header.
    EXPECT_EQ(activos(v, 7), (std::vector<bool>{true, false, false, false, false, true, true}));

    // The header: concept of the model, its years and periods, the organ locked.
    std::string organo, concepto, ejercicio;
    std::vector<std::string> ejercicios;
    // Starts as true, the opposite of what is expected, so a step that did not run can't pass.
    bool organoActivo = true;
    int periodos = 0, periodosDelAno = 0;
    // Capturing the locals by reference works because the click below doesn't return until the
    // window is closed.
    enVentana<ui::VentanaCabecera>([&](ui::VentanaCabecera& c) {
        organo = c.txt[0]->Text();
        organoActivo = c.txt[0]->Enabled();
        concepto = c.cboLista[0]->currentText().toStdString();
        for (int i = 0; i < c.cboLista[1]->count(); ++i) ejercicios.push_back(c.cboLista[1]->itemText(i).toStdString());
        ejercicio = c.cboLista[1]->currentText().toStdString();
        periodosDelAno = c.cboLista[2]->count();
        // Choosing the year refills the periods, from 4 to 16 for 2011. The period is therefore
        // chosen after the year, or the refill would replace it.
        c.cboLista[1]->setCurrentIndex(c.cboLista[1]->findText("2011"));
        periodos = c.cboLista[2]->count();
        // Position 2 is the third quarter, stored below as period 3 with its description.
        c.cboLista[2]->setCurrentIndex(2);
        c.txt[2]->Text("REQ-77");
        // Accepting stores the header and closes the window, which lets the waiting click go on.
        c.cmd[0]->click();
    });
    v.cmd[0]->click();
    EXPECT_EQ(organo, "Servicio de Tributos Directos de la Hacienda Foral");
    EXPECT_FALSE(organoActivo);
    EXPECT_EQ(concepto, "IRPF - Pago fraccionado");
    // The year of the programs' returns is offered and chosen first, with its four quarters.
    EXPECT_EQ(ejercicios, (std::vector<std::string>{"2010", "2011", platform::suite::kYearText}));
    EXPECT_EQ(ejercicio, platform::suite::kYearText);
    EXPECT_EQ(periodosDelAno, 4);
    EXPECT_EQ(periodos, 16);
    EXPECT_EQ(e.filas(e.trabajo,
                      "SELECT SECUENCIA, MODELO, EJERCICIO, PERIODO, PER_DES, NUM_REQUERIMIENTO FROM "
                      "DA_REQUERIMIENTO"),
              std::vector<std::string>{"1|130|2011|3|Tercer trimestre|REQ-77"});
    // The stored header opens the persons step and no other.
    EXPECT_EQ(activos(v, 5), (std::vector<bool>{true, true, false, false, false}));

    enVentana<ui::F_PERSONAS>([&](ui::F_PERSONAS& p) {
        persona(p, "11111111H", "ITURRIAGA");
        p.cmd[0]->click();
    });
    v.cmd[1]->click();
    EXPECT_EQ(activos(v, 5), (std::vector<bool>{true, true, true, true, true}));
    // The identifier is added to the row the header created, whose year is kept.
    EXPECT_EQ(e.filas(e.trabajo, "SELECT CON_NIF, EJERCICIO FROM DA_REQUERIMIENTO"),
              std::vector<std::string>{"11111111H|2011"});
    EXPECT_EQ(e.filas(e.trabajo, "SELECT NIF, NOMBRE, COD_POSTAL FROM DA_PERSONAS"),
              std::vector<std::string>{"11111111H|ITURRIAGA|48001"});

    // Opening the header again shows the stored values and updates the row.
    enVentana<ui::VentanaCabecera>([&](ui::VentanaCabecera& c) {
        // Read before accepting, while the boxes still show what was loaded from the database.
        concepto = c.cboLista[0]->currentText().toStdString() + "|" + c.cboLista[1]->currentText().toStdString() + "|" +
                   c.cboLista[2]->currentText().toStdString() + "|" + c.txt[2]->Text();
        c.cmd[0]->click();
    });
    v.cmd[0]->click();
    EXPECT_EQ(concepto, "IRPF - Pago fraccionado|2011|Tercer trimestre|REQ-77");
    // Still one row: accepting a header that is already stored updates it.
    EXPECT_EQ(e.filas(e.trabajo, "SELECT COUNT(*) FROM DA_REQUERIMIENTO"), std::vector<std::string>{"1"});
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

TEST_F(VentanasTest, PickingAStoredDocumentOpensEveryStepAndTheAppealCanBeLookedAt) {
    // Two appeals, 4 and 9, whose order by name is BERRIA, ZAHARRA. The numbers are far apart, so
    // a row position can't be taken for a document number.
    e.sql(e.trabajo,
          "INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'BERRIA'), ('22222222J', 'ZAHARRA');"
          "INSERT INTO DA_RECURSO (SECUENCIA, REC_NIF, EJERCICIO) VALUES (4, '11111111H', 2011), (9, '22222222J', "
          "2010);");
    attached::clsRecurso doc;
    iniciar(doc);
    ui::F_RECURSO v;
    v.Inicializar(doc, vb::Collection::New(), vb::Collection::New(), "E", "130");
    v.show();
    // Without a document the header and the last two buttons are open; button 7 leads to the list
    // of stored ones.
    EXPECT_EQ(activos(v, 8), (std::vector<bool>{true, false, false, false, false, false, true, true}));
    platform::ui::saveWindowPng(v, e.carpeta / "F_RECURSO.png");
    // The list by name: ZAHARRA's appeal is the second row.
    std::vector<std::string> orden;
    enVentana<ui::F_LISTA>([&](ui::F_LISTA& l) {
        platform::ui::saveWindowPng(l, e.carpeta / "F_LISTA.png");
        orden.push_back(std::to_string(l.Grid().lngFilas()));
        // Data rows count from 1, so row 2 is ZAHARRA's appeal, number 9.
        screens::clsControladorGrid::SeleccionarFilaGrid(*l.grdLista, 2);
        l.cmd[2]->click();
    });
    v.cmd[7]->click();
    EXPECT_EQ(orden, std::vector<std::string>{"2"});
    EXPECT_EQ(v.lngSecuencia, 9);
    // The choice must reach the document as well as the window, since the later steps work on the
    // document.
    EXPECT_EQ(doc.lngSecuencia(), 9);
    EXPECT_EQ(activos(v, 8), (std::vector<bool>(8, true)));
    // A document picked from the list is an existing one, so the window is not in its state for a
    // new one.
    EXPECT_FALSE(v.booAlta());
}

TEST_F(VentanasTest, TheListFiltersByNifTogglesItsOrderKeepingTheChoiceAndPrints) {
    // Three replies by two persons: the order by name starts with ANDONI, the order by NIF with
    // ZUBIRI's two, so the two orders can be told apart.
    e.sql(e.trabajo,
          "INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'ANDONI'), ('11111111H', 'ZUBIRI');"
          "INSERT INTO DA_REQUERIMIENTO (SECUENCIA, CON_NIF, EJERCICIO, PERIODO) VALUES "
          "(1, '11111111H', 2011, '1'), (2, '33333333P', 2011, '2'), (3, '11111111H', 2010, '4');");
    attached::clsRequerimiento doc;
    iniciar(doc);
    {
        // In a block of its own, so the filtered list is destroyed before the unfiltered one is
        // built. The identifier has two of the three replies.
        ui::F_LISTA l;
        l.Inicializar(false, true, false, "11111111H", "Contestación", "C");
        l.show();
        EXPECT_EQ(l.Grid().lngFilas(), 2);
    }
    ui::F_LISTA l;
    // A blank identifier means no filter, and all three replies appear.
    l.Inicializar(false, true, false, " ", "Contestación", "C");
    l.show();
    ASSERT_EQ(l.Grid().lngFilas(), 3);
    EXPECT_EQ(l.grdLista->TextMatrix(1, 1), "ANDONI");
    screens::clsControladorGrid::SeleccionarFilaGrid(*l.grdLista, 1);  // ANDONI's reply, number 2
    l.cmd[1]->click();                                                 // by NIF, the same document kept
    EXPECT_EQ(l.strOrden(), "NIF");
    // The button offers the order that is not in use, so its caption changes together with the
    // order.
    EXPECT_EQ(l.cmd[1]->text().toStdString(), "&Ordenar por nombre");
    EXPECT_EQ(l.grdLista->TextMatrix(1, 0), "11111111H");
    // By NIF the two rows of 11111111H come first and 33333333P is third: the selection moved from
    // row 1 to row 3 to stay on reply 2.
    const int32_t fila = l.Grid().lngFilaSeleccionada();
    EXPECT_EQ(fila, 3);
    // The data behind the grid is reordered along with it, so the selected row number finds the
    // same document there.
    EXPECT_EQ(vb::CStr(l.Grid().Datos().Sub(fila).Item("SECUENCIA")), "2");

    const std::string fichero = e.carpeta / "lista.txt";
    // The printer is shared by the process. The earlier one is put back right after the click,
    // before an expectation can fail.
    auto previa = platform::setLinePrinter(std::make_shared<platform::FileLinePrinter>(fichero));
    l.cmd[0]->click();
    platform::setLinePrinter(previa);
    const std::string impreso = platform::testing::readFile(fichero);
    EXPECT_NE(impreso.find("CONTESTACIONES A REQUERIMIENTOS"), std::string::npos) << impreso;
    // The total counts documents, three here, not the two persons.
    EXPECT_NE(impreso.find("3 DOCUMENTOS"), std::string::npos) << impreso;
    EXPECT_NE(impreso.find("ZUBIRI"), std::string::npos) << impreso;
    l.cmd[2]->click();
    // Neither the new order nor the printing lost the choice.
    EXPECT_EQ(l.lngSecuencia, 2);
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

TEST_F(VentanasTest, PersonsUpdateAKnownIdentifierAndCompletePostcodes) {
    struct Caso {
        std::string tecleado, pantalla, guardado;
    };
    // For the screen, one to five digits are filled with zeros on the left: 48 shows as 00048. For
    // storing, one or two digits are taken as the start of the code: 48 becomes 48000 and 8
    // becomes 08000. Zero and letters show as empty, and six digits stay as typed.
    for (const Caso& c : std::vector<Caso>{{"8001", "08001", "08001"},
                                           {"48", "00048", "48000"},
                                           {"8", "00008", "08000"},
                                           {"0", "", ""},
                                           {"abc", "", ""},
                                           {"480012", "480012", "480012"}}) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(ui::F_PERSONAS::strCodigoPostalPantalla(c.tecleado), c.pantalla);
        // An empty third column stands for "stored as typed": "0" and "abc" are returned
        // unchanged.
        EXPECT_EQ(ui::F_PERSONAS::strCodigoPostalGuardado(c.tecleado), c.guardado == "" ? c.tecleado : c.guardado);
    }
    // The second person is there to show that the update touches one row alone.
    e.sql(e.trabajo,
          "INSERT INTO DA_PERSONAS (NIF, NOMBRE, MUNICIPIO) VALUES ('11111111H', 'VIEJO', 'Getxo'), ('22222222J', "
          "'OTRO', 'Tolosa');"
          "INSERT INTO DA_REQUERIMIENTO (SECUENCIA) VALUES (1);");
    attached::clsRequerimiento doc;
    iniciar(doc);
    // The window updates the row of the document's current number, so this is set before it opens.
    doc.lngSecuencia(1);
    // Differs from the stored row in name and postcode, to show which of the two wins.
    vb::Collection contribuyente = vb::Collection::New();
    contribuyente.Add(std::string("11111111H"), "NIF");
    contribuyente.Add(std::string("NUEVO"), "NOM");
    contribuyente.Add(std::string("48"), "CPO");
    attached::PRINCIPAL::CompletarDatosPersona(contribuyente);
    ui::F_PERSONAS p;
    p.Inicializar(doc, "CONTESTACION", "C", false, "PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ",
                  "CONTESTACION_REQUERIMIENTO", "F_REQ_PERSONAS", "CONT_CON_", "CONT_REP_", false, contribuyente,
                  vb::Collection::New());
    p.show();
    EXPECT_EQ(p.txt[4]->Text(), "11111111H");
    // The identifier came with the data and can't be changed here; the name shown is the one
    // handed over, not the stored VIEJO.
    EXPECT_FALSE(p.txt[4]->Enabled());
    EXPECT_EQ(p.txt[5]->Text(), "NUEVO");
    EXPECT_FALSE(p.txt[0]->isVisible());
    platform::ui::saveWindowPng(p, e.carpeta / "F_PERSONAS.png");
    // Typing a postcode and leaving the box.
    p.txt[19]->Enfocar();
    p.txt[19]->Text("8001");
    // Moving the focus away is what completes the postcode; the pending events are then processed
    // before the box is read.
    p.txt[5]->Enfocar();
    QApplication::processEvents();
    EXPECT_EQ(p.txt[19]->Text(), "08001");
    // Emptied again, so that the postcode typed for the check above is not part of what is
    // accepted.
    p.txt[19]->Text("");
    p.txt[6]->Text("Kale Nagusia");
    p.txt[10]->Text("Bilbao");
    p.txt[11]->Text("Bizkaia");
    p.cmd[0]->click();
    EXPECT_TRUE(p.booAceptar) << ::testing::PrintToString(e.cajas());
    // The known identifier is updated, not added again: 48 is stored as 48000 and Getxo gives way
    // to Bilbao. The other person's missing postcode reads as an empty field.
    EXPECT_EQ(e.filas(e.trabajo, "SELECT NIF, NOMBRE, COD_POSTAL, MUNICIPIO FROM DA_PERSONAS ORDER BY NIF"),
              (std::vector<std::string>{"11111111H|NUEVO|48000|Bilbao", "22222222J|OTRO||Tolosa"}));
    // Accepting also writes the taxpayer's identifier into the document's row.
    EXPECT_EQ(e.filas(e.trabajo, "SELECT CON_NIF FROM DA_REQUERIMIENTO"), std::vector<std::string>{"11111111H"});
}

TEST_F(VentanasTest, TextsAndSuspensionMarksGoAndComeBack) {
    attached::clsRecurso doc;
    iniciar(doc);
    // FIANZA is marked beforehand, to show what storing does to a mark the window's user doesn't
    // set.
    e.sql(e.trabajo, "INSERT INTO DA_RECURSO (SECUENCIA, FIANZA) VALUES (1, 'S');");
    doc.lngSecuencia(1);
    // 64,990 characters, apostrophes and two line breaks: 64,999 with the breaks' CR LF, so of the
    // three letters added only one fits.
    const std::string texto = std::string(64990, 'x') + "l'a\r\nb\r\n'" + "m";
    {
        ui::F_ALEG_DOCU t;
        // Two characters over the limit of 65,000 and set before show(), so the window must cut a
        // text it was given, not one typed into it.
        t.strTexto = std::string(64990, 'x') + "l'a\r\nb\r\n'más";
        // This flag chooses between the two texts the window serves; false gives the documents and
        // their title.
        t.booAlegacion = false;
        t.show();
        EXPECT_EQ(t.windowTitle().toStdString(), "Documentación");
        t.cmd[0]->click();
        EXPECT_TRUE(t.booAceptar);
        // Compared inside EXPECT_TRUE, so that a failure prints the size and not 65,000
        // characters.
        EXPECT_TRUE(t.strTexto == texto) << t.strTexto.size();
        bool nuevo = false;
        // A full trip through the database: apostrophes and line breaks must come back unchanged.
        // The same flag goes from the store to the read.
        attached::PRINCIPAL::GuardarTexto(t.strTexto, "RECURSO_DOCUMENTACION", "RECURSO", "RECU_DOC", doc, "C", nuevo);
        std::string leido;
        attached::PRINCIPAL::RecuperarTexto(leido, "RECURSO", "RECU_DOC", doc, nuevo);
        EXPECT_TRUE(leido == texto) << leido.size();
    }
    {
        ui::F_SOL_SUSPENSION s;
        s.Inicializar(doc, "C", false);
        s.show();
        EXPECT_FALSE(s.chk[0]->isChecked());
        s.chk[0]->setChecked(true);
        s.chk[3]->setChecked(true);
        s.cmd[0]->click();
        EXPECT_TRUE(s.booAceptar);
    }
    // All four columns are written: the two checked marks become S and the rest N, including
    // FIANZA, which held S before.
    EXPECT_EQ(e.filas(e.trabajo, "SELECT DEPOSITO, AVAL, FIANZA, SEGURO FROM DA_RECURSO"),
              std::vector<std::string>{"S|N|N|S"});
    // A second window on the same document, so the marks it shows come from the database and not
    // from the first window.
    ui::F_SOL_SUSPENSION s;
    s.Inicializar(doc, "C", false);
    s.show();
    EXPECT_TRUE(s.chk[0]->isChecked());
    EXPECT_FALSE(s.chk[1]->isChecked());
    EXPECT_TRUE(s.chk[3]->isChecked());
    platform::ui::saveWindowPng(s, e.carpeta / "F_SOL_SUSPENSION.png");
    EXPECT_TRUE(e.cajas().empty()) << ::testing::PrintToString(e.cajas());
}

TEST_F(VentanasTest, SuspensionDesignTextsAreWhole) {
    // The texts a control shows when the screen has no caption row for it.
    ui::F_SOL_SUSPENSION s;
    // Controls of one array share their object name and differ in the Index property, so both are
    // needed to find one. The return type is written out because the branches return different
    // types.
    auto texto = [&](const char* nombre, int indice) -> std::string {
        for (QWidget* w : s.findChildren<QWidget*>(nombre))
            if (w->property("Index").toInt() == indice) {
                // A plain widget has no text, so labels and buttons are each tried by their own
                // type.
                if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
                if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
            }
        // No expected text equals this, so a missing control fails its comparison.
        return "(none)";
    };
    // The underscore that ends each text belongs to what the control shows.
    const struct {
        const char* nombre;
        int indice;
        const char* texto;
    } casos[] = {
        {"lbl", 0,
         "En el supuesto de solicitar la SUSPENSIÓN DE LA EJECUCIÓN del acto administrativo que se impugna, "
         "cumplimente la siguiente información correspondiente a la GARANTIA que se aporta:_"},
        {"chk", 0, "Depósito en dinero efectivo o valores públicos en la Tesorería Foral._"},
        {"chk", 1,
         "Aval ó fianza de carácter solidaria prestado por una entidad de crédito ó Sociedad de Garantía Recíproca._"},
        {"chk", 3, "Seguro de caución._"},
        {"lbl", 1,
         "NOTA: Debe presentar en el Registro el documento original en el que se formalice el aval o seguro de "
         "caución_"},
        {"lbl", 3,
         "NO será necesario aportar garantía para suspender el procedimiento en los supuestos detallados en el "
         "artículo 11.2 del Decreto Foral 200/2002 por el que se regula el recurso de reposición previo al "
         "económico-administrativo_"},
    };
    for (const auto& c : casos) EXPECT_EQ(texto(c.nombre, c.indice), c.texto) << c.nombre << c.indice;
}

TEST_F(VentanasTest, AMissingYearIsRefusedByTheHeaderOnly) {
    // Removed before the start, so that model 130 has no exercises when the header fills its
    // lists.
    e.sql(e.programa, "DELETE FROM DA_MOD_EJ_PER WHERE MODELO = '130';");
    attached::clsRequerimiento doc;
    iniciar(doc);
    ui::F_CAB_REQ c;
    c.Inicializar(doc, "C", "130", true);
    c.show();
    platform::ui::saveWindowPng(c, e.carpeta / "F_CAB_REQ.png");
    EXPECT_EQ(c.cboLista[1]->count(), 0);  // no year to choose
    // The document's number is filled in, which leaves the year as the datum the validation
    // misses.
    c.txt[2]->Text("R-1");
    // The model's missing exercises were reported when the lists were filled.
    EXPECT_FALSE(e.rec.boxes().empty());
    // Clears the messages raised by the filling, so that the first box below is the one from
    // accepting.
    e.rec->boxes.clear();
    c.cmd[0]->click();
    EXPECT_FALSE(c.booAceptar);
    // The validation's message, then the focus finds no box bound to the year.
    ASSERT_FALSE(e.rec.boxes().empty());
    EXPECT_EQ(e.rec.boxes().front().text, "Falta un dato obligatorio:\nEjercicio");
    EXPECT_EQ(e.rec.boxes().back().title, "Obtener Control");
    // The refusal comes before the store: no row was added.
    EXPECT_EQ(e.filas(e.trabajo, "SELECT COUNT(*) FROM DA_REQUERIMIENTO"), std::vector<std::string>{"0"});
}

}  // namespace
