// The filing run over copies of the built databases: options, loading, validation into the error
// tree, payment method, the run's files, the print module (the real one or stand-in scripts),
// the filed marks and the copies beside the program. The windows are stand-ins that answer as
// the test says and keep what they were shown.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "filing/VentanasArbol.h"
#include "filing/VentanasPresentacion.h"
#include "filing/clsGesPresentacion.h"
#include "filing/clsGrupoErrores.h"
#include "main/filing/ClsPresentacion.h"
#include "main/filing/tests/ProgramaPrueba.h"
#include "main/returns/clsDeclaracion.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/Entorno.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "platform/tests/ServidorCups.h"

namespace {

namespace fs = std::filesystem;
using presentacion::ClsPresentacion;
using returns::testing::cajas;
namespace Z = startup::ZEPRA_MAIN;

// What the stand-in windows were shown and how they answer.
struct Guion {
    // Options: accepted with these values, or cancelled.
    bool aceptarOpciones = true;
    std::map<std::string, std::string> opciones = {{"LOC", "Gasteiz"}, {"FEC", "09/03/2012"}, {"IMP", "PDF"},
                                                   {"INT", "1"},       {"ADM", "1"},          {"DEU", "N"},
                                                   {"APL", "N"}};
    bool vistaDeudaAplaza = false, vistaPrevisualizacion = false, vistaImpresion = false;
    std::string vistaFichero;  // "FIN" as the run proposed it
    int opcionesMostradas = 0;
    // The notice: accepted (optionally with another account) or closed.
    bool aceptarAviso = true;
    std::optional<std::array<std::string, 4>> cuentaAviso;
    std::vector<std::string> avisos;   // the account offered, parts joined by "-"
    std::vector<std::string> cambios;  // the change window: "D" or "C" and the account
    bool aceptarCambio = true;
    std::vector<std::string> visores;  // text of each file shown
    int conexiones = 0;
    std::vector<std::string> avances;
    std::vector<std::vector<std::string>> arboles;  // group keys of each tree shown
    std::vector<std::string> errores;               // caption and texts of each error shown
};

Guion* guion = nullptr;

struct Opciones : filing::ParametrosImpresion {
    void Mostrar() override {
        ++guion->opcionesMostradas;
        guion->vistaDeudaAplaza = booHabilDeudaAplaza;
        guion->vistaPrevisualizacion = booHabilPrevisualizacion;
        guion->vistaImpresion = booImpresion;
        guion->vistaFichero = strValorParametro("FIN");
        booAceptarPulsado = guion->aceptarOpciones;
        if (booAceptarPulsado)
            for (const auto& [clave, valor] : guion->opciones) strValorParametro(clave, valor);
    }
};

struct Progreso : filing::Progreso {
    void Avanzar(const std::string& p_strMensaje) override { guion->avances.push_back(p_strMensaje); }
};

struct Aviso : filing::VentanaFormaPago {
    void Mostrar() override {
        guion->avisos.push_back(strEntidad + "-" + strSucursal + "-" + strDC + "-" + strCuenta);
        booAceptar = false;
        if (!guion->aceptarAviso) return;
        if (guion->cuentaAviso) {
            const auto& c = *guion->cuentaAviso;
            strEntidad = c[0], strSucursal = c[1], strDC = c[2], strCuenta = c[3];
            booModificado = true;
        }
        // As the notice does: the account it shows goes through the manager's bank data.
        booAceptar = booGrabarCuenta("130", "C");
    }
};

struct Cambio : filing::VentanaFormaPago {
    void Mostrar() override {
        guion->cambios.push_back(std::string(booDomiciliacion ? "D " : "C ") + strEntidad + "-" + strCuenta);
        booAceptar = false;
        if (!guion->aceptarCambio) return;
        strEntidad = "3035", strSucursal = "0001", strDC = "55", strCuenta = "0000000001";
        booAceptar = booGrabarCuenta("130", "C");
    }
};

struct Ventanas : filing::VentanasPresentacion {
    std::shared_ptr<filing::ParametrosImpresion> NuevaImpresora() override { return std::make_shared<Opciones>(); }
    void MostrarFichero(const std::string& p_strFichero) override {
        std::string t;
        platform::readTextFile(p_strFichero, t);
        guion->visores.push_back(t);
    }
    bool booConectarNortelo(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&) override {
        ++guion->conexiones;
        return true;
    }
    std::shared_ptr<filing::Progreso> NuevoProgreso() override { return std::make_shared<Progreso>(); }
    std::shared_ptr<filing::VentanaFormaPago> NuevoCambiarFP() override { return std::make_shared<Cambio>(); }
    std::shared_ptr<filing::VentanaFormaPago> NuevoAvisoCartaPago() override { return std::make_shared<Aviso>(); }
};

struct Arbol : filing::VentanasArbol {
    std::unique_ptr<filing::clsAvance> crearAvance() override { return nullptr; }
    void mostrarArbol(const std::shared_ptr<common::clsGesMSG>&, const vb::Collection& p_colErrores, const std::string&,
                      int32_t, int32_t) override {
        std::vector<std::string> claves;
        for (long i = 1; i <= p_colErrores.Count(); ++i) {
            claves.push_back(p_colErrores.KeyAt(i));
            auto grupo = p_colErrores.Item(i).as<filing::clsGrupoErrores>();
            for (const auto& e : grupo->colErrores()) {
                vb::Collection error = vb::Collection::from(e.value);
                guion->errores.push_back(grupo->strDescripcion() + ": " + vb::CStr(error.Item(1)) + " " +
                                         vb::CStr(error.Item(2)) + " " + vb::CStr(error.Item(3)));
            }
        }
        guion->arboles.push_back(claves);
    }
    void Ocupado(bool) override {}
};

// An error-file line in the format "ERROR" of MI_FORMATO_LOG.
std::string linea(const char* codigo, const char* tipo) {
    char l[300];
    std::snprintf(l, sizeof l, "0000001 REF0000001    %-3s %-5s %-200s", codigo, tipo, "Texto del modulo");
    return l;
}

class RealizarPresentacion : public returns::testing::Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        guion = &g;
        programa_ = std::make_unique<presentacion::testing::ProgramaPrueba>(dir);
        ventanasAnteriores = filing::setVentanasPresentacion(std::make_shared<Ventanas>());
        arbolAnterior = filing::ventanasArbol(std::make_shared<Arbol>());
    }
    void TearDown() override {
        filing::setVentanasPresentacion(ventanasAnteriores);
        filing::ventanasArbol(arbolAnterior);
        programa_.reset();
        guion = nullptr;
        Entorno::TearDown();
    }

    // A taxpayer with an account (none when the entity is empty) and a return of 1,000.00 of
    // yield in the general group of the period, whose own stored account is 2100-...
    void alta(const std::string& nif, const std::string& nombre, const std::string& entidad,
              const std::string& periodo = "2T", const char* rendimiento = "1000") {
        if (vb::CLng(db->scalar("SELECT COUNT(*) FROM PERSONAS WHERE NIF = ?", {nif})) == 0) {
            persona(nif, nombre);
            db->execute("INSERT INTO DECLARANTES (NIF, ENTIDAD, SUCURSAL, DC, CUENTA) VALUES (?, ?, ?, ?, ?)",
                        {nif, entidad, std::string(entidad.empty() ? "" : "0001"),
                         std::string(entidad.empty() ? "" : "10"), std::string(entidad.empty() ? "" : "3333333333")});
        }
        vb::Collection datos = vb::Collection::New();
        vb::Collection dec = instancia("DEC130", {{"EJERCICIO", int32_t{2012}},
                                                  {"PERIODO", periodo},
                                                  {"GP1_RENDIMIENTO", vb::Currency::fromDecimalText(rendimiento)}});
        datos.Add(dec, "DEC130");
        datos.Add(instancia("DECLARANTE", {{"NIF", nif}}), "DECLARANTE");
        returns::clsDeclaracion r;
        r.Calcular(dec);
        ASSERT_TRUE(r.booMEM_BAS(datos, true, "C")) << cajas(rec);
        db->execute(
            "UPDATE [DECLARACION 130] SET ENTIDAD = '2100', SUCURSAL = '0002', DC = '50', "
            "CUENTA = '4444444444' WHERE NIF = ?",
            {nif});
    }
    // The rows of the filing manager's list, as the selection window hands them.
    vb::Collection filas(std::initializer_list<const char*> nifs) {
        gestor = std::make_shared<filing::clsGesPresentacion>();
        gestor->strBD = trabajo;
        gestor->strConsulta = "LST03";
        gestor->strFicConfiguracion = dir / "ZEPRA_2011.ini";
        EXPECT_TRUE(gestor->booCargarConfiguracion(programa)) << cajas(rec);
        EXPECT_TRUE(gestor->booCargarDeclaraciones()) << cajas(rec);
        vb::Collection r = vb::Collection::New();
        for (const char* nif : nifs)
            for (const auto& e : gestor->colDeclaraciones) {
                vb::Collection f = vb::Collection::from(e.value);
                if (vb::CStr(f.Item("NIF")) == nif) r.Add(f);
            }
        return r;
    }
    // The stored marks and account of the taxpayer's return: "FECHA HORA DESTINO DOMICILIACION
    // | ENTIDAD-SUCURSAL-DC-CUENTA".
    std::string fila(const std::string& nif) {
        auto rs = db->query(
            "SELECT IFNULL(FECHA,''), IFNULL(HORA,''), IFNULL(DESTINO,''), IFNULL(DOMICILIACION,''), "
            "IFNULL(ENTIDAD,''), IFNULL(SUCURSAL,''), IFNULL(DC,''), IFNULL(CUENTA,'') FROM [DECLARACION 130] "
            "WHERE NIF = ?",
            {nif});
        if (rs->eof()) return "<none>";
        std::string r;
        for (int i = 0; i < 8; ++i)
            r += vb::CStr(rs->value(i)) + (i == 3 ? " | " : i > 3 && i < 7 ? "-" : i < 3 ? " " : "");
        return r;
    }
    bool marcada(const std::string& nif) { return fila(nif).rfind(" | ") > 3; }

    // The real print module beside the program, with its page images and the PDF printer.
    void moduloReal() { programa_->moduloReal(); }
    // A stand-in print module: a script that leaves a mark of its start and runs the commands
    // with ERR set to the run's error file.
    void moduloSustituto(const std::string& p_strOrden) {
        fs::create_directories(dir / "ModImp");
        const std::string script =
            dir.put("ModImp/STELPA", "#!/bin/sh\nERR=$(sed -n 's/^FICHEROERRORES=//p' \"$1\" | tr -d '\\r')\n: > '" +
                                         (dir / "arrancado") + "'\ncp \"$1\" '" + (dir / "parametros_vistos") + "'\n" +
                                         p_strOrden + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string escribir(std::initializer_list<std::string> lineas, const std::string& fin = "exit 0") {
        std::string o = "printf '";
        for (const std::string& l : lineas) o += l + "\\r\\n";
        return o + "' > \"$ERR\"\n" + fin;
    }
    std::string moduloBien() { return escribir({linea("094", "MEN"), linea("098", "MEN"), linea("101", "MEN")}); }

    // The run's temporary files left in the temporary folder.
    std::vector<std::string> temporales() {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(dir / "tmp"))
            if (e.is_regular_file() && e.path().filename().string().rfind("OLM", 0) == 0)
                r.push_back(e.path().string());
        return r;
    }
    std::string copia(const char* nombre) { return platform::testing::readFile(dir / nombre); }

    Guion g;
    std::shared_ptr<filing::clsGesPresentacion> gestor;
    std::unique_ptr<presentacion::testing::ProgramaPrueba> programa_;
    std::shared_ptr<filing::VentanasPresentacion> ventanasAnteriores;
    std::shared_ptr<filing::VentanasArbol> arbolAnterior;
    platform::ScopedMessageRecorder rec;
};

