// The PDF417 payload: the control record, the block pictures read back by an independent decoder
// and expanded by an independent explode, and the split of a payload into record and data.
#include "tools/clsPDF.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BarTestSupport.h"
#include "files/ClsCampo.h"
#include "files/ClsFormato.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/Database.h"
#include "platform/Encoding.h"
#include "platform/MessageBox.h"
#include "platform/tests/IndependentDcl.h"
#include "platform/tests/RunFolder.h"
#include "platform/tests/TestDir.h"
#include "runtime/Strings.h"

namespace fs = std::filesystem;
using platform::testing::IndependentDcl;
using platform::testing::TestDir;

namespace {

std::string rcA1(const std::string& longitud, const std::string& vocales, const std::string& digitos,
                 const std::string& blancos) {
    return "OLMVARMEKA1" + longitud + vocales + digitos + blancos + std::string(50, ' ') + "OLM";
}

std::string rcA0(const std::string& longitud) { return "OLMVARMEKA0" + longitud + std::string(77, ' ') + "OLM"; }

// A return's record of type "PDF130", built from the formats the suite ships.
std::string registroPDF130(const TestDir& dir) {
    std::vector<std::string> guiones;
    for (const auto& e : fs::directory_iterator(std::string(ZEPRA_SOURCE_DIR) + "/data/program"))
        if (e.path().extension() == ".sql") guiones.push_back(e.path().string());
    std::sort(guiones.begin(), guiones.end());
    const std::string mdb = dir / "ZEPRAR11.MDB";
    platform::createDatabaseFromScripts(mdb, guiones);
    files::clsProcesadorFicheros pdf;
    EXPECT_TRUE(pdf.booFormatos_Cargar(platform::Database::open(mdb, false, true), "MI_FORMATO_PDF"));
    vb::Collection valores = vb::Collection::New();
    for (const auto& e : files::ClsFormato::de(pdf.colFormatos().Item("PDF130"))->colCampos()) {
        const auto c = files::ClsCampo::de(e.value);
        if (c->lngContador() == 0) continue;
        const std::string clave = "K_" + std::to_string(c->lngContador()), tipo = c->strTipoCampo();
        vb::Variant v;
        if (c->strNombreCampo() == "NIF")
            v = "12345678Z";
        else if (c->strNombreCampo() == "NOMBRE")
            v = "GARCÍA LÓPEZ JUAN";
        else if (c->strNombreCampo() == "EJERCICIO")
            v = int32_t{2012};
        else if (c->strNombreCampo() == "PERIODO")
            v = "1T";
        else if (c->strNombreCampo() == "MODELO")
            v = "130";
        else if (tipo == "CENT")
            v = vb::Currency::fromDecimalText("12.5");
        else if (vb::Left(tipo, 4) == "CENT")
            v = vb::Currency::fromDecimalText("-1234.56");
        else if (tipo == "NUM")
            v = int32_t{7};
        else
            v = "";
        valores.Add(v, clave);
    }
    return pdf.strMAC_FTO("PDF130", valores);
}

// The bytes of the pictures' symbols in sequence order, expanded by the independent explode.
std::string expandido(const std::vector<std::string>& bloques) {
    std::vector<std::string> partes(bloques.size());
    for (size_t n = 0; n < bloques.size(); ++n) {
        const bartest::DecodedBlock d = bartest::decodePdf417(bloques[n]);
        EXPECT_TRUE(d.ok) << bloques[n];
        if (bloques.size() == 1) {
            EXPECT_EQ(d.size, -1);
            partes[0] = d.bytes;
        } else {
            EXPECT_EQ(d.size, static_cast<int>(bloques.size()));
            EXPECT_EQ(d.index, static_cast<int>(n));
            if (d.index >= 0 && d.index < static_cast<int>(partes.size())) partes[d.index] = d.bytes;
        }
    }
    std::string comprimido;
    for (const std::string& p : partes) comprimido += p;
    std::vector<uint8_t> salida;
    EXPECT_TRUE(IndependentDcl::get().explode(std::vector<uint8_t>(comprimido.begin(), comprimido.end()), salida));
    return std::string(salida.begin(), salida.end());
}

std::string aleatorio(size_t n) {
    std::mt19937 rng(3);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

size_t ficherosEn(const std::string& carpeta) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()));
}

class PDF : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(IndependentDcl::get().loaded()) << "libstorm (libstorm-dev) is needed"; }
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
};

}  // namespace

