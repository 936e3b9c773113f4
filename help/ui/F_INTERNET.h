#pragma once
// The help browser window: shows the help pages on QTextBrowser, which loads a page at once,
// so a navigation has ended when its call returns. The toolbar goes back and forward through a
// history of the window's own (nine entries each way, each button with its drop-down list),
// returns to the start page, prints the page on the printer chosen among the suite's printers
// (the PDF printer's file goes into the PDF folder) and closes the window.
// Captions are Basque when the language code begins with "E", Spanish otherwise; the window
// caption is the page's title, "Ayuda" when it has none.
//
// Only links the user follows are recorded; toolbar and list navigations are not. A page that
// cannot be loaded shows a short page of the window's own naming its address. The window writes
// nothing but its printouts and keeps nothing after it closes.
#include <deque>
#include <string>

#include <QDialog>

class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTextBrowser;
class QToolBar;
class QToolButton;
class QUrl;

namespace help {

class F_INTERNET : public QDialog {
    Q_OBJECT
public:
    // A page shown: the title of its drop-down item, its address and its target frame.
    struct EntradaHistorial {
        std::string TITULO;
        std::string TAG;
        std::string FRAME;
    };

    explicit F_INTERNET(QWidget* p_padre = nullptr);

    // Set by the caller before the window is shown: the start page's address (a file, "#" and
    // a bookmark; used unchanged) and the language code.
    const std::string& strURL() const { return m_strURL; }
    void strURL(const std::string& p_strURL) { m_strURL = p_strURL; }
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& p_strIdioma);

    // Shows the window maximised and modal; returns when it has been closed.
    void MostrarModal();

    // The toolbar's buttons by key: "ATRAS", "ADELANTE", "IMPRIMIR", "ACTUALIZAR", "SALIR";
    // any other key does nothing.
    void PulsarBoton(const std::string& p_strClave);
    // Picks item n (1 = newest) of the Back ("ATRAS") or Forward ("ADELANTE") drop-down list.
    void ElegirHistorial(const std::string& p_strClave, int p_lngPosicion);
    // Prints the page shown on the suite's printer of that name (the PDF printer's file goes into
    // the PDF folder, and the user is told its path); a failure is shown in a box.
    void ImprimirEn(const std::string& p_strImpresora);

    // What the window shows and keeps, for its callers and tests.
    const std::deque<EntradaHistorial>& colAtras() const { return m_colAtras; }
    const std::deque<EntradaHistorial>& colAdelante() const { return m_colAdelante; }
    const std::string& strURLActual() const { return m_strURLActual; }
    // The address of the page shown: its file, and "#" and the bookmark when there is one.
    const std::string& strUbicacion() const { return m_strUbicacion; }
    QTextBrowser* Explorador() const { return m_explorador; }
    QToolButton* Boton(const std::string& p_strClave) const;
    QMenu* ListaBoton(const std::string& p_strClave) const;
    QLabel* PanelEstado() const { return m_panel1; }

    // Removes a single trailing "#".
    static std::string strFormatearURL(const std::string& p_strURL);

protected:
    void showEvent(QShowEvent* p_evento) override;
    void closeEvent(QCloseEvent* p_evento) override;

private:
    void Navegar(const std::string& p_strURL, const std::string& p_strMarco);
    void ActualizarTitulo();
    void EnlacePulsado(const QUrl& p_url);
    void AgregarAtras(const std::string& p_strURL, const std::string& p_strTitulo, const std::string& p_strMarco);
    void AgregarAdelante(const std::string& p_strURL, const std::string& p_strTitulo, const std::string& p_strMarco);
    void AgregarLista(std::deque<EntradaHistorial>& p_lista, QToolButton* p_boton, QMenu* p_menu,
                      const std::string& p_strURL, const std::string& p_strTitulo, const std::string& p_strMarco);
    void RellenarMenu(const std::deque<EntradaHistorial>& p_lista, QMenu* p_menu, const std::string& p_strClave);
    void QuitarRecientes(std::deque<EntradaHistorial>& p_lista, QToolButton* p_boton, QMenu* p_menu,
                         const std::string& p_strClave, size_t p_lngCuantas);
    void InicializarBotonera();
    std::string strTituloDocumento() const;
    std::string strTextoEnlace(const QUrl& p_url) const;

    std::string m_strURL;
    std::string m_strIdioma;

    std::deque<EntradaHistorial> m_colAtras, m_colAdelante;
    bool m_booNavegandoHistorial = false;
    bool m_booPrimeraActivacion = true;
    std::string m_strURLActual, m_strTituloActual, m_strMarcoActual, m_strNombreActual;
    std::string m_strURLInicio, m_strNombreInicio, m_strMarcoInicio, m_strTituloInicio;
    std::string m_strUbicacion;

    QToolBar* m_tlbBotonera = nullptr;
    QToolButton* m_btnAtras = nullptr;
    QToolButton* m_btnAdelante = nullptr;
    QToolButton* m_btnImprimir = nullptr;
    QToolButton* m_btnActualizar = nullptr;
    QToolButton* m_btnSalir = nullptr;
    QMenu* m_mnuAtras = nullptr;
    QMenu* m_mnuAdelante = nullptr;
    QTextBrowser* m_explorador = nullptr;
    QStatusBar* m_stbBarra = nullptr;
    QLabel* m_panel1 = nullptr;
    QProgressBar* m_pgb = nullptr;
};

// Makes this window the help manager's: the help manager then shows HTML pages in it.
void InstalarVentanaAyuda();

}  // namespace help
