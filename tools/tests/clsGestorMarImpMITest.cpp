/*
 * Loads a set of identifiers from the marks file whose path stands in a parameters ini, and asks
 * whether given ones belong to it. Entries and questions are trimmed and compared without regard
 * to case. A load discards the earlier set, even when it fails, and AgregarIdentificador adds to
 * what the last load left.
 */
#include "tools/clsGestorMarImpMI.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"

using platform::testing::TestDir;

TEST(clsGestorMarImpMI, LoadsTheMarksFileThatTheParametersName) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    // Outer blanks, a lower-case letter, an empty line and a repetition: the file still amounts to
    // two different identifiers.
    const std::string marcas = dir.put("marcas.txt", "  12345678z  \r\n\r\n12345678Z\r\nB87654321\r\n");
    const std::string otras = dir.put("otras.txt", "X1\nx2\n");
    const std::string par = dir.put("par.ini", "[OLM]\r\nFicheroMarcasImportacion= " + marcas + " \r\n");
    tools::clsGestorMarImpMI m;
    ASSERT_TRUE(m.booCargarFicheroMarcas(par));
    EXPECT_TRUE(m.booMarcado("12345678Z"));
    EXPECT_TRUE(m.booMarcado(" 12345678z"));
    EXPECT_TRUE(m.booMarcado("b87654321"));
    EXPECT_FALSE(m.booMarcado(""));
    EXPECT_FALSE(m.booMarcado("X1"));

    // A second load replaces the first set; bare line feeds end lines too.
    dir.put("par.ini", "[OLM]\r\nFicheroMarcasImportacion=" + otras + "\r\n");
    ASSERT_TRUE(m.booCargarFicheroMarcas(par));
    EXPECT_FALSE(m.booMarcado("12345678Z"));
    EXPECT_TRUE(m.booMarcado("X2"));
    m.AgregarIdentificador("  nuevo ");
    m.AgregarIdentificador("NUEVO");
    // A blank identifier is dropped, which keeps the blank question below False.
    m.AgregarIdentificador("   ");
    EXPECT_TRUE(m.booMarcado("Nuevo"));
    EXPECT_FALSE(m.booMarcado(" "));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsGestorMarImpMI, NoMarksOrAMissingFile) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    tools::clsGestorMarImpMI m;
    // Added first so that the False after the load shows that the old mark went, although no marks
    // file was named.
    m.AgregarIdentificador("A1");
    // No key, no parameters file, an empty marks file: True and an empty set, without a box.
    EXPECT_TRUE(m.booCargarFicheroMarcas(dir.put("sin.ini", "[OLM]\r\nOtra=1\r\n")));
    EXPECT_FALSE(m.booMarcado("A1"));
    EXPECT_TRUE(m.booCargarFicheroMarcas(dir / "no_existe.ini"));
    const std::string vacio = dir.put("vacio.txt", "");
    EXPECT_TRUE(m.booCargarFicheroMarcas(dir.put("v.ini", "[OLM]\r\nFicheroMarcasImportacion=" + vacio + "\r\n")));
    EXPECT_TRUE(boxes.boxes().empty());

    m.AgregarIdentificador("A1");
    const std::string falta = dir / "falta.txt";
    EXPECT_FALSE(m.booCargarFicheroMarcas(dir.put("f.ini", "[OLM]\r\nFicheroMarcasImportacion=" + falta + "\r\n")));
    // After a failed load no old mark may pass for one of the new file.
    EXPECT_FALSE(m.booMarcado("A1"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "No se puede acceder al fichero '" + falta + "'.");
}
