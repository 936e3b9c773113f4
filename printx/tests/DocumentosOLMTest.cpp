// Document containers: saving and loading (record and tagged variants), the page-image library
// with its FTP retrieval against a local server (the missing image, no connection, a silent
// server, the other program's "OLL" folder, names that are not plain), and the document viewer.
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "common/UTL_FINI.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "printx/B_DOCOLM.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/F_FTP.h"
#include "printx/clsB64.h"
#include "printx/clsDocOLM.h"
#include "printx/clsFTP.h"
#include "printx/clsGesDocOLM.h"
#include "printx/clsOlmMD5.h"
#include "printx/tests/DigestoDeReferencia.h"
#include "printx/tests/SalidaGrabada.h"
#include "printx/tests/VentanasPrueba.h"
#include "printx/ui/F_DOC_OLM.h"
#include "printx/ui/F_OPCIMP.h"
#include "printx/ui/PantallaFTP.h"
#include "runtime/Strings.h"
#include "tools/clsServicioZip.h"

namespace {

namespace fs = std::filesystem;
namespace F = printx::B_FUN_IMAGEN;
using platform::ScopedMessageRecorder;
using platform::testing::capture;
using platform::testing::readFile;
using platform::testing::writeFile;
using printx::clsDocOLM;
using printx::clsGesDocOLM;
using printx::ColDocumentos;
using namespace printx::testing;

// The text is the picture's identity: files made for P1, P2 and P3 differ in nothing else, so
// comparing a file's bytes with svg("P3") tells which image arrived and that it arrived whole.
std::string svg(const char* texto) {
    return std::string(
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 6000 4000' width='6000' height='4000'>"
               "<rect x='10' y='10' width='5980' height='3980' fill='white' stroke='black' stroke-width='20'/>"
               "<text x='300' y='600' font-size='300'>") +
           texto + "</text></svg>";
}

// md5sum prints the digest before the file name, so the first 32 characters are the digest in
// hexadecimal.
std::string md5(const std::string& f) { return capture("md5sum '" + f + "'").substr(0, 32); }

// The print records of a document of code "ab", version "V0100 ", with three pages.
std::vector<std::string> registros(const std::string& codigo = "ab", const std::string& marca = "") {
    // Order matters here: a CAM record belongs to the PAG record before it, and the DOC record
    // opens the document. marca tells copies apart: with "3" the reference is R3 and the values
    // are uno3, dos3 and tres3. The lower-case code and the blank after the version are deliberate
    // input, since the images lie under AB/V0100.
    return {"DOC: CODIGO_APLICACION='" + codigo + "' VERSION_APLICACION='V0100 ' REFERENCIA='R" + marca + "'",
            "PAG: COD_PAGINA='P1' PREIMPRESO_WMF='C:\\OLM\\P1.SVG' NUM_HOJA='1' DESCRIPCION='Primera' ORIENTACION='V'",
            "CAM: PX='500' PY='500' VALOR='uno" + marca + "' TIPO='TXT'",
            "PAG: COD_PAGINA='P2' PREIMPRESO_WMF='P2.SVG' NUM_HOJA='1' DESCRIPCION='Segunda' ORIENTACION='V'",
            "CAM: PX='500' PY='500' VALOR='dos" + marca + "' TIPO='TXT'",
            "PAG: COD_PAGINA='P3' PREIMPRESO_WMF='P3.SVG' NUM_HOJA='2' DESCRIPCION='Tercera' ORIENTACION='V'",
            "CAM: PX='500' PY='500' VALOR='tres" + marca + "' TIPO='TXT'"};
}

class DocumentosOLM : public ::testing::Test {
protected:
    // The local library starts complete, so a test that needs a retrieval has to remove an image
    // first. The code and version folders are upper case and without blanks, the form to which the
    // records' "ab" and "V0100 " are brought.
    void SetUp() override {
        ASSERT_TRUE(motor.ok);
        lib = motor.dir / "lib";
        for (const char* p : {"P1", "P2", "P3"}) writeFile(lib + "/AB/V0100/" + p + ".SVG", svg(p));
        ges.objInterfaz = std::make_shared<tools::clsServicioZip>();
        ges.objDTB = motor.base.db;
        ges.objFTP = std::make_shared<printx::clsFTP>();
        ges.objFTP->strURL = "127.0.0.1:9";  // nothing listens: a connection would fail
        // ges keeps a plain pointer into motor and does not own it.
        ges.objPI = &motor.pi;
        ges.strBiblioteca = lib;
        ges.strArchivoINI = motor.dir / "visor.ini";
    }
    // A refused record fails the test with its own text but does not stop the build, so the
    // document returned may then lack that record.
    clsDocOLM documento(const std::vector<std::string>& r) {
        clsDocOLM d;
        d.colVariablesInternet = vb::Collection::New();
        for (const auto& l : r) EXPECT_TRUE(d.booAgregarRegistroImpresion(l)) << l;
        return d;
    }
    // A container file coded and zipped from a payload, as the tagged variant is made.
    std::string contenedor(const std::string& nombre, const std::string& contenido) {
        // The order is that of a real container read backwards: the text is coded first and the
        // coded file is then zipped. The working files have fixed names and are overwritten by the
        // next call; the zip, named by the caller, is what remains to be loaded.
        const std::string plano = motor.dir / "plano.txt", codificado = motor.dir / "plano.b64";
        writeFile(plano, contenido);
        printx::clsB64 b64;
        // The container's text uses the program's own alphabet, so the mode has to be set before
        // coding.
        b64.booInicializarModoVarmek();
        EXPECT_TRUE(b64.booCodificarFichero(plano, codificado, true));
        vb::Collection p = vb::Collection::New(), errores = vb::Collection::New();
        p.Add(vb::Variant(codificado), "FICHERO");
        p.Add(vb::Variant(motor.dir / nombre), "FIC_ZIP");
        EXPECT_TRUE(ges.objInterfaz->booEjecutarServicio("ZIP", "COMPRIMIR", p, errores));
        return motor.dir / nombre;
    }
    // Three documents in the tagged variant, one value written with entities.
    std::string etiquetado() {
        // The opening section and the SUBREG outside any REG are noise placed before the
        // documents. The loader has to pass over both, since the tests expect exactly three
        // documents from this text.
        std::string t = "<R0>\r\n<X>nada</X>\r\n</R0>\r\n<IMPRESOS>\r\n<SUBREG>CAM: VALOR='huérfano'</SUBREG>\r\n";
        for (int d = 1; d <= 3; ++d) {
            // One REG is one document. For d = 1 the value "uno1" becomes "uno &amp; &lt;1&gt;",
            // which has to be read back as "uno & <1>"; "dos1" and "tres1" stay as they are.
            t += "<REG>\r\n";
            for (const auto& r : registros("ab", std::to_string(d)))
                t += "<SUBREG>" +
                     vb::Replace(r, "uno" + std::to_string(d), "uno &amp; &lt;" + std::to_string(d) + "&gt;") +
                     "</SUBREG>\r\n";
            t += "</REG>\r\n";
        }
        return t + "</IMPRESOS>\r\n";
    }
    // motor is declared before ges and so outlives it: members are destroyed in reverse order, and
    // ges points to motor's objects.
    MotorPrueba motor;
    ScopedMessageRecorder rec;
    platform::ScopedLinePrinter lineas;
    std::string lib;
    clsGesDocOLM ges;
};

// Turns a document into the bytes of its print records, so that two documents can be compared by
// value. The generator hands back the path of a file it has written, which is removed here once
// read.
std::string rim(const clsDocOLM& d) {
    std::string f;
    vb::Collection informe = vb::Collection::New();
    EXPECT_TRUE(d.booGenerarFicheroRIM(f, informe));
    std::string bytes = readFile(f);
    fs::remove(f);
    return bytes;
}

TEST_F(DocumentosOLM, AContainerSavedAndLoadedGivesTheSameDocument) {
    clsDocOLM d = documento(registros());
    const std::string olm = motor.dir / "doc.olm";
    // On failure the save log is shown, as the boolean alone does not tell the cause.
    ASSERT_TRUE(d.booGuardar(olm, ges)) << readFile(motor.dir / "OLM-SAVE.LOG");
    // One entry; its text in the own alphabet decodes to the document file, whose mark checks.
    const std::string lista = capture("unzip -Z1 '" + olm + "'");
    // unzip -Z1 prints one name to the line, so the line breaks count the entries.
    EXPECT_EQ(std::count(lista.begin(), lista.end(), '\n'), 1) << lista;
    const std::string imp = motor.dir / "doc.imp";
    // The decoding is done by system tools, so a fault shared by the program's own coder and
    // decoder cannot hide: tr maps the own alphabet position by position onto the standard one,
    // and the carriage returns go because base64 does not accept them.
    capture("unzip -p '" + olm + "' | tr '" + std::string(printx::clsB64::kAlfabetoPropio) + "' '" +
            printx::clsB64::kAlfabetoStandard + "' | tr -d '\\r' | base64 -d > '" + imp + "'");
    // The mark: the keyed digest of every earlier byte, read by the second digest.
    const std::string bytes = readFile(imp);
    // The mark takes 35 bytes: the "Z", 32 digits and the CR LF. The length is checked first
    // because the subtraction below would wrap around on a shorter file.
    ASSERT_GT(bytes.size(), 35u);
    EXPECT_EQ(bytes, printx::testing::DigestoDeReferencia::marcado(bytes.substr(0, bytes.size() - 35),
                                                                   printx::clsOlmMD5::strClavePorDefecto()));
    EXPECT_NE(readFile(imp).find("uno"), std::string::npos);

    ColDocumentos docs;
    ASSERT_TRUE(ges.booCargar(olm, docs));
    ASSERT_EQ(docs.size(), 1u);
    // Equal print records mean that pages, fields and values survived the coding, the zip and the
    // mark.
    EXPECT_EQ(rim(*docs[0]), rim(d));
    EXPECT_EQ(docs[0]->colPaginas.Count(), 3);
    // No temporary file is left behind.
    for (const auto& e : fs::directory_iterator(motor.dir / "Temp"))
        EXPECT_FALSE(e.is_regular_file() && e.path().filename().string().rfind("OL", 0) == 0) << e.path();
    // A message box would mean that saving or loading reported a problem although both returned
    // true.
    EXPECT_TRUE(rec.boxes().empty()) << (rec.boxes().empty() ? "" : rec.boxes()[0].title + ": " + rec.boxes()[0].text);
}

TEST_F(DocumentosOLM, TheExtensionChoosesTheVariant) {
    const std::string texto = etiquetado();
    for (const char* nombre : {"tres.OLX", "tres.olx"}) {
        SCOPED_TRACE(nombre);
        ColDocumentos docs;
        // The container's content is the same in both rounds; the case of the extension alone
        // changes.
        ASSERT_TRUE(ges.booCargar(contenedor(nombre, texto), docs));
        ASSERT_EQ(docs.size(), 3u);
        EXPECT_EQ(F::strPropiedadObjeto(docs[2]->colPropiedades, "REFERENCIA"), "R3");
        // Entities of the tagged values are decoded.
        vb::Collection p1 = docs[0]->colPaginas.Sub(1);
        EXPECT_EQ(F::strPropiedadObjeto(p1.Sub("CAMPOS").Sub(1), "VALOR"), "uno & <1>");
    }
    // ".olx.olm" is the record variant: the tagged text is no document file.
    ColDocumentos docs;
    EXPECT_FALSE(ges.booCargar(contenedor("tres.olx.olm", texto), docs));
    EXPECT_TRUE(docs.empty());
}

// A local FTP server on a free port, serving a folder; stopped at the end. With TLS it takes
// only encrypted sessions (a self-signed certificate made beside the folder).
class ServidorFTP {
public:
    // Starts the server as a background process and waits until it has written its port to a file.
    // If it never does, puerto stays empty, which the tests check before they connect. Port 0 lets
    // the system choose a free one, so tests running side by side do not collide.
    explicit ServidorFTP(const std::string& carpeta, bool tls = false) {
        // Both files lie beside the served folder and not in it, so they are not among the files
        // offered to clients.
        const std::string puertoFichero = carpeta + "/../puerto.txt", cert = carpeta + "/../ftp.pem";
        // A port file left by an earlier server would end the wait at once with a dead port.
        fs::remove(puertoFichero);
        // Key and certificate go into the same file because the handler is given a single path for
        // both.
        if (tls)
            capture("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 2 -keyout '" + cert +
                    "' -out '" + cert + "' >/dev/null 2>&1");
        // With TLS both the control and the data connection must be encrypted: a client that sends
        // its user in the clear is turned away.
        const std::string manejador =
            tls ? "from pyftpdlib.handlers import TLS_FTPHandler as h\nh.certfile = sys.argv[3]\n"
                  "h.tls_control_required = True\nh.tls_data_required = True\n"
                : "from pyftpdlib.handlers import FTPHandler as h\n";
        // The script receives the folder, the port file and the certificate as its arguments 1 to
        // 3; without TLS the third is passed but not read. Its own output is discarded, so the
        // process number from "echo $!" is all that capture returns.
        std::string orden = "/usr/bin/python3 -c \"import sys\nfrom pyftpdlib.authorizers import DummyAuthorizer\n" +
                            manejador +
                            "from pyftpdlib.servers import FTPServer\n"
                            "a = DummyAuthorizer(); a.add_user('u', 'p', sys.argv[1])\nh.authorizer = a\n"
                            "s = FTPServer(('127.0.0.1', 0), h)\nopen(sys.argv[2], 'w').write(str(s.address[1]))\n"
                            "s.serve_forever()\" '" +
                            carpeta + "' '" + puertoFichero + "' '" + cert + "' >/dev/null 2>&1 & echo $!";
        pid = std::stoi(capture(orden));
        // Up to 100 waits of 50 ms, about five seconds, for the interpreter to load and the server
        // to bind.
        for (int i = 0; i < 100 && puerto.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            puerto = vb::Trim(readFile(puertoFichero));
        }
    }
    // The process is not a child that ends with the test, so it has to be stopped by its number.
    ~ServidorFTP() { capture("kill " + std::to_string(pid)); }
    int pid = 0;
    std::string puerto;
};

class BibliotecaFTP : public DocumentosOLM {
protected:
    void SetUp() override {
        DocumentosOLM::SetUp();
        // P3 is the one image missing locally, which is what makes a retrieval necessary; P1 and
        // P2 stay.
        fs::remove(lib + "/AB/V0100/P3.SVG");
        // The library archive on the server: every image coded in the own alphabet.
        const std::string aparte = motor.dir / "archivo";
        // The images are coded one by one and keep their names inside the archive, so unpacking
        // has to decode each entry before it is a readable SVG.
        for (const char* p : {"P1", "P2", "P3"}) {
            writeFile(aparte + "/plano/" + p + ".SVG", svg(p));
            printx::clsB64 b64;
            b64.booInicializarModoVarmek();
            fs::create_directories(aparte + "/cod");
            b64.booCodificarFichero(aparte + "/plano/" + p + ".SVG", aparte + "/cod/" + p + ".SVG", true);
        }
        fs::create_directories(motor.dir / "srv/AB");
        // The path on the server is the code's folder and then code and version joined:
        // AB/AB_V0100.OLL.
        capture("cd '" + aparte + "/cod' && zip -q '" + motor.dir / "srv/AB/AB_V0100.OLL" + "' P1.SVG P2.SVG P3.SVG");
        // The archive also holds P1 with the same picture, so this digest must hold after
        // unpacking whether the local file is kept or written again.
        antes = md5(lib + "/AB/V0100/P1.SVG");
    }
    // A document on the heap, so that a test can use one inside a single call: the temporary lives
    // until that call has returned.
    std::unique_ptr<clsDocOLM> doc(const std::string& codigo = "ab") {
        return std::make_unique<clsDocOLM>(documento(registros(codigo)));
    }
    std::string antes;
};

TEST_F(BibliotecaFTP, AMissingImageFetchesAndUnpacksTheLibraryArchive) {
    ServidorFTP servidor(motor.dir / "srv");
    ASSERT_FALSE(servidor.puerto.empty());
    ges.objFTP->strURL = "127.0.0.1:" + servidor.puerto;
    ges.objFTP->strUsuario = "u";
    ges.objFTP->strPassword = "p";
    std::vector<std::string> estados;
    // The screen is a set of three functions shared by all transfers. The middle one receives the
    // progress texts, recorded here; the former screen is returned and has to be put back at the
    // end, since these lambdas refer to a local variable.
    auto anterior = printx::F_FTP::EstablecerPantalla({[] {},
                                                       [&](const std::string& t) {
                                                           // An empty text is not a progress step and is left
                                                           // out, so the list can be compared exactly.
                                                           if (!t.empty()) estados.push_back(t);
                                                       },
                                                       [] {}});
    vb::Collection informe = vb::Collection::New();
    auto d = doc();
    EXPECT_TRUE(ges.booLocalizarPreimpresos(*d, nullptr, informe));
    // The missing image is listed; the archive alone is fetched, from the code's folder.
    EXPECT_EQ(estados, (std::vector<std::string>{"Comprobando P3.SVG", "Conectando ...", "Recuperando \\AB ..."}));
    EXPECT_TRUE(fs::exists(lib + "/AB/AB_V0100.OLL"));
    // Equality with the plain picture shows that the entry was decoded and not merely extracted.
    EXPECT_EQ(readFile(lib + "/AB/V0100/P3.SVG"), svg("P3"));
    EXPECT_EQ(md5(lib + "/AB/V0100/P1.SVG"), antes);
    // Every image present: nothing is fetched (the server is gone), no window is shown.
    fs::remove(lib + "/AB/AB_V0100.OLL");
    // With the archive removed and an address where nothing listens, a needless retrieval would
    // show as a failure, and its archive could not be mistaken for the earlier one.
    ges.objFTP->strURL = "127.0.0.1:9";
    estados.clear();
    printx::ui::InstalarPantallaFTPQt();
    EXPECT_TRUE(ges.booLocalizarPreimpresos(*d, nullptr, informe));
    EXPECT_TRUE(estados.empty());
    EXPECT_FALSE(fs::exists(lib + "/AB/AB_V0100.OLL"));
    printx::F_FTP::EstablecerPantalla(anterior);
    EXPECT_TRUE(rec.boxes().empty());
}

// A document file of the XML kind: its definition files come in its library archive from the
// server, and its print records are made with them; without a retrieval object it fails.
TEST_F(BibliotecaFTP, AnXmlDocumentFetchesItsDefinitionsAndConverts) {
    const std::string xrp = std::string(ZEPRA_SOURCE_DIR) + "/printx/tests/data/xrp/";
    const std::string aparte = motor.dir / "defs";
    fs::create_directories(aparte + "/cod");
    // The definition texts and the images take the same coding, as unpacking treats the archive's
    // entries alike.
    auto codificar = [&](const std::string& origen, const std::string& nombre) {
        printx::clsB64 b64;
        b64.booInicializarModoVarmek();
        EXPECT_TRUE(b64.booCodificarFichero(origen, aparte + "/cod/" + nombre, true));
    };
    for (const char* f : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"}) codificar(xrp + f, f);
    for (const char* p : {"13001C", "13002C", "13003C"}) {
        writeFile(aparte + "/plano/" + p + ".SVG", svg(p));
        codificar(aparte + "/plano/" + p + ".SVG", std::string(p) + ".SVG");
    }
    fs::create_directories(motor.dir / "srv/XM");
    capture("cd '" + aparte + "/cod' && zip -q '" + motor.dir / "srv/XM/XM_V0100.OLL" + "' *");
    ServidorFTP servidor(motor.dir / "srv");
    ASSERT_FALSE(servidor.puerto.empty());
    ges.objFTP->strURL = "127.0.0.1:" + servidor.puerto;
    ges.objFTP->strUsuario = "u";
    ges.objFTP->strPassword = "p";
    auto anterior = printx::F_FTP::EstablecerPantalla({[] {}, [](const std::string&) {}, [] {}});
    const std::string campos = readFile(xrp + "declaracion.xrp");
    // Writes a number as ten digits with zeros in front: 3 gives "0000000003". The number must not
    // have more than ten digits, as the count of zeros is unsigned.
    auto diez = [](size_t n) {
        std::string t = std::to_string(n);
        return std::string(10 - t.size(), '0') + t;
    };
    // After the kind line, CF2 carries two ten-digit numbers: the size in bytes of the fields at
    // the end and the count of VR lines in between, three here. Adding a VR line means raising the
    // count as well.
    const std::string documento = "DEFXMLXML:RP    \r\nCF2" + diez(campos.size()) + diez(3) +
                                  "\r\nVR:CODIGO=XM\r\nVR:MODELO=130\r\nVR:IDIOMA=C\r\n" + campos;
    ColDocumentos docs;
    EXPECT_TRUE(ges.booCargar(contenedor("xml.olm", documento), docs));
    // The definitions are unpacked to the same place as page images, under the code and version.
    EXPECT_TRUE(fs::exists(lib + "/XM/V0100/DOCS.TXT"));
    ASSERT_EQ(docs.size(), 1u);
    const std::string registros = rim(*docs.front());
    EXPECT_NE(registros.find("COD_PAGINA='13001C'"), std::string::npos) << registros;
    EXPECT_NE(registros.find("12345678Z"), std::string::npos);
    // Without a retrieval object the definitions cannot be fetched: the load fails.
    fs::remove_all(lib + "/XM");
    ges.objFTP = nullptr;
    EXPECT_FALSE(ges.booCargar(contenedor("xml2.olm", documento), docs));
    printx::F_FTP::EstablecerPantalla(anterior);
}

// A document that names its own server: the confirmation says when its user and password may
// travel in the clear (a server without encrypted sessions), and a refusal fetches nothing.
TEST_F(BibliotecaFTP, TheConfirmationSaysWhenCredentialsMayTravelInTheClear) {
    const std::string campos = readFile(std::string(ZEPRA_SOURCE_DIR) + "/printx/tests/data/xrp/declaracion.xrp");
    auto diez = [](size_t n) {
        std::string t = std::to_string(n);
        return std::string(10 - t.size(), '0') + t;
    };
    struct Caso {
        std::string variables;
        // The count of the case's own VR lines; the CODIGO line added to every case is not
        // included.
        int numero;
        bool aviso;
    } casos[] = {{"VR:URL=127.0.0.1:9\r\nVR:USUARIO=u\r\nVR:PASSWORD=p\r\n", 3, true},
                 {"VR:URL=127.0.0.1:9\r\n", 1, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.variables);
        // The recorder serves both rounds, so the first round's box would otherwise be counted in
        // the second.
        rec->boxes.clear();
        rec->script = {platform::Answer::No};
        // The count written is numero + 1 because of the CODIGO line: 4 in the first case, 2 in
        // the second.
        const std::string documento = "DEFXMLXML:RP    \r\nCF2" + diez(campos.size()) + diez(c.numero + 1) + "\r\n" +
                                      c.variables + "VR:CODIGO=XM\r\n" + campos;
        ColDocumentos docs;
        EXPECT_FALSE(ges.booCargar(contenedor("url.olm", documento), docs));
        // One box means that the refusal ended the matter: no connection failure is reported after
        // it.
        ASSERT_EQ(rec.boxes().size(), 1u);
        EXPECT_EQ(rec.boxes()[0].text.find("El documento pide recuperar sus archivos de definición del servidor "
                                           "'127.0.0.1:9'"),
                  0u);
        EXPECT_EQ(rec.boxes()[0].text.find("el usuario y la contraseña del documento viajarán sin cifrar") !=
                      std::string::npos,
                  c.aviso)
            << rec.boxes()[0].text;
    }
}

// A page image whose name holds a blank is fetched under its whole name into its folder.
TEST_F(BibliotecaFTP, ANameWithABlankIsFetchedWhole) {
    writeFile(motor.dir / "srv/AB/a b.wmf", "imagen entera");
    // The decoy: if the name were cut at the blank, this file would be the one fetched.
    writeFile(motor.dir / "srv/AB/a", "otra imagen");
    ServidorFTP servidor(motor.dir / "srv");
    ASSERT_FALSE(servidor.puerto.empty());
    printx::F_FTP ftp;
    ftp.strURL = "127.0.0.1:" + servidor.puerto;
    ftp.strUsuario = "u";
    ftp.strPassword = "p";
    const std::string destino = motor.dir / "destino";
    ftp.AgregarArchivo("a b.wmf", "AB", destino, false);
    bool hecho = false;
    EXPECT_TRUE(ftp.booTransferirArchivos(false, hecho));
    EXPECT_TRUE(ftp.booProcesoCorrecto());
    EXPECT_EQ(readFile(destino + "/a b.wmf"), "imagen entera");
    int entradas = 0;
    // The walk is recursive, so one entry also rules out a subfolder in the destination, such as
    // one named after the server's folder, and a second file with half the name.
    for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(motor.dir / "destino")) ++entradas;
    EXPECT_EQ(entradas, 1);
}

// The server is asked for an encrypted session before the document's credentials go: a server
// that takes only those is met with one (refused here for its untrusted certificate, before
// any user or password was sent).
TEST_F(BibliotecaFTP, TheServerIsAskedForAnEncryptedSession) {
    ServidorFTP servidor(motor.dir / "srv", true);
    ASSERT_FALSE(servidor.puerto.empty());
    printx::F_FTP ftp;
    ftp.strURL = "127.0.0.1:" + servidor.puerto;
    ftp.strUsuario = "u";
    ftp.strPassword = "p";
    ftp.AgregarArchivo("AB_V0100.OLL", "AB", motor.dir / "destino", false);
    bool hecho = false;
    EXPECT_FALSE(ftp.booTransferirArchivos(false, hecho));
    // Exactly one error is recorded, so Item(1), counted from one, is the one that ended the
    // transfer.
    ASSERT_EQ(ftp.colErrores().Count(), 1);
    const std::string error = vb::CStr(ftp.colErrores().Item(1));
    // The cause in the user's language, libcurl's own text after it.
    EXPECT_NE(error.find("No se pudo recuperar el archivo 'AB_V0100.OLL': no se ha podido conectar con el servidor o "
                         "este ha rechazado la petición (SSL"),
              std::string::npos)
        << error;
}

TEST_F(BibliotecaFTP, ASilentServerTimesOutAndTheOldLibraryStays) {
    // A server that takes the connection and never answers.
    const std::string puertoFichero = motor.dir / "mudo.txt";
    // The accepted sockets are kept in a list. Otherwise Python would close them as soon as they
    // were dropped, and the client would see a broken connection at once instead of silence.
    const int pid =
        std::stoi(capture("/usr/bin/python3 -c \"import socket,sys,time\ns=socket.socket(); "
                          "s.bind(('127.0.0.1',0)); s.listen(5)\nopen(sys.argv[1],'w').write(str("
                          "s.getsockname()[1]))\nc=[]\nwhile True: c.append(s.accept())\" '" +
                          puertoFichero + "' >/dev/null 2>&1 & echo $!"));
    std::string puerto;
    for (int i = 0; i < 100 && puerto.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        puerto = vb::Trim(readFile(puertoFichero));
    }
    // An earlier archive stands where the new one would be written, so a transfer that emptied or
    // replaced it before succeeding would be noticed.
    writeFile(lib + "/AB/AB_V0100.OLL", "antiguo");
    ges.objFTP->strURL = "127.0.0.1:" + puerto;
    ges.objFTP->lngSegundosEspera = 2;
    vb::Collection informe = vb::Collection::New();
    // The switch belongs to the namespace and not to ges, so it is turned off again after the call
    // instead of staying on for later tests.
    F::booLogActivo(true);
    // A steady clock, so that a change of the system's time cannot distort the measure.
    auto inicio = std::chrono::steady_clock::now();
    EXPECT_FALSE(ges.booLocalizarPreimpresos(*doc(), nullptr, informe));
    const auto segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    F::booLogActivo(false);
    // The server is stopped before the results are checked, so no failed check can leave it
    // running.
    capture("kill " + std::to_string(pid));
    EXPECT_LT(segundos, 8);
    // The lower limit shows that the two-second wait was really served, and not an immediate
    // refusal; the upper one leaves room for a slow machine but not for a wait without limit.
    EXPECT_GE(segundos, 2);
    EXPECT_EQ(readFile(lib + "/AB/AB_V0100.OLL"), "antiguo");
    EXPECT_FALSE(fs::exists(lib + "/AB/V0100/P3.SVG"));
    bool agotado = false;
    // The report may hold other entries, so the text is looked for in all of them.
    for (const auto& l : informe)
        agotado = agotado || vb::CStr(l.value).find("Tiempo de espera agotado.") != std::string::npos;
    EXPECT_TRUE(agotado);
    ges.objFTP->GuardarInformeErrores(motor.dir / "ftp.txt");
    EXPECT_NE(readFile(motor.dir / "ftp.txt").find(" => Tiempo de espera agotado.\r\n"), std::string::npos);
}

TEST_F(BibliotecaFTP, WithoutAServerTheOtherProgramsCopyIsUsed) {
    const std::string otro = motor.dir / "otro";
    fs::create_directories(otro + "/OLL");
    fs::copy_file(motor.dir / "srv/AB/AB_V0100.OLL", otro + "/OLL/AB_V0100.OLL");
    fs::create_directories(motor.dir / "Windows");
    // The entry under the document's code names otro/bin/prog, while the archive lies in otro/OLL:
    // the copy is looked for beside the program's bin folder, not inside it.
    UTL_FINI::EscribirINI(motor.dir / "Windows/OLM.INI", "Módulos de impresión", "AB", otro + "/bin/prog");
    vb::Collection informe = vb::Collection::New();
    F::booLogActivo(true);
    // The server address is still the one where nothing listens, so the retrieval fails first and
    // the copy is used after it.
    EXPECT_TRUE(ges.booLocalizarPreimpresos(*doc(), nullptr, informe));
    F::booLogActivo(false);
    // The failed transfer is in the report all the same.
    ASSERT_GE(informe.Count(), 1);
    // The prefix is exactly 12 characters long; what follows depends on the failure and is not
    // compared.
    EXPECT_EQ(vb::Left(vb::CStr(informe.Item(1)), 12), "[ERR]:[FTP]:");
    EXPECT_EQ(readFile(lib + "/AB/V0100/P3.SVG"), svg("P3"));
    EXPECT_EQ(md5(lib + "/AB/V0100/P1.SVG"), antes);
}

TEST_F(BibliotecaFTP, NamesThatAreNotPlainAreRefused) {
    // An archive entry "../x".
    const std::string malo = motor.dir / "malo";
    // The entry is written by a script because its name in the archive, "../x", has to differ from
    // the file's real name.
    writeFile(malo + "/a/x", "kQ3x");
    capture("cd '" + malo +
            "/a' && /usr/bin/python3 -c \"import zipfile\nz=zipfile.ZipFile('../m.OLL','w')\n"
            "z.write('x','../x')\nz.close()\"");
    vb::Collection informe = vb::Collection::New();
    EXPECT_FALSE(ges.booDescomprimirCarpeta(malo + "/m.OLL", lib + "/AB/V0100", informe));
    // From AB/V0100 the name "../x" would land in AB; the next check covers one level higher.
    EXPECT_FALSE(fs::exists(lib + "/AB/x"));
    EXPECT_FALSE(fs::exists(lib + "/x"));
    // A code "..": nothing is fetched, nothing appears outside the library.
    EXPECT_FALSE(ges.booLocalizarPreimpresos(*doc(".."), nullptr, informe));
    // Code and version lose their outer blanks and become upper case before they are joined, which
    // is why " ab" and "v0100 " lead to the same archive as "AB" and "V0100".
    EXPECT_EQ(printx::B_DOCOLM::strNombreBiblioteca(" ab", "v0100 "), "AB_V0100.OLL");
    EXPECT_EQ(printx::B_DOCOLM::strCarpetaVersionBiblioteca("/b", " ab", "v1 "), "/b/AB/V1");
    EXPECT_EQ(printx::B_DOCOLM::strRutaBiblioteca("/b", "../x", "v1"), "");
    EXPECT_FALSE(fs::exists(motor.dir / "x"));
}

// ---- Viewer ----

class VisorOLM : public DocumentosOLM {
protected:
    // Opens a container in a new viewer and shows it, leaving the outcome in ok because the window
    // is what is returned. A null respuesta is for containers with one document, where no choice
    // is asked. Otherwise the answer must be arranged before opening, as the dialog appears during
    // that call.
    std::unique_ptr<printx::ui::F_DOC_OLM> abrir(const std::string& archivo, const char* respuesta) {
        auto w = std::make_unique<printx::ui::F_DOC_OLM>(ges);
        if (respuesta)
            alAbrirse<QInputDialog>([respuesta](QInputDialog& d) {
                d.setTextValue(respuesta);
                d.accept();
            });
        ok = w->booAbrirDocumento(archivo, false);
        w->Mostrar();
        return w;
    }
    bool ok = false;
};

TEST_F(VisorOLM, ChoosingSavingAndPrintingADocument) {
    const std::string olx = contenedor("tres.olx", etiquetado());
    auto w = abrir(olx, "2.6");
    ASSERT_TRUE(ok);
    // The answer is rounded and not cut: "2.6" chooses document 3.
    EXPECT_EQ(w->lngDocumento(), 3);
    EXPECT_EQ(w->windowTitle().toStdString(), olx);
    EXPECT_EQ(w->visor->txtPagina->text().toStdString(), "1 / 3");
    captura(*w, "F_DOC_OLM");
    // The open folder is remembered.
    EXPECT_EQ(UTL_FINI::strLeerINI(ges.strArchivoINI, "Opciones", "CarpetaAbrir", ""), motor.dir.path());
    // 0 keeps the document shown and fails.
    auto otro = abrir(olx, "0");
    EXPECT_FALSE(ok);
    // Without a document the first activation reports page 1.
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "No se puede cargar la página 1.");
    rec->boxes.clear();

