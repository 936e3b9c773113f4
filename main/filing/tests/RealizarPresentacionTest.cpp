// The filing run over copies of the built databases: options, loading, validation into the error
// tree, payment method, the run's files, the print module (the real one or stand-in scripts),
// the filed marks and the copies beside the program. The windows are stand-ins that answer as
// the test says and keep what they were shown.
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/syscall.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <thread>

#include "filing/RegistroPresentacion.h"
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
#include "platform/FailureCause.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/LinePrinter.h"
#include "platform/Process.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "platform/tests/ServidorCups.h"
#include "platform/tests/StopPointWait.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/QtLinePrinter.h"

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
    std::vector<std::string> visores;         // text of each file shown
    std::vector<std::string> titulosVisores;  // and its viewer's caption
    int conexiones = 0;
    std::vector<std::string> avances;
    std::vector<std::vector<std::string>> arboles;  // group keys of each tree shown
    std::vector<std::string> errores;               // caption and texts of each error shown
};

Guion* guion = nullptr;

// Waits until the file exists (a backend of the test's print service has the whole document).
bool waitFile(const std::string& p_strFichero) {
    for (int i = 0; i < 1200 && !fs::exists(p_strFichero); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(p_strFichero);
}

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
    void MostrarFichero(const std::string& p_strFichero, const std::string& p_strTitulo) override {
        std::string t;
        platform::readTextFile(p_strFichero, t);
        guion->visores.push_back(t);
        guion->titulosVisores.push_back(p_strTitulo);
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
                                         vb::CStr(error.Item(2)) + " " + vb::CStr(error.Item(3)) +
                                         (error.Count() > 3 ? " (" + vb::CStr(error.Item(4)) + ")" : ""));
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
    // A run of the one taxpayer in each language that stops before the print module with the text
    // that says why, the taxpayer's row as it was.
    void seDetieneAntesDelModulo(const std::pair<const char*, std::string> (&p_idiomas)[2],
                                 const std::string& p_antes) {
        for (const auto& [idioma, texto] : p_idiomas) {
            SCOPED_TRACE(idioma);
            platform::setCauseLanguage(idioma);
            rec->boxes.clear();
            vb::Collection seleccion = filas({"12345678Z"});
            ClsPresentacion p;
            p.strIdioma = idioma;
            bool refrescar = true;
            EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
            EXPECT_NE(cajas(rec).find(texto), std::string::npos) << cajas(rec);
            EXPECT_FALSE(fs::exists(dir / "arrancado"));
            EXPECT_EQ(fila("12345678Z"), p_antes);
        }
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

    // The real print module behind a script that runs it as the order says ("$REAL" is the
    // module, "$1" the parameters file); a script that outlives the program marks its end.
    void moduloEnvuelto(const std::string& p_strOrden) {
        if (!fs::exists(dir / "ModImp/STELPA.real")) {
            moduloReal();
            fs::rename(dir / "ModImp/STELPA", dir / "ModImp/STELPA.real");
        }
        fs::remove(dir / "fin");
        fs::remove(dir / "fin.pid");
        const std::string script = dir.put("ModImp/STELPA", "#!/bin/sh\nREAL='" + (dir / "ModImp/STELPA.real") +
                                                                "'\nFIN='" + (dir / "fin") + "'\n" + p_strOrden + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }
    // Waits until a script that outlived the program has marked its end.
    void esperarFin() {
        auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (!fs::exists(dir / "fin") && std::chrono::steady_clock::now() < hasta)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(fs::exists(dir / "fin"));
    }
    // In the process of the run (a death test's child): the working database on a connection of
    // its own, on which the p_intMarca-th filed mark (0: none) ends the process.
    void morirEnMarca(int p_intMarca) {
        static auto heredada = Z::gobjBDEscritura;  // the parent's connection, kept as it is
        Z::gobjBDEscritura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        if (!Z::gobjBDEscritura->booConectar(trabajo, false, false)) std::abort();
        if (p_intMarca == 0) return;
        static int restantes = p_intMarca;
        sqlite3* h = Z::gobjBDEscritura->Dtb()->handle();
        sqlite3_create_function(
            h, "marcada", 0, SQLITE_UTF8, nullptr,
            [](sqlite3_context*, int, sqlite3_value**) {
                if (--restantes == 0) ::raise(SIGKILL);
            },
            nullptr, nullptr);
        if (sqlite3_exec(h,
                         "CREATE TEMP TRIGGER corte AFTER UPDATE OF FECHA ON main.[DECLARACION 130] "
                         "BEGIN SELECT marcada(); END;",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
    }
    // How many of the taxpayers' returns are marked as filed.
    int marcadas(const std::vector<std::string>& nifs) {
        int n = 0;
        for (const std::string& nif : nifs) n += marcada(nif);
        return n;
    }
    // The working database as the standard tool reads it.
    std::string integridad() {
        return platform::testing::capture("sqlite3 '" + trabajo + "' 'PRAGMA integrity_check'");
    }
    // The temporary files and lock files left in the temporary folder and the internet folder.
    std::vector<std::string> restos() {
        std::vector<std::string> r;
        for (const fs::path carpeta : {dir / "tmp", dir / "NorteLo"}) {
            if (!fs::exists(carpeta)) continue;
            for (const auto& e : fs::directory_iterator(carpeta)) {
                const std::string n = e.path().filename();
                if (n.rfind("OLM", 0) == 0 && n != "OLM" && n.find(".130") == std::string::npos) r.push_back(n);
                if (n.ends_with(".lck")) r.push_back(n);
            }
        }
        return r;
    }
    // The taxpayers' identifiers an internet filing file holds, in its order; empty when it
    // cannot be read whole.
    std::vector<std::string> nifsFichero(const std::string& p_strFichero, const std::vector<std::string>& nifs) {
        const std::string xml =
            platform::testing::capture("unzip -p '" + p_strFichero + "' 2>/dev/null | iconv -f CP1252 -t UTF-8");
        std::vector<std::string> r;
        for (const std::string& nif : nifs)
            if (xml.find(nif) != std::string::npos) r.push_back(nif);
        return r;
    }
    // Taxpayers with valid identifiers from the number, and their returns.
    std::vector<std::string> altas(int p_intCuantos) {
        std::vector<std::string> nifs;
        for (int i = 0; i < p_intCuantos; ++i) {
            const long numero = 20000000 + i;
            const std::string nif = std::to_string(numero) + "TRWAGMYFPDXBNJZSQVHLCKE"[numero % 23];
            alta(nif, "GARCIA LOPEZ, ANA " + std::to_string(i), i % 2 ? "" : "2095");
            nifs.push_back(nif);
        }
        return nifs;
    }
    vb::Collection filasDe(const std::vector<std::string>& nifs) {
        vb::Collection r = filas({});
        for (const std::string& nif : nifs)
            for (const auto& e : gestor->colDeclaraciones) {
                vb::Collection f = vb::Collection::from(e.value);
                if (vb::CStr(f.Item("NIF")) == nif) r.Add(f);
            }
        return r;
    }
    void desmarcar() {
        db->execute("UPDATE [DECLARACION 130] SET FECHA = NULL, HORA = NULL, DESTINO = NULL, DOMICILIACION = NULL");
    }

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

// Names in the letters of the files' code page, as last year's import brings them, are printed and
// filed in the form's alphabet, none of their letters lost to "?"; a name holding a character that code page has not,
// or bytes that are no text, is refused by the run with its taxpayer and field, and nothing is printed or marked.
TEST_F(RealizarPresentacion, NamesArePrintedAndFiledWholeOrTheReturnIsRefused) {
    moduloReal();
    const std::string latino = "IBAÑEZ PEÑA, JOSÉ", ventanas = "D’ARTAGNAN ŒUVRE, ZOË";
    alta("12345678Z", latino, "2095");
    alta("00000000T", ventanas, "");
    for (const char* tipo : {"P", "I"}) {
        SCOPED_TRACE(tipo);
        vb::Collection seleccion = filas({"12345678Z", "00000000T"});
        bool refrescar = false;
        ASSERT_TRUE(ClsPresentacion().booRealizarPresentacion(seleccion, tipo, refrescar, *gestor)) << cajas(rec);
        desmarcar();
    }
    std::string textos;
    for (const auto& e : fs::directory_iterator(dir / "PDF"))
        textos += platform::testing::capture("pdftotext '" + e.path().string() + "' -");
    // As the form's alphabet has them: capitals, Ñ, no accents, other signs as blanks.
    const std::vector<std::string> impresos = {"IBAÑEZ PEÑA, JOSE", "D ARTAGNAN", "UVRE, ZOE"};
    for (const std::string& nombre : impresos) EXPECT_NE(textos.find(nombre), std::string::npos) << nombre;
    std::string xml;
    for (const auto& e : fs::directory_iterator(dir / "NorteLo"))
        xml +=
            platform::testing::capture("unzip -p '" + e.path().string() + "' 2>/dev/null | iconv -f CP1252 -t UTF-8");
    for (const std::string& nombre : impresos) EXPECT_NE(xml.find(nombre), std::string::npos) << nombre;
    EXPECT_EQ(xml.find('?'), std::string::npos);

    // No such name is ever printed with "?" in its place.
    const struct {
        const char* caso;
        std::string nombre;
    } malos[] = {{"a letter of another alphabet", "ŁUKASIEWICZ NOWAK, JAN"},
                 {"Latin-1 bytes",
                  "IBA\xD1"
                  "EZ ORTIZ, JOS\xC9"}};
    for (const auto& m : malos) {
        SCOPED_TRACE(m.caso);
        db->execute("UPDATE PERSONAS SET NOMBRE = ? WHERE NIF = '00000000T'", {m.nombre});
        const std::string antes = fila("00000000T");
        const auto pdfs = std::distance(fs::directory_iterator(dir / "PDF"), fs::directory_iterator());
        rec->boxes.clear();
        vb::Collection seleccion = filas({"00000000T"});
        bool refrescar = false;
        EXPECT_FALSE(ClsPresentacion().booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
        EXPECT_EQ(fila("00000000T"), antes);
        const std::string dicho = cajas(rec);
        EXPECT_NE(dicho.find("'00000000T'"), std::string::npos) << dicho;
        EXPECT_NE(dicho.find("el campo 'NOMBRE'"), std::string::npos) << dicho;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "PDF"), fs::directory_iterator()), pdfs);
    }
}

// A queue of the print service that refuses the job: nothing was printed, so the run fails, the
// user is shown the error file with the cause, and nothing is marked as filed.
// A job that does not print, whether the queue refuses it, takes it and aborts it, stops while
// the run waits, or the print service is not running: the run fails with the cause, marks
// nothing, and nothing comes out of the printer.
TEST_F(RealizarPresentacion, APrintJobThatDoesNotPrintFailsTheRunAndMarksNothing) {
    platform::testing::ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    cups.colaQueRechaza("Rechaza");
    cups.colaQueFalla("Anula", "abort-job");
    cups.colaQueFalla("Detiene", "stop-printer");
    cups.colaPdf("FileQ");
    moduloReal();
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    const std::string antes = fila("12345678Z");
    const struct {
        const char* cola;
        const char* causa;
        bool parado;  // the print service stopped first
    } casos[] = {
        {"Rechaza", "La impresora 'Rechaza' no ha admitido el trabajo: no acepta trabajos nuevos", false},
        {"Anula", "La impresora 'Anula' ha anulado el trabajo ", false},
        {"Detiene", "La impresora 'Detiene' está detenida y no ha impreso el trabajo ", false},
        {"FileQ", "El sistema de impresión no responde: la impresora 'FileQ' no está disponible.", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cola);
        if (c.parado) cups.parar();
        g.visores.clear();
        g.opciones["IMP"] = c.cola;
        vb::Collection seleccion = filas({"12345678Z"});
        ClsPresentacion p;
        bool refrescar = true;
        EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
        EXPECT_FALSE(refrescar);
        EXPECT_EQ(fila("12345678Z"), antes);
        ASSERT_EQ(g.visores.size(), 1u) << cajas(rec);
        for (const char* visto : {"099", c.causa, "102"})
            EXPECT_NE(g.visores[0].find(visto), std::string::npos) << visto << "\n" << g.visores[0];
        EXPECT_EQ(g.visores[0].find("098"), std::string::npos) << g.visores[0];
    }
    // The page log counts the pages a printer took even of a job it then aborted: only the
    // refusing queue's never got there.
    EXPECT_EQ(cups.paginasImpresas().find("Rechaza"), std::string::npos);
}

// A paper run of five returns whose third print job the printer aborts: the module goes on with the
// others, and the run marks none of them and says so in its last box, naming the returns that
// printed and the one that did not, in the session's language.
TEST_F(RealizarPresentacion, ARunWhoseThirdJobAbortsSaysWhichPrintedAndThatNoneIsMarked) {
    platform::testing::ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    moduloReal();
    const std::vector<std::string> nifs = altas(5);
    auto lista = [&](std::initializer_list<size_t> p_posiciones) {
        std::string r;
        for (size_t i : p_posiciones) r += "\r\n" + nifs[i] + " 2012 2T (" + std::to_string(i + 1) + ")";
        return r;
    };
    const struct {
        const char* idioma;
        std::string caja;
    } casos[] = {
        {"C",
         "No se ha marcado como presentada ninguna declaración de esta presentación.\r\n\r\nDeclaraciones "
         "impresas:" +
             lista({0, 1, 3, 4}) + "\r\n\r\nDeclaraciones no impresas:" + lista({2})},
        {"E", "Aurkezpen honetako aitorpen bat ere ez da aurkeztutzat markatu.\r\n\r\nInprimatutako aitorpenak:" +
                  lista({0, 1, 3, 4}) + "\r\n\r\nInprimatu ez diren aitorpenak:" + lista({2})},
    };
    struct Idioma {
        ~Idioma() { platform::setCauseLanguage("C"); }
    } idioma;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        platform::setCauseLanguage(c.idioma);
        const std::string cola = std::string("Atasco") + c.idioma;
        cups.colaQueFallaEn(cola, 3);
        g.opciones["IMP"] = cola;
        g.opciones["INT"] = "0";  // one copy, one job, per return
        rec->boxes.clear();
        vb::Collection seleccion = filasDe(nifs);
        ClsPresentacion p;
        p.strIdioma = c.idioma;
        bool refrescar = false;
        EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
        EXPECT_EQ(marcadas(nifs), 0);
        ASSERT_FALSE(rec.boxes().empty());
        EXPECT_EQ(rec.boxes().back().text, c.caja) << cajas(rec);
        EXPECT_EQ(rec.boxes().back().title, std::string(c.idioma) == "E" ? "Aurkezpena egin" : "Realizar Presentacion");
        EXPECT_TRUE(cups.esperarCola(cola)) << cups.registro();
    }
}

// A printer that confirms late, one that holds the job, and a print service restarted while the
// run waits: the run says what is known of the job (printed, held, not confirmed) in the
// session's language, and only a return whose copies were confirmed is marked as filed. The
// print module is stopped at the moments of the wait (it asks about the job; the service did
// not answer) while the test acts on the printer or the service.
TEST_F(RealizarPresentacion, ARunSaysWhatIsKnownOfItsPrintJobsAndMarksOnlyWhatPrinted) {
    platform::testing::ServidorCups cups;
    if (!cups.disponible()) GTEST_SKIP() << "no print service of the test's own: " << cups.razon();
    cups.colaTardia("Tardia");
    cups.colaQueRetiene("Retiene");
    moduloReal();
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    const std::string aviso = dir / "parada.pid";
    struct Entorno {
        ~Entorno() {
            for (const char* v :
                 {"ZEPRA_ESPERA_IMPRESION", "ZEPRA_PARADA", "ZEPRA_PARADA_ACCION", "ZEPRA_PARADA_AVISO"})
                ::unsetenv(v);
            platform::setCauseLanguage("C");
        }
    } entorno;
    enum class Accion { Confirma, NoConfirma, Reinicia, Retiene };
    const struct {
        const char* nombre;
        Accion accion;
        const char* idioma;
        bool impresa;
        std::vector<std::string> visto;  // in the error file; and in a box of the run
        std::string caja;
    } casos[] = {
        {"confirms late", Accion::Confirma, "C", true, {}, ""},
        {"not confirmed, Spanish",
         Accion::NoConfirma,
         "C",
         false,
         {"099", "La impresora 'Tardia' no ha confirmado en 2 segundos que haya impreso el trabajo ",
          ": puede haberse impreso; compruebe la impresora", "185"},
         "La impresora no ha confirmado si ha impreso estas declaraciones, que no se han marcado como presentadas: "
         "puede que se hayan impreso; compruebe la impresora antes de volver a presentarlas.\r\n12345678Z 2012 2T (1)"},
        {"not confirmed, Basque",
         Accion::NoConfirma,
         "E",
         false,
         {"099", "'Tardia' inprimagailuak ez du 2 segundotan baieztatu ", "baliteke inprimatu izana; egiaztatu", "185"},
         "Inprimagailuak ez du baieztatu aitorpen hauek inprimatu dituen ala ez, eta ez dira aurkeztutzat markatu: "
         "baliteke inprimatu izana; egiaztatu inprimagailua berriro aurkeztu aurretik.\r\n12345678Z 2012 2T (1)"},
        {"held, Spanish",
         Accion::Retiene,
         "C",
         false,
         {"099", "La impresora 'Retiene' retiene el trabajo ", "Pida a quien administra la impresora que la libere"},
         "No se ha marcado como presentada ninguna declaración de esta presentación.\r\n\r\nDeclaraciones no "
         "impresas:\r\n12345678Z 2012 2T (1)"},
        {"held, Basque",
         Accion::Retiene,
         "E",
         false,
         {"099", "'Retiene' inprimagailuak ", "Eskatu inprimagailuaren administratzaileari"},
         "Aurkezpen honetako aitorpen bat ere ez da aurkeztutzat markatu.\r\n\r\nInprimatu ez diren "
         "aitorpenak:\r\n12345678Z 2012 2T (1)"},
        {"restarted", Accion::Reinicia, "E", true, {}, ""},
    };
    // A service started again from a thread ends with that thread: the threads that act on the
    // printer and the service end with the test.
    std::atomic<bool> terminado{false};
    std::vector<std::thread> hilos;
    struct Hilos {
        std::atomic<bool>& terminado;
        std::vector<std::thread>& hilos;
        ~Hilos() {
            terminado = true;
            for (std::thread& h : hilos) h.join();
        }
    } fin{terminado, hilos};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        desmarcar();
        g.visores.clear();
        rec->boxes.clear();
        std::remove(aviso.c_str());
        std::remove(cups.tomado("Tardia").c_str());
        std::remove(cups.confirmar("Tardia").c_str());
        platform::setCauseLanguage(c.idioma);
        g.opciones["IMP"] = c.accion == Accion::Retiene ? "Retiene" : "Tardia";
        ::setenv("ZEPRA_ESPERA_IMPRESION", c.accion == Accion::NoConfirma ? "2,20" : "120,20", 1);
        const char* momentos = c.accion == Accion::Reinicia  ? "impresion-seguir,impresion-sin-respuesta"
                               : c.accion == Accion::Retiene ? ""
                                                             : "impresion-seguir";
        for (const std::string& v : platform::testing::stopAtEnvironment(momentos, aviso)) {
            const size_t igual = v.find('=');
            ::setenv(v.substr(0, igual).c_str(), v.substr(igual + 1).c_str(), 1);
        }
        if (!*momentos) ::unsetenv("ZEPRA_PARADA");
        // What the printer and the service do while the module waits for the first copy.
        hilos.emplace_back([&, momentos] {
            if (!*momentos) return;
            const pid_t modulo = platform::testing::waitForStopPoint(aviso, 0);
            ASSERT_GT(modulo, 0);
            EXPECT_TRUE(waitFile(cups.tomado("Tardia")));
            if (c.accion == Accion::Reinicia) {
                cups.parar(SIGKILL);
                ::kill(modulo, SIGCONT);
                // It asked while the service was down; the service comes back and the job prints.
                EXPECT_EQ(platform::testing::waitForStopPoint(aviso, 0), modulo);
                EXPECT_TRUE(cups.reanudar()) << cups.registro();
            }
            if (c.accion != Accion::NoConfirma) platform::testing::writeFile(cups.confirmar("Tardia"), "");
            ::kill(modulo, SIGCONT);
            if (c.accion == Accion::Reinicia)
                while (!terminado) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        });
        vb::Collection seleccion = filas({"12345678Z"});
        ClsPresentacion p;
        p.strIdioma = c.idioma;
        bool refrescar = false;
        const bool hecha = p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor);
        EXPECT_EQ(hecha, c.impresa) << cajas(rec);
        EXPECT_EQ(marcada("12345678Z"), c.impresa) << fila("12345678Z");
        if (!c.impresa) {
            ASSERT_EQ(g.visores.size(), 1u) << cajas(rec);
            for (const std::string& visto : c.visto)
                EXPECT_NE(g.visores[0].find(visto), std::string::npos) << visto << "\n" << g.visores[0];
            EXPECT_EQ(g.visores[0].find("098"), std::string::npos) << g.visores[0];
        }
        // A run that failed names its return once, in its last box: not printed, or perhaps printed.
        size_t nombradas = 0;
        for (const auto& b : rec.boxes())
            if (b.text.find("12345678Z 2012 2T (1)") != std::string::npos) {
                ++nombradas;
                EXPECT_EQ(b.title, std::string(c.idioma) == "E" ? "Aurkezpena egin" : "Realizar Presentacion");
            }
        EXPECT_EQ(nombradas, c.caja.empty() ? 0u : 1u) << cajas(rec);
        if (!c.caja.empty()) { EXPECT_NE(cajas(rec).find(c.caja), std::string::npos) << cajas(rec); }
        // A job left to the printer prints once the printer confirms; nothing stays on the queues.
        platform::testing::writeFile(cups.confirmar("Tardia"), "");
        EXPECT_TRUE(cups.esperarCola("Tardia")) << cups.registro();
        EXPECT_TRUE(cups.esperarCola("Retiene")) << cups.registro();
    }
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
    // The run ends saying what it filed, which file it wrote and where the filing sheet went; the
    // sheet there prints the very name of the file written.
    const std::string fichero = dir / "NorteLo/2012T02i12345678.130";
    ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[0].text, "Se ha escrito el fichero para Internet '" + fichero +
                                       "' con las declaraciones:\r\n12345678Z 2012 2T (1)\r\nLa hoja de "
                                       "presentación por Internet está en la carpeta '" +
                                       platform::pdfFolder() + "'.");
    std::string hojas;
    for (const auto& e : fs::directory_iterator(platform::pdfFolder()))
        hojas += platform::testing::capture("pdftotext '" + e.path().string() + "' -");
    EXPECT_NE(hojas.find(fichero), std::string::npos) << hojas;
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
        // Under the run's name, not the name of a file of its own.
        EXPECT_EQ(g.titulosVisores.back(), "Presentación de declaraciones");
        fs::remove(dir / "arrancado");
    }
}

