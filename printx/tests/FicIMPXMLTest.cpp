// Document files of the XML kind: the XRP block cut out of the file, the definition files
// fetched through the retrieval object, the print records made with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "printx/B_FUN_IMAGEN.h"
#include "printx/GestorDocumentosXML.h"
#include "printx/clsFicIMP.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "printx/tests/Informe.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

using namespace platform::testing;

namespace {

// Loads document files of the XML kind through clsFicIMP::booCargar, with doubles for the
// retrieval and the library manager so that no server is contacted. strDocumentoXML composes a
// file from variables and the fixture's XRP block; GestorDoble hands out a RecuperadorDoble, the
// program's own or a new one, and both keep what they were asked. The tests then compare that
// record with the report, the recorded boxes and the folders. SetUp has to load the format from
// the database before booCargar is called.
const std::string kDatos = std::string(ZEPRA_SOURCE_DIR) + "/printx/tests/data/xrp/";

// Keeps what it is asked; a retrieval copies the fixture's definition files into the folder
// the definition files were registered for.
class RecuperadorDoble : public printx::RecuperadorFTP {
public:
    void strURL(const std::string& v) override { url = v; }
    void strUsuario(const std::string& v) override { usuario = v; }
    void strPassword(const std::string& v) override { password = v; }
    // A new transfer forgets the files asked for before it, so archivos holds the requests of the
    // last transfer and can be compared as a whole.
    void NuevaTransferencia() override { archivos.clear(); }
    void AgregarArchivo(const std::string& a, const std::string& s, const std::string& d, bool c) override {
        archivos.push_back(a + "|" + s + "|" + d + "|" + (c ? "S" : "N"));
        // Entries flagged true do not move the target: the .OLL entry comes last with lib/APP as
        // its folder, and taking it would copy the definitions there instead of into
        // lib/APP/V0100.
        if (!c) destino = d;
    }
    bool booRecuperarArchivos(bool, bool& p_booFTP, const std::string& p_strCodigo, vb::Collection&) override {
        codigo = p_strCodigo;
        // Asked before the copy below creates DOCS.TXT; afterwards the answer would be false on a
        // first retrieval too.
        p_booFTP = !std::filesystem::exists(destino + "/DOCS.TXT");
        std::filesystem::create_directories(destino);
        for (const char* f : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"})
            std::filesystem::copy_file(kDatos + f, destino + "/" + f,
                                       std::filesystem::copy_options::overwrite_existing);
        // The files are in place even when resultado is false, so a failure is told by the return
        // value alone.
        return resultado;
    }
    std::string url, usuario, password, codigo, destino;
    std::vector<std::string> archivos;
    bool resultado = true;
};

class GestorDoble : public printx::GestorDocumentosXML {
public:
    explicit GestorDoble(std::string b) : biblioteca(std::move(b)) {}
    std::string strBiblioteca() const override { return biblioteca; }
    std::shared_ptr<printx::RecuperadorFTP> objFTP() override { return propio; }
    // nuevo stays null until a second retrieval is asked for, which is how a test sees whether the
    // server named by a file was used.
    std::shared_ptr<printx::RecuperadorFTP> objNuevoFTP() override {
        nuevo = std::make_shared<RecuperadorDoble>();
        return nuevo;
    }
    bool booGestionarComprimidoBiblioteca(bool p_booFTP, const std::string&, const std::string& c, const std::string& v,
                                          vb::Collection&) override {
        // Nothing is unpacked; flag, code and version are joined, so "SAPP_V0100" is APP in
        // version V0100 with p_booFTP true.
        desempaquetados.push_back(std::string(p_booFTP ? "S" : "N") + c + "_" + v);
        return true;
    }
    std::string biblioteca;
    std::shared_ptr<RecuperadorDoble> propio = std::make_shared<RecuperadorDoble>();
    std::shared_ptr<RecuperadorDoble> nuevo;
    std::vector<std::string> desempaquetados;
};

// Pads to ten digits, so 5 gives "0000000005". A number of more than ten digits must not come in:
// 10 - t.size() is unsigned and would wrap.
std::string strNumero(size_t n) {
    std::string t = std::to_string(n);
    return std::string(10 - t.size(), '0') + t;
}

// A document file of the XML kind with the variables and the fixture's XRP file.
std::string strDocumentoXML(const std::vector<std::string>& p_Variables) {
    std::string xrp = readFile(kDatos + "declaracion.xrp");
    // The header gives the length in bytes of the XRP block and then the number of variables, ten
    // digits apiece; the block follows the last VR line with nothing between.
    std::string r = "DEFXMLXML:RP    \r\nCF2" + strNumero(xrp.size()) + strNumero(p_Variables.size()) + "\r\n";
    for (const auto& v : p_Variables) r += "VR:" + v + "\r\n";
    return r + xrp;
}

using printx::testing::contiene;

// gestor is built from bd.dir, so bd has to stay declared before it. f and guardar keep their
// values between the loads of one test.
class FicIMPXML : public ::testing::Test {
protected:
    printx::testing::BaseDatosPrueba bd;
    platform::ScopedMessageRecorder cajas;
    GestorDoble gestor{bd.dir / "lib"};
    vb::Collection informe;
    printx::clsFicIMP f;
    bool guardar = false;