    // Two copies of pages 3 and 1.
    auto impresora = std::make_shared<SalidaImpresoraGrabada>();
    // The recording printer stays installed until the end of the test, in place of a real one.
    ImpresoraInstalada instalada([&] { return impresora; });
    alAbrirse<printx::ui::F_OPCIMP>([](printx::ui::F_OPCIMP& d) {
        // The third option is the page range; the text and the number of copies are then filled in
        // before the button is pressed.
        d.optOpciones[2]->setChecked(true);
        d.txtRango->setText("3, 1");
        d.txtCopias->setText("2");
        d.cmd[0]->click();
        if (d.isVisible()) d.close();  // refused: the test fails, not hangs
    });
    w->Toolbar1_ButtonClick("IMPRIMIR");
    std::vector<std::string> valores;
    for (const auto& v : impresora->valores) valores.push_back(v.valor);
    // The pages come in the order typed and not in ascending order, and the whole sequence is
    // repeated for the second copy: 3, 1, 3, 1 and not 3, 3, 1, 1.
    EXPECT_EQ(valores, (std::vector<std::string>{"tres3", "uno & <3>", "tres3", "uno & <3>"}));
    // Two pages in two copies are four finished pages.
    EXPECT_EQ(std::count(impresora->pasos.begin(), impresora->pasos.end(), "FIN"), 4);