TEST_F(RealizarPresentacion, PrintRunOfTwoTaxpayersWithThePrintModule) {
    // The filed mark is dated by the program's clock: a fixed one, so the run may cross midnight.
    platform::setClock([] { return vb::Date::fromParts(2012, 7, 20, 10, 30, 0); });
    struct Reloj {
        ~Reloj() { platform::setClock({}); }
    } reloj;
    moduloReal();
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    alta("00000000T", "URIARTE ETXEBERRIA, JON", "");
    vb::Collection seleccion = filas({"12345678Z", "00000000T"});
    ASSERT_EQ(seleccion.Count(), 2);
    ClsPresentacion p;
    bool refrescar = false;
    ASSERT_TRUE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor))
        << cajas(rec) << ::testing::PrintToString(g.errores);
    EXPECT_TRUE(refrescar);
    EXPECT_EQ(g.avances, (std::vector<std::string>{"GARCIA LOPEZ, ANA", "URIARTE ETXEBERRIA, JON"}));
    // A PDF of each return (administration and taxpayer copy each).
    std::string textos;
    size_t pdfs = 0;
    for (const auto& e : fs::directory_iterator(dir / "PDF")) {
        ++pdfs;
        textos += platform::testing::capture("pdftotext '" + e.path().string() + "' -");
    }
    EXPECT_EQ(pdfs, 4u);
    EXPECT_NE(textos.find("12345678Z"), std::string::npos);
    EXPECT_NE(textos.find("00000000T"), std::string::npos);
    for (const char* c : {"OLMDAT.TXT", "OLMERR.TXT", "OLMPAR.TXT", "OLMMAR.TXT"})
        EXPECT_TRUE(fs::exists(dir / c)) << c;
    EXPECT_NE(copia("OLMERR.TXT").find("101"), std::string::npos);
    EXPECT_EQ(platform::iniRead(dir / "OLMPAR.TXT", "Parametros", "IMPRESORA"), "PDF");
    EXPECT_FALSE(platform::iniRead(dir / "OLMPAR.TXT", "OLM", "FicheroMarcasImportacion").empty());
    EXPECT_TRUE(temporales().empty());
    // Filed, printed, by direct debit for the taxpayer with an account; the print run empties
    // the accounts of the returns.
    EXPECT_EQ(fila("12345678Z").substr(0, 10), "20/07/2012");
    EXPECT_EQ(fila("12345678Z").substr(19), " P S | ---");
    EXPECT_EQ(fila("00000000T").substr(19), " P N | ---");
}

