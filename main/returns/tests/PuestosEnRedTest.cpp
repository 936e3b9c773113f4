// Two workstations of a network installation (two processes on one shared working folder) save
// taxpayers and returns at once, while a third holds the database for longer than a save waits.
// Every save reported as done is in the database, every one reported as failed left nothing and
// told its user why, and the file stays whole.
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "main/returns/clsDeclaracion.h"
#include "main/returns/clsDeclarante.h"
#include "main/returns/tests/Entorno.h"
#include "platform/SharedFolder.h"
#include "runtime/Currency.h"

namespace {

namespace Z = startup::ZEPRA_MAIN;

// One workstation's report of a save: "<T|D> <nif> <OK|FALLO> <boxes shown>".
struct Grabacion {
    char tipo;
    std::string nif;
    bool ok;
    size_t cajas;
};

class PuestosEnRedTest : public returns::testing::Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        // The working database left in the write-ahead log by the fixture's local opening; the
        // workstations open it themselves.
        db.reset();
        Z::gobjBDEscritura.reset();
        platform::setInstallation(platform::Installation::Network, dir / "");
        // The first opening in the shared folder switches it to the rollback journal.
        platform::Database::open(trabajo)->close();
        ASSERT_EQ(vb::CStr(platform::Database::open(trabajo, false, true)->scalar("PRAGMA journal_mode")), "delete");
    }
    void TearDown() override {
        for (Puesto& p : puestos)
            if (p.pid > 0) {
                ::kill(p.pid, SIGKILL);
                ::waitpid(p.pid, nullptr, 0);
            }
        platform::setInstallation(platform::Installation::Local);
        Entorno::TearDown();
    }

    struct Puesto {
        pid_t pid = -1;
        int informe = -1;  // the reports, one line per save
        int parar = -1;    // closed to tell the workstation to stop
        std::string resto;
        std::string modo;
        std::vector<Grabacion> grabaciones;
        size_t hechas() const {
            size_t n = 0;
            for (const Grabacion& g : grabaciones) n += g.ok;
            return n;
        }
    };

    // In the workstation's process: its own connection to the working database, then a new
    // taxpayer and a return of it, again and again, until told to stop.
    [[noreturn]] void trabajar(int numero, int informe, int parar) {
        auto cajas = std::make_shared<platform::RecordingMessageBox>();
        platform::setMessageBoxService(cajas);
        Z::gobjBDEscritura = std::make_shared<dbase::clsInterfazAlmacDAO36>();
        if (!Z::gobjBDEscritura->booConectar(trabajo, false, false)) ::_exit(3);
        auto decir = [&](const std::string& linea) {
            if (::write(informe, linea.data(), linea.size()) < 0) ::_exit(4);
        };
        decir("MODO " + vb::CStr(Z::gobjBDEscritura->Dtb()->scalar("PRAGMA journal_mode")) + "\n");
        for (int i = 1;; ++i) {
            pollfd fin{parar, POLLIN, 0};
            if (::poll(&fin, 1, 0) > 0) break;
            char nif[16];
            std::snprintf(nif, sizeof nif, "%d%07dX", numero, i);
            vb::Collection d = vb::Collection::New();
            d.Add(instancia(
                      "DECLARANTE",
                      {{"NIF", std::string(nif)}, {"NOMBRE", std::string("PUESTO")}, {"ENTIDAD", std::string("2095")}}),
                  "DECLARANTE");
            bool importacion = false;
            size_t antes = cajas->boxes.size();
            bool ok = returns::clsDeclarante().booMEM_BAS(d, true, "C", importacion);
            decir(std::string("T ") + nif + (ok ? " OK " : " FALLO ") + std::to_string(cajas->boxes.size() - antes) +
                  "\n");
            if (!ok) continue;
            vb::Collection r = vb::Collection::New();
            r.Add(instancia("DEC130", {{"EJERCICIO", int32_t{2012}},
                                       {"PERIODO", std::string("1T")},
                                       {"GP1_RENDIMIENTO", vb::Currency::fromDecimalText("100")}}),
                  "DEC130");
            r.Add(instancia("DECLARANTE", {{"NIF", std::string(nif)}}), "DECLARANTE");
            antes = cajas->boxes.size();
            ok = returns::clsDeclaracion().booMEM_BAS(r, true, "C");
            decir(std::string("D ") + nif + (ok ? " OK " : " FALLO ") + std::to_string(cajas->boxes.size() - antes) +
                  "\n");
            // A person's saves are apart: without a pause the engine's lock, free for a moment
            // between two saves, can stay with one workstation for as long as it keeps saving.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::_exit(0);
    }

    void arrancar(int numero) {
        int informe[2], parar[2];
        ASSERT_EQ(::pipe(informe), 0);
        ASSERT_EQ(::pipe(parar), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(informe[0]);
            ::close(parar[1]);
            trabajar(numero, informe[1], parar[0]);
        }
        ::close(informe[1]);
        ::close(parar[0]);
        Puesto& p = puestos.emplace_back();
        p.pid = pid;
        p.informe = informe[0];
        p.parar = parar[1];
    }

    // Reads what the workstations have reported, up to the time given; false at the end of
    // every report.
    bool leer(int milisegundos) {
        std::vector<pollfd> fds;
        for (Puesto& p : puestos)
            if (p.informe >= 0) fds.push_back({p.informe, POLLIN, 0});
        if (fds.empty()) return false;
        if (::poll(fds.data(), fds.size(), milisegundos) <= 0) return true;
        for (Puesto& p : puestos) {
            if (p.informe < 0) continue;
            pollfd f{p.informe, POLLIN, 0};
            if (::poll(&f, 1, 0) <= 0) continue;
            char buf[4096];
            ssize_t n = ::read(p.informe, buf, sizeof buf);
            if (n <= 0) {
                ::close(p.informe);
                p.informe = -1;
                continue;
            }
            p.resto.append(buf, static_cast<size_t>(n));
            for (size_t fin; (fin = p.resto.find('\n')) != std::string::npos; p.resto.erase(0, fin + 1)) {
                std::istringstream linea(p.resto.substr(0, fin));
                std::string tipo, nif, estado;
                size_t cajas = 0;
                linea >> tipo >> nif;
                if (tipo == "MODO") {
                    p.modo = nif;
                    continue;
                }
                linea >> estado >> cajas;
                p.grabaciones.push_back({tipo[0], nif, estado == "OK", cajas});
            }
        }
        return true;
    }
    // Reads until every workstation has done more saves than it had, or a minute is over. The
    // time is measured, not counted in reads: a busy workstation's reports wake every read.
    void esperarGrabaciones(size_t mas) {
        std::vector<size_t> meta;
        for (const Puesto& p : puestos) meta.push_back(p.hechas() + mas);
        for (auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             std::chrono::steady_clock::now() < hasta;) {
            bool todas = true;
            for (size_t i = 0; i < puestos.size(); ++i) todas = todas && puestos[i].hechas() >= meta[i];
            if (todas || !leer(50)) return;
        }
    }

    std::vector<Puesto> puestos;
};

