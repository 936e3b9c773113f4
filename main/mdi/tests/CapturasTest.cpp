// The main program's windows as a user sees them, in Spanish and in Basque, over a copy of the
// program folder with a taxpayer of long name and a filled return: each window is drawn
// offscreen into build/screens/ ("es-NAME.png", "eu-NAME.png") and checked for what can be told
// without looking: a visible caption or button with an empty or code-like text, a caption wider
// than its control, a control outside its window, a window without a title.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <set>
#include "common/ui/ctlTextBox.h"

#include "attached/VentanasDA.h"
#include "attached/ui/VentanaDA.h"
#include "attached/ui/VentanasQtDA.h"
#include "backup/ui/F_ELEGIR.h"
#include "backup/ui/F_GUARDAR.h"
#include "filing/clsArbolErrores.h"
#include "filing/clsGesPresentacion.h"
#include "filing/ui/F_ARBOL_ERRORES.h"
#include "filing/ui/F_IMPRESORA.h"
#include "filing/ui/F_MOSTRAR.h"
#include "filing/ui/F_NORTELO.h"
#include "filing/ui/F_ORDEN.h"
#include "filing/ui/F_SELECCION.h"
#include "filing/ui/VentanasArbolQt.h"
#include "filing/ui/VentanasQt.h"
#include "filing/ui/frmProgreso.h"
#include "help/clsGestorAyuda.h"
#include "help/ui/AyudaPrograma.h"
#include "help/ui/F_INTERNET.h"
#include "main/mdi/ui/Mdi.h"
#include "main/returns/ClsObjGrabarDatosBanco.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/VentanasEntorno.h"
#include "main/returns/ui/F_DECLARACION130.h"
#include "main/returns/ui/F_DECLARACION_LISTA.h"
#include "main/returns/ui/F_DECLARANTE.h"
#include "main/returns/ui/F_DECLARANTE_LISTA.h"
#include "main/returns/ui/F_NIF.h"
#include "main/returns/ui/F_PERIODO.h"
#include "main/startup/ui/F_BUSCAR_BD.h"
#include "main/startup/ui/F_RED.h"
#include "main/startup/ui/F_RUTA_BD.h"
#include "main/startup/ui/F_SELECDIRECT.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/ui/Formulario.h"
#include "tools/ui/F_APP_PARAM.h"
#include "tools/ui/F_OLM_FTP.h"
#include "tools/ui/clsGesActualiz.h"

namespace mdi::testing {
namespace {

using returns::testing::cajas;
namespace Z = startup::ZEPRA_MAIN;

// As long as the taxpayer's name may be.
const char* const kNombreLargo = "Etxeberria Lasa de Arrizabalaga y Goikoetxea, Jon Ander Mik";

// What a control shows as its caption, the mnemonic mark taken out.
QString rotulo(const QWidget* c) {
    QString t;
    if (auto* l = qobject_cast<const QLabel*>(c))
        t = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(c))
        t = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(c))
        t = g->title();
    return t.replace(QRegularExpression("&(?!&)"), "");
}

// A text that looks like a key or a designer's default rather than a caption: "M_SALIR",
// "lbl_titulo", "Label3", "Command1", "PAN 20".
bool esCodigo(const QString& t) {
    static const QRegularExpression codigo(
        "^([A-Za-z]+_[A-Za-z0-9_]+|(Label|Command|Check|Option|Frame|Text|Combo)[0-9]+|(PAN|CLS|MSG) ?[0-9]+)$");
    return codigo.match(t.trimmed()).hasMatch();
}

