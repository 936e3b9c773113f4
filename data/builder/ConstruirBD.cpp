// Builds a database file from SQL scripts, in the order given, through the storage layer (so the
// indexes are built with the collations the layer registers). The file is written whole or not
// at all.
//
// A script may take statements of another script instead of repeating them: a line
//   --@copy OTHER.sql STATEMENT START
// (OTHER.sql relative to the script's folder) stands for every statement of OTHER.sql that begins
// with STATEMENT START ("CREATE TABLE OBJETOS", "INSERT INTO MI_MENSAJES_PROIMP"), copied as they
// are written there. A line that finds no statement stops the build.
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/ErrorTrap.h"
#include "runtime/Error.h"

namespace {

namespace fs = std::filesystem;

const std::string kCopia = "--@copy ";

std::string leer(const fs::path& p_ruta) {
    std::ifstream in(p_ruta, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read '" + p_ruta.string() + "'");
    std::ostringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

// The statements of a script, each from its first word to its closing ";" (not included);
// comments and blanks between statements are left out. Quoted texts and comments may hold ";".
std::vector<std::string> sentencias(const std::string& p_texto) {
    std::vector<std::string> lista;
    size_t inicio = std::string::npos;
    for (size_t i = 0; i < p_texto.size(); ++i) {
        const char c = p_texto[i];
        if (c == '-' && i + 1 < p_texto.size() && p_texto[i + 1] == '-') {
            i = p_texto.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '\'' || c == '"') {
            i = p_texto.find(c, i + 1);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == ';' && inicio != std::string::npos) {
            lista.push_back(p_texto.substr(inicio, i - inicio));
            inicio = std::string::npos;
        } else if (inicio == std::string::npos && !std::isspace(static_cast<unsigned char>(c))) {
            inicio = i;
        }
    }
    return lista;
}

// The statements of the script that begin with the words (followed by a blank or "(").
std::string copiar(const fs::path& p_script, const std::string& p_inicio) {
    std::string copia;
    for (const std::string& s : sentencias(leer(p_script))) {
        if (s.compare(0, p_inicio.size(), p_inicio) != 0 || s.size() == p_inicio.size()) continue;
        const char siguiente = s[p_inicio.size()];
        if (std::isspace(static_cast<unsigned char>(siguiente)) || siguiente == '(') copia += s + ";\n";
    }
    if (copia.empty()) throw std::runtime_error("no statement '" + p_inicio + "' in '" + p_script.string() + "'");
    return copia;
}

// The script with its copy lines replaced by the statements they name; empty when it has none.
std::string expandir(const fs::path& p_script) {
    const std::string texto = leer(p_script);
    std::istringstream lineas(texto);
    std::string linea, resultado;
    bool copia = false;
    while (std::getline(lineas, linea)) {
        if (linea.compare(0, kCopia.size(), kCopia) == 0) {
            const std::string resto = linea.substr(kCopia.size());
            const size_t blanco = resto.find(' ');
            if (blanco == std::string::npos) throw std::runtime_error("incomplete line '" + linea + "'");
            resultado += copiar(p_script.parent_path() / resto.substr(0, blanco), resto.substr(blanco + 1));
            copia = true;
        } else {
            resultado += linea + "\n";
        }
    }
    return copia ? resultado : std::string();
}

// Expanded scripts written beside the target while the database is built, removed after.
class Expandidos {
public:
    explicit Expandidos(const std::string& p_destino) : m_destino(p_destino) {}
    ~Expandidos() {
        std::error_code ignorado;
        for (const fs::path& p : m_ficheros) fs::remove(p, ignorado);
    }
    std::string preparar(const std::string& p_script) {
        const std::string texto = expandir(p_script);
        if (texto.empty()) return p_script;
        fs::path ruta = m_destino;
        ruta += "." + fs::path(p_script).filename().string();
        m_ficheros.push_back(ruta);
        std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
        out << texto;
        if (!out.flush()) throw std::runtime_error("cannot write '" + ruta.string() + "'");
        return ruta.string();
    }

private:
    fs::path m_destino;
    std::vector<fs::path> m_ficheros;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DATABASE SCRIPT.sql...\n", argv[0]);
        return 2;
    }
    std::string descripcion;
    if (!platform::trapQuiet(
            [&] {
                Expandidos expandidos(argv[1]);
                std::vector<std::string> scripts;
                for (int i = 2; i < argc; ++i) scripts.push_back(expandidos.preparar(argv[i]));
                platform::createDatabaseFromScripts(argv[1], scripts);
            },
            descripcion)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], descripcion.c_str());
        return 1;
    }
    return 0;
}
