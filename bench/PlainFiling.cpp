// The plain side of the internet run's filing text: a bare program that reads the data file, cuts
// each record into its fields by the record formats of the program database (sqlite3), writes for
// each return its values as tagged lines and as print records with their attributes, as many as
// make the suite's size of a return's text, makes three Code 128 pictures of each return (1-bit,
// as BMP bytes kept in memory), and puts the MD5 digest of the returns' text in front of it.
// Usage: PlainFiling <program database> <data file> <bytes of a return's text> <output text file>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Campo {
    std::string nombre;
    size_t longitud;
};

std::map<std::string, std::vector<Campo>> formatos(const char* fichero) {
    std::map<std::string, std::vector<Campo>> f;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fichero, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return f;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT TIPO_REG, NOMBRE, LONGITUD FROM MI_FORMATO_ENTRADA ORDER BY TIPO_REG, ORDEN", -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        f[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))].push_back(
            {reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
             static_cast<size_t>(sqlite3_column_int(st, 2))});
    sqlite3_finalize(st);
    sqlite3_close(db);
    return f;
}

std::string recortado(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// An amount of cents in the Spanish form: "1.000,00".
std::string importe(long long centimos) {
    std::string entero = std::to_string(std::llabs(centimos) / 100), r;
    for (size_t i = 0; i < entero.size(); ++i) {
        if (i > 0 && (entero.size() - i) % 3 == 0) r += '.';
        r += entero[i];
    }
    char decimales[4];
    std::snprintf(decimales, sizeof decimales, "%02lld", std::llabs(centimos) % 100);
    return (centimos < 0 ? "-" : "") + r + "," + decimales;
}

// The bar widths of the Code 128 symbols (set B), the stop last.
const char* const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// A Code 128 picture of the text: bars two dots wide a module, the height given (the suite's are 47 dots high), as the
// bytes of a 1-bit BMP file.
std::string code128(const std::string& texto, int alto) {
    std::vector<int> simbolos = {104};
    long suma = 104;
    for (size_t i = 0; i < texto.size(); ++i) {
        int v = static_cast<unsigned char>(texto[i]) - 32;
        if (v < 0 || v > 95) v = 0;
        simbolos.push_back(v);
        suma += v * static_cast<long>(i + 1);
    }
    simbolos.push_back(static_cast<int>(suma % 103));
    simbolos.push_back(106);
    std::vector<bool> barras(20, false);  // the quiet zone
    for (int s : simbolos) {
        bool negro = true;
        for (const char* w = kCode128[s]; *w; ++w, negro = !negro)
            for (int m = 0; m < (*w - '0') * 2; ++m) barras.push_back(negro);
    }
    barras.resize(barras.size() + 20, false);
    const int ancho = static_cast<int>(barras.size()), filaBytes = ((ancho + 31) / 32) * 4;
    std::string fila(static_cast<size_t>(filaBytes), '\0');
    for (int x = 0; x < ancho; ++x)
        if (!barras[static_cast<size_t>(x)]) fila[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    auto le = [](std::string& b, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::string bmp = "BM";
    const uint32_t datos = static_cast<uint32_t>(filaBytes * alto), cabecera = 14 + 40 + 8;
    le(bmp, cabecera + datos, 4);
    le(bmp, 0, 4);
    le(bmp, cabecera, 4);
    le(bmp, 40, 4);
    le(bmp, static_cast<uint32_t>(ancho), 4);
    le(bmp, static_cast<uint32_t>(alto), 4);
    le(bmp, 1, 2);
    le(bmp, 1, 2);
    le(bmp, 0, 4);
    le(bmp, datos, 4);
    le(bmp, 11811, 4);
    le(bmp, 11811, 4);
    le(bmp, 2, 4);
    le(bmp, 2, 4);
    le(bmp, 0x000000, 4);
    le(bmp, 0xffffff, 4);
    for (int y = 0; y < alto; ++y) bmp += fila;
    return bmp;
}

std::string md5(const std::string& texto) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(texto.data(), texto.size(), d, &n, EVP_md5(), nullptr);
    std::string hex;
    char b[3];
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02X", d[i]);
        hex += b;
    }
    return hex;
}

// One return's text: its fields as tagged values, then as print records until it has the size
// of a return.
void escribirDeclaracion(const std::vector<std::string>& lineas, const std::map<std::string, std::vector<Campo>>& f,
                         size_t tamano, long numero, std::string& texto, size_t& pictureBytes) {
    std::vector<std::pair<std::string, std::string>> valores;
    for (const std::string& linea : lineas) {
        std::string tipo = linea.substr(0, 3);
        auto formato = f.find(tipo);
        if (formato == f.end()) {
            // A line of amounts: its box and its cents.
            if (linea.size() >= 24)
                valores.emplace_back(linea.substr(3, 5), importe(std::atoll(linea.substr(8).c_str())));
            continue;
        }
        size_t at = 0;
        for (const Campo& c : formato->second) {
            if (at >= linea.size()) break;
            valores.emplace_back(c.nombre, recortado(linea.substr(at, c.longitud)));
            at += c.longitud;
        }
    }
    const size_t inicio = texto.size();
    std::ostringstream s;
    s << "<DECLAR NAME='" << numero << "'>\r\n<RP>\r\n";
    for (const auto& [nombre, valor] : valores)
        s << "<CMP ID='" << nombre << "' IMP='S' PRC='S'>" << valor << "</CMP>\r\n";
    s << "</RP>\r\n</DECLAR>\r\n<REG NAME='" << numero << "'>\r\n";
    texto += s.str();
    const size_t fin = std::string("</REG>\r\n").size();
    for (size_t i = 0; texto.size() - inicio + fin < tamano; ++i) {
        const auto& [nombre, valor] = valores[i % valores.size()];
        std::ostringstream r;
        r << "<SUBREG ORDEN='" << i + 1 << "'>CAM: PX='" << 1000 + (i % 9) * 900 << "' PY='" << 500 + (i / 9) * 400
          << "' VALOR='" << valor << "' TIPO='TXT' PARTIDA_CONTADOR='" << i << "' PARTIDA_NUMERO='0'"
          << " PARTIDA_SECUENCIA='0' PARTIDA_TIPO='TEXTO' PAGINA_DESGLOSE='0' TAG='' LISTA_MARCA='" << nombre
          << "' LISTA_ID='' LISTA_TIPO='' LISTA_FTO_COMUN=''</SUBREG>\r\n";
        // The last record as much of it as makes the size.
        texto += r.str().substr(0, tamano - fin - (texto.size() - inicio));
    }
    texto += "</REG>\r\n";
    const std::string nif = valores.size() > 1 ? valores[1].second : std::string();
    for (const std::string& codigo : {"9001675024" + nif + "CONT", "130" + nif + std::to_string(numero),
                                      "90539750241303" + nif + "0000000050001301110000" + std::to_string(numero)})
        pictureBytes += code128(codigo, 47).size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const auto f = formatos(argv[1]);
    if (f.empty()) return 1;
    std::ifstream datos(argv[2], std::ios::binary);
    if (!datos) return 1;
    const size_t tamano = static_cast<size_t>(std::atol(argv[3]));
    std::string texto, linea;
    std::vector<std::string> declaracion;
    long numero = 0;
    size_t pictureBytes = 0;
    while (std::getline(datos, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.compare(0, 3, "R01") == 0 && !declaracion.empty()) {
            escribirDeclaracion(declaracion, f, tamano, ++numero, texto, pictureBytes);
            declaracion.clear();
        }
        if (!linea.empty()) declaracion.push_back(linea);
    }
    if (!declaracion.empty()) escribirDeclaracion(declaracion, f, tamano, ++numero, texto, pictureBytes);
    std::ofstream out(argv[4], std::ios::binary);
    out << "<ENVIO>\r\n<RC>\r\n<TIPO>NET</TIPO>\r\n<HASH>" << md5(texto) << "</HASH>\r\n</RC>\r\n"
        << texto << "</ENVIO>\r\n";
    std::printf("%ld returns, %zu bytes of pictures\n", numero, pictureBytes);
    return out.good() ? 0 : 1;
}
