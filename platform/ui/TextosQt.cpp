/*
 * Keeps two application-wide translators, one with Qt's Spanish catalogue and one answering from a
 * built-in Basque table. idiomaTextosQt loads and installs the Spanish one once and leaves it in
 * place, then adds or removes the Basque one above it, so a text without Basque falls through to
 * Spanish. textoDeQtEn asks the same sources directly and does not depend on which language is
 * installed, but it has Spanish to give only after idiomaTextosQt has loaded it.
 */
#include "platform/ui/TextosQt.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>
#include <memory>

#include "platform/FailureCause.h"

namespace platform::ui {

namespace {

// The Basque texts of the Qt texts the suite's windows show, keyed by Qt's English text
// without its access-key mark ("&"), which differs between Qt versions.
const QHash<QString, QString>& textosEuskera() {
    // Keys are written without "&"; the Basque values carry their own, because the access letter
    // changes with the word: "&Bai" answers to B.
    static const QHash<QString, QString> t = {
        // Standard buttons.
        {"OK", "Ados"},
        {"Cancel", "Utzi"},
        {"Yes", "&Bai"},
        {"No", "&Ez"},
        {"Yes to All", "Bai &guztiei"},
        {"No to All", "Ez g&uztiei"},
        {"Abort", "Eten"},
        {"Retry", "Saiatu berriro"},
        {"Ignore", "Ez ikusi"},
        {"Close", "Itxi"},
        {"Apply", "Aplikatu"},
        {"Save", "Gorde"},
        {"Save All", "Gorde guztiak"},
        {"Open", "Ireki"},
        {"Discard", "Baztertu"},
        {"Reset", "Berrezarri"},
        {"Restore Defaults", "Berrezarri lehenetsiak"},
        {"Help", "Laguntza"},
        {"Don't Save", "Ez gorde"},
        {"Close without Saving", "Itxi gorde gabe"},
        {"Show Details...", "Erakutsi xehetasunak..."},
        {"Hide Details...", "Ezkutatu xehetasunak..."},
        // The boxes' context menu.
        {"Undo", "&Desegin"},
        {"Redo", "&Berregin"},
        {"Cut", "&Ebaki"},
        {"Copy", "&Kopiatu"},
        {"Paste", "&Itsatsi"},
        {"Delete", "E&zabatu"},
        {"Select All", "&Hautatu dena"},
        // The file dialog.
        {"Look in:", "Begiratu hemen:"},
        {"File name:", "Fitxategiaren izena:"},
        {"Files of type:", "Fitxategi mota:"},
        {"Directory:", "Karpeta:"},
        {"Back", "Atzera"},
        {"Forward", "Aurrera"},
        {"Parent Directory", "Goiko karpeta"},
        {"Create New Folder", "Sortu karpeta berria"},
        {"New Folder", "Karpeta berria"},
        {"List View", "Zerrenda ikuspegia"},
        {"Detail View", "Xehetasunen ikuspegia"},
        {"Name", "Izena"},
        {"Size", "Tamaina"},
        {"Type", "Mota"},
        {"Date Modified", "Aldatze-data"},
        {"My Computer", "Ordenagailua"},
        {"Computer", "Ordenagailua"},
        {"Choose", "Aukeratu"},
        {"Find Directory", "Bilatu karpeta"},
        {"All Files (*)", "Fitxategi guztiak (*)"},
        {"Show hidden files", "Erakutsi ezkutuko fitxategiak"},
        {"Rename", "Aldatu izena"},
        // The print dialog.
        {"Print", "Inprimatu"},
        {"Printer", "Inprimagailua"},
        {"Properties", "Propietateak"},
        {"Copies:", "Kopiak:"},
    };
    return t;
}

// The contexts of Qt's classes that show the texts above.
bool contextoDeQt(const char* p_strContexto) {
    // Keeps the Basque table to Qt's own classes: a program text such as "Open" under another
    // context is left alone.
    static const QSet<QString> contextos = {
        "QPlatformTheme",       "QMessageBox",      "QDialogButtonBox",   "QLineEdit",    "QWidgetTextControl",
        "QFileDialog",          "QFileSystemModel", "QFileDialogPrivate", "QInputDialog", "QPrintDialog",
        "QAbstractPrintDialog", "QUnixPrintWidget", "QShortcut"};
    return p_strContexto && contextos.contains(QString::fromLatin1(p_strContexto));
}

class TraductorEuskera : public QTranslator {
public:
    QString translate(const char* p_strContexto, const char* p_strFuente, const char*, int) const override {
        // A null string tells Qt to go on to the next installed translator, here the Spanish one;
        // a key missing from the table gives one too.
        if (!p_strFuente || !contextoDeQt(p_strContexto)) return {};
        QString clave = QString::fromUtf8(p_strFuente);
        // "&Yes" and "Yes" both become the key "Yes".
        clave.remove(QLatin1Char('&'));
        return textosEuskera().value(clave);
    }
    // The base class counts as empty while no catalogue is loaded, and Qt sends no LanguageChange
    // event on installing an empty translator.
    bool isEmpty() const override { return false; }
};

// Null until the Spanish catalogue has been read, then kept for the rest of the run.
std::unique_ptr<QTranslator>& castellano() {
    static std::unique_ptr<QTranslator> t;
    return t;
}
// Set only while the Basque translator is installed, so idiomaTextosQt can tell from it whether
// there is anything to add or remove.
std::unique_ptr<QTranslator>& euskera() {
    static std::unique_ptr<QTranslator> t;
    return t;
}

}  // namespace

bool idiomaTextosQt(const std::string& p_strIdioma) {
    // Comes before the check for the application, so the failure causes change language even when
    // Qt's texts cannot.
    platform::setCauseLanguage(p_strIdioma);
    if (!QCoreApplication::instance()) return false;
    bool leidas = true;
    if (!castellano()) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            castellano() = std::move(t);
            QCoreApplication::installTranslator(castellano().get());
        } else {
            // The pointer stays null, so the next call tries the load again; the Basque texts are
            // still switched below.
            leidas = false;
        }
    }
    // Installed last, the Basque texts are looked up first.
    if (p_strIdioma == "E") {
        // A second call with "E" finds it set and does not install it twice.
        if (!euskera()) {
            euskera() = std::make_unique<TraductorEuskera>();
            QCoreApplication::installTranslator(euskera().get());
        }
    } else if (euskera()) {
        QCoreApplication::removeTranslator(euskera().get());
        euskera().reset();
    }
    return leidas;
}

QString textoDeQtEn(const std::string& p_strIdioma, const char* p_strContexto, const char* p_strFuente) {
    if (p_strIdioma == "E") {
        // A temporary translator is enough, since the table is static; this works while the
        // program itself is in Spanish.
        const QString t = TraductorEuskera().translate(p_strContexto, p_strFuente, nullptr, -1);
        if (!t.isEmpty()) return t;
    }
    return castellano() ? castellano()->translate(p_strContexto, p_strFuente) : QString();
}

}  // namespace platform::ui