// A temporary folder that cannot be written: the run stops before the print module with the
// folder and the cause named in the session's language, and marks nothing.
TEST_F(RealizarPresentacion, AReadOnlyTemporaryFolderIsNamedInTheSessionsLanguage) {
    // The folder is a read-only file system in a mount namespace of this process alone.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace for this process";
    const std::string tmp = dir / "tmp";
    fs::create_directories(tmp);
    ASSERT_EQ(::mount("tmpfs", tmp.c_str(), "tmpfs", MS_RDONLY, nullptr), 0);
    struct Desmontar {
        std::string carpeta;
        ~Desmontar() {
            ::umount(carpeta.c_str());
            platform::setCauseLanguage("C");
        }
    } desmontar{tmp};
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    const std::string antes = fila("12345678Z");
    moduloSustituto("exit 0");
    const std::pair<const char*, std::string> idiomas[] = {
        {"C", "No se pudo crear un fichero temporal en la carpeta '" + tmp +
                  "/': El disco o la carpeta solo se pueden leer (Read-only file system)."},
        {"E", "Ezin izan da aldi baterako fitxategirik sortu '" + tmp +
                  "/' karpetan: Diskoa edo karpeta irakurtzeko soilik da (Read-only file system)."}};
    seDetieneAntesDelModulo(idiomas, antes);
}