    // Saved under a new name, it reopens with that title.
    const std::string nuevo = motor.dir / "guardado/nuevo.olm";
    fs::create_directories(motor.dir / "guardado");
    // Stands in for the file dialog, which would wait for a user: saving gets the new path,
    // opening gets none.
    w->DialogoArchivo = [&](bool guardar) { return guardar ? nuevo : std::string(); };
    w->visor->cmd[0]->click();
    EXPECT_EQ(w->windowTitle().toStdString(), nuevo);
    // Saving writes just the document on show, so the third of the old container is the first of
    // the new one. The reference R3, checked below, proves that it is the same document.
    EXPECT_EQ(w->lngDocumento(), 1);
    EXPECT_EQ(UTL_FINI::strLeerINI(ges.strArchivoINI, "Opciones", "CarpetaGuardar", ""), motor.dir / "guardado");
    ColDocumentos docs;
    ASSERT_TRUE(ges.booCargar(nuevo, docs));
    EXPECT_EQ(F::strPropiedadObjeto(docs[0]->colPropiedades, "REFERENCIA"), "R3");
    // The list was emptied after the refused opening, so this speaks for the printing and the
    // saving alone.
    EXPECT_TRUE(rec.boxes().empty()) << (rec.boxes().empty() ? "" : rec.boxes()[0].text);
    w->visor->cmd[1]->click();
    EXPECT_FALSE(w->booActivo());
}

