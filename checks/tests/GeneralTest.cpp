/*
 * Checks the helpers of checks::FuncionesBasicas against fixed results: text, rounding, splitting,
 * collections, INI files, folders, code pages and process windows. No state passes from one test
 * to another, but inside a test the order can matter. The collection test takes one vb::Collection
 * through filling, clearing and deletion, so each step starts from what the last one left. INI and
 * folder calls work on a TestDir made beforehand, and a recorder catches message boxes. The window
 * test does its second half only where DISPLAY is set.
 */
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "checks/FuncionesBasicas.h"
#include "checks/General.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/WorkFolder.h"
#include "platform/tests/TestDir.h"
#include "runtime/tests/ErrorOf.h"

using namespace checks::FuncionesBasicas;
using platform::testing::TestDir;

namespace {

TEST(FuncionesBasicas, BlankTestAndPaths) {
    EXPECT_TRUE(booStrVacio("   "));
    EXPECT_FALSE(booStrVacio(" a "));
    // A tab counts as content: only spaces make a text blank.
    EXPECT_FALSE(booStrVacio("\t"));
    EXPECT_EQ(strAddBS(" c:\\temp "), "c:/temp/");  // the case is kept
    // A path that already ends in a separator gets no second one, and an empty path becomes the
    // root.
    EXPECT_EQ(strAddBS("C:\\"), "C:/");
    EXPECT_EQ(strAddBS(""), "/");
    EXPECT_EQ(strGetShortFileName("  "), "");
    EXPECT_EQ(strGetShortFileName("/no/such/file"), "/no/such/file");
    EXPECT_FALSE(booExisteFile(" "));
    EXPECT_TRUE(booExisteFile("/"));
}

// Left alignment cuts from the right end and right alignment from the left, so 1234567 in width 5
// keeps 34567. When centring, the right side gets half of the missing width, a half going to the
// even number, and the left side gets the rest: 3 missing gives 1 and 2, 5 gives 3 and 2, 7 gives
// 3 and 4. A number aligned right keeps its sign ahead of the fill. Widths count characters, not
// bytes, as the accented case shows.
TEST(FuncionesBasicas, Alignment) {
    struct Case {
        std::string (*fn)(const std::string&, int16_t, const std::string&);
        const char* s;
        int16_t w;
        const char* fill;
        const char* expected;
    } cases[] = {
        {strAlinCadenaIzq, "ABCDEF", 4, " ", "ABCD"}, {strAlinCadenaIzq, "AB", 4, " ", "AB  "},
        {strAlinCadenaDer, "123", 5, "0", "00123"},   {strAlinCadenaDer, "1234567", 5, "0", "34567"},
        {strAlinCadenaCen, "A", 4, "*", "*A**"},      {strAlinCadenaCen, "AB", 7, "*", "***AB**"},
        {strAlinCadenaCen, "A", 6, "*", "***A**"},    // d 5: 3 and 2
        {strAlinCadenaCen, "A", 8, "*", "***A****"},  // d 7: 3 and 4
        {strAlinNumeroDer, "-12", 5, "0", "-0012"},   {strAlinNumeroDer, "12345", 3, "0", "345"},
        {strAlinNumeroDer, "-5", 4, "0", "-005"},     {strAlinNumeroIzq, "-5", 4, " ", "-5  "},
        {strAlinNumeroIzq, "+7", 4, " ", "+7  "},     {strAlinNumeroDer, "5", 4, "", "5"},  // no fill: unchanged
        {strAlinCadenaIzq, "AB", -1, " ", "AB"},                                            // negative width: unchanged
        {strAlinNumeroDer, "-5", 0, "0", "-5"},  // width 0 with a sign: unchanged
        {strAlinNumeroDer, "5", 0, "0", ""},          {strAlinCadenaDer, "ñá", 4, "·", "··ñá"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fn(c.s, c.w, c.fill), c.expected) << c.s << " " << c.w;
}

TEST(FuncionesBasicas, NumbersAndRounding) {
    // Halves go up, not away from zero, as floor(x + 0.5) does: -2.5 gives floor(-2.0) = -2 and
    // -0.5 gives 0.
    EXPECT_EQ(dblRound(0.5, 0), 1);
    EXPECT_EQ(dblRound(-0.5, 0), 0);
    EXPECT_EQ(dblRound(-2.5, 0), -2);
    EXPECT_EQ(dblRound(7, 2), 7);
    EXPECT_DOUBLE_EQ(dblRound(1234.5, -2), 1200);
    EXPECT_EQ(dblRound(0.5, 400), 0);  // overflow
    EXPECT_EQ(dblTruncar(7.999, 0), 7);
    // Truncating goes down, not towards zero, so -7.001 becomes -8.
    EXPECT_EQ(dblTruncar(-7.001, 0), -8);
    EXPECT_DOUBLE_EQ(dblTruncar(2.349, 2), 2.34);
    // A negative digit count leaves the value alone here, while dblRound with -2 rounds to
    // hundreds.
    EXPECT_EQ(dblTruncar(15, -1), 15);
    EXPECT_EQ(curRound(vb::Currency::fromDecimalText("2.345"), 2), vb::Currency::fromDecimalText("2.35"));
    // Currency rounds halves up as well: -234.5 hundredths go to -234, not to -235.
    EXPECT_EQ(curRound(vb::Currency::fromDecimalText("-2.345"), 2), vb::Currency::fromDecimalText("-2.34"));
    EXPECT_EQ(curRound(vb::Currency::fromDecimalText("5"), 2), vb::Currency::fromDecimalText("5"));
    EXPECT_EQ(curRound(vb::Currency::fromDecimalText("2.5"), -5), vb::Currency());
    double a = 1.0, b = 1.0;
    EXPECT_EQ(&checks::General::instance(), &checks::General::instance());
    EXPECT_EQ(dblMax(a, b), 1.0);
    EXPECT_EQ(dblMin(3, 2), 2);
    EXPECT_TRUE(booBetween(5, 5, 5));
    EXPECT_FALSE(booBetween(5, 6, 4));
}

TEST(FuncionesBasicas, TrocearAndSustituir) {
    std::vector<std::string> parts;
    EXPECT_EQ(intTrocear("a;;b", ";", parts), 3);
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "", "b"}));
    // A separator at the end adds no empty part, but one at the start does.
    EXPECT_EQ(intTrocear("a;b;", ";", parts), 2);
    EXPECT_EQ(intTrocear(";a", ";", parts), 2);
    EXPECT_EQ(parts, (std::vector<std::string>{"", "a"}));
    EXPECT_EQ(intTrocear("a::b", "::", parts), 2);
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "b"}));
    // The count is 0, yet the vector is left with one empty string, so its size is not the count.
    EXPECT_EQ(intTrocear("", ";", parts), 0);
    EXPECT_EQ(parts, std::vector<std::string>{""});

    // The fourth argument makes the search mind the case; the last one limits the replacements,
    // with -1 for no limit and 0 for none.
    EXPECT_EQ(strSustituirString("aXbXc", "x", "-", false, -1), "a-b-c");
    EXPECT_EQ(strSustituirString("aXbXc", "x", "-", true, -1), "aXbXc");
    EXPECT_EQ(strSustituirString("aXbXc", "x", "-", false, 1), "a-bXc");
    // Each pass finds the "a" just put in: a, ab, abb, abbb. Only the count of 3 ends it.
    EXPECT_EQ(strSustituirString("a", "a", "ab", true, 3), "abbb");
    // The next search starts at the substitute: it is searched again.
    EXPECT_EQ(strSustituirString("abb", "ab", "a", true, -1), "a");
    // Without a count, a substitute that holds the searched text goes on to the overflow.
    EXPECT_EQ(vb::testing::errorOf([] { strSustituirString("aa", "a", "ba", true, -1); }), vb::errOverflow);
    EXPECT_EQ(strSustituirString("", "a", "b", true, -1), "");
    EXPECT_EQ(strSustituirString("abc", "", "b", true, -1), "abc");
    EXPECT_EQ(strSustituirString("abc", "b", "x", true, 0), "abc");
}