// A signing date the options hand back that is no date stops the run before the print module,
// told in the session's language.
TEST_F(RealizarPresentacion, ARefusedSigningDateIsToldInTheSessionsLanguage) {
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    const std::string antes = fila("12345678Z");
    moduloSustituto(moduloBien());
    g.opciones["FEC"] = "31/02/2012";
    const std::pair<const char*, std::string> idiomas[] = {{"C", "La fecha '31/02/2012' no es válida."},
                                                           {"E", "'31/02/2012' data ez da baliozkoa."}};
    seDetieneAntesDelModulo(idiomas, antes);
    platform::setCauseLanguage("C");
}

// The run's copies beside the program that cannot be written (a folder in the way of one, another
// one immutable): the run is told in one message, in the session's language, naming each file and
// its cause; no technical box.
TEST_F(RealizarPresentacion, CopiesBesideTheProgramThatCannotBeWrittenAreNamedInOneMessage) {
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    moduloSustituto(moduloBien());
    fs::create_directories(dir / "OLMERR.TXT");
    platform::testing::writeFile(dir / "OLMDAT.TXT", "anterior");
    struct Inmutable {
        std::string fichero;
        ~Inmutable() {
            std::system(("chattr -i '" + fichero + "' 2>/dev/null").c_str());
            platform::setCauseLanguage("C");
        }
    } inmutable{dir / "OLMDAT.TXT"};
    const bool conInmutable = std::system(("chattr +i '" + (dir / "OLMDAT.TXT") + "' 2>/dev/null").c_str()) == 0;
    const struct {
        const char* idioma;
        std::string cabecera, carpeta, permiso;
    } casos[] = {
        {"C", "No se han podido guardar junto al programa estas copias de los ficheros de la presentación:",
         "'" + (dir / "OLMERR.TXT") + "': La ruta es una carpeta, no un fichero",
         "'" + (dir / "OLMDAT.TXT") + "': No hay permiso"},
        {"E", "Ezin izan dira programaren ondoan gorde aurkezpeneko fitxategien kopia hauek:",
         "'" + (dir / "OLMERR.TXT") + "': Bide-izena karpeta bat da, ez fitxategi bat",
         "'" + (dir / "OLMDAT.TXT") + "': Ez dago"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        platform::setCauseLanguage(c.idioma);
        rec->boxes.clear();
        desmarcar();
        vb::Collection seleccion = filas({"12345678Z"});
        ClsPresentacion p;
        p.strIdioma = c.idioma;
        bool refrescar = false;
        EXPECT_TRUE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor)) << cajas(rec);
        size_t avisos = 0;
        for (const auto& b : rec.boxes())
            if (b.text.find(c.cabecera) != std::string::npos) {
                ++avisos;
                EXPECT_EQ(b.title, std::string(c.idioma) == "E" ? "Aurkezpena egin" : "Realizar Presentacion");
                EXPECT_NE(b.text.find(c.carpeta), std::string::npos) << b.text;
                if (conInmutable) { EXPECT_NE(b.text.find(c.permiso), std::string::npos) << b.text; }
            }
        EXPECT_EQ(avisos, 1u) << cajas(rec);
        EXPECT_EQ(cajas(rec).find("booCopiarFichero"), std::string::npos) << cajas(rec);
        EXPECT_EQ(cajas(rec).find("Origen:"), std::string::npos) << cajas(rec);
        // What could be written was: the parameters' copy is this run's.
        EXPECT_NE(copia("OLMPAR.TXT").find("[Parametros]"), std::string::npos);
    }
}

