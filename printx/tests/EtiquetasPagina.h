#pragma once
// The labels a page image of document 130 shows, from the print definitions, and the check that
// a printed page's text (as pdftotext gives it) holds each of them whole.
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/tests/TestDir.h"
#include "runtime/Variant.h"

namespace printx::testing {

// The descriptions of the page's fields and of the columns of the lists printed or continued on
// it, in the language given ("C" or "E"); the copy marks and sheet stamps of the heading are
// values of their own, without a label.
inline std::vector<std::string> etiquetasPagina(platform::Database& p_Db, const std::string& p_strPagina,
                                                const std::string& p_strIdioma) {
    const std::string des = p_strIdioma == "E" ? "DES_EUS" : "DES_CAS";
    auto filas = p_Db.query("SELECT DISTINCT o." + des +
                                " FROM MI_DEFIMP_CAMPOS c JOIN MI_OBJETOS o ON o.CONTADOR = c.CONTADORPARTIDA "
                                "WHERE (c.ID_PAGINA = ?1 AND NOT (c.PY < 1100 AND c.PX >= 6000)) OR EXISTS "
                                "(SELECT 1 FROM MI_DEFIMP_LISTAS l WHERE l.ID_LISTA = c.LST_ID AND "
                                "l.ID_PAGINA = c.ID_PAGINA AND l.ID_PAGINA_ADICIONAL = ?1)",
                            {vb::Variant(p_strPagina)});
    std::vector<std::string> r;
    for (const auto& f : filas->rows()) r.push_back(vb::CStr(f[0]));
    return r;
}

// The page's text as one line: lines joined by a blank, a word broken after its hyphen joined
// again, in small letters.
inline QString textoSeguido(const std::string& p_strTexto) {
    QString t = QString::fromStdString(p_strTexto);
    t.replace(QRegularExpression(QStringLiteral("-\\s*\\n\\s*")), QStringLiteral("-"));
    return t.simplified().toLower();
}

// The labels not whole in the text. A box of a table is labelled "<column>, <row>": its column
// heading above the table and its row's heading make it whole.
inline std::vector<std::string> etiquetasNoEnteras(const std::string& p_strTexto,
                                                   const std::vector<std::string>& p_Etiquetas) {
    const QString texto = textoSeguido(p_strTexto);
    std::vector<std::string> r;
    for (const std::string& e : p_Etiquetas) {
        QString etiqueta = QString::fromStdString(e).simplified().toLower();
        qsizetype coma = etiqueta.indexOf(QStringLiteral(", "));
        bool entera = texto.contains(etiqueta) ||
                      (coma > 0 && texto.contains(etiqueta.left(coma)) && texto.contains(etiqueta.mid(coma + 2)));
        if (!entera || texto.contains(QChar(0x2026))) r.push_back(e);
    }
    return r;
}

// The fonts of a PDF file as pdffonts lists them: each must be embedded and listed once. Gives
// the lines of those that are not, or "no fonts" when the file has none.
inline std::vector<std::string> fuentesNoIncrustadasUnaVez(const std::string& p_strPdf) {
    std::vector<std::string> r;
    std::set<std::string> vistas;
    std::istringstream lista(platform::testing::capture("pdffonts '" + p_strPdf + "' | tail -n +3"));
    for (std::string linea; std::getline(lista, linea);)
        if (linea.find(" yes ") == std::string::npos || !vistas.insert(linea.substr(0, linea.find(' '))).second)
            r.push_back(linea);
    if (vistas.empty()) r.push_back("no fonts");
    return r;
}

// The dark pixels of a PDF page within 5 mm of its edges, drawn by pdftoppm at 72 dpi.
inline int tintaJuntoAlBorde(const std::string& p_strPdf, int p_intPagina, const std::string& p_strCarpeta) {
    const std::string base = p_strCarpeta + "/borde";
    const std::string n = std::to_string(p_intPagina);
    platform::testing::capture("pdftoppm -r 72 -gray -f " + n + " -l " + n + " -singlefile '" + p_strPdf + "' '" +
                               base + "'");
    QImage pagina(QString::fromStdString(base + ".pgm"));
    if (pagina.isNull()) return -1;
    const int borde = 14;  // 5 mm at 72 dpi are 14.2 pixels
    int oscuros = 0;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x) {
            bool junto = x < borde || y < borde || x >= pagina.width() - borde || y >= pagina.height() - borde;
            oscuros += junto && qGray(pagina.pixel(x, y)) < 128;
        }
    return oscuros;
}

}  // namespace printx::testing