// Controls drawn inside a list, a grid, a text box or an MDI area belong to that view.
bool dentroDeVista(const QWidget* c, const QWidget* ventana) {
    for (const QWidget* p = c->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// What is wrong with the window as drawn, one line per fault; texts collects its captions.
std::vector<std::string> defectos(QWidget& ventana, std::set<std::string>* textos, bool conTitulo) {
    std::vector<std::string> r;
    auto nombre = [](const QWidget* c) {
        return std::string(c->metaObject()->className()) + " '" + c->objectName().toStdString() + "'";
    };
    if (conTitulo && ventana.windowTitle().trimmed().isEmpty()) r.push_back("the window has no title");
    const QRect marco = ventana.rect();
    for (QWidget* c : ventana.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&ventana) || dentroDeVista(c, &ventana) || c->isWindow()) continue;
        // A plain frame is a background that may run past the edge; a control a pixel or two past
        // it only hides its border.
        const QRect g(c->mapTo(&ventana, QPoint(0, 0)), c->size());
        const bool fondo = std::string(c->metaObject()->className()) == "QFrame";
        if (!fondo && !marco.adjusted(-2, -2, 2, 2).contains(g) && g.width() > 0 && g.height() > 0)
            r.push_back(nombre(c) + " lies outside the window: " + std::to_string(g.right()) + "," +
                        std::to_string(g.bottom()) + " in " + std::to_string(marco.right()) + "," +
                        std::to_string(marco.bottom()));
        const QString t = rotulo(c);
        if (esCodigo(t)) r.push_back(nombre(c) + " shows a code: " + t.toStdString());
        if (textos && !t.trimmed().isEmpty()) textos->insert(t.trimmed().toStdString());
        int ancho = 0;
        for (const QString& linea : t.split('\n')) ancho = std::max(ancho, c->fontMetrics().horizontalAdvance(linea));
        if (auto* b = qobject_cast<QPushButton*>(c)) {
            if (t.trimmed().isEmpty() && b->icon().isNull()) r.push_back(nombre(c) + " is a button without caption");
            if (ancho + 6 > b->width()) r.push_back(nombre(c) + " cuts its caption: " + t.toStdString());
        } else if (auto* l = qobject_cast<QLabel*>(c)) {
            if (!l->wordWrap() && !Qt::mightBeRichText(t) && l->pixmap().isNull() && ancho > l->contentsRect().width())
                r.push_back(nombre(c) + " cuts its caption: " + t.toStdString());
        } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
            if (!t.isEmpty() && ancho + 18 > c->width())
                r.push_back(nombre(c) + " cuts its caption: " + t.toStdString());
        }
    }
    return r;
}

std::string lineas(const std::vector<std::string>& v) {
    std::string r;
    for (const auto& s : v) r += "  " + s + "\n";
    return r;
}

class Capturas : public returns::testing::EntornoVentanas {
protected:
    void SetUp() override {
        EntornoVentanas::SetUp();
        anfitrion->resize(1000, 720);
        carpetaPrograma();
        ASSERT_TRUE(Z::booCargarListas());
        platform::setClock([] { return vb::Date::fromParts(2012, 7, 10, 10, 30, 0); });
        declarante("11111111H", kNombreLargo);
        declarante("22222222J", "Aguirre Zubia, Ane");
        db->execute("UPDATE PERSONAS SET TELEFONO = '944123456' WHERE NIF = '11111111H'");
        db->execute(
            "UPDATE DECLARANTES SET SUCURSAL = '0001', DC = '38', CUENTA = '1234567890' WHERE NIF = '11111111H'");
        db->execute(
            "INSERT INTO [DECLARACION 130] (NIF, EJERCICIO, PERIODO, CONTADOR, DES_PERIODO, GP1_RENDIMIENTO, "
            "GP1_PORCENTAJE, GP1_IMPORTE_PF) VALUES ('11111111H', 2012, '1T', 1, '1T', 17000, 20, 3400)");
    }
    void TearDown() override {
        platform::setClock(nullptr);
        EntornoVentanas::TearDown();
    }

    // Draws the window into build/screens/ under the language's prefix and checks it.
    // The installation's network windows carry no title.
    void revisar(QWidget& ventana, const std::string& idioma, const std::string& nombre) {
        const bool sinTitulo = nombre == "F_RED" || nombre == "F_RUTA_BD";
        const std::string prefijo = idioma == "E" ? "eu-" : "es-";
        foto(ventana, prefijo + nombre + ".png");
        std::set<std::string> textos;
        const auto d = defectos(ventana, &textos, !sinTitulo);
        EXPECT_TRUE(d.empty()) << prefijo << nombre << ":\n" << lineas(d);
        (idioma == "E" ? eus : cas)[nombre] = textos;
    }
    // Captions the Basque window shows exactly as the Spanish one, for words a translation should
    // change; names, numbers and the suite's own terms are the same in both.
    void comparar(const std::string& nombre, const std::set<std::string>& iguales = {}) {
        std::vector<std::string> mismos;
        for (const auto& t : eus[nombre])
            if (cas[nombre].count(t) && !iguales.count(t) && t != kNombreLargo && t.find('/') == std::string::npos &&
                QString::fromStdString(t).contains(QRegularExpression("[a-z]{4}")))
                mismos.push_back(t);
        EXPECT_TRUE(mismos.empty()) << nombre << " left in Spanish in Basque:\n" << lineas(mismos);
    }