TEST_F(PDF, ControlRecords) {
    const std::string abc = dir.put("abc.txt", "ABC 123\r\n");
    const std::string vacio = dir.put("vacio.txt", "");
    tools::clsPDF pdf;
    EXPECT_EQ(pdf.strRegistroControl("A1", abc), rcA1("000000009", "000000001", "000000003", "000000001"));
    EXPECT_EQ(pdf.strRegistroControl("A0", abc), rcA0("000000009"));
    EXPECT_EQ(pdf.strRegistroControl("A1", vacio), rcA1("000000000", "000000000", "000000000", "000000000"));
    // Accented vowels are not counted; only the blank character is a blank.
    const std::string acentos = dir.put("acentos.txt", "\xC1rbol a\te\r\nI 0\n");
    EXPECT_EQ(pdf.strRegistroControl("A1", acentos), rcA1("000000015", "000000004", "000000001", "000000002"));
    EXPECT_TRUE(boxes.boxes().empty());

    EXPECT_EQ(pdf.strRegistroControl("A1", dir / "falta.txt"), "");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "No se encuentra el archivo '" + dir / "falta.txt" + "'.");
    EXPECT_EQ(boxes.boxes()[0].title, "strRegistroControl");
}

TEST_F(PDF, ReturnRecordReadsBackFromItsSymbol) {
    const std::string registro = registroPDF130(dir);
    ASSERT_TRUE(boxes.boxes().empty()) << boxes.boxes()[0].text;
    ASSERT_GT(registro.size(), 200u);
    std::string bytes = platform::toCp1252(registro) + "\r\n";
    const std::string origen = dir.put("pdf130.txt", bytes);
    dir.put("Windows/OLM.INI", "[PDF]\r\nDebug= s \r\n");

    auto pdf = std::make_unique<tools::clsPDF>();
    pdf->booBorrarBMPsCreados(false);
    pdf->intNum_Maximo_Bloques(1);
    pdf->intFormato(24);
    pdf->strNF_Origen(origen);
    EXPECT_TRUE(pdf->booIniciado());
    bool rc = false;
    ASSERT_TRUE(pdf->booGenerar(rc));
    EXPECT_TRUE(rc);
    EXPECT_TRUE(pdf->booGenerado());
    EXPECT_EQ(pdf->intError(), 0);
    ASSERT_EQ(pdf->intNum_Bloques(), 1);
    const std::string bloque = pdf->strNF_Bloque(1);
    EXPECT_EQ(pdf->strNF_Bloque(2), "");
    char longitud[16];
    std::snprintf(longitud, sizeof longitud, "%09zu", bytes.size());
    const std::string control = pdf->strRegistroControl("A1", origen);
    EXPECT_EQ(control.substr(0, 20), std::string("OLMVARMEKA1") + longitud);
    EXPECT_EQ(expandido({bloque}), control + bytes);

    // The log of the encoding, in the Windows folder.
    const std::string log = platform::testing::readFile(dir / "Windows/Olm.log");
    EXPECT_NE(log.find("  Generaci\xF3n del RC: Ok\r\n"), std::string::npos);
    EXPECT_NE(log.find("  Funcion Codificaci\xF3n: Ok\r\n"), std::string::npos);
    // The caller owns the pictures: releasing the instance keeps them.
    pdf.reset();
    EXPECT_TRUE(fs::exists(bloque));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PDF, TypeA0AndBlocksOfAMacroSymbol) {
    dir.put("Windows/OLM.INI", "[PDF]\r\nTipoRC=a0\r\n");
    const std::string datos = aleatorio(2500);
    const std::string origen = dir.put("datos.bin", datos);
    fs::create_directories(dir / "Temp");
    const size_t antes = ficherosEn(platform::runFolderPath());
    {
        tools::clsPDF pdf;
        pdf.intFormato(24);
        pdf.strNF_Origen(origen);
        bool rc = false;
        EXPECT_FALSE(pdf.booGenerar(rc));  // more than one block
        EXPECT_EQ(pdf.intError(), 30);
        EXPECT_EQ(pdf.intNum_Bloques(), 0);
        EXPECT_EQ(pdf.strNF_Bloque(1), "");
        EXPECT_EQ(ficherosEn(platform::runFolderPath()), antes);  // no pictures, and the compressed data is gone

        pdf.intNum_Maximo_Bloques(9);
        ASSERT_TRUE(pdf.booGenerar(rc));
        ASSERT_GE(pdf.intNum_Bloques(), 2);
        std::vector<std::string> bloques;
        for (int16_t n = 1; n <= pdf.intNum_Bloques(); ++n) bloques.push_back(pdf.strNF_Bloque(n));
        EXPECT_EQ(expandido(bloques), rcA0("000002500") + datos);
        // Released after a success with booBorrarBMPsCreados True: its pictures go.
        for (const auto& b : bloques) EXPECT_TRUE(fs::exists(b));
    }
    EXPECT_EQ(ficherosEn(platform::runFolderPath()), antes);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PDF, NoOriginOrNoControlRecordMakesNothing) {
    tools::clsPDF pdf;
    bool rc = false;
    EXPECT_FALSE(pdf.booGenerar(rc));
    EXPECT_TRUE(rc);
    pdf.strNF_Origen("   ");
    EXPECT_FALSE(pdf.booIniciado());
    EXPECT_EQ(pdf.intError(), 0);

    // A symbol of fewer than three rows cannot be set up.
    pdf.strNF_Origen(dir.put("datos.txt", "130 2012 1T\r\n"));
    pdf.intFormato(2);
    EXPECT_FALSE(pdf.booGenerar(rc));
    EXPECT_EQ(pdf.intError(), 20);
    pdf.intFormato(58);

    // The control record cannot be put in front of the data (no temporary file can be made for
    // the payload): the origin is not encoded without it.
    ASSERT_TRUE(pdf.booIniciado());
    dir.put("Windows/OLM.INI", "[PDF]\r\nDebug=S\r\n");
    dir.put("NoEsCarpeta", "");
    setenv("TMPDIR", (dir / "NoEsCarpeta").c_str(), 1);
    EXPECT_FALSE(pdf.booGenerar(rc));
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    const std::string log = platform::testing::readFile(dir / "Windows/Olm.log");
    EXPECT_NE(log.find("  Error: No se pudo agregar el RC al principio del fichero origen.\r\n"), std::string::npos);
    EXPECT_EQ(log.find("comprimido"), std::string::npos);
}

