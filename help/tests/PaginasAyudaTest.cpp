// The help pages describe the program as it is: every menu and menu item a page sends the user
// to is one of the main window's, in the page's language, as the program database captions it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace {

// The captions of the main window's menus ("MENU" rows of its screen definition), without
// their access-key marks; the top menus apart.
struct Menus {
    QSet<QString> barra, opciones;
};

Menus menus(const char* columna) {
    Menus m;
    sqlite3* db = nullptr;
    const std::string ruta = std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB";
    EXPECT_EQ(sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const std::string sql = std::string("SELECT CONTROL, ") + columna +
                            " FROM DEFINICIONES_PAN WHERE PANTALLA = 'MDI' AND TIPOCONTROL = 'MENU'";
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
    const QSet<QString> arriba = {"MnuDeclarante", "mnuUtil", "mnuOtrasOpciones", "mnuAyuda"};
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        const QString control = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).remove('&');
        (arriba.contains(control) ? m.barra : m.opciones).insert(texto);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return m;
}

TEST(PaginasAyuda, TheMenusTheyNameAreTheMainWindows) {
    struct Idioma {
        const char* sufijo;
        const char* columna;
        // A menu named as the page's language names it, and an item of it right after.
        QRegularExpression menu, opcion;
    };
    const Idioma idiomas[] = {
        {"_C", "DES_CAS", QRegularExpression("menú <b>([^<]+)</b>"),
         QRegularExpression("menú <b>[^<]+</b>, <b>([^<]+)</b>")},
        {"_E", "DES_EUS", QRegularExpression("<b>([^<]+)</b> menu(?:a|an|ko|ak)\\b"),
         QRegularExpression("<b>[^<]+</b> (?:menuko |menua, |menuan )<b>([^<]+)</b>")},
    };
    for (const Idioma& idioma : idiomas) {
        SCOPED_TRACE(idioma.sufijo);
        const Menus m = menus(idioma.columna);
        ASSERT_EQ(m.barra.size(), 4);
        const QDir carpeta(QString(ZEPRA_SOURCE_DIR) + "/data/html");
        const QStringList paginas = carpeta.entryList({QString("Ax*") + idioma.sufijo + ".HTML"});
        ASSERT_EQ(paginas.size(), 8);
        int nombrados = 0;
        for (const QString& p : paginas) {
            QFile f(carpeta.filePath(p));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString texto = QString::fromUtf8(f.readAll());
            for (auto i = idioma.menu.globalMatch(texto); i.hasNext(); ++nombrados) {
                const QString nombre = i.next().captured(1);
                EXPECT_TRUE(m.barra.contains(nombre)) << p.toStdString() << ": " << nombre.toStdString();
            }
            for (auto i = idioma.opcion.globalMatch(texto); i.hasNext();) {
                const QString nombre = i.next().captured(1);
                EXPECT_TRUE(m.opciones.contains(nombre)) << p.toStdString() << ": " << nombre.toStdString();
            }
            // No page documents an import of data files: no menu offers one.
            EXPECT_FALSE(texto.contains("Importación de datos") || texto.contains("Datuak inportatzea"))
                << p.toStdString();
        }
        EXPECT_GE(nombrados, 8);
    }
}

}  // namespace
