// Loading the screen tables and the bound-control operations, on small tables of the tests'
// own and on the built program database.
#include "screens/clsGestorPantallas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/ui/ctlTextBox.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/QtControl.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsFormato.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/tests/Entorno.h"

namespace {

using platform::ScopedMessageRecorder;
using platform::ui::nombrar;
using screens::clsFormato;
using screens::clsGestorPantallas;
using screens::clsInterfazPantalla;

// The three tables without the built database's constraints, so that faulty rows can be stored.
const char* const kTablas = R"(
CREATE TABLE INTERFACES_PAN_FORMATOS (FORMATO TEXT COLLATE NOCASE, FORMATO_GENERICO TEXT, SEPARADORES_MILES TEXT,
  SIGNO TEXT, LONGITUD TEXT, DECIMALES TEXT, CEROS_IZQUIERDA TEXT, CEROS_DERECHA TEXT, MAYUSCULAS TEXT,
  MOSTRAR_CERO TEXT, PUNTO_COMA TEXT, CUALQUIER_CARACTER TEXT, ALFABETICOS TEXT, DIGITOS TEXT, ESPACIOS TEXT,
  OTROS_CARACTERES TEXT, PROHIBIDOS TEXT);
CREATE TABLE INTERFACES_PAN (PANTALLA TEXT, OBJETO TEXT, PROPIEDAD TEXT, CONTROL TEXT, INDICE INTEGER,
  TIPOCONTROL TEXT, FORMATO TEXT, ALINEACION TEXT);
CREATE TABLE DEFINICIONES_PAN (PANTALLA TEXT, CONTROL TEXT, INDICE INTEGER, DES_CAS TEXT, DES_EUS TEXT,
  TIPOCONTROL TEXT);
INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO, LONGITUD, SEPARADORES_MILES)
  VALUES ('NIF', 'TEXTO', '9', 'N'), ('IMP', 'IMPORTE', '12', 'S');
)";

// Builds a fresh P.MDB in a temporary directory from kTablas plus the rows a test passes in, then
// connects almacen to it. carpeta is declared before almacen, so it exists before the constructor
// body uses it and is destroyed after the connection that reads the file inside it.
struct Tablas {
    explicit Tablas(const std::string& filas) {
        auto db = platform::Database::create(carpeta / "P.MDB");
        db->executeScript(std::string(kTablas) + filas);
        // Gives up the handle that wrote the tables before almacen opens the same file.
        db.reset();
        // ASSERT_TRUE returns from the enclosing function and cannot stand in a constructor, so a
        // failed connection is recorded here and the test runs on.
        EXPECT_TRUE(almacen.booConectar(carpeta / "P.MDB", false, true));
    }
    platform::testing::TestDir carpeta;
    dbase::clsInterfazAlmacDAO36 almacen;
};

// Looks a screen up by name in the loaded bindings and narrows the stored object to its class; the
// result shares ownership of it.
std::shared_ptr<clsInterfazPantalla> interfaz(const clsGestorPantallas& g, const std::string& nombre) {
    return g.Interfaces().Item(nombre).as<clsInterfazPantalla>();
}

TEST(GestorPantallas, BindingsLoadWithTheirWarnings) {
    // Each binding row has its part: 'nif ' must match the format NIF despite case and blank, the
    // two NOMBRE rows are identical, MONEDA is no stored format, and XYZ makes a second screen.
    Tablas t(R"(INSERT INTO INTERFACES_PAN VALUES
      ('ABC', 'DECLARANTE', 'NIF', 'txtNif', -1, 'TEXTBOX', 'nif ', ''),
      ('ABC', 'DECLARANTE', 'NOMBRE', 'txtNombre', -1, 'TEXTBOX', '', ''),
      ('ABC', 'DECLARANTE', 'NOMBRE', 'txtNombre', -1, 'TEXTBOX', '', ''),
      ('ABC', 'DEC130', 'TOTAL', 'txtTotal', 2, 'TEXTBOX', 'MONEDA', 'DER'),
      ('XYZ', 'DEC130', 'TOTAL', 'txtTotal', -1, 'TEXTBOX', '', '');
    INSERT INTO DEFINICIONES_PAN VALUES ('ABC', 'lblNif', -1, 'NIF', 'IFZ', 'LABEL'),
      ('ABC', 'Frm', -1, 'Datos', 'Datuak', 'FORM');)");
    clsGestorPantallas g;
    ScopedMessageRecorder rec;
    ASSERT_TRUE(g.booCargarGestorPantallas(t.almacen));
    // Of the five rows only the one with MONEDA warns. An empty format needs no entry in the
    // formats table, and a row repeated word for word passes without a message.
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Cargar Interfaces");
    EXPECT_EQ(rec.boxes()[0].text,
              "Error en el control 'txtTotal(2) de la pantalla 'ABC: Su formato 'MONEDA' no está "
              "definido en la tabla INTERFACES_PAN_FORMATOS.");
    ASSERT_EQ(g.Interfaces().Count(), 2);
    auto abc = interfaz(g, "abc");  // screens are found whatever their case
    ASSERT_TRUE(abc);
    // Compares addresses: the screen refers back to this very manager, not to an equal one.
    EXPECT_EQ(abc->GestorPantallas, &g);
    EXPECT_EQ(abc->Controles.Count(), 3);  // the identical rows count once; the unknown format stays bound
    // The key is object and property joined by an underscore, so 'DEC130' and 'TOTAL' give
    // DEC130_TOTAL. Neither the control's name nor its index takes part in it.
    EXPECT_TRUE(abc->Controles.Exists("DEC130_TOTAL"));
    // Both definition rows belong to ABC, and definitions are grouped by screen, so they count as
    // one.
    EXPECT_EQ(g.Definiciones().Count(), 1);
    EXPECT_EQ(g.Formatos().Count(), 2);
}