// A queue of the print service that refuses the job: nothing was printed, so the run fails, the
// user is shown the error file with the cause, and nothing is marked as filed.
TEST_F(RealizarPresentacion, APrintJobTheQueueRefusesFailsTheRunAndMarksNothing) {
    platform::testing::ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    cups.colaQueRechaza("Rechaza");
    moduloReal();
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    const std::string antes = fila("12345678Z");
    g.opciones["IMP"] = "Rechaza";
    vb::Collection seleccion = filas({"12345678Z"});
    ClsPresentacion p;
    bool refrescar = true;
    EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
    EXPECT_FALSE(refrescar);
    EXPECT_EQ(fila("12345678Z"), antes);
    ASSERT_EQ(g.visores.size(), 1u) << cajas(rec);
    for (const char* visto : {"099", "La impresora 'Rechaza' no ha admitido el trabajo", "102"})
        EXPECT_NE(g.visores[0].find(visto), std::string::npos) << visto << "\n" << g.visores[0];
    EXPECT_EQ(cups.paginasImpresas(), "");
}

TEST_F(RealizarPresentacion, SingleReturnInternetRunWritesTheFileAndOffersTheHandOff) {
    moduloReal();
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    // The return as its window hands it: taxpayer and return loaded from the database.
    vb::Collection declarante = vb::Collection::New(), dec = vb::Collection::New();
    ASSERT_TRUE(returns::clsDeclarante().booBAS_MEM(declarante, "12345678Z"));
    ASSERT_TRUE(returns::clsDeclaracion().booBAS_MEM(dec, declarante, 2012, "2T", 1));
    vb::Collection datos = vb::Collection::New();
    datos.Add(declarante, "DECLARANTE");
    datos.Add(dec, "DEC130");
    ClsPresentacion p;
    std::shared_ptr<filing::clsGesPresentacion> ninguno;
    bool refrescar = false;
    ASSERT_TRUE(p.booRealizarPresentacion(datos, "I", refrescar, ninguno)) << cajas(rec);
    EXPECT_FALSE(ninguno);
    EXPECT_FALSE(g.vistaImpresion);
    EXPECT_EQ(g.vistaFichero, dir / "NorteLo/2012T02i12345678.130");
    EXPECT_TRUE(fs::exists(dir / "NorteLo/2012T02i12345678.130"));
    EXPECT_EQ(platform::iniRead(dir / "OLMPAR.TXT", "Parametros", "FICHEROINTERNET"), g.vistaFichero);
    // The notice offered the taxpayer's account, which the filed return now carries.
    EXPECT_EQ(g.avisos, (std::vector<std::string>{"2095-0001-10-3333333333"}));
    EXPECT_EQ(fila("12345678Z").substr(19), " I S | 2095-0001-10-3333333333");
    EXPECT_EQ(g.conexiones, 1);
    EXPECT_TRUE(p.booNorteLoMostrado);
}

