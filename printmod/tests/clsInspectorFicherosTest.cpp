// The input-file inspector: the fixed check around its limit on large files, and the rules of
// a scan (skipped, excluding and first types, blank lines, the maximum) on small ones.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "printmod/clsInspectorFicheros.h"

namespace printmod {
namespace {

using platform::testing::TestDir;

std::string registros(long n, const std::string& prefijo = "1") {
    std::string s;
    for (long i = 0; i < n; ++i) s += prefijo + "0000000000\r\n";
    return s;
}

TEST(clsInspectorFicheros, FixedCheckCountsPastTheLimit) {
    TestDir dir;
    platform::ScopedMessageRecorder cajas;
    struct Caso {
        long lineas;
        int32_t tope;
        bool resultado;
        int32_t contados;
    };
    const Caso casos[] = {
        {50001, 0, true, 50001}, {50000, 0, false, 50000}, {80000, -3, true, 50001}, {3, 2, true, 3}, {2, 2, false, 2},
    };
    clsInspectorFicheros ins;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas);
        // Skipped lines around the records change nothing.
        std::string f = dir.put("f.txt", "6 cabecera\r\n\r\n" + registros(c.lineas) + "8 pie\r\n");
        EXPECT_EQ(ins.booCalculoGeneral_MarcaH(f, c.tope), c.resultado);
        EXPECT_EQ(ins.lngRegistrosProcesados(), c.contados);
    }
    // A first counted record of another type, or an excluding one, fails the check.
    EXPECT_FALSE(ins.booCalculoGeneral_MarcaH(dir.put("g.txt", "2x\r\n" + registros(5)), 2));
    EXPECT_FALSE(ins.booCalculoGeneral_MarcaH(dir.put("h.txt", registros(2) + "0 fin\r\n" + registros(5)), 2));
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST(clsInspectorFicheros, ScanRules) {
    TestDir dir;
    struct Caso {
        const char* nombre;
        std::string contenido;
        bool blancos;  // blank lines ignored
        std::string primero;
        int32_t maximo;
        bool resultado;
        int32_t contados;
    };
    const Caso casos[] = {
        {"leading blanks judged by the first non-blank", "   r1 a\r\nR2\r\n", true, "R1", 0, true, 2},
        {"blank lines counted when not ignored", "R1\r\n\r\nR2\r\n", false, "", 0, true, 3},
        {"a blank first record fails a first type", "\r\nR1\r\n", false, "R1", 0, false, 1},
        {"a first type in small letters never matches", "r1\r\n", true, "r1", 0, false, 1},
        // The line's first characters are trimmed: a type with a blank never matches.
        {"a first type ending in a blank never matches", "1 A\r\n", true, "1 ", 0, false, 1},
        {"a first type matches the trimmed start", "1 A\r\n", true, "1", 0, true, 1},
        {"a first line shorter than the type fails", "R1\r\n", true, "R12", 0, false, 1},
        {"excluding type stops the scan", "R1\r\nXX\r\nR1\r\n", true, "", 0, false, 1},
        {"ignorable types are not counted nor first", "IG\r\nR1\r\nig 2\r\n", true, "R1", 0, true, 1},
        {"maximum stops the count", "R1\r\nR1\r\nR1\r\n", true, "", 2, true, 2},
        {"a maximum below 1 reads everything", "R1\r\nR1\r\nR1\r\n", true, "", -1, true, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsInspectorFicheros ins;
        ins.booIgnorarRegistrosEnBlanco = c.blancos;
        ins.strPrimerRegistroEsperado = c.primero;
        ins.AgregarTipoRegistroExcluyente(" xx ");
        ins.AgregarTipoRegistroIgnorable("ig");
        ins.AgregarTipoRegistroIgnorable("IG");
        EXPECT_EQ(ins.booProcesarFichero(dir.put("f.txt", c.contenido), c.maximo), c.resultado);
        EXPECT_EQ(ins.lngRegistrosProcesados(), c.contados);
    }

    // An empty type matches every line that is not empty; a missing file keeps the count.
    clsInspectorFicheros ins;
    ins.AgregarTipoRegistroIgnorable("");
    EXPECT_TRUE(ins.booProcesarFichero(dir.put("g.txt", "A\r\n\r\nB\r\n"), 0));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 1);
    platform::ScopedMessageRecorder cajas;
    EXPECT_FALSE(ins.booProcesarFichero(dir / "no_existe.txt", 0));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 1);
    EXPECT_TRUE(cajas.boxes().empty());
}

}  // namespace
}  // namespace printmod