// A module killed before it left its error file: the user is told it stopped, and nothing more.
TEST_F(RealizarPresentacion, AModuleKilledBeforeItsErrorFileShowsOnlyThatItStopped) {
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    const std::string antes = fila("12345678Z");
    moduloSustituto("rm -f \"$ERR\"; kill -KILL $$");
    vb::Collection seleccion = filas({"12345678Z"});
    bool refrescar = true;
    EXPECT_FALSE(ClsPresentacion().booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
    EXPECT_EQ(fila("12345678Z"), antes);
    const std::string dicho = cajas(rec);
    EXPECT_NE(dicho.find("se detuvo antes de terminar"), std::string::npos) << dicho;
    EXPECT_EQ(dicho.find("booCopiarFichero"), std::string::npos) << dicho;
    EXPECT_EQ(dicho.find("Origen:"), std::string::npos) << dicho;
}

TEST_F(RealizarPresentacion, ErrorsOfTheSecondOfThreeReturnsStopTheRunBeforeThePrintModule) {
    moduloSustituto(moduloBien());
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    alta("00000000T", "", "");  // a taxpayer without a name
    alta("11111111H", "ZUBIA ARANA, MIKEL", "");
    const std::string antes = fila("00000000T");
    for (const char* c : {"OLMDAT.TXT", "OLMERR.TXT", "OLMPAR.TXT", "OLMMAR.TXT"}) dir.put(c, "de la anterior");
    vb::Collection seleccion = filas({"12345678Z", "00000000T", "11111111H"});
    ASSERT_EQ(seleccion.Count(), 3);
    ClsPresentacion p;
    bool refrescar = false;
    EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
    // The third return was still loaded and validated.
    EXPECT_EQ(g.avances.size(), 3u);
    ASSERT_EQ(g.arboles.size(), 1u);
    EXPECT_EQ(g.arboles[0], (std::vector<std::string>{"K_2"}));
    EXPECT_FALSE(fs::exists(dir / "arrancado"));
    // The run stopped before the module: the copies are still the last run's, no temporary file
    // is left.
    for (const char* c : {"OLMDAT.TXT", "OLMERR.TXT", "OLMPAR.TXT", "OLMMAR.TXT"})
        EXPECT_EQ(copia(c), "de la anterior") << c;
    EXPECT_TRUE(temporales().empty());
    EXPECT_EQ(fila("00000000T"), antes);
    EXPECT_FALSE(marcada("12345678Z"));
}

// Findings the rules only warn of (a return without amounts, names brought by an import or a
// restore) are listed in the run's error tree. The run goes on to the print module with the
// return without amounts, which it files; a name of fewer than three words, which the module
// would refuse, is a grave error of its return beside the warning, and the run stops before the
// module. The tree marks the warnings as such; a run that filed says so and names what it filed.
TEST_F(RealizarPresentacion, WarningsAreListedInTheTreeAndTheRunGoesOn) {
    moduloReal();
    alta("11111111H", "LOPEZ GARCIA, ANA", "", "2T", "0");
    alta("12345678Z", "IBARRA", "2095");
    alta("00000000T", "EUSKALTEL SA", "");
    const std::string aviso18 = "La declaración no tiene ningún importe distinto de cero   (AVISO)";
    const std::string aviso3 =
        "El nombre debe contener los apellidos y el nombre del declarante Apellidos y nombre o razón social ";
    const std::string grave12 =
        "Para presentar la declaración, los apellidos y nombre del declarante deben tener al menos tres palabras "
        "Apellidos y nombre o razón social ";
    struct Caso {
        std::initializer_list<const char*> nifs;
        bool presentada;
        std::vector<std::string> errores;
    };
    const Caso casos[] = {
        {{"11111111H"}, true, {"11111111H LOPEZ GARCIA, ANA: " + aviso18}},
        {{"12345678Z", "00000000T"},
         false,
         {"12345678Z IBARRA: " + aviso3 + "IBARRA (AVISO)", "12345678Z IBARRA: " + grave12 + "IBARRA",
          "00000000T EUSKALTEL SA: " + aviso3 + "EUSKALTEL SA (AVISO)",
          "00000000T EUSKALTEL SA: " + grave12 + "EUSKALTEL SA"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(*c.nifs.begin());
        g.errores.clear();
        g.arboles.clear();
        g.visores.clear();
        vb::Collection seleccion = filas(c.nifs);
        ASSERT_EQ(seleccion.Count(), static_cast<long>(c.nifs.size()));
        ClsPresentacion p;
        bool refrescar = false;
        EXPECT_EQ(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor), c.presentada)
            << cajas(rec) << copia("OLMERR.TXT");
        if (c.presentada) {
            ASSERT_EQ(rec.boxes().size(), 1u) << cajas(rec);
            EXPECT_EQ(rec.boxes()[0].text,
                      "La presentación ha seguido adelante pese a los avisos de la lista de errores. Declaraciones "
                      "impresas:\r\n11111111H 2012 2T (1)\r\nLa impresión ha terminado: sus ficheros PDF están en "
                      "la carpeta '" +
                          platform::pdfFolder() + "'.");
            rec->boxes.clear();
        }
        EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
        ASSERT_EQ(g.arboles.size(), 1u);
        EXPECT_EQ(g.errores, c.errores);
        // The warnings alone did not keep a return out of the data file; the names the module
        // would refuse never reached it.
        for (const char* nif : c.nifs) {
            EXPECT_EQ(copia("OLMDAT.TXT").find(nif) != std::string::npos, c.presentada) << nif;
            EXPECT_EQ(marcada(nif), c.presentada) << nif;
        }
        EXPECT_TRUE(g.visores.empty());
    }
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
}

// A taxpayer whose name has two words and a return whose general percentage is 4,00, which the
// rules only warn about and the print module refuses: the run finds both before it starts the
// module and lists each as a grave error of its return, in the session's language. Nothing is
// printed, and no return of the run is marked, the good one neither; the same from the return's
// own window.
TEST_F(RealizarPresentacion, WhatThePrintModuleRefusesStopsTheRunBeforeIt) {
    moduloSustituto(moduloBien());
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    alta("00000000T", "MUÑOZ-ARRIETA, ANE", "");
    alta("11111111H", "ZUBIA ARANA, MIKEL", "");
    db->execute("UPDATE [DECLARACION 130] SET GP1_PORCENTAJE = 4 WHERE NIF = '11111111H'");
    const std::string nombre = "00000000T MUÑOZ-ARRIETA, ANE: ", porcentaje = "11111111H ZUBIA ARANA, MIKEL: ";
    const struct {
        const char* idioma;
        std::vector<std::string> errores;
    } casos[] = {
        {"C",
         {nombre + "El nombre debe contener los apellidos y el nombre del declarante Apellidos y nombre o razón social "
                   "MUÑOZ-ARRIETA, ANE (AVISO)",
          nombre + "Para presentar la declaración, los apellidos y nombre del declarante deben tener al menos tres "
                   "palabras Apellidos y nombre o razón social MUÑOZ-ARRIETA, ANE",
          porcentaje + "El porcentaje es inferior al establecido con carácter general Porcentaje, régimen general 4 "
                       "(AVISO)",
          porcentaje + "Para presentar la declaración, el porcentaje debe estar entre su mínimo y 100 Porcentaje, "
                       "régimen general 4"}},
        {"E",
         {nombre + "Izenak aitortzailearen abizenak eta izena izan behar ditu Abizenak eta izena edo sozietatearen "
                   "izena MUÑOZ-ARRIETA, ANE (AVISO)",
          nombre + "Aitorpena aurkezteko, aitortzailearen abizenek eta izenak gutxienez hiru hitz izan behar "
                   "dituzte Abizenak eta izena edo sozietatearen izena MUÑOZ-ARRIETA, ANE",
          porcentaje + "Ehunekoa orokorrean ezarritakoa baino txikiagoa da Ehunekoa, araubide orokorra 4 (AVISO)",
          porcentaje + "Aitorpena aurkezteko, ehunekoak bere gutxienekoaren eta 100en artean egon behar du "
                       "Ehunekoa, araubide orokorra 4"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        g.errores.clear();
        g.arboles.clear();
        vb::Collection seleccion = filas({"12345678Z", "00000000T", "11111111H"});
        ASSERT_EQ(seleccion.Count(), 3);
        ClsPresentacion p;
        p.strIdioma = c.idioma;
        bool refrescar = false;
        EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor)) << cajas(rec);
        ASSERT_EQ(g.arboles.size(), 1u);
        EXPECT_EQ(g.arboles[0], (std::vector<std::string>{"K_2", "K_3"}));
        EXPECT_EQ(g.errores, c.errores);
    }
    // From the return's window: its one return, its own group.
    vb::Collection declarante = vb::Collection::New(), dec = vb::Collection::New();
    ASSERT_TRUE(returns::clsDeclarante().booBAS_MEM(declarante, "00000000T"));
    const int32_t contador = vb::CLng(db->scalar("SELECT CONTADOR FROM [DECLARACION 130] WHERE NIF = '00000000T'"));
    ASSERT_TRUE(returns::clsDeclaracion().booBAS_MEM(dec, declarante, 2012, "2T", contador));
    vb::Collection datos = vb::Collection::New();
    datos.Add(declarante, "DECLARANTE");
    datos.Add(dec, "DEC130");
    g.errores.clear();
    std::shared_ptr<filing::clsGesPresentacion> ninguno;
    bool refrescar = false;
    EXPECT_FALSE(ClsPresentacion().booRealizarPresentacion(datos, "P", refrescar, ninguno));
    EXPECT_EQ(g.errores, (std::vector<std::string>{casos[0].errores[0], casos[0].errores[1]}));
    // The module never started: nothing printed, nothing marked.
    EXPECT_FALSE(fs::exists(dir / "arrancado"));
    EXPECT_EQ(marcadas({"12345678Z", "00000000T", "11111111H"}), 0);
    EXPECT_TRUE(temporales().empty());
}

// A percentage stored with more decimals than its box has (by another program, an earlier build
// or an old backup) counts as the return files it, with two: the run computes and checks the
// boxes from that value, so the print module takes every return the run lets through, on paper
// and on the internet, in either language; one that rounds up to its group's minimum is no
// finding either.
TEST_F(RealizarPresentacion, APercentageStoredWithFourDecimalsIsFiledAsItsBoxHoldsIt) {
    moduloReal();
    const struct {
        const char *nif, *tipo, *idioma, *grupo, *porcentaje, *importe, *caja;
    } casos[] = {
        {"12345678Z", "P", "C", "GP1_", "5.0049", "500.49", "500,00"},
        {"00000000T", "I", "E", "GP2_", "20.0071", "2000.71", "2.001,00"},
        {"11111111H", "P", "E", "GP1_", "4.9951", "499.51", "500,00"},
        {"20000000M", "I", "C", "GP2_", "19.9951", "1999.51", "2.000,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + c.idioma + " " + c.porcentaje);
        alta(c.nif, "GARCIA LOPEZ, ANA", "2095");
        // The boxes as the program that stored the percentage computed them.
        const std::string gp = c.grupo;
        db->execute("UPDATE [DECLARACION 130] SET " + gp + "RENDIMIENTO = 10000, " + gp +
                        "PORCENTAJE = " + c.porcentaje + ", " + gp + "IMPORTE_PF = " + c.importe + ", " + gp +
                        "CUOTA = " + c.importe + " WHERE NIF = ?",
                    {std::string(c.nif)});
        ASSERT_EQ(vb::CStr(db->scalar(
                      "SELECT printf('%.4f', " + gp + "PORCENTAJE) FROM [DECLARACION 130] WHERE NIF = ?", {c.nif})),
                  c.porcentaje);
        fs::remove_all(platform::pdfFolder());
        fs::create_directories(platform::pdfFolder());
        g.errores.clear();
        vb::Collection seleccion = filas({c.nif});
        ClsPresentacion p;
        p.strIdioma = c.idioma;
        bool refrescar = false;
        EXPECT_TRUE(p.booRealizarPresentacion(seleccion, c.tipo, refrescar, *gestor))
            << cajas(rec) << ::testing::PrintToString(g.errores);
        EXPECT_TRUE(g.errores.empty()) << ::testing::PrintToString(g.errores);
        EXPECT_TRUE(marcada(c.nif));
        EXPECT_EQ(copia("OLMERR.TXT").find("GRV"), std::string::npos) << copia("OLMERR.TXT");
        // The box as the module prints it, or writes it into the internet file.
        if (*c.tipo == 'P') {
            std::string textos;
            for (const auto& e : fs::directory_iterator(platform::pdfFolder()))
                textos += platform::testing::capture("pdftotext '" + e.path().string() + "' -");
            EXPECT_NE(textos.find(c.caja), std::string::npos) << textos;
        } else {
            const std::string xml = platform::testing::capture(
                "unzip -p '" + (dir / ("NorteLo/2012T02i" + std::string(c.nif, 8) + ".130")) +
                "' | iconv -f CP1252 -t UTF-8");
            const std::string caja =
                "<CMP ID='IMPORTE_PF_" + gp.substr(0, 3) + "' IMP='S' PRC='S'>" + c.caja + "</CMP>";
            EXPECT_NE(xml.find(caja), std::string::npos) << xml;
        }
    }
}

// A total the accounting barcode cannot hold whole (twelve digits of cents) is a grave error of the
// total, in the session's language, before the print module starts; one at the limit is printed.
TEST_F(RealizarPresentacion, ATotalTheBarcodeCannotHoldWholeStopsTheRunBeforeThePrintModule) {
    moduloSustituto(moduloBien());
    const struct {
        const char *nif, *rendimiento, *idioma, *texto;
    } casos[] = {
        {"12345678Z", "199999999999.80", "C", nullptr},
        {"00000000T", "200000000000.00", "C", "El total de la declaración no cabe en el código de barras"},
        {"11111111H", "1037037025903.60", "E", "Aitorpenaren guztizkoa ez da barra-kodean sartzen"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rendimiento);
        alta(c.nif, "GARCIA LOPEZ, ANA", "", "2T", c.rendimiento);
        fs::remove(dir / "arrancado");
        g.errores.clear();
        vb::Collection seleccion = filas({c.nif});
        ClsPresentacion p;
        p.strIdioma = c.idioma;
        bool refrescar = false;
        EXPECT_EQ(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor), !c.texto) << cajas(rec);
        EXPECT_EQ(fs::exists(dir / "arrancado"), !c.texto);
        EXPECT_EQ(marcada(c.nif), !c.texto);
        if (!c.texto) continue;
        ASSERT_EQ(g.errores.size(), 1u);
        EXPECT_NE(g.errores[0].find(c.texto), std::string::npos) << g.errores[0];
        EXPECT_EQ(g.errores[0].find("(AVISO)"), std::string::npos) << g.errores[0];
    }
}

// Keeps every box and what the internet file held as it showed ("<none>" when it was not there).
struct MiradorFichero : platform::RecordingMessageBox {
    std::string fichero;
    std::vector<std::string> contenidos;
    platform::Answer show(const platform::Box& box) override {
        std::string bytes = "<none>";
        if (fs::exists(fichero)) platform::readFileBytes(fichero, bytes);
        contenidos.push_back(bytes);
        return RecordingMessageBox::show(box);
    }
};

// An internet run that fails once the print module has started (the module reports a grave error
// after it has begun its file, or dies half-way through it) leaves the earlier internet file under
// the name exactly as it was, as md5sum reads it; where there was none, none is left. It is so
// already when the run's last box says so.
TEST_F(RealizarPresentacion, AFailedInternetRunLeavesTheEarlierFileAsItWas) {
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    const std::string fichero = dir / "NorteLo/2012T02i12345678.130";
    // As the module does: the earlier file goes, its own is begun.
    const std::string empieza =
        "FIN=$(sed -n 's/^FICHEROINTERNET=//p' \"$1\" | tr -d '\\r')\nrm -f \"$FIN\"\nprintf 'a medias' > "
        "\"$FIN\"\n";
    const std::string grave = escribir({linea("094", "MEN"), linea("107", "GRV"), linea("102", "MEN")});
    const struct {
        const char* nombre;
        bool anterior;
        std::string orden;
    } casos[] = {
        {"grave error", true, empieza + grave},
        {"killed", true, empieza + escribir({linea("094", "MEN")}, "kill -KILL $$")},
        {"no earlier file", false, empieza + grave},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove(fichero);
        fs::remove(dir / "arrancado");
        std::string md5;
        if (c.anterior) {
            fs::create_directories(dir / "NorteLo");
            platform::testing::writeFile(fichero, std::string("PK\x03\x04\0\r\nde la anterior\xff", 22));
            md5 = platform::testing::capture("md5sum '" + fichero + "'");
        }
        moduloSustituto(c.orden);
        vb::Collection seleccion = filas({"12345678Z"});
        bool refrescar = false;
        auto mirador = std::make_shared<MiradorFichero>();
        mirador->fichero = fichero;
        auto anterior = platform::setMessageBoxService(mirador);
        EXPECT_FALSE(ClsPresentacion().booRealizarPresentacion(seleccion, "I", refrescar, *gestor));
        platform::setMessageBoxService(anterior);
        ASSERT_FALSE(mirador->boxes.empty());
        EXPECT_NE(mirador->boxes.back().text.find("no queda de ella fichero para Internet"), std::string::npos)
            << mirador->boxes.back().text;
        EXPECT_EQ(mirador->contenidos.back(),
                  c.anterior ? std::string("PK\x03\x04\0\r\nde la anterior\xff", 22) : std::string("<none>"));
        EXPECT_TRUE(fs::exists(dir / "arrancado"));
        EXPECT_EQ(g.vistaFichero, fichero);
        if (c.anterior)
            EXPECT_EQ(platform::testing::capture("md5sum '" + fichero + "'"), md5);
        else
            EXPECT_FALSE(fs::exists(fichero));
        EXPECT_FALSE(marcada("12345678Z"));
        EXPECT_EQ(restos(), std::vector<std::string>{});
    }
}

TEST_F(RealizarPresentacion, CancellingTheOptionsKeepsTheLastRunsCopiesAndChangesNothing) {
    moduloSustituto(moduloBien());
    alta("12345678Z", "GARCIA LOPEZ, ANA", "2095");
    for (const char* c : {"OLMDAT.TXT", "OLMERR.TXT", "OLMPAR.TXT", "OLMMAR.TXT"}) dir.put(c, "de la anterior");
    const std::string antes = fila("12345678Z");
    g.aceptarOpciones = false;
    vb::Collection seleccion = filas({"12345678Z"});
    ClsPresentacion p;
    bool refrescar = false;
    EXPECT_FALSE(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor));
    for (const char* c : {"OLMDAT.TXT", "OLMERR.TXT", "OLMPAR.TXT", "OLMMAR.TXT"})
        EXPECT_EQ(copia(c), "de la anterior") << c;
    EXPECT_TRUE(temporales().empty());
    EXPECT_EQ(fila("12345678Z"), antes);
    EXPECT_TRUE(g.avances.empty());
    EXPECT_TRUE(g.arboles.empty());
    EXPECT_FALSE(fs::exists(dir / "arrancado"));
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// A selected return whose taxpayer cannot be loaded (left by an earlier build without one): the
// user is told which, in the user's language, before anything is done; with sound returns
// selected beside it they are filed when the user says so, and otherwise nothing is, and the last
// run's copies stay.
TEST_F(RealizarPresentacion, AReturnWithoutItsTaxpayerIsNamedAndTheOthersAreFiledOnlyIfTheUserSaysSo) {
    moduloSustituto(moduloBien());
    const struct {
        const char *idioma, *sana;
        std::optional<platform::Answer> respuesta;  // none: the lost return is selected alone
        const char *texto, *final;
    } casos[] = {
        {"C", "12345678Z", platform::Answer::Yes,
         "No se pueden presentar estas declaraciones porque su declarante no está en la base de datos de trabajo (se "
         "ha borrado o se le ha cambiado el NIF):",
         "¿Desea presentar las demás declaraciones seleccionadas?"},
        {"E", "11111111H", platform::Answer::No,
         "Ezin dira aitorpen hauek aurkeztu, haien aitortzailea ez dagoelako laneko datu-basean (ezabatu egin da edo "
         "IFZa aldatu zaio):",
         "Hautatutako gainerako aitorpenak aurkeztu nahi dituzu?"},
        {"C", nullptr, std::nullopt,
         "No se pueden presentar estas declaraciones porque su declarante no está en la base de datos de trabajo (se "
         "ha borrado o se le ha cambiado el NIF):",
         "No se ha presentado ninguna declaración."},
    };
    // A return of a taxpayer that is not there.
    alta("87654321X", "ARANA GOIKOA, JON", "");
    db->execute("UPDATE [DECLARACION 130] SET NIF = '99999999R' WHERE NIF = '87654321X'");
    const std::string perdida = "99999999R 2012 2T (" +
                                valor(
                                    "SELECT CONTADOR FROM [DECLARACION 130] WHERE NIF = "
                                    "'99999999R'") +
                                ")";
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.idioma) + (caso.sana ? caso.sana : " alone"));
        platform::setCauseLanguage(caso.idioma);
        rec->boxes.clear();
        fs::remove(dir / "arrancado");
        for (const char* c : {"OLMDAT.TXT", "OLMERR.TXT", "OLMPAR.TXT", "OLMMAR.TXT"}) dir.put(c, "de la anterior");
        if (caso.sana) alta(caso.sana, "GARCIA LOPEZ, ANA", "");
        if (caso.respuesta) rec->script.push_back(*caso.respuesta);
        vb::Collection seleccion = caso.sana ? filas({"99999999R", caso.sana}) : filas({"99999999R"});
        ASSERT_EQ(seleccion.Count(), caso.sana ? 2 : 1);
        ClsPresentacion p;
        p.strIdioma = caso.idioma;
        bool refrescar = false;
        const bool filed = caso.respuesta == platform::Answer::Yes;
        EXPECT_EQ(p.booRealizarPresentacion(seleccion, "P", refrescar, *gestor), filed) << cajas(rec);
        ASSERT_FALSE(rec.boxes().empty());
        EXPECT_EQ(rec.boxes()[0].text, std::string(caso.texto) + "\r\n" + perdida + "\r\n\r\n" + caso.final);
        EXPECT_EQ(rec.boxes()[0].title, std::string(caso.idioma) == "E" ? "Aurkezpena egin" : "Realizar Presentacion");
        EXPECT_FALSE(marcada("99999999R"));
        if (caso.sana) { EXPECT_EQ(marcada(caso.sana), filed); }
        EXPECT_EQ(fs::exists(dir / "arrancado"), filed);
        for (const char* c : {"OLMDAT.TXT", "OLMERR.TXT", "OLMPAR.TXT", "OLMMAR.TXT"})
            EXPECT_EQ(copia(c) == "de la anterior", !filed) << c;
        if (filed) {
            EXPECT_NE(copia("OLMDAT.TXT").find(caso.sana), std::string::npos);
            EXPECT_EQ(copia("OLMDAT.TXT").find("99999999R"), std::string::npos);
        }
        EXPECT_TRUE(temporales().empty());
    }
    platform::setCauseLanguage("C");
    EXPECT_EQ(platform::testing::sqliteIntegrityCheck(trabajo), "ok");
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
    g.opciones["IMP"] = "Oficina";
    p.strIdioma = "E";
    platform::setCauseLanguage("E");
    const bool hecha = p.booRealizarPresentacion(seleccion, "I", refrescar, *gestor);
    platform::setCauseLanguage("C");
    ASSERT_TRUE(hecha) << cajas(rec);
    EXPECT_TRUE(g.avisos.empty());
    EXPECT_EQ(fila("12345678Z").substr(19), " I S | 2095-0001-10-3333333333");
    EXPECT_EQ(fila("00000000T").substr(19), " I N | ---");
    EXPECT_EQ(g.conexiones, 0);  // the selection window offers the hand-off itself
    // The run names its file and returns, and the printer its sheet went to, in the run's language.
    ASSERT_EQ(rec.boxes().size(), 3u) << cajas(rec);
    EXPECT_EQ(rec.boxes()[2].text, "Interneteko '" + g.vistaFichero +
                                       "' fitxategia idatzi da aitorpen hauekin:\r\n12345678Z 2012 2T (1)\r\n"
                                       "00000000T 2012 2T (2)\r\nInterneteko aurkezpen-orria 'Oficina' "
                                       "inprimagailura bidali da.");
    EXPECT_EQ(rec.boxes()[2].title, "Aurkezpena egin");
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

