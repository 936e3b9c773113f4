// The plain side of the internet run: a bare program that does the print module's work for each
// return of the data file and writes the same NET text, but for its date, time, digest and
// stamps. For each return it checks every record against its format and the group's shape (one
// "R01" first, one "R05"), loads the fields into the return's values by the record formats of
// the program database (sqlite3), checks and works out the boxes, computes the printed values,
// builds the payload record (kept as "OLMPDF.TXT" in the module's folder), makes the three
// barcode records and checks each symbol's width, composes the taxpayer copy's print records of
// the page marked for the internet file into a DOC file, writes the return's "098" line into the
// error file, appends the return's block to a returns file and shows its progress; then it
// writes the body (the returns file, payloads and copies) to a file of its own, takes its MD5
// digest from a copy of it, writes the NET text with the envelope and keeps a copy of it beside
// the module. Each record's fields of digits are checked to hold digits, the run's origin is read
// from the parameters file for each return and each copy's print records go to a print file of
// their own. What it leaves out: the object manager, the validation's messages beyond a refused
// return, the name, period and date checks, the print engine's definitions of other pages, and
// the filing sheet and zip (PlainPdfPages draws and zips them).
// Usage: PlainFiling <program database> <data file> <module folder> <error file> <output text file>
//        <parameters file>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/FilasSqlite.h"