TEST_F(PDF, ExtractingTheControlRecord) {
    tools::clsPDF pdf;
    const std::string datos = "GARCIA LOPEZ 130 2012\r\n";
    const std::string rc = pdf.strRegistroControl("A1", dir.put("datos.txt", datos));
    struct Case {
        std::string nombre, contenido;
        bool ok;
        std::string codigo, datos;
    };
    std::string sinByte = datos.substr(1), consonante = datos;
    consonante[1] = 'X';  // GXRCIA: one vowel less, same length
    const std::vector<Case> cases = {
        {"bien", rc + datos, true, "", datos},
        {"falta_un_byte", rc + sinByte, false, "L", sinByte},
        {"vocal_cambiada", rc + consonante, false, "V", consonante},
        {"a0_solo_longitud", pdf.strRegistroControl("A0", dir / "datos.txt") + consonante, true, "", consonante},
        {"sin_marca",
         "Un fichero cualquiera sin registro de control, de más de cien bytes de largo para que "
         "haya cabecera.",
         true, "", ""},
        {"corto", "abc", true, "", "abc"},
        {"vacio", "", true, "", ""},
        {"tipo_desconocido", "OLMVARMEKA2" + rc.substr(11) + datos, false, "F", datos},
        {"longitud_no_numerica", "OLMVARMEKA1" + std::string("00000002X") + rc.substr(20) + datos, false, "F", datos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        const std::string fichero = dir.put(c.nombre, c.contenido);
        std::string sinRC = "x", codigo = "x";
        EXPECT_EQ(pdf.booExtraerRC(fichero, sinRC, codigo), c.ok);
        EXPECT_EQ(codigo, c.codigo);
        ASSERT_FALSE(sinRC.empty());
        EXPECT_EQ(platform::testing::readFile(sinRC), c.nombre == "sin_marca" ? c.contenido : c.datos);
    }
    EXPECT_TRUE(boxes.boxes().empty());

    std::string sinRC = "x", codigo;
    EXPECT_FALSE(pdf.booExtraerRC(dir / "no_existe", sinRC, codigo));
    EXPECT_EQ(codigo, "-");
    EXPECT_EQ(sinRC, "");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "No se encontró el fichero para extraer el RC: '" + dir / "no_existe" + "'.");
}