TEST_F(RealizarPresentacion, AFailedPrintModuleChangesNothingAndShowsItsErrorFile) {
    struct Caso {
        const char* nombre;
        std::string orden;
    } casos[] = {
        {"grave", escribir({linea("094", "MEN"), linea("148", "GRV"), linea("101", "MEN")})},
        {"se rompe", escribir({linea("094", "MEN")}, "kill -SEGV $$")},
        {"muere tras una declaración", escribir({linea("094", "MEN"), linea("098", "MEN")}, "kill -KILL $$")},
        {"sin cierre", escribir({linea("094", "MEN"), linea("098", "MEN")})},
    };
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    const std::string antes = fila("12345678Z");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g.visores.clear();
        moduloSustituto(c.orden);
        vb::Collection seleccion = filas({"12345678Z"});
        ClsPresentacion p;
        bool refrescar = true;
        EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
        EXPECT_TRUE(fs::exists(dir / "arrancado"));
        EXPECT_FALSE(refrescar);
        EXPECT_EQ(fila("12345678Z"), antes);
        ASSERT_EQ(g.visores.size(), 1u);
        EXPECT_NE(g.visores[0].find("094"), std::string::npos);
        EXPECT_EQ(g.visores[0], copia("OLMERR.TXT"));
        fs::remove(dir / "arrancado");
    }
}