TEST_F(VisorOLM, AFailedSaveIsReported) {
    clsDocOLM d = documento(registros());
    const std::string olm = motor.dir / "doc.olm";
    ASSERT_TRUE(d.booGuardar(olm, ges));
    auto w = abrir(olm, nullptr);
    ASSERT_TRUE(ok);
    // Removed after the document was opened, so that opening succeeds and the save is what fails.
    fs::remove(lib + "/AB/V0100/P2.SVG");  // an image the save needs
    w->DialogoArchivo = [&](bool) { return motor.dir / "otro.olm"; };
    rec->boxes.clear();
    w->visor->cmd[0]->click();
    ASSERT_FALSE(rec.boxes().empty());
    // The last box is compared, since earlier ones may report the cause. It ends with the path
    // that could not be written.
    EXPECT_EQ(rec.boxes().back().text,
              motor.pi.objGesMensajes()->strMensaje("ERROR_GUARDAR") + "\r\n" + motor.dir / "otro.olm");
    // After a failed save the window keeps the title of the file it was opened from, not the name
    // that was tried.
    EXPECT_EQ(w->windowTitle().toStdString(), olm);
}

// The manager's preview: a container that cannot be opened gives way to the blank one.
TEST_F(VisorOLM, ThePreviewShowsTheBlankContainer) {
    clsDocOLM d = documento(registros());
    const std::string blanco = motor.dir / "blanco.olm";
    ASSERT_TRUE(d.booGuardar(blanco, ges));
    // The manager shows previews through an installed factory; it is taken out again at the end so
    // that other tests start without a viewer.
    printx::ui::InstalarVisorDocumentosQt();
    std::string titulo;
    // Arranged before the preview, because the window opens inside that call: it notes the title
    // and presses the close button, without which the preview would wait for a user.
    alAbrirse<printx::ui::F_DOC_OLM>([&](printx::ui::F_DOC_OLM& w) {
        titulo = w.windowTitle().toStdString();
        w.visor->cmd[1]->click();
    });
    ges.booLogActivo = true;
    ges.PrevisualizarDocumento(motor.dir / "no-existe.olm", blanco);
    F::booLogActivo(false);
    EXPECT_EQ(titulo, blanco);
    // One box, for the container that was asked for; falling back to the blank one adds no message
    // of its own.
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text,
              motor.pi.objGesMensajes()->strMensaje("ERROR_CARGA") + "\r\n" + motor.dir / "no-existe.olm");
    printx::EstablecerFabricaVisorDocumentos({});
}

}  // namespace