// Each block has its own database, manager and recorder, so the box counts start from zero every
// time; SCOPED_TRACE tells which block an error came from.
TEST(GestorPantallas, LoadFailures) {
    {
        SCOPED_TRACE("one property bound twice, names in other case");
        // 'declarante' with 'nif ' gives the same key as the first row, DECLARANTE_NIF, but names
        // another control. That makes the load fail, whereas an identical repeat is accepted.
        Tablas t(R"(INSERT INTO INTERFACES_PAN VALUES ('ABC', 'DECLARANTE', 'NIF', 'txtA', -1, 'TEXTBOX', '', ''),
          ('ABC', 'declarante', 'nif ', 'txtB', -1, 'TEXTBOX', '', ''),
          ('ABC', 'DECLARANTE', 'NOMBRE', 'txtC', -1, 'TEXTBOX', '', '');)");
        clsGestorPantallas g;
        ScopedMessageRecorder rec;
        EXPECT_FALSE(g.booCargarGestorPantallas(t.almacen));
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].title, "Cargar Interfaces");
        EXPECT_EQ(interfaz(g, "ABC")->Controles.Count(), 2);  // the rows after it are still read
    }
    {
        SCOPED_TRACE("two formats of one name");
        // kTablas already stores 'NIF', so 'nif' is a second format of the same name. The table
        // has no unique key to refuse it, which leaves the clash for the load to find.
        Tablas t(R"(INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO) VALUES ('nif', 'TEXTO');
          INSERT INTO INTERFACES_PAN VALUES ('ABC', 'DECLARANTE', 'NIF', 'txtA', -1, 'TEXTBOX', '', '');
          INSERT INTO DEFINICIONES_PAN VALUES ('ABC', 'lblNif', -1, 'NIF', 'IFZ', 'LABEL');)");
        clsGestorPantallas g;
        ScopedMessageRecorder rec;
        EXPECT_FALSE(g.booCargarGestorPantallas(t.almacen));
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].title, "Cargar Formatos");
        // The database does hold a binding and a definition. Both counts stay at 0 because failing
        // formats end the load before either table is taken in.
        EXPECT_EQ(g.Interfaces().Count(), 0);
        EXPECT_EQ(g.Definiciones().Count(), 0);
    }
    {
        SCOPED_TRACE("no bindings at all");
        Tablas t("");
        clsGestorPantallas g;
        ScopedMessageRecorder rec;
        EXPECT_TRUE(g.booCargarGestorPantallas(t.almacen));
        EXPECT_EQ(g.Interfaces().Count(), 0);
        EXPECT_TRUE(rec.boxes().empty());
        // Qt needs an application object before the first widget is made, so this must come ahead
        // of the Formulario.
        platform::ui::ensureApplication();
        platform::ui::Formulario f;
        // c starts out pointing at a real control, so the null check below proves that the failing
        // call clears it rather than leaving it alone.
        platform::ControlRef c = platform::ui::controlOf(&f);
        EXPECT_FALSE(g.booObtenerReferenciaControl(f.formRef(), "ABC", "DECLARANTE", "NIF", c));
        EXPECT_EQ(c, nullptr);
        ASSERT_EQ(rec.boxes().size(), 1u);
        // This title answers for a screen that has no bindings. A bound screen that merely lacks
        // the property reports "Obtener Control", as the last test of the file shows.
        EXPECT_EQ(rec.boxes()[0].title, "Obtener Referencia de Control");
    }
}