// A run cut off at many moments, the main program or the print module killed, in print and in
// internet runs: afterwards the returns are all marked as filed or none, no file under the
// run's internet file name is another run's, the working database reads whole, and the next
// run goes through and leaves nothing of the cut one behind.
TEST_F(RealizarPresentacion, ARunCutOffAtAnyMomentMarksAllOrNoneAndLeavesNothingBehind) {
    const std::vector<std::string> nifs = altas(3);
    moduloEnvuelto("exec \"$REAL\" \"$1\"");
    // The internet file's name, kept by the user over an earlier run's file.
    const std::string fichero = dir / "NorteLo/2012T02cE000001.130";
    g.opciones["FIN"] = fichero;
    const std::string anterior = "PK de la presentacion anterior";
    struct Caso {
        const char* nombre;
        const char* tipo;
        std::string orden;
        bool muere;      // the main program is killed
        bool sobrevive;  // the script outlives it
        int marca;       // the filed mark at which it is killed
    } casos[] = {
        {"main program killed before the module", "I", "kill -9 $PPID; : > \"$FIN\"", true, true, 0},
        {"main program killed while the module works", "I",
         "ZEPRA_PARADA=declaracion-tratada ZEPRA_PARADA_ACCION=stop ZEPRA_PARADA_AVISO=\"$FIN.pid\" \"$REAL\" \"$1\" & "
         "m=$!; while [ ! -s \"$FIN.pid\" ] && kill -0 $m 2>/dev/null; do sleep 0.01; done; kill -9 $PPID; "
         "kill -CONT $m; wait $m; : > \"$FIN\"",
         true, true, 0},
        {"main program killed right after the module", "I",
         "\"$REAL\" \"$1\"; s=$?; kill -9 $PPID; : > \"$FIN\"; exit $s", true, true, 0},
        {"main program killed right after the module, paper", "P",
         "\"$REAL\" \"$1\"; s=$?; kill -9 $PPID; : > \"$FIN\"; exit $s", true, true, 0},
        {"main program killed at the first mark", "I", "exec \"$REAL\" \"$1\"", true, false, 1},
        {"main program killed at the third mark, paper", "P", "exec \"$REAL\" \"$1\"", true, false, 3},
        {"module killed at its start", "I", "ZEPRA_PARADA=modulo-preparado exec \"$REAL\" \"$1\"", false, false, 0},
        {"module killed while it works", "I", "ZEPRA_PARADA=declaracion-tratada exec \"$REAL\" \"$1\"", false, false,
         0},
        {"module killed while it works, paper", "P", "ZEPRA_PARADA=documento-publicado exec \"$REAL\" \"$1\"", false,
         false, 0},
    };
    ::testing::FLAGS_gtest_death_test_style = "fast";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool internet = std::string(c.tipo) == "I";
        dir.put("NorteLo/2012T02cE000001.130", anterior);
        moduloEnvuelto(c.orden);
        bool completa = false;
        if (c.muere) {
            EXPECT_EXIT(
                {
                    morirEnMarca(c.marca);
                    vb::Collection s = filasDe(nifs);
                    bool r = false;
                    ClsPresentacion().booRealizarPresentacion(s, c.tipo, r, *gestor);
                    std::exit(0);  // the run never reached its cut
                },
                ::testing::KilledBySignal(SIGKILL), "");
            if (c.sobrevive) esperarFin();
        } else {
            vb::Collection s = filasDe(nifs);
            bool r = false;
            completa = ClsPresentacion().booRealizarPresentacion(s, c.tipo, r, *gestor);
            // Killed before its end (unless it was done first): the user is told so.
            if (!completa) {
                EXPECT_NE(cajas(rec).find("se detuvo antes de terminar"), std::string::npos) << cajas(rec);
            }
        }
        EXPECT_EQ(marcadas(nifs), completa ? 3 : 0);
        EXPECT_EQ(integridad(), "ok\n");
        if (internet && !c.muere && !completa) {
            // The run failed: the earlier file is there as it was.
            EXPECT_EQ(platform::testing::readFile(fichero), anterior);
        } else if (internet && fs::exists(fichero) && platform::testing::readFile(fichero) != anterior) {
            // Otherwise the earlier file as it was, or only a whole file of this run.
            EXPECT_EQ(nifsFichero(fichero, nifs), nifs);
        }
        // The next run goes through and leaves nothing behind.
        moduloEnvuelto("exec \"$REAL\" \"$1\"");
        vb::Collection s = filasDe(nifs);
        bool r = false;
        EXPECT_TRUE(ClsPresentacion().booRealizarPresentacion(s, c.tipo, r, *gestor)) << cajas(rec);
        EXPECT_EQ(marcadas(nifs), 3);
        if (internet) { EXPECT_EQ(nifsFichero(fichero, nifs), nifs); }
        EXPECT_EQ(restos(), std::vector<std::string>{});
        EXPECT_EQ(integridad(), "ok\n");
        desmarcar();
        rec->boxes.clear();
    }
}