    void SetUp() override {
        std::filesystem::create_directories(bd.dir / "Temp");
        printx::B_FUN_IMAGEN::booLogActivo(true);
        ASSERT_TRUE(f.booCargarFormato(bd.db, informe));
    }
    // The log switch is shared by the process; it is put back so that later tests do not run with
    // it on.
    void TearDown() override { printx::B_FUN_IMAGEN::booLogActivo(false); }
    long temporales() const {
        long n = 0;
        for (const auto& e : std::filesystem::directory_iterator(bd.dir / "Temp")) n += e.is_regular_file();
        return n;
    }
};

TEST_F(FicIMPXML, WithoutAServerTheProgramsRetrievalFetchesTheDefinitions) {
    // VERSION is left out, and the folders asked for below show V0100 in its place. ONLINE=N keeps
    // to the first page: 5 records, against the 9 of the next test, which leaves the variable out.
    std::string fichero = bd.dir.put("doc.olm", strDocumentoXML({"CODIGO=APP", "MODELO=130", "IDIOMA=C", "ONLINE=N"}));
    ASSERT_TRUE(f.booCargar(fichero, &gestor, guardar, informe));
    EXPECT_TRUE(guardar);
    EXPECT_EQ(f.colRegsRIM.Count(), 5);  // DOC, PAG and the three CAM records of the first page
    EXPECT_EQ(vb::Left(vb::CStr(f.colRegsRIM.Item(1)), 4), "DOC:");
    const std::string lib = bd.dir / "lib";
    EXPECT_EQ(gestor.propio->archivos,
              (std::vector<std::string>{
                  "DOCS.TXT|APP\\V0100|" + lib + "/APP/V0100|N", "PAGS.TXT|APP\\V0100|" + lib + "/APP/V0100|N",
                  "CPOS.TXT|APP\\V0100|" + lib + "/APP/V0100|N", "FXML.TXT|APP\\V0100|" + lib + "/APP/V0100|N",
                  "APP_V0100.OLL|APP|" + lib + "/APP|S"}));
    // The leading S is p_booFTP as the double set it: DOCS.TXT was not yet in the folder.
    EXPECT_EQ(gestor.desempaquetados, std::vector<std::string>{"SAPP_V0100"});
    EXPECT_TRUE(f.objFTP == gestor.propio);
    EXPECT_TRUE(contiene(informe, "Se utilizan los datos FTP del programa."));
    EXPECT_TRUE(contiene(informe, "Se han generado 5 registros RIM."));
    EXPECT_EQ(temporales(), 0);
    // The one box is the conversion's: the fixture lacks one field.
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(vb::Left(cajas.boxes()[0].text, 33), "Campo de impresión no encontrado.");
    // With the definitions on disk nothing is unpacked again.
    ASSERT_TRUE(f.booCargar(fichero, &gestor, guardar, informe));
    EXPECT_EQ(gestor.desempaquetados.size(), 1u);
}

TEST_F(FicIMPXML, AServerNamedByTheFileIsUsedOnlyWhenTheUserSaysYes) {
    std::string fichero = bd.dir.put("doc.olm", strDocumentoXML({"URL=127.0.0.1/def", "USUARIO=ana", "PASSWORD=secreto",
                                                                 "CODIGO=APP", "VERSION=V2", "MODELO=130"}));
    cajas->script = {platform::Answer::No};
    EXPECT_FALSE(f.booCargar(fichero, &gestor, guardar, informe));
    EXPECT_TRUE(guardar);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_NE(cajas.boxes()[0].text.find("'127.0.0.1/def' con el usuario 'ana'"), std::string::npos);
    EXPECT_EQ(cajas.boxes()[0].text.find("secreto"), std::string::npos);
    // A refusal does not fall back on the program's own retrieval: no new one is made and propio
    // is asked for nothing.
    EXPECT_FALSE(gestor.nuevo);
    EXPECT_TRUE(gestor.propio->archivos.empty());

    cajas->script = {platform::Answer::Yes};
    informe = {};
    ASSERT_TRUE(f.booCargar(fichero, &gestor, guardar, informe));
    ASSERT_TRUE(gestor.nuevo);
    EXPECT_EQ(gestor.nuevo->url, "127.0.0.1/def");
    EXPECT_EQ(gestor.nuevo->usuario, "ana");
    EXPECT_EQ(gestor.nuevo->password, "secreto");
    EXPECT_EQ(gestor.nuevo->archivos.back(), "APP_V2.OLL|APP|" + bd.dir / "lib/APP|S");
    EXPECT_EQ(f.colRegsRIM.Count(), 9);  // online by default: the three pages
    EXPECT_TRUE(contiene(informe, "El fichero trae datos FTP."));
    EXPECT_FALSE(contiene(informe, "secreto"));
}

TEST_F(FicIMPXML, FailuresOfTheRetrievalAndUnsafeNames) {
    struct Caso {
        std::vector<std::string> variables;
        bool sinFTP;
        std::string mensaje;
    } casos[] = {
        {{"CODIGO=APP", "MODELO=130"}, true, "El objeto FTP no está creado."},
        {{"CODIGO=../APP", "MODELO=130"}, false, "Código o versión de la aplicación no válidos"},
        {{"CODIGO=APP", "VERSION=a/b", "MODELO=130"}, false, "Código o versión de la aplicación no válidos"},
        {{"CODIGO=", "MODELO=130"}, false, "Código o versión de la aplicación no válidos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // The fresh double's empty list shows that the names were refused before any file was
        // asked for.
        gestor.propio = c.sinFTP ? nullptr : std::make_shared<RecuperadorDoble>();
        informe = {};
        EXPECT_FALSE(f.booCargar(bd.dir.put("doc.olm", strDocumentoXML(c.variables)), &gestor, guardar, informe));
        EXPECT_TRUE(contiene(informe, c.mensaje));
        EXPECT_TRUE(contiene(informe, "Error al cargar Fichero Formato2"));
        if (gestor.propio) { EXPECT_TRUE(gestor.propio->archivos.empty()); }
        EXPECT_EQ(temporales(), 0);
    }
    gestor.propio = std::make_shared<RecuperadorDoble>();
    // The double still copies the files, so it is the false result that makes the load fail.
    gestor.propio->resultado = false;
    informe = {};
    EXPECT_FALSE(
        f.booCargar(bd.dir.put("doc.olm", strDocumentoXML({"CODIGO=APP", "MODELO=130"})), &gestor, guardar, informe));
    EXPECT_TRUE(contiene(informe, "No se pudo recuperar los archivos de definición."));
}

}  // namespace