    // Opens a window modally and draws it as soon as it is shown, then closes it.
    template <class V>
    void modal(const std::function<void()>& abrir, const std::string& idioma, const std::string& nombre,
               const std::function<void(V&)>& ver = {}) {
        bool vista = false;
        QTimer t;
        t.setInterval(20);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto* w = qobject_cast<V*>(QApplication::activeModalWidget());
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!w && t->isVisible()) w = qobject_cast<V*>(t);
            if (!w) return;
            t.stop();
            vista = true;
            QApplication::processEvents();
            revisar(*w, idioma, nombre);
            if (ver) ver(*w);
            w->close();
            w->hide();
        });
        t.start();
        abrir();
        t.stop();
        EXPECT_TRUE(vista) << nombre;
    }

    vb::Collection registroDeclarante(const std::string& nif = "11111111H") {
        vb::Collection d;
        EXPECT_TRUE(returns::clsDeclarante().booBAS_MEM(d, nif));
        return d;
    }

    std::map<std::string, std::set<std::string>> cas, eus;
    platform::ScopedMessageRecorder rec;
};

const char* const kIdiomas[] = {"C", "E"};

TEST_F(Capturas, MainWindowWithTheTaxpayerList) {
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        mdi::ui::Mdi m;
        m.strIdioma(idioma);
        m.mostrarModal = [](QWidget&) {};
        m.resize(1000, 720);
        m.show();
        QApplication::processEvents();
        m.MnuDec_Click(1);
        QApplication::processEvents();
        for (QAction* a : m.menuBar()->actions()) {
            EXPECT_FALSE(a->text().trimmed().isEmpty());
            EXPECT_FALSE(esCodigo(a->text().remove('&'))) << a->text().toStdString();
            if (!a->menu()) continue;
            for (QAction* s : a->menu()->actions())
                if (!s->isSeparator()) {
                    EXPECT_FALSE(s->text().trimmed().isEmpty()) << a->text().toStdString();
                    EXPECT_FALSE(esCodigo(s->text().remove('&'))) << s->text().toStdString();
                }
        }
        foto(m, std::string(idioma[0] == 'E' ? "eu-" : "es-") + "MDI.png");
        auto listas = m.area->findChildren<returns::ui::F_DECLARANTE_LISTA*>();
        ASSERT_EQ(listas.size(), 1);
        revisar(*listas[0], idioma, "F_DECLARANTE_LISTA");
        listas[0]->cmd_Click(4);
        QApplication::processEvents();
    }
    comparar("F_DECLARANTE_LISTA");
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(Capturas, TaxpayerReturnAndPeriodWindows) {
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        auto* d = new returns::ui::F_DECLARANTE;
        d->strIdioma = idioma;
        d->Datos.Add(registroDeclarante(), "DECLARANTE");
        QMdiSubWindow* marco = hijo(d);
        revisar(*d, idioma, "F_DECLARANTE");
        marco->close();

        auto* l = new returns::ui::F_DECLARACION_LISTA;
        l->strIdioma = idioma;
        l->Datos.Add(registroDeclarante(), "DECLARANTE");
        l->Datos.Add(instancia("DEC130"), "DEC130");
        marco = hijo(l);
        revisar(*l, idioma, "F_DECLARACION_LISTA");
        marco->close();

        auto* v = new returns::ui::F_DECLARACION130;
        v->strIdioma = idioma;
        v->Datos.Add(registroDeclarante(), "DECLARANTE");
        v->Datos.Add(instancia("DEC130", {{"EJERCICIO", 2012}, {"PERIODO", "2T"}}), "DEC130");
        v->booAlta = true;
        marco = hijo(v);
        marco->resize(v->size() + QSize(8, 30));
        teclear(*v, 6, "123456,78", 9);
        teclear(*v, 9, "1500", 15);
        revisar(*v, idioma, "F_DECLARACION130");
        marco->close();

        returns::ui::F_PERIODO p;
        p.strIdioma = idioma;
        p.booAlta = true;
        p.strNif = "11111111H";
        p.show();
        QApplication::processEvents();
        revisar(p, idioma, "F_PERIODO");
        p.close();

        returns::ui::F_NIF n;
        n.strIdioma = idioma;
        n.strNif = "11111111H";
        n.strBaseDatos = trabajo;
        n.show();
        QApplication::processEvents();
        revisar(n, idioma, "F_NIF");
        n.close();
    }
    for (const char* w : {"F_DECLARANTE", "F_DECLARACION_LISTA", "F_DECLARACION130", "F_PERIODO", "F_NIF"}) comparar(w);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(Capturas, FilingWindows) {
    auto previas = filing::setVentanasPresentacion(std::make_shared<filing::ui::VentanasQt>());
    filing::ui::instalarVentanasArbol();
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        filing::clsGesPresentacion g;
        g.strIdioma = idioma;
        g.strBD = trabajo;
        g.strCaption = Z::varObtenerMensaje("PAN", 20, idioma);
        g.strConsulta = "LST03";
        g.strFicConfiguracion = carpeta + "/ZEPRA_2011.ini";
        g.objGrabDatosBanco = std::make_shared<returns::ClsObjGrabarDatosBanco>();
        ASSERT_TRUE(g.booCargarConfiguracion(carpeta + "/ZEPRAR11.MDB"));

        filing::ui::F_SELECCION s;
        s.objGesPresentacion = &g;
        s.Mostrar();
        QApplication::processEvents();
        revisar(s, idioma, "F_SELECCION");

        filing::ui::F_ORDEN o;
        o.objGesPresentacion = &g;
        modal<filing::ui::F_ORDEN>([&] { o.Mostrar(); }, idioma, "F_ORDEN");
        s.close();

        auto* imp = dynamic_cast<filing::ui::F_IMPRESORA*>(g.frmImpresora.get());
        ASSERT_NE(imp, nullptr);
        imp->strIdioma = idioma;
        modal<filing::ui::F_IMPRESORA>([&] { imp->Mostrar(); }, idioma, "F_IMPRESORA");

        g.frmProgreso->lngTotal = 4;
        g.frmProgreso->lngIncremento = 1;
        g.MostrarFormularioProgreso();
        g.frmProgreso->Avanzar(kNombreLargo);
        QWidget* progreso = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<filing::ui::frmProgreso*>(w) && w->isVisible()) progreso = w;
        ASSERT_NE(progreso, nullptr);
        revisar(*progreso, idioma, "frmProgreso");
        g.frmProgreso->Descargar();

        g.MostrarFormularioAvance();
        auto* avance = dynamic_cast<QWidget*>(g.frmAvance.get());
        ASSERT_NE(avance, nullptr);
        g.frmAvance->Avanzar(kNombreLargo);
        revisar(*avance, idioma, "F_AVANCE");
        g.frmAvance->Descargar(false);

        for (auto [ventana, nombre] :
             {std::pair{g.frmCambiarFP, "F_CAMBIARFP"}, std::pair{g.frmAvisoCartaPago, "F_AVISOFORMAPAGO"}}) {
            ventana->objGesPresentacion = g.objGestorVentanas();
            ventana->strNif = "11111111H";
            ventana->lngEjercicio = 2012;
            ventana->strPeriodo = "1T";
            ventana->lngContador = 1;
            ventana->booDomiciliacion = true;
            ventana->strEntidad = "2095";
            ventana->strSucursal = "0001";
            ventana->strDC = "38";
            ventana->strCuenta = "1234567890";
            auto* w = dynamic_cast<platform::ui::Formulario*>(ventana.get());
            ASSERT_NE(w, nullptr) << nombre;
            modal<platform::ui::Formulario>([&] { ventana->Mostrar(); }, idioma, nombre);
        }

        const std::string errores = dir / "errores.txt";
        platform::testing::writeFile(
            errores, std::string(kNombreLargo) + "\r\n  Casilla 01: el importe no puede ser negativo\r\n");
        modal<filing::ui::F_MOSTRAR>([&] { g.booMostrarFichero(errores); }, idioma, "F_MOSTRAR");

        filing::clsArbolErrores arbol;
        arbol.AgregarGrupo(std::string("11111111H ") + kNombreLargo, "K_1", "", true, "INFORMATIVO");
        arbol.booAgregarError("K_1", "El importe no puede ser negativo", "Rendimiento neto", "-1.500,00");
        arbol.AgregarGrupo("Declaración 1T 2012", "K_1_1", "K_1", true, "GRUPO");
        arbol.booAgregarError("K_1_1", "Falta la cuenta de domiciliación", "Cuenta", "");
        filing::ui::F_ARBOL_ERRORES arbolVentana;
        arbolVentana.objGestorMensajes = g.objGestorMensajes;
        arbolVentana.colErrores = arbol.colErrores();
        arbolVentana.strModelo = "130";
        arbolVentana.lngNumeroMaximoErrores = arbol.lngNumeroMaximoErrores();
        arbolVentana.Cargar();
        arbolVentana.show();
        QApplication::processEvents();
        revisar(arbolVentana, idioma, "F_ARBOL_ERRORES");
        arbolVentana.close();

        filing::ui::F_NORTELO nortelo;
        modal<filing::ui::F_NORTELO>(
            [&] {
                nortelo.booConectarNortelo(idioma, g.objGestorMensajes->strMensaje("M_NORTELO_PREGUNTA"),
                                           g.objGestorMensajes->strMensaje("M_NORTELO_CHECK"),
                                           g.objGestorMensajes->strMensaje("M_NORTELO_AVISO"),
                                           carpeta + "/NORTELO.INI");
            },
            idioma, "F_NORTELO");
        g.Cerrar();
    }
    filing::setVentanasPresentacion(previas);
    for (const char* w : {"F_SELECCION", "F_ORDEN", "F_IMPRESORA", "F_ARBOL_ERRORES", "frmProgreso", "F_AVANCE",
                          "F_CAMBIARFP", "F_AVISOFORMAPAGO", "F_MOSTRAR", "F_NORTELO"})
        comparar(w);
    EXPECT_TRUE(rec.boxes().empty()) << cajas(rec);
}