TEST(FuncionesBasicas, Collections) {
    platform::ScopedMessageRecorder boxes;
    vb::Collection c = vb::Collection::New();
    c.Add(std::string("1"), "Clave");
    EXPECT_TRUE(booExisteClave(c, "CLAVE"));
    EXPECT_FALSE(booExisteClave(c, "otra"));
    // The test for a key works by trying to add it, so the missing key must not stay behind: the
    // count is still 1.
    EXPECT_EQ(c.Count(), 1);
    // Without a collection the key cannot be added: it counts as there.
    vb::Collection nada;
    EXPECT_TRUE(booExisteClave(nada, "x"));

    auto parts = [](const vb::Collection& col) {
        std::vector<std::string> v;
        for (const auto& e : col) v.push_back(vb::CStr(e.value));
        return v;
    };
    using V = std::vector<std::string>;
    // The call replaces what the collection held and trims each part. The fourth argument keeps
    // empty parts; the last one also uses each part as its key.
    EXPECT_TRUE(booDescomponerCadena(" a | b || c ", c, "|", true, false));
    EXPECT_EQ(parts(c), (V{"a", "b", "", "c"}));
    EXPECT_TRUE(booDescomponerCadena(" a | b || c ", c, "|", false, false));
    EXPECT_EQ(parts(c), (V{"a", "b", "c"}));
    EXPECT_TRUE(booDescomponerCadena("x\ty z", c, " ", false, false));  // a tab splits as a blank
    EXPECT_EQ(parts(c), (V{"x", "y", "z"}));
    EXPECT_TRUE(boxes.boxes().empty());
    // Keys ignore the case, so "A" collides with "a". The call returns false and shows one box,
    // and the part added before the collision stays.
    EXPECT_FALSE(booDescomponerCadena("a|A", c, "|", true, true));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Agregar Parte");
    EXPECT_TRUE(booExisteClave(c, "a"));

    // Clearing returns how many elements went and leaves an empty collection that can be filled
    // again. Deleting also returns the count but leaves the variable as Nothing, and a second call
    // then gives 0.
    EXPECT_EQ(lngClearColeccion(c), 1);
    EXPECT_EQ(c.Count(), 0);
    c.Add(std::string("x"));
    EXPECT_EQ(lngBorrarColeccion(c), 1);
    EXPECT_TRUE(c.isNothing());
    EXPECT_EQ(lngBorrarColeccion(c), 0);
}