// The main program killed -9 while its print module is at one of its stop points, with the
// module started through a script or directly: the module sends no further job and ends (by
// itself after the stop, or with its starter), no return is marked, the earlier internet file is
// kept aside meanwhile, and the next start puts it back and tells, in the session's language,
// that the run was interrupted and which returns may have been printed (processed).
TEST_F(RealizarPresentacion, AKilledMainProgramEndsItsModuleAndTheNextStartSaysSo) {
    const std::vector<std::string> nifs = altas(3);
    moduloEnvuelto("exec \"$REAL\" \"$1\"");
    const std::string fichero = dir / "NorteLo/2012T02cE000001.130";
    g.opciones["FIN"] = fichero;
    const std::string anterior = "PK de la presentacion anterior";
    const fs::path pdf = dir / "PDF";
    auto publicados = [&] {
        int n = 0;
        if (fs::exists(pdf))
            for (const auto& e : fs::directory_iterator(pdf)) n += e.path().extension() == ".pdf";
        return n;
    };
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* idioma;
        const char* parada;
        bool directo;  // the module is the program's own child, not a script's
        int enManos;   // the returns it may have printed or processed: those done and the next
    } casos[] = {
        {"internet, through a script", "I", "C", "declaracion-tratada#1", false, 2},
        {"paper, through a script", "P", "E", "declaracion-tratada#1", false, 2},
        {"internet, started directly", "I", "E", "declaracion-tratada#1", true, 2},
        {"paper, started directly", "P", "C", "documento-publicado#1", true, 1},
    };
    ::testing::FLAGS_gtest_death_test_style = "fast";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool internet = std::string(c.tipo) == "I";
        dir.put("NorteLo/2012T02cE000001.130", anterior);
        fs::remove_all(pdf);
        const std::string aviso = dir / "fin.pid";
        if (c.directo) {
            moduloEnvuelto("");
            fs::remove(dir / "ModImp/STELPA");
            fs::copy_file(dir / "ModImp/STELPA.real", dir / "ModImp/STELPA");
        } else {
            // The script kills the program once the module has stopped, then, the program ended (its
            // parent, the test, reaps it only later), lets the module go on.
            moduloEnvuelto(
                std::string("ZEPRA_PARADA=") + c.parada +
                " ZEPRA_PARADA_ACCION=stop ZEPRA_PARADA_AVISO=\"$FIN.pid\" \"$REAL\" \"$1\" & m=$!; "
                "while [ ! -s \"$FIN.pid\" ] && kill -0 $m 2>/dev/null; do sleep 0.01; done; "
                "ls '" +
                pdf.string() +
                "' 2>/dev/null | grep -c '[.]pdf$' > \"$FIN.antes\"; kill -9 $PPID; "
                "while [ -e /proc/$PPID ] && ! grep -q ') Z' /proc/$PPID/stat 2>/dev/null; do sleep 0.01; done; "
                "kill -CONT $m; wait $m; "
                "echo $? > \"$FIN.estado\"; : > \"$FIN\"");
        }
        EXPECT_EXIT(
            {
                morirEnMarca(0);
                if (c.directo) {
                    // The program ends itself once the module has stopped at the moment.
                    ::setenv("ZEPRA_PARADA", c.parada, 1);
                    ::setenv("ZEPRA_PARADA_ACCION", "stop", 1);
                    ::setenv("ZEPRA_PARADA_AVISO", aviso.c_str(), 1);
                    std::thread([aviso] {
                        while (!fs::exists(aviso) || fs::file_size(aviso) == 0)
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        ::raise(SIGKILL);
                    }).detach();
                }
                vb::Collection sel = filasDe(nifs);
                bool r = false;
                ClsPresentacion().booRealizarPresentacion(sel, c.tipo, r, *gestor);
                std::exit(0);  // the run never reached its cut
            },
            ::testing::KilledBySignal(SIGKILL), "");
        int enLaParada = publicados();
        if (c.directo) {
            // The module, stopped, ends with the program that started it.
            const long pid = std::stol(platform::testing::readFile(aviso));
            const int fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
            if (fd >= 0) {
                pollfd p{fd, POLLIN, 0};
                EXPECT_EQ(::poll(&p, 1, 120000), 1) << "the module outlived its program";
                if (p.revents == 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
                ::close(fd);
            }
        } else {
            // Let go on, it ends by itself before its next return, with the status that says why.
            esperarFin();
            enLaParada = std::stoi(platform::testing::readFile(dir / "fin.antes"));
            EXPECT_EQ(std::stoi(platform::testing::readFile(dir / "fin.estado")), platform::kExitParentGone);
        }
        EXPECT_EQ(publicados(), enLaParada) << "a job was sent after the program died";
        EXPECT_EQ(marcadas(nifs), 0);
        EXPECT_EQ(integridad(), "ok\n");
        if (internet) {
            // Meanwhile the earlier file is kept aside, whole, in a work folder beside it.
            std::vector<std::string> apartados;
            for (const auto& e : fs::recursive_directory_iterator(dir / "NorteLo"))
                if (e.is_regular_file() && e.path().filename() == "2012T02cE000001.130" &&
                    platform::testing::readFile(e.path()) == anterior)
                    apartados.push_back(e.path().parent_path().filename());
            ASSERT_EQ(apartados.size(), 1u);
            EXPECT_EQ(apartados[0].rfind("zepra-", 0), 0u) << apartados[0];
        }
        // The next start.
        platform::setCauseLanguage(c.idioma);
        rec->boxes.clear();
        presentacion::AvisarPresentacionesInterrumpidas();
        const bool eu = std::string(c.idioma) == "E";
        ASSERT_EQ(rec->boxes.size(), 1u) << cajas(rec);
        const std::string caja = rec->boxes[0].text;
        EXPECT_EQ(caja.find(platform::textIn(eu, platform::Txt::PresentacionInterrumpida)), 0u) << caja;
        EXPECT_NE(caja.find(eu ? "amaitu baino lehen eten zen" : "se interrumpió antes de terminar"), std::string::npos)
            << caja;
        const std::string titulo = internet ? platform::textIn(eu, platform::Txt::PresentacionNoProcesadas)
                                            : platform::textIn(eu, platform::Txt::PresentacionNoImpresas);
        const std::string quizas = internet ? platform::textIn(eu, platform::Txt::PresentacionPuedenProcesadas)
                                            : platform::textIn(eu, platform::Txt::PresentacionPuedenImpresas);
        const size_t q = caja.find(quizas), n = caja.find(titulo);
        ASSERT_NE(q, std::string::npos) << caja;
        ASSERT_NE(n, std::string::npos) << caja;
        for (int i = 0; i < 3; ++i) {
            const size_t donde = caja.find(nifs[static_cast<size_t>(i)]);
            EXPECT_EQ(donde > q && donde < n, i < c.enManos) << nifs[static_cast<size_t>(i)] << "\n" << caja;
        }
        if (internet) {
            EXPECT_NE(caja.find(platform::textIn(eu, platform::Txt::PresentacionInternetDevuelto, fichero)),
                      std::string::npos)
                << caja;
            EXPECT_EQ(platform::testing::readFile(fichero), anterior);
        }
        // Told once: the record is gone, and nothing of the killed run is left beside the file.
        rec->boxes.clear();
        presentacion::AvisarPresentacionesInterrumpidas();
        EXPECT_TRUE(rec->boxes.empty()) << cajas(rec);
        for (const auto& e : fs::directory_iterator(dir / "NorteLo"))
            EXPECT_NE(e.path().filename().string().rfind("zepra-", 0), 0u) << e.path();
        platform::setCauseLanguage("C");
        // The next run goes through, and its file replaces the earlier one.
        moduloEnvuelto("exec \"$REAL\" \"$1\"");
        vb::Collection sel = filasDe(nifs);
        bool r = false;
        EXPECT_TRUE(ClsPresentacion().booRealizarPresentacion(sel, c.tipo, r, *gestor)) << cajas(rec);
        EXPECT_EQ(marcadas(nifs), 3);
        if (internet) { EXPECT_EQ(nifsFichero(fichero, nifs), nifs); }
        EXPECT_EQ(restos(), std::vector<std::string>{});
        EXPECT_TRUE(fs::is_empty(filing::RegistroPresentacion::strCarpeta()));
        desmarcar();
        rec->boxes.clear();
    }
}