TEST_F(PuestosEnRedTest, ConcurrentSavesAreKeptOrReported) {
    arrancar(1);
    arrancar(2);
    esperarGrabaciones(5);
    {
        // A third workstation holds the database longer than a save waits for it. The two others
        // hand the lock back and forth: it opens and asks again until it is its turn.
        platform::DatabaseRef tercero;
        int rc = SQLITE_BUSY;
        for (auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(120);
             rc != SQLITE_OK && std::chrono::steady_clock::now() < hasta; leer(0)) {
            try {
                if (!tercero) tercero = platform::Database::open(trabajo);
                rc = sqlite3_exec(tercero->handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            } catch (const vb::RuntimeError&) {}
        }
        ASSERT_EQ(rc, SQLITE_OK);
        EXPECT_EQ(vb::CStr(tercero->scalar("PRAGMA journal_mode")), "delete");
        // Held until a save of each of the two others has waited beyond its time and failed,
        // however slowly a loaded machine runs them.
        auto fallidas = [](const Puesto& p) {
            size_t n = 0;
            for (const Grabacion& g : p.grabaciones) n += !g.ok;
            return n;
        };
        std::vector<size_t> antes;
        for (const Puesto& p : puestos) antes.push_back(fallidas(p));
        for (auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(120);
             std::chrono::steady_clock::now() < hasta;) {
            bool todos = true;
            for (size_t i = 0; i < puestos.size(); ++i) todos = todos && fallidas(puestos[i]) > antes[i];
            if (todos || !leer(50)) break;
        }
        tercero->commitTrans();
    }
    esperarGrabaciones(5);
    for (Puesto& p : puestos) {
        ::close(p.parar);
        p.parar = -1;
    }
    while (leer(1000)) {}
    for (Puesto& p : puestos) {
        int estado = 0;
        ::waitpid(p.pid, &estado, 0);
        p.pid = -1;
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    }

    auto bd = platform::Database::open(trabajo, false, true);
    EXPECT_EQ(vb::CStr(bd->scalar("PRAGMA integrity_check")), "ok");
    auto cuenta = [&](const char* sql, const std::string& nif) { return vb::CLng(bd->scalar(sql, {nif})); };
    size_t fallos = 0, hechas = 0;
    for (const Puesto& p : puestos) {
        EXPECT_EQ(p.modo, "delete");
        EXPECT_GE(p.hechas(), 10u);
        for (const Grabacion& g : p.grabaciones) {
            SCOPED_TRACE(std::string(1, g.tipo) + " " + g.nif);
            long filas = g.tipo == 'T' ? cuenta("SELECT COUNT(*) FROM PERSONAS WHERE NIF = ?", g.nif) +
                                             cuenta("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = ?", g.nif)
                                       : cuenta("SELECT COUNT(*) FROM [DECLARACION 130] WHERE NIF = ?", g.nif);
            if (g.ok) {
                ++hechas;
                EXPECT_EQ(filas, g.tipo == 'T' ? 2 : 1);
            } else {
                ++fallos;
                EXPECT_EQ(filas, 0);
                EXPECT_GT(g.cajas, 0u) << "a failed save told its user nothing";
            }
        }
    }
    // The held database made saves wait beyond their time: they failed, each with its box.
    EXPECT_GT(fallos, 0u);
    EXPECT_EQ(vb::CLng(bd->scalar("SELECT COUNT(*) FROM [DECLARACION 130]")),
              vb::CLng(bd->scalar("SELECT COUNT(DISTINCT CONTADOR) FROM [DECLARACION 130]")));
    EXPECT_GT(hechas, 20u);
}

}  // namespace
