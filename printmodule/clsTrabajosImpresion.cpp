/*
 * Runs drawings on a pool of threads and passes their outcome to sending callbacks in order.
 * Encargar puts a job in two queues: workers take it from m_PorDibujar in Trabajar, and Enviar
 * takes it from the front of m_PorEnviar once hecho is set. Queues and flags are shared under
 * m_Cerrojo, while both callbacks run outside it.
 */
#include "printmodule/clsTrabajosImpresion.h"

#include <sched.h>

#include <algorithm>

namespace printmodule {

int clsTrabajosImpresion::intTrabajadoresPara(int64_t p_lngDeclaraciones) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    int64_t procesadores = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    // With 4 processors, 5 returns give 2 workers; 1 return gives 0, raised to 1.
    return static_cast<int>(std::max<int64_t>(1, std::min(procesadores, p_lngDeclaraciones / 2)));
}

clsTrabajosImpresion::clsTrabajosImpresion(int p_intTrabajadores) {
    for (int i = 0; i < std::max(1, p_intTrabajadores); ++i) m_Hilos.emplace_back([this] { Trabajar(); });
}

clsTrabajosImpresion::~clsTrabajosImpresion() {
    {
        std::lock_guard<std::mutex> bloqueo(m_Cerrojo);
        m_booFin = true;
        m_booDetenido = true;
    }
    m_HayTrabajo.notify_all();
    for (std::thread& h : m_Hilos) h.join();
}

void clsTrabajosImpresion::Trabajar() {
    std::unique_lock<std::mutex> bloqueo(m_Cerrojo);
    while (true) {
        m_HayTrabajo.wait(bloqueo, [&] { return m_booFin || !m_PorDibujar.empty(); });
        // An empty queue here means m_booFin is set, so a worker ends only after taking every
        // queued job.
        if (m_PorDibujar.empty()) return;
        Trabajo* t = m_PorDibujar.front();
        m_PorDibujar.pop_front();
        const bool dibujar = !m_booDetenido;
        bloqueo.unlock();
        // The drawing traps its own failures; one that escapes leaves the job not drawn.
        bool dibujado = false;
        if (dibujar) try {
                t->dibujar();
                dibujado = true;
            } catch (...) {}
        bloqueo.lock();
        // Set for skipped and failed drawings too, or Enviar would wait on the job for ever.
        t->hecho = true;
        t->dibujado = dibujado;
        m_Hecho.notify_all();
    }
}

void clsTrabajosImpresion::Encargar(std::function<void()> p_Dibujar, std::function<void(bool)> p_Enviar) {
    auto t = std::make_unique<Trabajo>();
    t->dibujar = std::move(p_Dibujar);
    t->enviar = std::move(p_Enviar);
    {
        std::lock_guard<std::mutex> bloqueo(m_Cerrojo);
        m_PorDibujar.push_back(t.get());
        m_PorEnviar.push_back(std::move(t));
    }
    m_HayTrabajo.notify_one();
}

void clsTrabajosImpresion::Enviar(bool p_booTodos) {
    // With 3 workers the margin is 6: a seventh unsent job makes Enviar wait for the front one.
    const size_t margen = p_booTodos ? 0 : 2 * m_Hilos.size();
    while (true) {
        std::unique_ptr<Trabajo> t;
        {
            std::unique_lock<std::mutex> bloqueo(m_Cerrojo);
            if (m_PorEnviar.empty()) return;
            if (!m_PorEnviar.front()->hecho) {
                if (m_PorEnviar.size() <= margen) return;
                m_Hecho.wait(bloqueo, [&] { return m_PorEnviar.front()->hecho; });
            }
            // The job leaves its owning queue only when done, because until then the workers' side
            // uses a raw pointer to it.
            t = std::move(m_PorEnviar.front());
            m_PorEnviar.pop_front();
        }
        // Sent, and released, on the program's thread.
        t->enviar(t->dibujado);
    }
}

void clsTrabajosImpresion::Detener() {
    std::lock_guard<std::mutex> bloqueo(m_Cerrojo);
    m_booDetenido = true;
}

}  // namespace printmodule