TEST_F(Capturas, SettingsUpdatesBackupDocumentsAndInstallationWindows) {
    std::filesystem::copy(std::string(ZEPRA_APP_DIR) + "/_DA", carpeta + "/_DA",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/_HTML.KPQ", carpeta + "/_HTML.KPQ");
    help::InstalarAyuda(carpeta);
    auto ayudaAnterior = help::setMostradorAyuda({});
    help::InstalarVentanaAyuda();
    const attached::VentanasDA previas = attached::ventanasDA();
    attached::ui::instalarVentanasDAQt();
    for (const char* idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        mdi::ui::Mdi m;
        m.strIdioma(idioma);
        m.mostrarModal = [](QWidget&) {};
        m.show();
        QApplication::processEvents();
        modal<tools::ui::F_APP_PARAM>([&] { m.mnuConfiguracion_Click(); }, idioma, "F_APP_PARAM");
        modal<backup::ui::F_GUARDAR>([&] { m.MnuHacerCopia->trigger(); }, idioma, "F_GUARDAR");
        modal<backup::ui::F_ELEGIR>([&] { m.MnuRecuperarCopia->trigger(); }, idioma, "F_ELEGIR");
        // The help index of the menu opens the installed start page.
        modal<help::F_INTERNET>(
            [&] { m.mnuAyInd_Click(); }, idioma, "F_INTERNET",
            [&](help::F_INTERNET& w) { EXPECT_EQ(w.strUbicacion(), carpeta + "/_HTML/Ax00_" + idioma + ".HTML"); });
        modal<attached::ui::VentanaDA>([&] { m.mnuEscrito_Click(); }, idioma, "F_RECTIFICACION");
        modal<attached::ui::VentanaDA>([&] { m.mnuRecurso_Click(); }, idioma, "F_RECURSO");
        rec->boxes.clear();

        tools::ui::clsGesActualiz actualizaciones;
        actualizaciones.mostrarModal = [&](QWidget& w) {
            w.show();
            QApplication::processEvents();
            revisar(w, idioma, "F_OLM_FTP");
        };
        bool terminar = false, copia = false;
        rec->script = {platform::Answer::OK, platform::Answer::Yes};
        actualizaciones.GestionarActualizaciones(true, idioma, carpeta + "/ZEPRA_2011.ini", 1, 0, 1, dir.path(),
                                                 terminar, copia);
        rec->boxes.clear();

        startup::ui::F_RUTA_BD ruta;
        ruta.strIdioma = idioma;
        modal<startup::ui::F_RUTA_BD>([&] { ruta.exec(); }, idioma, "F_RUTA_BD");
        startup::ui::F_SELECDIRECT carpetas;
        carpetas.strIdioma = idioma;
        carpetas.strArchivoDefecto = dir.path();
        modal<startup::ui::F_SELECDIRECT>([&] { carpetas.exec(); }, idioma, "F_SELECDIRECT");
    }
    // The network question and the search of last year's database show both languages at once.
    startup::ui::F_RED pregunta;
    modal<startup::ui::F_RED>([&] { pregunta.exec(); }, "C", "F_RED");
    startup::ui::F_BUSCAR_BD buscar;
    buscar.strAplicacion = "Modelo 130";
    buscar.strBDE = dir / "ZEPRAW10.mdb";
    modal<startup::ui::F_BUSCAR_BD>([&] { buscar.exec(); }, "C", "F_BUSCAR_BD");
    attached::instalarVentanasDA(previas);
    help::setMostradorAyuda(ayudaAnterior);
    // The network-folder window is Spanish only.
    for (const char* w : {"F_APP_PARAM", "F_INTERNET", "F_GUARDAR", "F_ELEGIR", "F_RECTIFICACION", "F_RECURSO",
                          "F_OLM_FTP", "F_SELECDIRECT"})
        comparar(w);
}

}  // namespace
}  // namespace mdi::testing