TEST_F(RealizarPresentacion, ErrorsOfTheSecondOfThreeReturnsStopTheRunBeforeThePrintModule) {
    moduloSustituto(moduloBien());
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    alta("00000000T", "", "");  // a taxpayer without a name
    alta("11111111H", "ZUBIA ARANA, MIKEL", "");
    const std::string antes = fila("00000000T");
    vb::Collection seleccion = filas({"12345678Z", "00000000T", "11111111H"});
    ASSERT_EQ(seleccion.Count(), 3);
    ClsPresentacion p;
    bool refrescar = false;
    EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
    // The third return was still loaded and validated, but only the first is in the data file.
    EXPECT_EQ(g.avances.size(), 3u);
    ASSERT_EQ(g.arboles.size(), 1u);
    EXPECT_EQ(g.arboles[0], (std::vector<std::string>{"K_2"}));
    size_t r01 = 0;
    for (const std::string& l : platform::splitLines(copia("OLMDAT.TXT"))) r01 += l.rfind("R01", 0) == 0;
    EXPECT_EQ(r01, 1u);
    EXPECT_NE(copia("OLMDAT.TXT").find("12345678Z"), std::string::npos);
    EXPECT_EQ(copia("OLMDAT.TXT").find("11111111H"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "arrancado"));
    EXPECT_EQ(copia("OLMPAR.TXT"), "");
    EXPECT_EQ(fila("00000000T"), antes);
    EXPECT_FALSE(marcada("12345678Z"));
}

