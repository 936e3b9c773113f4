#pragma once
// A print service of the test's own: a cupsd on a socket in a folder of its own (its own
// configuration, spool, logs and queues, never the system's), reached by the test's process and
// its children through CUPS_SERVER. Stopped at the end of the scope, and by the system when the
// test's process dies first (the server gets SIGTERM with its parent). Where the machine has no
// cupsd or lpadmin, or the server does not start, disponible() is false and razon() says why.
#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PrintService.h"
#include "platform/tests/TestDir.h"

namespace platform::testing {

class ServidorCups {
public:
    ServidorCups() {
        for (const char* programa : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/sbin/cupsreject", kPpd})
            if (::access(programa, programa == kPpd ? R_OK : X_OK) != 0) {
                m_razon = std::string(programa) + " is missing (scripts/install-deps installs it)";
                return;
            }
        // The filters run as the service's own user: the folder, in the system's temporary
        // folder (never a test's own, which only its owner may enter), must let it in.
        std::string plantilla = "/tmp/zepra-cups-XXXXXX";
        if (!::mkdtemp(plantilla.data())) {
            m_razon = "no folder for the print service";
            return;
        }
        m_carpeta = plantilla;
        ::chmod(m_carpeta.c_str(), 0755);
        for (const char* d : {"spool/tmp", "cache", "state", "log", "salida", "control"})
            std::filesystem::create_directories(m_carpeta + "/" + d);
        // The backends, run as the service's user, leave their marks in it.
        ::chmod(control().c_str(), 0777);
        writeFile(m_carpeta + "/cupsd.conf",
                  "Listen " + socket() +
                      "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                      "DefaultAuthType None\nPreserveJobHistory Yes\nPreserveJobFiles No\n"
                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                      "    Allow all\n  </Limit>\n</Policy>\n"
                      "<Policy sindocumento>\n  <Limit Send-Document>\n    AuthType Default\n"
                      "    Require user nadie\n  </Limit>\n  <Limit All>\n    Order allow,deny\n"
                      "    Allow all\n  </Limit>\n</Policy>\n"
                      // Each job is on disk at once, as a service that is killed finds it again.
                      "DirtyCleanInterval 0\n");
        writeFile(m_carpeta + "/cups-files.conf",
                  "ServerRoot " + m_carpeta + "\nRequestRoot " + m_carpeta + "/spool\nTempDir " + m_carpeta +
                      "/spool/tmp\nCacheDir " + m_carpeta + "/cache\nStateDir " + m_carpeta + "/state\nServerBin " +
                      m_carpeta +
                      "/bin\nDataDir /usr/share/cups\n"
                      "DocumentRoot /usr/share/cups/doc-root\nAccessLog " +
                      m_carpeta + "/log/access_log\nErrorLog " + m_carpeta + "/log/error_log\nPageLog " + m_carpeta +
                      "/log/page_log\nPrintcap " + m_carpeta + "/printcap\nFileDevice Yes\n");
        // The service's programs, with backends of the test's own beside the system's.
        prepararProgramas();
        const char* anterior = std::getenv("CUPS_SERVER");
        if (anterior) m_servidorAnterior = anterior;
        m_habiaServidor = anterior != nullptr;
        ::setenv("CUPS_SERVER", socket().c_str(), 1);
        cupsSetServer(nullptr);  // this thread's connection follows the variable again
        arrancar();
        for (int i = 0; i < 200 && m_pid > 0 && !printServiceAnswers(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (m_pid <= 0 || !printServiceAnswers()) m_razon = "cupsd did not start: " + registro();
    }

    ~ServidorCups() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int estado = 0;
            for (int i = 0; i < 100 && ::waitpid(m_pid, &estado, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (::waitpid(m_pid, &estado, WNOHANG) == 0) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &estado, 0);
            }
        }
        if (m_habiaServidor)
            ::setenv("CUPS_SERVER", m_servidorAnterior.c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
        std::error_code ec;
        if (!m_carpeta.empty()) std::filesystem::remove_all(m_carpeta, ec);
    }
    ServidorCups(const ServidorCups&) = delete;
    ServidorCups& operator=(const ServidorCups&) = delete;

    bool disponible() const { return m_razon.empty(); }
    const std::string& razon() const { return m_razon; }
    std::string socket() const { return m_carpeta + "/cups.sock"; }

    // A queue whose jobs go through the service's PDF filter into one file, as a printer would
    // put them on paper (its own paper is US Letter: a job gets A4 only by asking for it);
    // returns that file's path (each job replaces it).
    std::string colaPdf(const std::string& p_strNombre) {
        const std::string salida = m_carpeta + "/salida/" + p_strNombre + ".pdf";
        lpadmin("-p " + p_strNombre + " -E -v file://" + salida + " -P " + kPpd);
        return salida;
    }
    // A queue that refuses every job, as "cupsreject" leaves it.
    void colaQueRechaza(const std::string& p_strNombre) {
        lpadmin("-p " + p_strNombre + " -E -v file:///dev/null -P " + kPpd);
        capture(orden("/usr/sbin/cupsreject " + p_strNombre));
    }
    // A queue whose printer takes each job and then fails after a second ("abort-job": the
    // service aborts the job; "stop-printer": it stops the queue and keeps the job).
    void colaQueFalla(const std::string& p_strNombre, const std::string& p_strPolitica) {
        lpadmin("-p " + p_strNombre + " -E -v falla:/ -P " + kPpd + " -o printer-error-policy=" + p_strPolitica);
    }
    // A queue whose printer prints its jobs but the p_intJob-th (counted from 1), which it fails
    // after a second, the service aborting that job.
    void colaQueFallaEn(const std::string& p_strNombre, int p_intJob) {
        lpadmin("-p " + p_strNombre + " -E -v fallaen:/" + p_strNombre + "/" + std::to_string(p_intJob) + " -P " +
                kPpd + " -o printer-error-policy=abort-job");
    }
    // A queue whose printer takes each job and takes a minute over it.
    void colaLenta(const std::string& p_strNombre) { lpadmin("-p " + p_strNombre + " -E -v lenta:/ -P " + kPpd); }
    // A queue whose printer takes each job at once and prints it only once the test writes
    // confirmar(name): a printer that is slow, or out of paper. It writes tomado(name) once it
    // has the whole document.
    void colaTardia(const std::string& p_strNombre) {
        lpadmin("-p " + p_strNombre + " -E -v tardia:/" + p_strNombre + " -P " + kPpd);
    }
    std::string tomado(const std::string& p_strNombre) const { return control() + "/" + p_strNombre + ".tomado"; }
    std::string confirmar(const std::string& p_strNombre) const { return control() + "/" + p_strNombre + ".confirmar"; }
    // A queue that holds every job until someone releases it.
    void colaQueRetiene(const std::string& p_strNombre) {
        lpadmin("-p " + p_strNombre + " -E -v file:///dev/null -P " + kPpd + " -o job-hold-until-default=indefinite");
    }
    // A queue that creates jobs but refuses their documents (no one may send one).
    void colaSinDocumento(const std::string& p_strNombre) {
        lpadmin("-p " + p_strNombre + " -E -v file:///dev/null -P " + kPpd + " -o printer-op-policy=sindocumento");
    }
    // Stops the service (its queues and jobs stay), as the system asks it or as kill -9 does.
    void parar(int p_intSenal = SIGTERM) {
        if (m_pid <= 0) return;
        ::kill(m_pid, p_intSenal);
        int estado = 0;
        ::waitpid(m_pid, &estado, 0);
        m_pid = -1;
    }
    // Starts the stopped service again; whether it answers.
    bool reanudar() {
        arrancar();
        for (int i = 0; i < 200 && m_pid > 0 && !printServiceAnswers(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return m_pid > 0 && printServiceAnswers();
    }
    // Waits until the queue has no job left (a few seconds at most); whether it emptied.
    bool esperarCola(const std::string& p_strNombre) {
        for (int i = 0; i < 200; ++i) {
            if (capture("TMPDIR=/tmp lpstat -o " + p_strNombre + " 2>/dev/null").empty()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Whether the queue holds a job at this moment.
    bool tieneTrabajos(const std::string& p_strNombre) const {
        return !capture("TMPDIR=/tmp lpstat -o " + p_strNombre + " 2>/dev/null").empty();
    }
    // The jobs the service has printed so far, one line each (its page log).
    std::string paginasImpresas() const { return readFile(m_carpeta + "/log/page_log"); }
    std::string registro() const { return readFile(m_carpeta + "/log/error_log"); }

private:
    static constexpr const char* kPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
    // The service's tools write their temporary files in the system's temporary folder, never in
    // a test's own (which may not exist yet).
    static std::string orden(const std::string& p_strOrden) { return "TMPDIR=/tmp " + p_strOrden + " 2>&1"; }
    void lpadmin(const std::string& p_strArgumentos) {
        // lpadmin says nothing when it makes the queue, but for its notes that drivers are deprecated.
        std::string dicho = capture(orden("/usr/sbin/lpadmin " + p_strArgumentos) + "; echo fin=$?");
        if (dicho.find("fin=0") == std::string::npos) ADD_FAILURE() << "lpadmin " << p_strArgumentos << ": " << dicho;
    }
    void prepararProgramas() {
        namespace fs = std::filesystem;
        const fs::path bin = m_carpeta + "/bin", sistema = "/usr/lib/cups";
        fs::create_directories(bin / "backend");
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(sistema, ec))
            if (e.path().filename() != "backend") fs::create_symlink(e.path(), bin / e.path().filename(), ec);
        for (const auto& e : fs::directory_iterator(sistema / "backend", ec))
            fs::create_symlink(e.path(), bin / "backend" / e.path().filename(), ec);
        const struct {
            const char* nombre;
            const char* guion;
        } propios[] = {
            {"falla", "cat > /dev/null\nsleep 1\necho 'ERROR: Paper jam' >&2\nexit 1\n"},
            {"lenta", "cat > /dev/null\nsleep 60\nexit 0\n"},
            {"fallaen",
             "d=${DEVICE_URI#fallaen:/}\nn=${d%%/*}\ncual=${d#*/}\ncat > /dev/null\n"
             "c=$(cat \"$CONTROL/$n.cuenta\" 2>/dev/null || echo 0)\nc=$((c + 1))\necho $c > \"$CONTROL/$n.cuenta\"\n"
             "[ \"$c\" -ne \"$cual\" ] && exit 0\nsleep 1\necho 'ERROR: Paper jam' >&2\nexit 1\n"},
            {"tardia",
             "n=${DEVICE_URI#tardia:/}\ncat > /dev/null\n: > \"$CONTROL/$n.tomado\"\n"
             "while [ ! -e \"$CONTROL/$n.confirmar\" ]; do sleep 0.05; done\nexit 0\n"},
        };
        for (const auto& p : propios) {
            const std::string ruta = (bin / "backend" / p.nombre).string();
            // Without arguments a backend lists the devices it offers: none.
            writeFile(ruta, "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nCONTROL='" + control() + "'\n" + p.guion);
            ::chmod(ruta.c_str(), 0755);
        }
        ::chmod(bin.c_str(), 0755);
        ::chmod((bin / "backend").c_str(), 0755);
    }
    void arrancar() {
        const std::string conf = m_carpeta + "/cupsd.conf", ficheros = m_carpeta + "/cups-files.conf";
        const std::string salida = m_carpeta + "/log/cupsd.out";
        const pid_t padre = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            // The server ends with the test's process, whatever ends it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != padre) ::_exit(1);
            if (std::freopen(salida.c_str(), "w", stdout) && std::freopen(salida.c_str(), "a", stderr)) {}
            ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", ficheros.c_str(), nullptr);
            ::_exit(127);
        }
    }

    std::string control() const { return m_carpeta + "/control"; }

    std::string m_carpeta;
    std::string m_razon;
    std::string m_servidorAnterior;
    bool m_habiaServidor = false;
    pid_t m_pid = -1;
};

// How the pages of two PDF files differ at 100 dots per inch, as a reader sees them on paper:
// empty when both have the same number of pages, each of the same size, with their marks at the
// same place; otherwise what differs. The place is the shift that best lays the rows and columns
// of dark pixels of one page over the other's, which must be none (a pixel of rounding aside);
// the values a run draws anew each time (a number, its barcodes and symbol) may differ, as long
// as 4 in 5 of the dark pixels of each page lie within a pixel of one of the other (a page
// scaled to another paper or printable area lays far fewer over the other).
inline std::string diferenciaPaginas(const std::string& p_strA, const std::string& p_strB,
                                     const std::string& p_strCarpeta) {
    struct Pagina {
        int ancho = 0, alto = 0;
        std::string gris;
        bool oscuro(int x, int y) const {
            return x >= 0 && y >= 0 && x < ancho && y < alto &&
                   static_cast<unsigned char>(gris[static_cast<size_t>(y) * ancho + x]) < 128;
        }
        // Dark pixels per column (or per row).
        std::vector<long> perfil(bool p_booColumnas) const {
            std::vector<long> r(static_cast<size_t>(p_booColumnas ? ancho : alto), 0);
            for (int y = 0; y < alto; ++y)
                for (int x = 0; x < ancho; ++x)
                    if (oscuro(x, y)) ++r[static_cast<size_t>(p_booColumnas ? x : y)];
            return r;
        }
    };
    auto paginas = [&](const std::string& pdf, const std::string& base) {
        std::vector<Pagina> r;
        capture("pdftoppm -r 100 -gray '" + pdf + "' '" + base + "'");
        std::vector<std::string> nombres;
        for (const auto& e : std::filesystem::directory_iterator(p_strCarpeta))
            if (e.path().filename().string().rfind(std::filesystem::path(base).filename().string() + "-", 0) == 0)
                nombres.push_back(e.path().string());
        std::sort(nombres.begin(), nombres.end());
        for (const std::string& n : nombres) {
            std::string pgm = readFile(n);
            std::filesystem::remove(n);
            Pagina p;
            int maximo = 0, leidos = 0;
            if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &p.ancho, &p.alto, &maximo, &leidos) != 3) break;
            p.gris = pgm.substr(static_cast<size_t>(leidos) + 1);
            if (p.gris.size() != static_cast<size_t>(p.ancho) * p.alto) break;
            r.push_back(std::move(p));
        }
        return r;
    };
    const std::vector<Pagina> a = paginas(p_strA, p_strCarpeta + "/pagA"), b = paginas(p_strB, p_strCarpeta + "/pagB");
    if (a.empty() || a.size() != b.size())
        return "pages: " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    // The shift of b's profile that lays it best over a's, within 40 pixels (1 cm).
    auto desplazamiento = [](const std::vector<long>& x, const std::vector<long>& y) {
        int mejor = 0;
        long long maximo = -1;
        for (int d = -40; d <= 40; ++d) {
            long long suma = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                const long j = static_cast<long>(i) + d;
                if (j >= 0 && j < static_cast<long>(y.size()))
                    suma += static_cast<long long>(x[i]) * y[static_cast<size_t>(j)];
            }
            if (suma > maximo) maximo = suma, mejor = d;
        }
        return mejor;
    };
    // The dark pixels of one page with no dark pixel of the other at most a pixel away.
    auto sueltos = [](const Pagina& x, const Pagina& y, long& oscuros) {
        long r = 0;
        for (int j = 0; j < x.alto; ++j)
            for (int i = 0; i < x.ancho; ++i) {
                if (!x.oscuro(i, j)) continue;
                ++oscuros;
                bool cerca = false;
                for (int dj = -1; dj <= 1 && !cerca; ++dj)
                    for (int di = -1; di <= 1 && !cerca; ++di) cerca = y.oscuro(i + di, j + dj);
                r += !cerca;
            }
        return r;
    };
    for (size_t n = 0; n < a.size(); ++n) {
        const std::string pagina = "page " + std::to_string(n + 1) + ": ";
        if (a[n].ancho != b[n].ancho || a[n].alto != b[n].alto)
            return pagina + std::to_string(a[n].ancho) + "x" + std::to_string(a[n].alto) + " and " +
                   std::to_string(b[n].ancho) + "x" + std::to_string(b[n].alto) + " pixels";
        const int dx = desplazamiento(a[n].perfil(true), b[n].perfil(true));
        const int dy = desplazamiento(a[n].perfil(false), b[n].perfil(false));
        if (std::abs(dx) > 1 || std::abs(dy) > 1)
            return pagina + "moved " + std::to_string(dx) + " pixels right and " + std::to_string(dy) + " down";
        long oscurosA = 0, oscurosB = 0;
        const long sueltosA = sueltos(a[n], b[n], oscurosA), sueltosB = sueltos(b[n], a[n], oscurosB);
        if (oscurosA == 0 || sueltosA * 5 > oscurosA || sueltosB * 5 > oscurosB)
            return pagina + std::to_string(sueltosA) + " of " + std::to_string(oscurosA) + " and " +
                   std::to_string(sueltosB) + " of " + std::to_string(oscurosB) + " dark pixels apart";
    }
    return {};
}

}  // namespace platform::testing
