// The texts the code builds itself: every Spanish-looking text of the sources (outside the
// tests) is either in the catalogue (platform/Texts.def), an argument of the pair form
// platform::inLanguage that is yet to be carried into it, or listed in
// platform/tests/textos-fijos.txt (the fixed texts of the forms and boxes, and the older texts
// still to carry over). A new Spanish-only text fails here with its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRaiz = ZEPRA_SOURCE_DIR;
const char* const kTabla = "platform/tests/textos-fijos.txt";

struct Literal {
    int linea;
    std::string texto;  // as written between the quotes, adjacent literals joined
    bool enPar;         // an argument of platform::inLanguage
};

// The string literals of a C++ source, outside comments and #include lines.
std::vector<Literal> literales(const std::string& s) {
    std::vector<Literal> out;
    std::vector<std::string> llamadas;  // the function named before each open parenthesis
    std::string ident, ultimo;          // the identifier being read, the last one read
    int linea = 1;
    bool pegado = false;  // only blanks and comments since the last literal
    auto enPar = [&] { return std::find(llamadas.begin(), llamadas.end(), "inLanguage") != llamadas.end(); };
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\n') ++linea;
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            ident += c;
            continue;
        }
        if (!ident.empty()) {
            // A raw string: R"delim( ... )delim" (also u8R, LR).
            if (c == '"' && ident.back() == 'R') {
                size_t abre = s.find('(', i);
                const std::string fin = ")" + s.substr(i + 1, abre - i - 1) + "\"";
                size_t cierra = s.find(fin, abre);
                if (cierra == std::string::npos) break;
                linea += static_cast<int>(std::count(s.begin() + i, s.begin() + cierra, '\n'));
                i = cierra + fin.size() - 1;
                ident.clear();
                pegado = false;
                continue;
            }
            ultimo = ident;
            ident.clear();
            pegado = false;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            i = s.find('\n', i) - 1;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t fin = s.find("*/", i + 2);
            linea += static_cast<int>(std::count(s.begin() + i, s.begin() + fin, '\n'));
            i = fin + 1;
            continue;
        }
        if (c == '#' && s.compare(i, 8, "#include") == 0) {
            i = s.find('\n', i) - 1;
            continue;
        }
        if (c == '\'') {
            for (++i; i < s.size() && s[i] != '\''; ++i)
                if (s[i] == '\\') ++i;
            ultimo.clear();
            pegado = false;
            continue;
        }
        if (c == '"') {
            std::string t;
            const int empieza = linea;
            for (++i; i < s.size() && s[i] != '"'; ++i) {
                if (s[i] == '\\') t += s[i++];
                if (s[i] == '\n') ++linea;
                t += s[i];
            }
            if (pegado && !out.empty())
                out.back().texto += t;
            else
                out.push_back({empieza, t, enPar()});
            pegado = true;
            ultimo.clear();
            continue;
        }
        if (c == '(') {
            llamadas.push_back(ultimo);
        } else if (c == ')') {
            if (!llamadas.empty()) llamadas.pop_back();
        }
        if (!std::isspace(static_cast<unsigned char>(c))) {
            pegado = false;
            ultimo.clear();
        }
    }
    return out;
}

// A text a person reads in Spanish: two words or more, with a Spanish letter or word, and not a
// statement for the database.
bool pareceCastellano(const std::string& t) {
    std::vector<std::string> palabras;
    std::string p;
    for (size_t i = 0; i <= t.size(); ++i) {
        const unsigned char c = i < t.size() ? static_cast<unsigned char>(t[i]) : ' ';
        if (std::isalpha(c) || c >= 0x80) {
            p += static_cast<char>(c);
        } else if (!p.empty()) {
            palabras.push_back(p);
            p.clear();
        }
    }
    if (palabras.size() < 2) return false;
    static const std::set<std::string> kSql = {"SELECT", "INSERT", "UPDATE", "DELETE",  "CREATE", "PRAGMA",
                                               "ALTER",  "DROP",   "WITH",   "REPLACE", "BEGIN",  "ATTACH"};
    if (kSql.count(palabras.front())) return false;
    static const char* const kLetras[] = {"á", "é", "í", "ó", "ú", "ñ", "Ñ", "¿", "¡", "Á", "É", "Í", "Ó", "Ú"};
    for (const char* l : kLetras)
        if (t.find(l) != std::string::npos) return true;
    static const std::set<std::string> kPalabras = {"de",  "del", "la",  "las", "el",   "los", "se", "un",
                                                    "una", "que", "por", "con", "para", "es",  "ha", "han",
                                                    "al",  "su",  "sus", "hay", "en",   "le",  "ya", "ni"};
    for (std::string w : palabras) {
        std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return std::tolower(c); });
        if (kPalabras.count(w)) return true;
    }
    return false;
}