TEST_F(RealizarPresentacion, CancellingTheOptionsLeavesFourEmptyCopiesAndNoChange) {
    moduloSustituto(moduloBien());
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    for (const char* c : {"OLMDAT.TXT", "OLMERR.TXT", "OLMPAR.TXT", "OLMMAR.TXT"}) dir.put(c, "de la anterior");
    const std::string antes = fila("12345678Z");
    g.aceptarOpciones = false;
    vb::Collection seleccion = filas({"12345678Z"});
    ClsPresentacion p;
    bool refrescar = false;
    EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
    for (const char* c : {"OLMDAT.TXT", "OLMERR.TXT", "OLMPAR.TXT", "OLMMAR.TXT"}) EXPECT_EQ(copia(c), "") << c;
    EXPECT_TRUE(temporales().empty());
    EXPECT_EQ(fila("12345678Z"), antes);
    EXPECT_TRUE(g.avances.empty());
    EXPECT_TRUE(g.arboles.empty());
    EXPECT_FALSE(fs::exists(dir / "arrancado"));
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(RealizarPresentacion, TheOptionsOfferDeferralAndPreviewForOneReturnToPay) {
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095", "2T", "10");  // 0,50 to pay
    alta("00000000T", "URIARTE ETXEBERRIA, JON", "", "2T");
    g.aceptarOpciones = false;
    struct Caso {
        std::initializer_list<const char*> nifs;
        const char* tipo;
        bool deuda, previsualizar;
        const char* fichero;
    } casos[] = {
        {{"12345678Z"}, "P", true, true, "2012T02i12345678.130"},
        {{"12345678Z"}, "I", true, false, "2012T02i12345678.130"},
        {{"12345678Z", "00000000T"}, "P", false, false, "2012T02cE000001.130"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo + std::to_string(c.nifs.size()));
        vb::Collection seleccion = filas(c.nifs);
        if (c.nifs.size() == 1) {
            EXPECT_EQ(vb::CStr(vb::Collection::from(seleccion.Item(1)).Item("GP10_TOTAL")), "0,50");
        }
        ClsPresentacion p;
        bool refrescar = false;
        EXPECT_FALSE(p.booRealizarPresentacion(seleccion, c.tipo, refrescar, *gestor));
        EXPECT_EQ(g.vistaDeudaAplaza, c.deuda);
        EXPECT_EQ(g.vistaPrevisualizacion, c.previsualizar);
        EXPECT_EQ(g.vistaImpresion, std::string(c.tipo) == "P");
        EXPECT_EQ(g.vistaFichero, dir / (std::string("NorteLo/") + c.fichero));
    }
}

TEST_F(RealizarPresentacion, InternetRunOfTwoAsksOnceAndGivesEachReturnItsTaxpayersAccount) {
    moduloSustituto(moduloBien());
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    alta("00000000T", "URIARTE ETXEBERRIA, JON", "");
    vb::Collection seleccion = filas({"12345678Z", "00000000T"});
    ClsPresentacion p;
    bool refrescar = false;
    // The question on the payment methods, cancelled: nothing changes.
    rec->script.push_back(platform::Answer::Cancel);
    EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "I", refrescar, *gestor));
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_NE(rec.boxes()[0].text.find("1\r\n"), std::string::npos) << rec.boxes()[0].text;
    EXPECT_EQ(fila("00000000T").substr(0, 8), "    | 21");
    EXPECT_FALSE(fs::exists(dir / "arrancado"));
    // Accepted: after the module each return carries its taxpayer's account and is marked.
    seleccion = filas({"12345678Z", "00000000T"});
    ASSERT_TRUE(p.booRealizarPresentacion(seleccion, "I", refrescar, *gestor)) << cajas(rec);
    EXPECT_TRUE(g.avisos.empty());
    EXPECT_EQ(fila("12345678Z").substr(19), " I S | 2095-0001-10-3333333333");
    EXPECT_EQ(fila("00000000T").substr(19), " I N | ---");
    EXPECT_EQ(g.conexiones, 0);  // the selection window offers the hand-off itself
}

