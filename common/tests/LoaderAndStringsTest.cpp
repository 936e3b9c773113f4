/*
 * Tests the loader that turns delimited text files into nested collections, together with the
 * collection and string helpers and the temporary file maker. A loaded file is a collection of
 * records, or of groups of records when a group field is named, and the dump helper flattens
 * either shape into one line to compare. Problems in loading come back as texts in the caller's
 * error collection, with no result, while a file without data rows gives an empty collection.
 */
#include <gtest/gtest.h>

#include "common/UTL_COL.h"
#include "common/UTL_STR.h"
#include "common/clsFicTemporal.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/WorkFolder.h"
#include "platform/tests/TestDir.h"

using platform::testing::TestDir;

namespace {

// Records as "key:v1,v2|..." and groups as "[gkey] ...", so a case reads as one line.
std::string dump(const vb::Collection& c) {
    std::string out;
    for (const auto& e : c) {
        vb::Collection sub = vb::Collection::from(e.value);
        // A group is told from a record by its first item: in a group that item is itself a
        // collection, in a record it is a plain value. An empty collection therefore counts as a
        // record.
        bool isGroup = sub && sub.Count() > 0 && vb::Collection::from(sub.Item(1));
        if (isGroup) {
            out += "[" + e.key + "] " + dump(sub);
            continue;
        }
        out += e.key + ":";
        // Fields have a key only when the file was read with a header, so 'ID=1' and a bare '1'
        // show which way it was loaded.
        for (const auto& v : sub) out += (v.key.empty() ? "" : v.key + "=") + vb::CStr(v.value) + ",";
        out += "|";
    }
    return out;
}

TEST(UTL_COL, CargarFicheroGenerico) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    // The sample mixes the three line endings, an empty line, padded fields, a record with a field
    // too many and one with a field too few. With a header the extra field is dropped and the
    // absent one is filled in as empty; without one the extra field is kept.
    std::string f = dir.put("def.txt", "ID;TIPO;GRUPO\r\n\r\n 1 ; rp ;a\r2;XX;a\n0;RP;b\r\n7; RP ;b;extra\r\n;rp\r\n");
    struct Case {
        const char* grupo;
        bool cabecera;
        const char* clave;
        // When cero is set, a record whose key value is 0 is stored without a key; otherwise it
        // gets K_0. An empty key value gives no key in either case.
        bool cero;
        // The filter ignores case and outer blanks: ' RP' on TIPO keeps 'rp' and 'RP' and drops
        // the XX record.
        const char* filtro;
        const char* valor;
        const char* expected;
    } cases[] = {
        {"", true, "", false, "", "",
         ":ID=1,TIPO=rp,GRUPO=a,|:ID=2,TIPO=XX,GRUPO=a,|:ID=0,TIPO=RP,GRUPO=b,|"
         ":ID=7,TIPO=RP,GRUPO=b,|:ID=,TIPO=rp,GRUPO=,|"},
        {"", true, "ID", true, "TIPO", " RP",
         "K_1:ID=1,TIPO=rp,GRUPO=a,|:ID=0,TIPO=RP,GRUPO=b,|"
         "K_7:ID=7,TIPO=RP,GRUPO=b,|:ID=,TIPO=rp,GRUPO=,|"},
        {"GRUPO", true, "ID", false, "TIPO", "rp",
         "[K_A] K_1:ID=1,TIPO=rp,GRUPO=a,|[K_B] K_0:ID=0,TIPO=RP,GRUPO=b,|"
         "K_7:ID=7,TIPO=RP,GRUPO=b,|[K_] :ID=,TIPO=rp,GRUPO=,|"},
        {"3", false, "", false, "", "",
         "[K_GRUPO] :ID,TIPO,GRUPO,|[K_A] :1,rp,a,|:2,XX,a,|"
         "[K_B] :0,RP,b,|:7,RP,b,extra,|"},
    };
    // Without a header the group is a column, which every record must hold.
    std::string sinCabecera = dir.put("nohead.txt", TestDir::read(f).substr(0, TestDir::read(f).rfind(";rp")));
    for (const auto& c : cases) {
        vb::Collection errores = vb::Collection::New();
        // Without a header the group is given by column number, counted from 1, and the first line
        // is loaded as a record like the others, which is where the group K_GRUPO comes from.
        vb::Collection r = UTL_COL::colCargarFicheroGenerico(c.cabecera ? f : sinCabecera, ";", c.grupo, c.cabecera,
                                                             c.clave, c.cero, c.filtro, c.valor, errores);
        ASSERT_TRUE(r) << c.expected << " " << (errores.Count() ? vb::CStr(errores.Item(1)) : "");
        EXPECT_EQ(dump(r), c.expected);
        EXPECT_EQ(errores.Count(), 0);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// Every field of a line is read once: a line of many fields loads at once, not in hours.
TEST(UTL_COL, CargarFicheroGenericoWideLines) {
    TestDir dir;
    const int n = 60000;
    std::string cabecera, datos;
    // Both lines end with a separator, so each has an empty field after the last one. The record
    // must still hold exactly n fields.
    for (int i = 1; i <= n; ++i) {
        cabecera += "C" + std::to_string(i) + " ; ";
        datos += " " + std::to_string(i) + ";";
    }
    std::string f = dir.put("wide.txt", cabecera + "\r\n" + datos + "\r\n");
    vb::Collection errores = vb::Collection::New();
    vb::Collection r = UTL_COL::colCargarFicheroGenerico(f, ";", "", true, "", false, "", "", errores);
    ASSERT_TRUE(r);
    EXPECT_EQ(errores.Count(), 0);
    ASSERT_EQ(r.Count(), 1);
    vb::Collection registro = r.Sub(1);
    ASSERT_EQ(registro.Count(), n);
    EXPECT_EQ(vb::CStr(registro.Item("C1")), "1");
    EXPECT_EQ(vb::CStr(registro.Item(n)), std::to_string(n));
    EXPECT_EQ(registro.KeyAt(n), "C" + std::to_string(n));
}

TEST(UTL_COL, CargarFicheroGenericoFailures) {
    TestDir dir;
    platform::ScopedMessageRecorder boxes;
    vb::Collection errores = vb::Collection::New();
    std::string missing = dir / "none.txt";
    // The missing file is reported by one text that names the routine and the path.
    EXPECT_FALSE(UTL_COL::colCargarFicheroGenerico(missing, ";", "", true, "", false, "", "", errores));
    ASSERT_EQ(errores.Count(), 1);
    EXPECT_EQ(vb::CStr(errores.Item(1)), "colCargarFicheroGenerico: No se encuentra el archivo '" + missing + "'.");

    // Groups that come back after another began; a repeated record key; a key without header.
    std::string g = dir.put("g.txt", "K;G\r\n1;a\r\n2;b\r\n3;a\r\n");
    std::string k = dir.put("k.txt", "K;G\r\n1;a\r\n1;a\r\n");
    struct Case {
        std::string file;
        const char* grupo;
        bool cabecera;
        const char* clave;
    } cases[] = {{g, "G", true, ""}, {k, "", true, "K"}, {g, "", false, "K"}};
    for (const auto& c : cases) {
        errores = vb::Collection::New();
        EXPECT_FALSE(
            UTL_COL::colCargarFicheroGenerico(c.file, ";", c.grupo, c.cabecera, c.clave, false, "", "", errores));
        ASSERT_GE(errores.Count(), 1);
        // Finding the prefix at position 0 proves that the text starts with it; what follows may
        // vary.
        EXPECT_EQ(vb::CStr(errores.Item(1)).rfind("Error de ejecución: colCargarFicheroGenerico: ", 0), 0u);
    }

    // A header alone is a valid file, so the result exists but has no records.
    std::string h = dir.put("h.txt", "ONLY;HEADER\r\n");
    errores = vb::Collection::New();
    vb::Collection r = UTL_COL::colCargarFicheroGenerico(h, ";", "", true, "", false, "", "", errores);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.Count(), 0);
}

TEST(UTL_COL, IndexarValoresAndExisteElemento) {
    vb::Collection valores = vb::Collection::New(), nombres = vb::Collection::New(), errores = vb::Collection::New();
    for (const char* v : {"1", "2", "3"}) valores.Add(std::string(v));
    for (const char* n : {"A", "a"}) nombres.Add(std::string(n));
    // Values and names are paired by position and the collection is rebuilt in place. Keys ignore
    // case, so 'a' clashes with 'A', and the work stops there with one error.
    UTL_COL::IndexarValores(valores, nombres, errores);
    EXPECT_EQ(valores.Count(), 1);  // the second name repeats the first; the third has none
    EXPECT_EQ(vb::CStr(valores.Item("A")), "1");
    ASSERT_EQ(errores.Count(), 1);
    EXPECT_EQ(vb::CStr(errores.Item(1)).rfind("Error de ejecución: IndexarValores: ", 0), 0u);

    vb::Collection items = vb::Collection::New();
    items.Add(std::string("v"), "K_5");
    // The key is trimmed and compared without regard to case; a collection that was never created
    // simply holds nothing.
    EXPECT_TRUE(UTL_COL::booExisteElemento("  k_5 ", items));
    EXPECT_FALSE(UTL_COL::booExisteElemento("K_6", items));
    vb::Collection nada;
    EXPECT_FALSE(UTL_COL::booExisteElemento("K_5", nada));
}

TEST(UTL_STR, PrintComponentStrings) {
    platform::ScopedMessageRecorder boxes;
    struct Digits {
        const char* text;
        bool expected;
    } digits[] = {{"007", true}, {"", true}, {"12.5", false}, {"-3", false}, {"1 2", false}, {"3a", false}};
    // An empty text passes, since it holds no character that is not a digit. Signs, decimal points
    // and blanks do not.
    for (const auto& d : digits) EXPECT_EQ(UTL_STR::booTodoDigitos(d.text), d.expected) << d.text;

    EXPECT_EQ(UTL_STR::strJustificarConEspacios("ab", 10, 6), "    ab");
    EXPECT_EQ(UTL_STR::strJustificarConEspacios("ab", 11, 6), "ab    ");
    EXPECT_EQ(UTL_STR::strJustificarConEspacios("ab", 12, 6), "  ab  ");
    // When centring leaves an odd number of blanks, the extra one goes to the right: 'abc' in 6
    // has three to share, one before and two after.
    EXPECT_EQ(UTL_STR::strJustificarConEspacios("abc", 12, 6), " abc  ");
    EXPECT_EQ(UTL_STR::strJustificarConEspacios("abcdefghi", 11, 6), "abcdef");

    // Both marks must be present, and their case must match, or the result is empty.
    EXPECT_EQ(UTL_STR::strExtraerTextoDelimitado("x<VALUE>12</VALUE>y", "<VALUE>", "</VALUE>"), "12");
    EXPECT_EQ(UTL_STR::strExtraerTextoDelimitado("<VALUE>12", "<VALUE>", "</VALUE>"), "");
    EXPECT_EQ(UTL_STR::strExtraerTextoDelimitado("<value>12</VALUE>", "<VALUE>", "</VALUE>"), "");
    EXPECT_EQ(UTL_STR::strExtraerTextoDelimitado("<VALUE></VALUE>", "<VALUE>", "</VALUE>"), "");
    EXPECT_EQ(UTL_STR::strExtraerTextoDelimitado("ab<VALUE>", "<VALUE>", "x"), "");

    // Quotes are removed from the ends for as long as there are some, and then the blanks inside
    // them. Text without outer quotes keeps its blanks, as the last example shows.
    EXPECT_EQ(UTL_STR::strEliminarComillasDoblesExtremos("\"  a b  \""), "a b");
    EXPECT_EQ(UTL_STR::strEliminarComillasDoblesExtremos("\"\"a\"\""), "a");
    EXPECT_EQ(UTL_STR::strEliminarComillasDoblesExtremos("a\"b"), "a\"b");
    EXPECT_EQ(UTL_STR::strEliminarComillasDoblesExtremos("\"\"\""), "");
    EXPECT_EQ(UTL_STR::strEliminarComillasDoblesExtremos("  ab  "), "  ab  ");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsFicTemporal, NewEmptyFilesInTheTemporaryFolder) {
    TestDir dir;
    common::clsFicTemporal t;
    std::string a = t.strCrear(), b = t.strCrear();
    EXPECT_NE(a, b);
    EXPECT_EQ(t.strGetTempPath(), platform::runFolderPath());
    // The path ends in a slash, so the first parent_path only removes that and the second climbs
    // out of the run's own folder, which must lie directly inside Temp.
    EXPECT_EQ(std::filesystem::path(t.strGetTempPath()).parent_path().parent_path(), dir / "Temp");
    for (const auto& p : {a, b}) {
        // The files must already exist when the names are returned, empty and under the run's
        // folder, and two calls must not give the same name.
        EXPECT_EQ(p.rfind(t.strGetTempPath() + "OLM", 0), 0u) << p;
        EXPECT_TRUE(platform::isFile(p));
        EXPECT_EQ(platform::fileLength(p), 0u);
    }
}

}  // namespace