TEST(GestorPantallas, KeysFormatNamesAndCopies) {
    Tablas t("");
    clsGestorPantallas g;
    ScopedMessageRecorder rec;
    ASSERT_TRUE(g.booCargarGestorPantallas(t.almacen));
    // Both parts are trimmed and put in capitals before they are joined, which is why the lookups
    // elsewhere may pass names in any case.
    EXPECT_EQ(clsGestorPantallas::strClaveCampoInterfaz(" declarante", "Nif "), "DECLARANTE_NIF");
    // A blank name stands for "no format" and counts as existing; this agrees with the empty
    // FORMATO columns that load without a warning.
    EXPECT_TRUE(g.booExisteFormato(""));
    EXPECT_TRUE(g.booExisteFormato("   "));
    EXPECT_TRUE(g.booExisteFormato(" nif "));
    EXPECT_FALSE(g.booExisteFormato("FECHA"));

    clsFormato f;
    // The formats table has no column for this field. The 7 is set beforehand to show that
    // CopiarFormato fills in what the table knows and leaves the digit limit as the caller had it.
    f.lngNumeroMaximoDigitos = 7;
    g.CopiarFormato("imp", f);
    EXPECT_EQ(f.strFormato, "IMP");
    EXPECT_EQ(f.lngLongitud, 12);
    EXPECT_TRUE(f.booSeparadoresMiles);
    EXPECT_EQ(f.lngNumeroMaximoDigitos, 7);
    EXPECT_TRUE(rec.boxes().empty());

    // An unknown name changes nothing in the target: f still holds IMP from the copy above, and
    // the user gets a message with the information icon.
    g.CopiarFormato("FECHA", f);
    EXPECT_EQ(f.strFormato, "IMP");
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].icon, platform::Icon::Information);
}

// A window of the tests' own bound by the screen "FIXTURE" of the built database's copy.
const char* const kFixture = R"(
INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, NUM, TIPO_DATO, DECIMALES) VALUES
  ('FIXTURE', 1, 'NOMBRE', 'Nombre', 'Izena', 'STR', 20, 'TEXTO', NULL),
  ('FIXTURE', 2, 'IMPORTE', 'Importe', 'Zenbatekoa', 'CUR', 12, 'IMPORTE', 2),
  ('FIXTURE', 3, 'CANTIDAD', 'Cantidad', 'Kopurua', 'CUR', 8, 'NUMERO', 2),
  ('FIXTURE', 4, 'ACTIVO', 'Activo', 'Aktiboa', 'STR', 1, 'TEXTO', NULL);
INSERT INTO INTERFACES_PAN VALUES
  ('FIXTURE', 'FIXTURE', 'NOMBRE', 'txtA_Nombre', -1, 'TEXTBOX', '', ''),
  ('FIXTURE', 'FIXTURE', 'IMPORTE', 'txtB_Importe', 0, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
  ('FIXTURE', 'FIXTURE', 'CANTIDAD', 'txtC_Cantidad', -1, 'TEXTBOX', 'NUMERO', ''),
  ('FIXTURE', 'FIXTURE', 'ACTIVO', 'txtD_Activo', -1, 'CHECK', '', '');
INSERT INTO DEFINICIONES_PAN VALUES
  ('FIXTURE', 'F_FIXTURE', -1, 'Datos del declarante', 'Aitortzailearen datuak', 'FORM'),
  ('FIXTURE', 'lblFalta', -1, 'No está', 'Ez dago', 'LABEL'),
  ('FIXTURE', 'lblNombre', -1, 'Nombre', 'Izena', 'LABEL'),
  ('FIXTURE', 'txtA_Nombre', -1, 'Nada', 'Ezer ez', 'TEXTBOX');
)";

// The window that the FIXTURE rows describe: object names must equal the CONTROL column, and the
// window's own name the FORM row. No widget is called lblFalta, so that one definition finds no
// control. The widgets are children of the window, which deletes them; the pointers only refer to
// them.
struct Ventana : platform::ui::Formulario {
    Ventana() {
        setObjectName("F_FIXTURE");
        lblNombre = nombrar(new QLabel("?", this), "lblNombre");
        nombre = nombrar(new QLineEdit(this), "txtA_Nombre");
        // The index 0 matches INDICE 0 in the binding row. The controls named without an index are
        // those stored with -1.
        importe = nombrar(new common::ctlTextBox(this), "txtB_Importe", 0);
        cantidad = nombrar(new QLineEdit(this), "txtC_Cantidad");
        activo = nombrar(new QCheckBox("Activo", this), "txtD_Activo");
    }
    QLabel* lblNombre;
    QLineEdit* nombre;
    common::ctlTextBox* importe;
    QLineEdit* cantidad;
    QCheckBox* activo;
};