// The sources that the programs are built from.
std::vector<fs::path> fuentes() {
    std::vector<fs::path> out;
    for (auto it = fs::recursive_directory_iterator(kRaiz); it != fs::recursive_directory_iterator(); ++it) {
        const std::string nombre = it->path().filename().string();
        if (it->is_directory()) {
            if (nombre == "tests" || nombre == "bench" || nombre == "e2e" || nombre.rfind("build", 0) == 0 ||
                nombre[0] == '.')
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext == ".cpp" || ext == ".h") out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The table: "file<TAB>text" lines under "[fijos]" (fixed texts that stay as they are) and under
// "[por traspasar]" (texts yet to be carried into the catalogue with their Basque).
struct Tabla {
    std::set<std::pair<std::string, std::string>> fijos, pendientes;
};

Tabla leerTabla() {
    Tabla t;
    std::ifstream f(kRaiz / kTabla);
    std::string linea;
    std::set<std::pair<std::string, std::string>>* seccion = nullptr;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#') continue;
        if (linea == "[fijos]") {
            seccion = &t.fijos;
        } else if (linea == "[por traspasar]") {
            seccion = &t.pendientes;
        } else if (seccion && linea.find('\t') != std::string::npos) {
            const size_t tab = linea.find('\t');
            seccion->emplace(linea.substr(0, tab), linea.substr(tab + 1));
        }
    }
    return t;
}

std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(TextosDelCodigo, NoSpanishTextOutsideTheCatalogueTheMessageTablesAndTheFixedOnes) {
    const Tabla tabla = leerTabla();
    ASSERT_FALSE(tabla.fijos.empty()) << "cannot read " << kTabla;
    std::string nuevos;
    int pares = 0, pendientes = 0;
    for (const fs::path& p : fuentes()) {
        const std::string rel = fs::relative(p, kRaiz).generic_string();
        for (const Literal& l : literales(leer(p))) {
            if (!pareceCastellano(l.texto)) continue;
            if (l.enPar) {
                ++pares;
                continue;
            }
            const auto clave = std::make_pair(rel, l.texto);
            if (tabla.fijos.count(clave)) continue;
            if (tabla.pendientes.count(clave)) {
                ++pendientes;
                continue;
            }
            nuevos += rel + ":" + std::to_string(l.linea) + ": \"" + l.texto + "\"\n";
        }
    }
    std::cout << "[ textos ] " << pares << " texts in the form platform::inLanguage to carry into the catalogue, "
              << pendientes << " older Spanish-only texts listed under [por traspasar]\n";
    EXPECT_TRUE(nuevos.empty())
        << "Spanish texts without Basque. Put each into platform/Texts.def as one line TEXTO(Code, \"Spanish\", "
           "\"Basque\") with the same placeholders %1..%9 and build it with platform::text(platform::Txt::Code, "
           "values...) (platform/Texts.h); a fixed text of the forms and boxes that stays as it is goes under "
           "[fijos] of "
        << kTabla << " as the line \"file<TAB>text\":\n"
        << nuevos;
}

// The scan itself: comments, #include lines, characters and raw strings are no texts; adjacent
// literals are one text; the pair form is told apart.
TEST(TextosDelCodigo, TheScanReadsTheTextsAsTheCompilerDoes) {
    const std::string fuente =
        "#include \"no es un texto de la cabecera\"\n"
        "// \"no se ve en un comentario\"\n"
        "/* \"ni en este\n otro\" */ char c = '\"';\n"
        "auto r = R\"x(no es \"un\" texto de nada)x\";\n"
        "f(\"No se puede \" \"abrir el fichero\",\n g(platform::inLanguage(\"Texto en castellano\", h(\"x\")), "
        "\"Ezin da\"));\n"
        "std::string s = \"SELECT NIF FROM DE LA\";\n";
    const std::vector<Literal> l = literales(fuente);
    std::vector<std::string> textos;
    for (const Literal& x : l)
        if (pareceCastellano(x.texto)) textos.push_back(std::to_string(x.linea) + (x.enPar ? " par " : " ") + x.texto);
    EXPECT_EQ(textos, (std::vector<std::string>{"6 No se puede abrir el fichero", "7 par Texto en castellano"}));
}

}  // namespace