// A run of a hundred returns whose program ends during the marks, after the module wrote the
// whole file: none of the hundred is marked, and the file is the run's own.
TEST_F(RealizarPresentacion, AHundredReturnsAreMarkedAllOrNone) {
    const std::vector<std::string> nifs = altas(100);
    moduloEnvuelto("exec \"$REAL\" \"$1\"");
    ::testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(
        {
            morirEnMarca(56);
            vb::Collection s = filasDe(nifs);
            bool r = false;
            ClsPresentacion().booRealizarPresentacion(s, "I", r, *gestor);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(marcadas(nifs), 0);
    EXPECT_EQ(integridad(), "ok\n");
    const std::string fichero = dir / "NorteLo/2012T02cE000001.130";
    EXPECT_EQ(nifsFichero(fichero, nifs), nifs);
    vb::Collection s = filasDe(nifs);
    bool r = false;
    EXPECT_TRUE(ClsPresentacion().booRealizarPresentacion(s, "I", r, *gestor)) << cajas(rec);
    EXPECT_EQ(marcadas(nifs), 100);
    EXPECT_EQ(restos(), std::vector<std::string>{});
}

// The words of a PDF page with their left and right edges, as pdftotext places them.
struct Palabra {
    std::string texto;
    double izquierda = 0, derecha = 0, arriba = 0;
};
std::vector<Palabra> palabrasDe(const std::string& p_strPdf, int p_intPagina) {
    const std::string html = platform::testing::capture("pdftotext -bbox -f " + std::to_string(p_intPagina) + " -l " +
                                                        std::to_string(p_intPagina) + " '" + p_strPdf + "' -");
    static const std::regex palabra(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
    std::vector<Palabra> r;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), palabra); it != std::sregex_iterator(); ++it)
        r.push_back({(*it)[4], std::stod((*it)[1]), std::stod((*it)[3]), std::stod((*it)[2])});
    return r;
}