TEST_F(RealizarPresentacion, TheNoticeOfOneInternetReturn) {
    moduloSustituto(moduloBien());
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    ClsPresentacion p;
    bool refrescar = false;
    // Closed without accepting: no change of the return, and the run stops.
    g.aceptarAviso = false;
    vb::Collection seleccion = filas({"12345678Z"});
    EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "I", refrescar, *gestor));
    EXPECT_EQ(g.avisos, (std::vector<std::string>{"2095-0001-10-3333333333"}));
    EXPECT_EQ(fila("12345678Z"), "    | 2100-0002-50-4444444444");
    EXPECT_FALSE(fs::exists(dir / "arrancado"));
    // Another account accepted: stored only with the filed marks, after the module.
    g.aceptarAviso = true;
    g.cuentaAviso = std::array<std::string, 4>{"0049", "0003", "40", "5555555555"};
    seleccion = filas({"12345678Z"});
    ASSERT_TRUE(p.booRealizarPresentacion(seleccion, "I", refrescar, *gestor)) << cajas(rec);
    EXPECT_TRUE(refrescar);
    EXPECT_EQ(fila("12345678Z").substr(19), " I S | 0049-0003-40-5555555555");
    EXPECT_NE(copia("OLMDAT.TXT").find("5555555555"), std::string::npos);
}

TEST_F(RealizarPresentacion, ANoticeForAnAmountAboveThePaymentLetterLimitStopsTheRun) {
    moduloSustituto(moduloBien());
    alta("00000000T", "URIARTE ETXEBERRIA, JON", "", "2T", "2500000000");
    vb::Collection seleccion = filas({"00000000T"});
    ClsPresentacion p;
    bool refrescar = false;
    EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "I", refrescar, *gestor));
    EXPECT_EQ(g.avisos, (std::vector<std::string>{"---"}));
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].title, "Tirvalako Foru Aldundia");
    EXPECT_EQ(rec.boxes()[0].text, Z::varObtenerMensaje("VAL", 20, "C"));
    EXPECT_FALSE(fs::exists(dir / "arrancado"));
}

TEST_F(RealizarPresentacion, ChangingThePaymentMethodOfAListedReturn) {
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    alta("00000000T", "URIARTE ETXEBERRIA, JON", "", "2T", "0");
    ClsPresentacion p;
    vb::Collection fila1 = vb::Collection::from(filas({"12345678Z"}).Item(1));
    // The stored account of the return: direct debit chosen; the accepted change is stored.
    ASSERT_TRUE(p.booModificarFormaPago(*gestor, fila1)) << cajas(rec);
    EXPECT_EQ(g.cambios, (std::vector<std::string>{"D 2100-4444444444"}));
    EXPECT_EQ(fila("12345678Z"), "    | 3035-0001-55-0000000001");
    // Four zeros: payment letter chosen; closing the window is False.
    db->execute("UPDATE [DECLARACION 130] SET ENTIDAD = '0000' WHERE NIF = '12345678Z'");
    g.aceptarCambio = false;
    fila1 = vb::Collection::from(filas({"12345678Z"}).Item(1));
    EXPECT_FALSE(p.booModificarFormaPago(*gestor, fila1));
    EXPECT_EQ(g.cambios.back(), "C 0000-0000000001");
    // Nothing to pay: the manager's message, and True.
    vb::Collection fila2 = vb::Collection::from(filas({"00000000T"}).Item(1));
    EXPECT_TRUE(p.booModificarFormaPago(*gestor, fila2));
    EXPECT_EQ(g.cambios.size(), 2u);
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, vb::Trim(gestor->objGestorMensajes->strMensaje("M_MENSAJE3")));
}

}  // namespace