// Members are built in this order and destroyed in reverse, so the environment outlives the
// window, and rec, coming last, holds only the boxes raised after set-up.
struct PantallaFixture : ::testing::Test {
    screens::testing::Entorno e{kFixture};
    Ventana v;
    ScopedMessageRecorder rec;

    // Makes a FIXTURE instance in which only IMPORTE is assigned and wraps it in a collection
    // keyed by the object's name, the shape in which booMEM_PAN, booPAN_MEM and strMEM_GRID take
    // their data.
    vb::Collection valores(const vb::Variant& importe) {
        vb::Collection inst = vb::Collection::New();
        EXPECT_TRUE(e.objetos.booCrearObjeto("FIXTURE", inst));
        e.objetos.AsignarValor("FIXTURE", "IMPORTE", importe, inst);
        vb::Collection c = vb::Collection::New();
        c.Add(inst, "FIXTURE");
        return c;
    }
};

TEST_F(PantallaFixture, CaptionsByLanguage) {
    auto def = e.pantallas.Definiciones().Item("FIXTURE").as<screens::clsDefinicionPantalla>();
    ASSERT_TRUE(def);
    // Of these three codes only "E" selects the Basque texts; "EUS" gets the Spanish ones, just
    // like "C".
    for (const auto& [idioma, titulo, etiqueta] :
         {std::tuple{"C", "Datos del declarante", "Nombre"}, std::tuple{"E", "Aitortzailearen datuak", "Izena"},
          std::tuple{"EUS", "Datos del declarante", "Nombre"}}) {
        SCOPED_TRACE(idioma);
        // Emptied on every round, so that the count of one below belongs to this language alone.
        rec->boxes.clear();
        def->booInicializarPantalla(v.formRef(), idioma, false);
        EXPECT_EQ(v.windowTitle().toStdString(), titulo);
        EXPECT_EQ(v.lblNombre->text().toStdString(), etiqueta);
        EXPECT_EQ(v.nombre->text().toStdString(), "");  // a text box takes no caption
        // The missing label is reported and the rows after it still get their captions.
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].title, "Asignar control");
    }
}

TEST_F(PantallaFixture, PreparingShowingAndTakingValues) {
    e.pantallas.InicializarInterfaz(v.formRef(), e.objetos, "fixture", "E");
    // The streamed part is evaluated only when the check fails, that is, when there is a box, so
    // reading element 0 of an empty list cannot happen.
    EXPECT_TRUE(rec.boxes().empty()) << rec.boxes()[0].title << ": " << rec.boxes()[0].text;
    // The limit comes from NUM in OBJETOS, 20 for NOMBRE, and the tooltip is the property's
    // description in the language asked for.
    EXPECT_EQ(v.nombre->maxLength(), 20);
    EXPECT_EQ(v.nombre->toolTip().toStdString(), "Izena");
    EXPECT_EQ(v.cantidad->maxLength(), 9);  // the property's 8 digits and the decimal mark
    EXPECT_EQ(v.importe->lngMaxLength(), 15);
    // The digit limit is the property's NUM, 12, and is held apart from the 15 characters that the
    // text may take.
    EXPECT_EQ(vb::CLng(platform::ui::controlOf(v.importe)->get("lngNumeroMaximoDigitos")), 12);
    EXPECT_EQ(v.importe->strFormato(), "IMPORTE");

    auto interfaz = e.pantallas.Interfaces().Item("FIXTURE").as<clsInterfazPantalla>();
    vb::Collection datos = valores(vb::Currency::fromDecimalText("-1234.5"));
    EXPECT_TRUE(interfaz->booMEM_PAN(v.formRef(), datos, e.objetos, "C"));
    // The format turns -1234.5 into "-1.234,50": a point for thousands, a comma for decimals, and
    // zeros up to two places.
    EXPECT_EQ(v.importe->Text(), "-1.234,50");
    // valores left ACTIVO unassigned, and that shows as an unticked box.
    EXPECT_FALSE(v.activo->isChecked());

    v.importe->Text("2.000,5");
    v.nombre->setText("  Ana  ");
    v.activo->setChecked(true);
    // Takes the edited controls back into datos: "2.000,5" is read as 2000.50, the blanks round
    // "Ana" are trimmed, and the tick becomes "S".
    EXPECT_TRUE(interfaz->booPAN_MEM(v.formRef(), datos, e.objetos, "C"));
    vb::Collection inst = datos.Sub("FIXTURE");
    EXPECT_EQ(inst.Item("IMPORTE"), vb::Variant(vb::Currency::fromDecimalText("2000.50")));
    EXPECT_EQ(inst.Item("NOMBRE"), vb::Variant("Ana"));
    EXPECT_EQ(inst.Item("ACTIVO"), vb::Variant("S"));

    // A grid row keeps one column per binding, the empty first one included.
    EXPECT_EQ(interfaz->strMEM_GRID(valores(vb::Currency::fromDecimalText("7")), e.objetos, &e.pantallas, "C"),
              "\t7,00\t\t");
    EXPECT_TRUE(rec.boxes().empty()) << rec.boxes()[0].title << ": " << rec.boxes()[0].text;
}