// The printed list of returns as a reader takes it, in both languages: the headings of its
// columns stand at least two characters apart and each page carries its number at its foot.
TEST_F(RealizarPresentacion, ThePrintedListOfReturnsHasItsHeadingsApartAndNumberedPages) {
    platform::ui::ensureApplication();
    altas(70);
    for (auto [idioma, pagina] : {std::pair{"C", "Página"}, std::pair{"E", "Orria"}}) {
        SCOPED_TRACE(idioma);
        gestor = std::make_shared<filing::clsGesPresentacion>();
        gestor->strIdioma = idioma;
        gestor->strBD = trabajo;
        gestor->strConsulta = "LST03";
        gestor->strFicConfiguracion = dir / "ZEPRA_2011.ini";
        ASSERT_TRUE(gestor->booCargarConfiguracion(programa)) << cajas(rec);
        ASSERT_TRUE(gestor->booCargarDeclaraciones()) << cajas(rec);
        std::vector<std::string> lineas;
        for (const auto& e : gestor->colDeclaraciones)
            lineas.push_back(gestor->strLineaRegistro(vb::Collection::from(e.value)));
        const std::string cabecera = gestor->strCabeceraListado();
        const std::string pdf = dir / (std::string("lista-") + idioma + ".pdf");
        auto previa = platform::ui::installQtLinePrinter(pdf);
        gestor->ImprimirLineas(gestor->LineasListado(cabecera, lineas), "Imprimir Lista");
        platform::setLinePrinter(previa);
        EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);

        // The heading line: its words, left to right, as wide as their characters.
        const std::vector<Palabra> palabras = palabrasDe(pdf, 1);
        std::vector<std::string> titulos;
        for (const std::string& t : vb::Split(vb::Trim(cabecera)))
            if (!t.empty()) titulos.push_back(t);
        auto primera = std::find_if(palabras.begin(), palabras.end(),
                                    [&](const Palabra& w) { return w.texto == titulos.front(); });
        ASSERT_NE(primera, palabras.end()) << cabecera;
        std::vector<Palabra> linea;
        for (const Palabra& w : palabras)
            if (std::abs(w.arriba - primera->arriba) < 1) linea.push_back(w);
        ASSERT_EQ(linea.size(), titulos.size()) << cabecera;
        const double caracter = (linea[0].derecha - linea[0].izquierda) / vb::Len(linea[0].texto);
        for (size_t i = 1; i < linea.size(); ++i)
            EXPECT_GE(linea[i].izquierda - linea[i - 1].derecha, 1.9 * caracter)
                << linea[i - 1].texto << " " << linea[i].texto;

        const std::string info = platform::testing::capture("pdfinfo '" + pdf + "'");
        const int paginas = std::stoi(info.substr(info.find("Pages:") + 6));
        ASSERT_GE(paginas, 2);
        for (int p = 1; p <= paginas; ++p) {
            const std::string texto = platform::testing::capture("pdftotext -layout -f " + std::to_string(p) + " -l " +
                                                                 std::to_string(p) + " '" + pdf + "' -");
            EXPECT_TRUE(std::regex_search(texto, std::regex(std::string(pagina) + " " + std::to_string(p) + "\\s*$")))
                << texto;
        }
    }
}

// A failure in the middle of the marks leaves none of them, and the user is told.
TEST_F(RealizarPresentacion, AMarkThatFailsLeavesNoneOfTheRunsMarks) {
    moduloSustituto(moduloBien());
    const std::vector<std::string> nifs = altas(3);
    db->execute("CREATE TRIGGER falla BEFORE UPDATE OF FECHA ON [DECLARACION 130] WHEN NEW.NIF = '" + nifs[2] +
                "' BEGIN SELECT RAISE(ABORT, 'no se puede marcar'); END");
    vb::Collection s = filasDe(nifs);
    bool r = false;
    EXPECT_FALSE(ClsPresentacion().booRealizarPresentacion(s, "P", r, *gestor));
    EXPECT_FALSE(r);
    EXPECT_EQ(marcadas(nifs), 0);
    EXPECT_NE(cajas(rec).find("no se ha marcado ninguna"), std::string::npos) << cajas(rec);
    db->execute("DROP TRIGGER falla");
}

}  // namespace

// The list of returns in the language, loaded as the selection window loads it and printed as its
// "Imprimir lista" prints it; the page's text as pdftotext reads it, its lines as on paper.
struct ListaImpresa {
    std::vector<std::string> nifs;  // of the loaded rows, in their order
    std::string texto;
};
ListaImpresa imprimirLista(const std::string& p_strIdioma, const std::string& p_strTrabajo,
                           const std::string& p_strPrograma, const std::string& p_strCarpeta) {
    platform::ui::ensureApplication();
    filing::clsGesPresentacion g;
    g.strIdioma = p_strIdioma;
    g.strBD = p_strTrabajo;
    g.strConsulta = "LST03";
    g.strFicConfiguracion = p_strCarpeta + "/ZEPRA_2011.ini";
    ListaImpresa r;
    EXPECT_TRUE(g.booCargarConfiguracion(p_strPrograma));
    EXPECT_TRUE(g.booCargarDeclaraciones());
    std::vector<vb::Collection> filas;
    for (const auto& e : g.colDeclaraciones) {
        filas.push_back(vb::Collection::from(e.value));
        r.nifs.push_back(vb::CStr(filas.back().Item("NIF")));
    }
    const std::string pdf = p_strCarpeta + "/lista-" + p_strIdioma + ".pdf";
    auto previa = platform::ui::installQtLinePrinter(pdf);
    g.ImprimirLineas(g.LineasLista(filas), "Imprimir Lista");
    platform::setLinePrinter(previa);
    r.texto = platform::testing::capture("pdftotext -layout '" + pdf + "' -");
    return r;
}

// The list of returns orders its names as the taxpayer list does, by the stored names' key: Ñ is
// a letter of its own between N and O, in both languages, on the screen's rows and on paper.
TEST_F(RealizarPresentacion, TheListOfReturnsOrdersEnyeBetweenNAndO) {
    alta("11111111H", "ZUBIZARRETA ARANA, MIKEL", "");
    alta("12345678Z", "ÑUÑEZ PEÑA, ANA", "");
    alta("00000000T", "OTXOA LARRAÑAGA, JON", "");
    alta("22222222J", "NUÑEZ GARCIA, ANE", "");
    alta("33333333P", "NAVARRO ETXEBERRIA, LUIS", "");
    const std::vector<std::string> orden = {"33333333P", "22222222J", "12345678Z", "00000000T", "11111111H"};
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const ListaImpresa lista = imprimirLista(idioma, trabajo, programa, dir.path());
        EXPECT_EQ(lista.nifs, orden);
        std::vector<std::pair<size_t, std::string>> impresos;
        for (const std::string& nif : orden) impresos.push_back({lista.texto.find(nif), nif});
        std::sort(impresos.begin(), impresos.end());
        std::vector<std::string> enPapel;
        for (const auto& [sitio, nif] : impresos)
            if (sitio != std::string::npos) enPapel.push_back(nif);
        EXPECT_EQ(enPapel, orden) << lista.texto;
    }
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

// The printed list of returns prints every amount whole in its column, the largest the boxes hold
// too (thirteen whole digits), with its neighbours on the same line.
TEST_F(RealizarPresentacion, ThePrintedListOfReturnsPrintsLargeAmountsWhole) {
    alta("12345678Z", "GARCIA LOPEZ, ANA", "");
    alta("00000000T", "URIARTE ETXEBERRIA, JON", "");
    alta("11111111H", "ZUBIA ARANA, MIKEL", "");
    db->execute("UPDATE [DECLARACION 130] SET GP10_TOTAL = 51851851295.18 WHERE NIF = '12345678Z'");
    db->execute("UPDATE [DECLARACION 130] SET GP10_TOTAL = 9999999999999.99 WHERE NIF = '00000000T'");
    db->execute("UPDATE [DECLARACION 130] SET GP10_TOTAL = -9999999999999.99 WHERE NIF = '11111111H'");
    const std::pair<const char*, const char*> importes[] = {{"12345678Z", "51.851.851.295,18"},
                                                            {"00000000T", "9.999.999.999.999,99"},
                                                            {"11111111H", "-9.999.999.999.999,99"}};
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const ListaImpresa lista = imprimirLista(idioma, trabajo, programa, dir.path());
        for (const auto& [nif, importe] : importes) {
            const std::regex linea(std::string(nif) + "[^\\n]* " + importe + "(\\s|$)");
            EXPECT_TRUE(std::regex_search(lista.texto, linea)) << importe << "\n" << lista.texto;
        }
    }
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}