TEST(FuncionesBasicas, IniFoldersAndCodePages) {
    TestDir dir;
    // K2 is longer than a read can return: of its 300 characters, 254 come back.
    std::string f = dir.put("x.ini", "[S]\r\nK1=1\r\nK2=" + std::string(300, 'v') + "\r\n[E]\r\n");
    std::vector<std::string> keys;
    EXPECT_EQ(INI_intLeerSeccion(f, "s", keys), 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(INI_intLeerSeccion(f, "E", keys), 0);
    EXPECT_EQ(keys, std::vector<std::string>{""});
    EXPECT_EQ(INI_strLeerString(f, "S", "K2", "").size(), 254u);
    EXPECT_EQ(INI_strLeerString(f, "S", "K3", "def"), "def");
    EXPECT_EQ(INI_intEscribirString(f, "S", "K3", "3"), 1);
    EXPECT_EQ(INI_strLeerString(f, "S", "K3", ""), "3");
    // The folder does not exist, so the write fails with 0 instead of creating it.
    EXPECT_EQ(INI_intEscribirString(dir / "none/x.ini", "S", "K", "v"), 0);

    EXPECT_EQ(strGetTempPath(), platform::runFolderPath());
    EXPECT_EQ(strGetWindowsDirectory(), dir / "Windows");
    EXPECT_EQ(strGetSystemDirectory(), dir / "Windows/System");
    EXPECT_FALSE(strGetComputerName().empty());

    // "ñ" read from an 850 file through 1252 shows as "¤"; the conversion gives it back.
    EXPECT_EQ(strOemToAnsi("¤a"), "ña");
    // The letter ñ is byte A4 in code page 850, and 1252 shows that byte as ¤, so the two
    // conversions undo each other.
    EXPECT_EQ(strAnsiToOem("ña"), "¤a");
    EXPECT_EQ(strAnsiToOem("€"), "€");  // not in 850: unchanged
}

// A process's first top-level window on the display: none for a process without one, the
// window a process maps as its own once it shows it. On a display only (the test runs again
// under a real X server).
TEST(FuncionesBasicas, WindowOfAProcess) {
    int32_t propio = static_cast<int32_t>(platform::currentProcessId()), ninguno = 0;
    EXPECT_EQ(lngGetWinHandle(ninguno), 0);
    EXPECT_EQ(lngGetWinHandle(propio), 0);
    // Running means having a window here: this process is plainly alive but still reads false.
    EXPECT_FALSE(booIsAppRunning(propio));
    if (!std::getenv("DISPLAY")) return;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t ventana = xcb_generate_id(c);
    // A direct child of the root window is what makes this a top-level window.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, ventana, pantalla->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, pantalla->root_visual, 0, nullptr);
    // 11 is the length of the atom's name, and the 0 before it has the server create the atom if
    // it does not exist yet. The reply belongs to the caller, hence the free below.
    xcb_intern_atom_reply_t* pid = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 11, "_NET_WM_PID"), nullptr);
    const uint32_t valor = static_cast<uint32_t>(propio);
    // The process id goes on before the window is mapped, so the window already names its owner
    // when it appears.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, ventana, pid->atom, XCB_ATOM_CARDINAL, 32, 1, &valor);
    std::free(pid);
    xcb_map_window(c, ventana);
    // xcb only queues requests; without the flush the server might not see the window before the
    // search.
    xcb_flush(c);
    // A window manager may take a moment to put its frame around it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(static_cast<uint32_t>(lngGetWinHandle(propio)), ventana);
    EXPECT_TRUE(booIsAppRunning(propio));
    xcb_destroy_window(c, ventana);
    xcb_flush(c);
    xcb_disconnect(c);
    EXPECT_FALSE(booIsAppRunning(propio));
}

}  // namespace