TEST_F(PantallaFixture, ShowingAnInstanceThatLacksAPropertyFillsTheOthers) {
    // Only NOMBRE is present; the other three bound properties are missing from the instance.
    vb::Collection inst = vb::Collection::New();
    inst.Add("Ana", "NOMBRE");
    vb::Collection datos = vb::Collection::New();
    datos.Add(inst, "FIXTURE");
    // A mark to recognise: if it is still there afterwards, the control whose property is missing
    // was not touched.
    v.importe->Text("5");
    auto interfaz = e.pantallas.Interfaces().Item("FIXTURE").as<clsInterfazPantalla>();
    EXPECT_FALSE(interfaz->booMEM_PAN(v.formRef(), datos, e.objetos, "C"));
    EXPECT_EQ(v.nombre->text().toStdString(), "Ana");
    EXPECT_EQ(v.importe->Text(), "5");
    // Several properties are missing, so the test asks for at least one box and looks at the
    // first, without fixing how many there are.
    ASSERT_FALSE(rec.boxes().empty());
    EXPECT_EQ(rec.boxes()[0].title, "Transferencia");
}

TEST_F(PantallaFixture, EnablingDisablingAndEmptyingBoundControls) {
    // Colours are packed as red + green * 256 + blue * 65536; amarillo is 255, 255, 192, which
    // makes 12648447 or 0xC0FFFF.
    const int32_t amarillo = 255 + 255 * 256 + 192 * 65536, verde = 204 + 255 * 256 + 204 * 65536;
    // Kept for comparison: a plain QLineEdit must keep its background when disabled, while the
    // ctlTextBox below changes colour.
    QColor fondo = v.nombre->palette().color(QPalette::Active, QPalette::Base);
    e.pantallas.DesHabilitar("FIXTURE", "NOMBRE", v.formRef(), "FIXTURE", false);
    EXPECT_FALSE(v.nombre->isEnabled());
    EXPECT_EQ(v.nombre->palette().color(QPalette::Active, QPalette::Base), fondo);
    e.pantallas.DesHabilitar("fixture", "importe", v.formRef(), "FIXTURE", false);
    EXPECT_FALSE(v.importe->Enabled());
    EXPECT_EQ(v.importe->lngBackColor(), amarillo);
    // The last argument picks the colour, false for amarillo and true for verde, and it takes
    // effect even on a control that is already disabled.
    e.pantallas.DesHabilitar("FIXTURE", "IMPORTE", v.formRef(), "FIXTURE", true);
    EXPECT_EQ(v.importe->lngBackColor(), verde);
    e.pantallas.Habilitar("FIXTURE", "IMPORTE", v.formRef(), "FIXTURE");
    EXPECT_TRUE(v.importe->Enabled());
    EXPECT_EQ(v.importe->lngBackColor(), 0xFFFFFF);

    e.pantallas.EnviarValor("FIXTURE", "NOMBRE", vb::Variant("Ana"), v.formRef(), "FIXTURE");
    EXPECT_EQ(v.nombre->text().toStdString(), "Ana");
    e.pantallas.Vaciar("FIXTURE", "NOMBRE", v.formRef(), "FIXTURE");
    EXPECT_EQ(v.nombre->text().toStdString(), "");
    v.activo->setChecked(true);
    // Emptying clears a text box but leaves a check box alone, both its tick and its caption.
    e.pantallas.Vaciar("FIXTURE", "ACTIVO", v.formRef(), "FIXTURE");
    EXPECT_TRUE(v.activo->isChecked());
    EXPECT_EQ(v.activo->text().toStdString(), "Activo");
    EXPECT_TRUE(rec.boxes().empty());

    platform::ControlRef c;
    EXPECT_FALSE(e.pantallas.booObtenerReferenciaControl(v.formRef(), "FIXTURE", "FIXTURE", "OTRA", c));
    EXPECT_EQ(c, nullptr);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].title, "Obtener Control");
}

}  // namespace