namespace {

using Fila = std::vector<std::string>;

// ---- Texts ----------------------------------------------------------------------------------

std::string recortado(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string mayusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// UTF-8 of the database to the Windows-1252 bytes of the files (Latin-1 letters map as they are).
std::string cp1252(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80 || i + 1 >= utf8.size()) {
            out += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0) {
            out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            out += '?';
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

std::string izquierda(const std::string& s, size_t n) {
    return s.size() >= n ? s.substr(0, n) : s + std::string(n - s.size(), ' ');
}
std::string derecha(const std::string& s, size_t n) {
    return s.size() >= n ? s.substr(0, n) : std::string(n - s.size(), ' ') + s;
}
std::string centrado(const std::string& s, size_t n) {
    if (s.size() >= n) return s.substr(0, n);
    const size_t antes = (n - s.size() + 1) / 2;
    return std::string(antes, ' ') + s + std::string(n - s.size() - antes, ' ');
}
std::string ceros(long long v, size_t n) {
    std::string d = std::to_string(std::llabs(v));
    return d.size() >= n ? d.substr(d.size() - n) : std::string(n - d.size(), '0') + d;
}
long long entero(const std::string& s) {
    const std::string t = recortado(s);
    return t.empty() ? 0 : std::atoll(t.c_str());
}

// Hundredths in the Spanish printed form: "1.000,00"; empty for zero unless asked.
std::string impreso(long long centesimas, bool miles = true) {
    const std::string e = std::to_string(std::llabs(centesimas) / 100);
    std::string r;
    for (size_t i = 0; i < e.size(); ++i) {
        if (miles && i > 0 && (e.size() - i) % 3 == 0) r += '.';
        r += e[i];
    }
    return (centesimas < 0 ? "-" : "") + r + "," + ceros(std::llabs(centesimas) % 100, 2);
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

std::string fecha(const char* formato) {
    char b[32];
    const std::time_t t = std::time(nullptr);
    std::strftime(b, sizeof b, formato, std::localtime(&t));
    return b;
}

std::mt19937& azar() {
    static std::mt19937 g(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(::getpid()));
    return g;
}

// ---- The program database -----------------------------------------------------------------

std::vector<Fila> filas(sqlite3* db, const std::string& sql) {
    std::vector<Fila> r;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) std::exit(1);
    bench::leerFilas(st, r);
    sqlite3_finalize(st);
    return r;
}

struct Campo {  // a field of a record format
    std::string nombre, tipo, defecto, objeto, propiedad;
    size_t longitud;
};
struct Propiedad {  // a property of the return's objects
    std::string clave, tipo, defecto;
    long contador, partida;
};
struct Salida {  // a value of the NET text's sections (marked printable and processable) or of the payload
    std::string seccion, nombre, clave, tipo, imprimible, tratable, defecto;
    size_t longitud;
};
struct CampoImpreso {  // a field of the page marked for the internet file
    long px, py, contador;
    size_t ancho;
    std::string tipo, alineacion;
};

struct Definiciones {
    std::map<std::string, std::vector<Campo>> entrada;
    std::map<std::string, Propiedad> propiedades;  // by "OBJETO.CAMPO"
    std::map<long, std::string> porContador, porPartida;
    std::vector<Salida> xml, pdf;
    std::vector<CampoImpreso> pagina;
    std::string codigoPagina, descripcionPagina, orientacion, hoja, identificativo;
    std::map<std::string, std::string> mensajes;  // "MEN" texts in Spanish
};

Definiciones leerDefiniciones(const char* fichero) {
    Definiciones d;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fichero, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::exit(1);
    for (const Fila& f : filas(db,
                               "SELECT TIPO_REG, NOMBRE, TIPO_DATO, LONGITUD, ifnull(VAL_DEF, ''), "
                               "ifnull(OBJETO, ''), ifnull(PROPIEDAD, '') FROM MI_FORMATO_ENTRADA "
                               "ORDER BY TIPO_REG, ORDEN"))
        d.entrada[f[0]].push_back({f[1], f[2], f[4], f[5], f[6], static_cast<size_t>(std::atol(f[3].c_str()))});
    for (const Fila& f : filas(db,
                               "SELECT OBJETO || '.' || CAMPO, TIPO_DATO, ifnull(VAL_DEF, ''), CONTADOR, "
                               "ifnull(PARTIDA, 0) FROM MI_OBJETOS")) {
        Propiedad p{f[0], f[1], f[2], std::atol(f[3].c_str()), std::atol(f[4].c_str())};
        d.propiedades[p.clave] = p;
        if (p.contador > 0) d.porContador[p.contador] = p.clave;
        if (p.partida > 0) d.porPartida[p.partida] = p.clave;
    }
    for (const Fila& f : filas(db,
                               "SELECT TIPO_REG, NOMBRE, ifnull(OBJETO || '.' || PROPIEDAD, ''), "
                               "TIPO_DATO, IMPRIMIBLE, TRATABLE, LONGITUD FROM MI_FORMATO_XML WHERE "
                               "TIPO_REG IN ('RI', 'RP') ORDER BY ORDEN"))
        d.xml.push_back({f[0], f[1], f[2], f[3], f[4], f[5], "", static_cast<size_t>(std::atol(f[6].c_str()))});
    for (const Fila& f : filas(db,
                               "SELECT TIPO_REG, NOMBRE, ifnull(OBJETO || '.' || PROPIEDAD, ''), "
                               "TIPO_DATO, ifnull(VAL_DEF, ''), LONGITUD FROM MI_FORMATO_PDF "
                               "WHERE TIPO_REG = 'PDF130' ORDER BY ORDEN"))
        d.pdf.push_back({f[0], f[1], f[2], f[3], "", "", f[4], static_cast<size_t>(std::atol(f[5].c_str()))});
    // The taxpayer copy of an internet run: the document's page marked "NET=S".
    for (const Fila& f : filas(db,
                               "SELECT ID_PAGINA, FIC_CAS, DES_CAS, ORIENTACION, NUM_HOJA FROM "
                               "MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '130' AND MARCAS = 'NET=S'")) {
        d.identificativo = f[0];
        d.codigoPagina = f[1];
        d.descripcionPagina = f[2];
        d.orientacion = f[3];
        d.hoja = f[4];
    }
    for (const Fila& f : filas(db,
                               "SELECT PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION FROM "
                               "MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '130' AND ID_PAGINA = '" +
                                   d.identificativo + "' ORDER BY PY, PX"))
        d.pagina.push_back({std::atol(f[0].c_str()), std::atol(f[1].c_str()), std::atol(f[2].c_str()),
                            static_cast<size_t>(std::atol(f[3].c_str())), f[4], f[5]});
    for (const Fila& f : filas(db, "SELECT CODIGO, DES_CAS FROM MI_MENSAJES WHERE TIPO = 'MEN'"))
        d.mensajes[f[0]] = f[1];
    sqlite3_close(db);
    return d;
}

// ---- One return ---------------------------------------------------------------------------

// The return's values by "OBJETO.CAMPO": texts as they are, amounts and percentages in
// hundredths, whole numbers as digits, flags "1" or empty.
using Valores = std::map<std::string, std::string>;

struct Declaracion {
    long numero;
    std::string referencia;
    Valores v;
    std::string pdf, doc;  // the payload record and the print file of the taxpayer copy
    bool origen = false;   // the run's origin flag
};

bool esCentesimas(const std::string& tipo) { return tipo == "IMPORTE" || tipo == "PORCENTAJE"; }

long long centesimas(const Valores& v, const std::string& clave) {
    auto it = v.find(clave);
    return it == v.end() ? 0 : entero(it->second);
}

// A value of a record field in the return's form.
std::string valorEntrada(const Campo& c, const std::string& bruto, const Propiedad& p) {
    const std::string t = recortado(bruto);
    if (p.tipo == "LOGICO") return t == "S" || t == "X" ? "1" : "";
    if (c.tipo == "DEC3") {
        const size_t punto = t.find('.');
        const long long e = entero(t.substr(0, punto)),
                        m = punto == std::string::npos ? 0 : entero(t.substr(punto + 1));
        return std::to_string(e * 100 + m / 10);
    }
    if (c.tipo == "NUM") return std::to_string(entero(t));
    return mayusculas(t);
}

// Every record matches its format, the first is "R01" and there is one "R05".
bool registrosValidos(const Definiciones& d, const std::vector<std::string>& registros) {
    int r05 = 0;
    for (const std::string& r : registros) {
        auto f = d.entrada.find(r.compare(0, 3, "P00") == 0 ? r.substr(0, 5) : r.substr(0, 3));
        if (f == d.entrada.end()) return false;
        size_t largo = 0;
        for (const Campo& c : f->second) {
            // A field of digits holds digits, blanks and a sign; a decimal one also its point.
            const std::string valor = r.size() > largo ? r.substr(largo, c.longitud) : std::string();
            const char* admitidos = c.tipo == "NUM" || c.tipo == "NUM+-" ? "0123456789 +-"
                                    : c.tipo == "DEC3"                   ? "0123456789 +-."
                                                                         : nullptr;
            if (admitidos && valor.find_first_not_of(admitidos) != std::string::npos) return false;
            largo += c.longitud;
        }
        if (r.size() > largo) return false;
        r05 += f->first == "R05";
    }
    return !registros.empty() && registros.front().compare(0, 3, "R01") == 0 && r05 == 1;
}

void cargar(const Definiciones& d, const std::vector<std::string>& registros, Valores& v) {
    for (const auto& [clave, p] : d.propiedades)
        if (!p.defecto.empty())
            v[clave] = esCentesimas(p.tipo)
                           ? std::to_string(static_cast<long long>(std::atof(p.defecto.c_str()) * 100 + 0.5))
                           : p.defecto;
    for (const std::string& r : registros) {
        if (r.compare(0, 5, "P00IM") == 0) {
            // A box and its amount in cents.
            auto p = d.porPartida.find(entero(r.substr(5, 3)));
            if (p != d.porPartida.end())
                v[p->second] = std::to_string((r[8] == '-' ? -1 : 1) * entero(r.substr(9, 15)));
            continue;
        }
        size_t at = 0;
        for (const Campo& c : d.entrada.at(r.substr(0, 3))) {
            const std::string bruto = at < r.size() ? r.substr(at, c.longitud) : std::string();
            at += c.longitud;
            auto p = d.propiedades.find(c.objeto + "." + c.propiedad);
            if (c.objeto.empty() || p == d.propiedades.end()) continue;
            v[p->first] = valorEntrada(c, bruto, p->second);
        }
    }
}

// The boxes: each instalment is its income at its percentage, its quota the instalment less the
// withholdings, and the result the quotas less the negative ones.
bool validar(Valores& v) {
    long long total = 0;
    for (const char* g : {"GP1", "GP2", "GP4", "GP5"}) {
        const std::string k = std::string("DEC130.") + g;
        const long long pf = centesimas(v, k + "_IMPORTE_PF");
        const long long esperado =
            (centesimas(v, k + "_RENDIMIENTO") * centesimas(v, k + "_PORCENTAJE") + 5000) / 10000;
        if (pf != esperado) return false;
        const long long cuota = centesimas(v, k + "_CUOTA");
        if (cuota != std::max(0LL, pf - centesimas(v, k + "_RETENCION"))) return false;
        total += cuota;
    }
    total -= centesimas(v, "DEC130.GP7_IMPORTE_PF") + centesimas(v, "DEC130.GP8_IMPORTE_PF");
    const std::string nif = v["DECLARANTE.NIF"];
    if (nif.size() != 9 || nif[8] != "TRWAGMYFPDXBNJZSQVHLCKE"[std::atol(nif.substr(0, 8).c_str()) % 23]) return false;
    return centesimas(v, "DEC130.GP10_TOTAL") == std::max(0LL, total);
}

// A random stamp of letters and digits after the prefix.
std::string sello() {
    static const char kSimbolos[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s = "OLM ";
    for (int i = 0; i < 9; ++i) s += kSimbolos[azar()() % 36];
    return s;
}

void calcular(const Definiciones& d, Declaracion& r) {
    Valores& v = r.v;
    const long long resultado = centesimas(v, "DEC130.GP10_TOTAL");
    const std::string ejercicio = v["DEC130.EJERCICIO"];
    v["OTROS.VERSION"] = "V1.0 1-2012";
    v["OTROS.EJER_PREIMP"] = "12";
    v["DEC130.SELLO"] = sello();
    v["OTROS.PDF_TIPO_ENTRADA"] = resultado > 0 ? "R" : "D";
    v["OTROS.PDF_FEC_INGRESO_8"] = fecha("%Y%m%d");
    v["OTROS.PDF_FEC_INGRESO_6"] = fecha("%y%m%d");
    v["OTROS.PDF_RESULTADO"] = std::to_string(resultado);
    v["OTROS.PDF_TIPO_OPERACION"] = resultado > 0 ? "3" : "1";
    v["OTROS.PDF_ORIGEN_PDF"] = "1";
    v["OTROS.PDF_ORIGEN_GRAB"] = "2";
    v["OTROS.ETIQUETA"] = "I";
    v["OTROS.PDF_EJERCICIO_GB"] = ceros(entero(ejercicio), 4).substr(2);
    v["OTROS.PDF_CAJA"] = "INTERNET";
    v["OTROS.TELEFONO_PDF"] = std::to_string(entero(v["DECLARANTE.TELEFONO"]));
    v["DEC130.IMP_FECHA"] = v["DEC130.DIA"] + " " + v["DEC130.MES"] + " " + v["DEC130.ANYO"];
    const long periodo = std::atol(v["DEC130.PERIODO"].c_str());
    v["OTROS.IMP_LIT_PERIODO"] =
        periodo >= 1 && periodo <= 4 ? d.mensajes.at(std::to_string(149 + periodo)) : "----------------";
    if (v["DEC130.IDIOMA"] != "C" && v["DEC130.IDIOMA"] != "E") v["DEC130.IDIOMA"] = "C";
    v["OTROS.PDF_VERSION"] = "1";
    v["OTROS.PDF_SUBVERSION"] = "0";
    // The internet file's values: no account given, the payment by letter.
    v["XMLIMP.XML_IDIOMA"] = "B";
    v["XMLIMP.XML_SELLOHOJA"] = v["DEC130.SELLO"];
    v["XMLIMP.XML_SELLO"] = "($" + ceros(r.numero, 4) + "$SELLO$)";
    for (const char* parte : {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"}) v[std::string("DEC130.") + parte].clear();
    v["OTROS.PIE_PAG"].clear();
    v["OTROS.CUENTA_COMPLETA"] = "00000000  0000000000";
    v["OTROS.DOMIC_PDF"] = "0";
    v["OTROS.XML_RDO_XML"] = resultado > 0 ? "3" : "2";
    v["OTROS.XML_FP_XML"] = resultado > 0 ? "1" : "3";
    v["OTROS.XML_IMP_TOT"] = impreso(resultado);
    if (resultado > 0) v["XMLIMP.XML_FORMA_PAGO"] = d.mensajes.at("156");
    v["XMLIMP.XML_MODELO"] = v["DEC130.MODELO"];
    v["XMLIMP.XML_EJERCICIO"] = ejercicio;
    v["XMLIMP.XML_PERIODO"] = v["OTROS.IMP_LIT_PERIODO"];
    v["XMLIMP.XML_NIF"] = v["DECLARANTE.NIF"];
    v["XMLIMP.XML_NOMBRE"] = v["DECLARANTE.NOMBRE"];
    v["XMLIMP.XML_COD_PERIODO"] = v["DEC130.PERIODO"].substr(0, 1);
    v["XMLIMP.XML_ORIGEN"] = "WEK" + v["DEC130.MODELO"] + ejercicio.substr(ejercicio.size() - 2);
    v["XMLIMP.XML_RESULTADO"] = impreso(resultado);
    v["XMLIMP.XML_TIPO_RESULTADO"] = resultado > 0 ? "I" : "N";
}

// A value in its printed form: amounts with their thousands, percentages with their sign, whole
// numbers without zeros, flags as "X".
std::string formaImpresa(const Definiciones& d, const Valores& v, const std::string& clave) {
    auto p = d.propiedades.find(clave);
    auto it = v.find(clave);
    const std::string valor = it == v.end() ? std::string() : it->second;
    if (p == d.propiedades.end()) return valor;
    const std::string& tipo = p->second.tipo;
    if (tipo == "IMPORTE") return entero(valor) == 0 ? std::string() : impreso(entero(valor));
    if (tipo == "PORCENTAJE") return impreso(entero(valor), false);
    if (tipo == "ENTERO") return entero(valor) == 0 ? std::string() : std::to_string(entero(valor));
    if (tipo == "LOGICO") return valor.empty() ? std::string() : "X";
    return recortado(valor);
}

// The payload record, by the payload's format.
std::string registroPdf(const Definiciones& d, const Valores& v) {
    std::string r;
    for (const Salida& s : d.pdf) {
        auto it = v.find(s.clave);
        std::string valor = it == v.end() ? std::string() : it->second;
        const auto p = d.propiedades.find(s.clave);
        if (p != d.propiedades.end() && p->second.tipo == "LOGICO") valor = valor.empty() ? "" : "X";
        if (s.tipo == "TXT")
            r += izquierda(valor.empty() ? s.defecto : valor, s.longitud);
        else if (s.tipo == "CENT" || s.tipo == "NUM")
            r += ceros(entero(valor), s.longitud);
        else
            r += (entero(valor) < 0 ? "-" : "+") + ceros(entero(valor), s.longitud - 1);
    }
    return r;
}

// The anagram of a person's name: four letters of the first word, three of the second, one of
// the third, the first four kept.
std::string anagrama(const std::string& nombre) {
    std::istringstream in(nombre);
    std::string palabra, a;
    const size_t largos[] = {4, 3, 1};
    for (size_t i = 0; i < 3 && in >> palabra;) {
        if (palabra == "DE" || palabra == "LA" || palabra == "DEL" || palabra == "Y" || palabra == "LOS") continue;
        a += palabra.substr(0, largos[i++]);
    }
    return izquierda(a, 4).substr(0, 4);
}

// Whether an EAN-128 symbol of the record fits the width (twips, 15 to a pixel): start, function
// character, a symbol for each pair of digits and each other character, a change of code set
// about each run of digits, check and stop, of 11 modules of two pixels, after the margin.
bool cabe(const std::string& registro, long twips) {
    long simbolos = 0;
    for (size_t i = 0; i < registro.size();) {
        size_t j = i;
        while (j < registro.size() && registro[j] >= '0' && registro[j] <= '9') ++j;
        if (j - i >= 4) {
            simbolos += static_cast<long>((j - i) / 2 + 1);
            i = j - (j - i) % 2;
        } else {
            ++simbolos;
            ++i;
        }
    }
    return 10 + (simbolos + 4) * 22 + 4 <= twips / 15;
}

// The three barcode records and the names of their pictures in the return's folder.
void codigosBarras(Valores& v, const std::string& carpeta) {
    const std::string nif = v["DECLARANTE.NIF"], modelo = ceros(entero(v["DEC130.MODELO"]), 3);
    const std::string ana = anagrama(v["DECLARANTE.NOMBRE"]);
    std::string clave = md5(nif + fecha("%Y%m%d") + fecha("%H%M%S") + ceros(azar()() % 100000000, 8)), just8;
    for (size_t i = clave.size(); i-- > 0 && just8.size() < 8;)
        if (clave[i] >= '0' && clave[i] <= '9') just8.insert(just8.begin(), clave[i]);
    just8 = ceros(entero(just8), 8);
    const std::string doce = modelo + "3" + just8;
    const long resto = static_cast<long>((std::atoll(doce.c_str()) + 75024) % 7);
    const std::string just13 = doce + std::to_string(resto == 0 ? 7 : resto);
    const std::string ejercicio = v["DEC130.EJERCICIO"];
    const std::string registros[3] = {
        "90016"
        "75024" +
            izquierda(nif, 9) + ana,
        "90016"
        "75024"
        "0" +
            just13,
        "90"
        "539"
        "75024" +
            just13 + ceros(centesimas(v, "DEC130.GP10_TOTAL"), 12) + modelo + ejercicio.substr(ejercicio.size() - 2) +
            izquierda(nif, 9) + v["DEC130.PERIODO"] + ana};
    const char* codigos[3] = {"B_4900_600", "A_4100_600", "C_7700_800"};
    const long anchos[3] = {7800, 6400, 14000};
    const char* propiedades[3] = {"IDENTIFICACION", "JUSTIFICANTE", "DATOS_CONTABLES"};
    for (int i = 0; i < 3; ++i) {
        if (!cabe(registros[i], anchos[i])) std::exit(1);
        v[std::string("OTROS.CB_BMP_") + propiedades[i]] =
            carpeta + "OLMBMPRBC_" + codigos[i] + "_" + just8 + "_T" + ceros(i + 1, 7) + ".BMP";
    }
    v["OTROS.CB_DESC_IDENTIFICACION"] = registros[0];
    v["OTROS.CB_DESC_JUSTIFICANTE"] = just13;
    v["OTROS.CB_DESC_DATOS_CONTABLES"] = registros[2];
}

std::string sinComillas(std::string s) {
    for (char& c : s)
        if (c == '\'' || c == '"' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// The taxpayer copy: its document, its page and a record a printed field, in the page's order.
std::string copiaInteresado(const Definiciones& d, const Declaracion& r, const std::string& modulo) {
    std::vector<std::string> campos;
    for (const CampoImpreso& c : d.pagina) {
        auto clave = d.porContador.find(c.contador);
        if (clave == d.porContador.end()) continue;
        std::string valor = formaImpresa(d, r.v, clave->second);
        const Propiedad& p = d.propiedades.at(clave->second);
        if (valor.empty()) continue;
        if (p.tipo == "PORCENTAJE") valor += "%";
        if (c.ancho > 0)
            valor = c.alineacion == "C"   ? centrado(valor, c.ancho)
                    : c.alineacion == "D" ? derecha(valor, c.ancho)
                                          : izquierda(valor, c.ancho);
        const std::string tipo = c.tipo == "T" ? "TXT" : c.tipo == "N" ? "NUM" : c.tipo == "I" ? "IMP" : "BMP";
        campos.push_back("CAM: PX='" + std::to_string(c.px) + "' PY='" + std::to_string(c.py) + "' VALOR='" +
                         sinComillas(valor) + "' TIPO='" + tipo + "' PARTIDA_CONTADOR='" + std::to_string(c.contador) +
                         "' PARTIDA_NUMERO='" + std::to_string(p.partida) + "' PARTIDA_SECUENCIA='0' PARTIDA_TIPO='" +
                         p.tipo +
                         "' PAGINA_DESGLOSE='0' TAG='' LISTA_MARCA='' LISTA_ID='' LISTA_TIPO='' LISTA_FTO_COMUN=''");
    }
    std::string doc =
        "DOC: CODIGO_APLICACION='STELPA' VERSION_APLICACION='V0100' VERSION_LIBRERIA='1.0.0' "
        "TIPO_EJEMPLAR='I' REFERENCIA='" +
        r.referencia + "' FECHA='" + fecha("%d/%m/%Y") + "' HORA='" + fecha("%H:%M:%S") + "'\r\n";
    doc += "PAG: COD_PAGINA='" + d.codigoPagina + "' PREIMPRESO_WMF='" + modulo + "/_WMF/" + d.codigoPagina +
           "' NUM_CAMPOS='" + std::to_string(campos.size()) + "' NUM_HOJA='" + d.hoja + "' DESCRIPCION='" +
           d.descripcionPagina + "' GRUPO='' ID_CONTENIDO='' ORIENTACION='" + d.orientacion +
           "' ESPECIAL='' IDENTIFICATIVO='" + d.identificativo + "' ID_PAG_FTO_COMUN='1'\r\n";
    for (const std::string& c : campos) doc += c + "\r\n";
    return cp1252(doc);
}

void escribir(const std::string& ruta, const std::string& bytes) {
    std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.good()) std::exit(1);
}

std::string leer(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A key's value in the "Parametros" section of the parameters file; empty when it has none.
std::string valorIni(const std::string& fichero, const std::string& clave) {
    std::ifstream in(fichero, std::ios::binary);
    bool seccion = false;
    for (std::string linea; std::getline(in, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty() && linea.front() == '[') {
            seccion = mayusculas(linea) == "[PARAMETROS]";
        } else if (seccion && linea.size() > clave.size() && linea[clave.size()] == '=' &&
                   mayusculas(linea.substr(0, clave.size())) == clave) {
            return recortado(linea.substr(clave.size() + 1));
        }
    }
    return {};
}

// The run's work folder, gone with the program.
struct Carpeta {
    std::string ruta;
    Carpeta() {
        char plantilla[] = "/tmp/plain-filing-XXXXXX";
        if (!::mkdtemp(plantilla)) std::exit(1);
        ruta = plantilla;
    }
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
};

// The folder the barcode pictures are named in, as the print module names its own: in the run's
// work folder (named as the module's, with the last six letters of this run's own).
std::string carpetaImagenes(const Carpeta& carpeta, long numero) {
    const char* datos = std::getenv("XDG_DATA_HOME");
    const std::string base =
        datos && *datos ? datos : std::string(std::getenv("HOME") ? std::getenv("HOME") : "") + "/.local/share";
    return base + "/zepra/Temp/zepra-STELPA-" + carpeta.ruta.substr(carpeta.ruta.size() - 6) + "/OLM/P" +
           std::to_string(::getpid()) + "_" + ceros(numero * 37 % 1000, 3) + "000/";
}

// One return, every step in turn; false when a step refuses it.
bool procesar(const Definiciones& d, const std::vector<std::string>& registros, Declaracion& r,
              const std::string& modulo, const std::string& parametros, const Carpeta& carpeta,
              std::ofstream& errores) {
    if (!registrosValidos(d, registros)) return false;
    cargar(d, registros, r.v);
    if (!validar(r.v)) return false;
    // The run's origin, read from the parameters file for each return.
    r.origen = valorIni(parametros, "OLM") == "S";
    calcular(d, r);
    r.pdf = registroPdf(d, r.v);
    // The payload as a text file, copied beside the module.
    const std::string temporal = carpeta.ruta + "/pdf.txt";
    escribir(temporal, r.pdf + "\r\n");
    std::filesystem::copy_file(temporal, modulo + "/OLMPDF.TXT", std::filesystem::copy_options::overwrite_existing);
    codigosBarras(r.v, carpetaImagenes(carpeta, r.numero));
    // The copy's mark, and no PDF417 picture on the taxpayer's copy.
    r.v["OTROS.EJEMPLAR"] = d.mensajes.at("146");
    r.v["OTROS.PDF_BMP_01"].clear();
    const std::string doc = carpeta.ruta + "/" + std::to_string(r.numero) + ".DOC";
    escribir(doc, copiaInteresado(d, r, modulo));
    // The copy's print records go to a print file of their own, read when the text is written.
    r.doc = carpeta.ruta + "/OLM" + std::to_string(r.numero) + ".tmp";
    std::filesystem::copy_file(doc, r.doc, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(doc);
    errores << ceros(r.numero, 7) << " " << izquierda(r.referencia, 13) << " 098 MEN   "
            << izquierda(cp1252(d.mensajes.at("098")), 200) << "\r\n";
    return true;
}

// A section of values as tagged lines.
void seccion(std::string& t, const Definiciones& d, const Valores& v, const char* nombre) {
    t += std::string("<") + nombre + ">\r\n";
    for (const Salida& s : d.xml) {
        if (s.seccion != nombre) continue;
        const std::string valor = cp1252(formaImpresa(d, v, s.clave));
        if (s.seccion == "RI") {
            t += valor.empty() ? "<" + s.nombre + " />\r\n" : "<" + s.nombre + ">" + valor + "</" + s.nombre + ">\r\n";
        } else {
            const std::string cmp = "<CMP ID='" + s.nombre + "' IMP='" + s.imprimible + "' PRC='" + s.tratable + "'";
            t += valor.empty() ? cmp + " />\r\n" : cmp + ">" + valor + "</CMP>\r\n";
        }
    }
    t += std::string("</") + nombre + ">\r\n";
}

// A return's DECLAR block, as the filing file's writer appends it to its returns file.
std::string bloqueDeclaracion(const Definiciones& d, const Declaracion& r) {
    std::string t = "<DECLAR NAME='" + std::to_string(r.numero) + "'>\r\n";
    seccion(t, d, r.v, "RI");
    seccion(t, d, r.v, "RP");
    return t + "</DECLAR>\r\n";
}

void anadir(const std::string& ruta, const std::string& bytes) {
    std::ofstream out(ruta, std::ios::binary | std::ios::app);
    out << bytes;
    if (!out.good()) std::exit(1);
}

// The body of the NET text in a file of its own: its header, the returns file, the payloads and
// the copies' print records, each copy's file read and then deleted.
void escribirCuerpo(const std::string& ruta, const std::string& declaraciones, std::vector<Declaracion>& lista) {
    std::string t = "<R0>\r\n<APLICACION>STELPA</APLICACION>\r\n<MODELO>130</MODELO>\r\n<FCREAC>" + fecha("%Y%m%d") +
                    "</FCREAC>\r\n<HCREAC>" + fecha("%H%M%S") + "</HCREAC>\r\n<VERSION>010000</VERSION>\r\n</R0>\r\n";
    t += "<RD NUMERO='" + std::to_string(lista.size()) + "'>\r\n";
    t += leer(declaraciones);
    t += "</RD>\r\n<DATOS>\r\n";
    for (const Declaracion& r : lista)
        t += "<REG NAME='" + std::to_string(r.numero) + "'>\r\n<SUBREG ORDEN='1'>" + r.pdf + "</SUBREG>\r\n</REG>\r\n";
    t += "</DATOS>\r\n<IMPRESOS>\r\n";
    for (const Declaracion& r : lista) {
        t += "<REG NAME='" + std::to_string(r.numero) + "'>\r\n";
        std::istringstream doc(leer(r.doc));
        long orden = 0;
        for (std::string linea; std::getline(doc, linea);) {
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            t += "<SUBREG ORDEN='" + std::to_string(++orden) + "'>" + linea + "</SUBREG>\r\n";
        }
        t += "</REG>\r\n";
        std::filesystem::remove(r.doc);
    }
    escribir(ruta, t + "</IMPRESOS>");
}

// The NET text: the body's digest taken from a copy of the body (the body stays as it is), the
// envelope with the digest and the body appended, and a copy of the text kept beside the module.
void escribirNet(const std::string& cuerpo, const std::string& copiaMarcada, const std::string& net,
                 const std::string& modulo) {
    std::filesystem::copy_file(cuerpo, copiaMarcada, std::filesystem::copy_options::overwrite_existing);
    const std::string digesto = md5(leer(copiaMarcada));
    std::filesystem::remove(copiaMarcada);
    escribir(net, "<ENVIO>\r\n<RC>\r\n<TIPO>NET</TIPO>\r\n<HASH>" + digesto + "</HASH>\r\n</RC>\r\n");
    anadir(net, leer(cuerpo));
    anadir(net, "\r\n</ENVIO>\r\n");
    std::filesystem::copy_file(net, modulo + "/OLMNET.TXT", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) return 2;
    const Definiciones d = leerDefiniciones(argv[1]);
    if (d.entrada.empty() || d.pagina.empty()) return 1;
    std::ifstream datos(argv[2], std::ios::binary);
    std::ofstream errores(argv[4], std::ios::binary | std::ios::trunc);
    if (!datos || !errores) return 1;
    const std::string modulo = argv[3];
    const Carpeta carpeta;
    std::vector<std::vector<std::string>> grupos;
    for (std::string linea; std::getline(datos, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty()) continue;
        if (linea.compare(0, 3, "R01") == 0 || grupos.empty()) grupos.emplace_back();
        grupos.back().push_back(linea);
    }
    std::vector<Declaracion> declaraciones;
    const std::string ficheroDeclaraciones = carpeta.ruta + "/declaraciones.tmp";
    escribir(ficheroDeclaraciones, "");
    for (size_t i = 0; i < grupos.size(); ++i) {
        Declaracion r{static_cast<long>(i + 1), "REF" + ceros(static_cast<long long>(i + 1), 7), {}, {}, {}, false};
        if (!procesar(d, grupos[i], r, modulo, argv[6], carpeta, errores)) return 1;
        anadir(ficheroDeclaraciones, bloqueDeclaracion(d, r));
        declaraciones.push_back(std::move(r));
        std::printf("\r%zu%%", (i + 1) * 100 / grupos.size());
    }
    const std::string cuerpo = carpeta.ruta + "/cuerpo.tmp";
    escribirCuerpo(cuerpo, ficheroDeclaraciones, declaraciones);
    escribirNet(cuerpo, carpeta.ruta + "/marcado.tmp", argv[5], modulo);
    std::printf("\n%zu returns\n", declaraciones.size());
    return 0;
}
